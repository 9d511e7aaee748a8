// The picture commands on Qt, for the programs that link them.
#include "cli/cli.h"
#include "cli/offscreen.h"
#include "cli/pictures.h"
#include "picture/picture.h"
#include "state/state.h"

#include <memory>

namespace {

std::string PanesBytes(const TSystem& sys, int16_t showStep, const std::string& kind)
{
    const std::unique_ptr<QGuiApplication> app = OffscreenApplication();
    auto state = std::make_unique<TZentrixState>();
    state->System[0] = sys;
    state->ShowStep = showStep;
    state->LoadBitmaps();
    return kind == "svg" ? PanesSvg(*state) : PngBytes(PanesImage(*state));
}

const TPictures kInProcess = {CliRender, PanesBytes};

}  // namespace

void UseInProcessPictures()
{
    SetPictures(&kInProcess);
}
