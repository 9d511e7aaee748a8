// The picture commands on Qt, for the programs that link them.
#include "cli/cli.h"
#include "cli/offscreen.h"
#include "cli/pictures.h"
#include "picture/picture.h"
#include "state/state.h"

#include <memory>

namespace {

std::string Panes(const TSystem& sys, int16_t showStep, TExportFormat format)
{
    // Held until the return, because the drawing below needs a running application; it is null
    // when one already runs.
    const std::unique_ptr<QGuiApplication> app = OffscreenApplication();
    auto state = std::make_unique<TZentrixState>();
    state->System[0] = sys;
    state->ShowStep = showStep;
    state->LoadBitmaps();
    return PanesBytes(*state, format);
}

// Has static lifetime because SetPictures keeps the pointer, not a copy.
const TPictures kInProcess = {CliRender, Panes};

}  // namespace

void UseInProcessPictures()
{
    SetPictures(&kInProcess);
}
