// The comparison slots 1..4: Store, Recall and Clear.
#include "app/mainwin.h"

#include "model/files.h"
#include "platform/dialogs.h"

#include <string>

namespace {

std::string SlotFileName(int slot)
{
    return std::to_string(slot) + ".dat";
}

}  // namespace

void TZentrixWindow::DoStore(int slot)
{
    if (!WriteSystemFile(SlotFileName(slot), state_.System[0]))
        MessageBox(this, "Cannot open file", "Error", MB_ICONEXCLAMATION, MB_OK);
}

void TZentrixWindow::DoRecall(int slot)
{
    state_.Overlay[slot] = 1;
    if (!ReadSystemFile(SlotFileName(slot), state_.System[slot]).Taken()) {
        MessageBox(this, "Cannot open file", "Error", MB_ICONEXCLAMATION, MB_OK);
        return;
    }
    UpdateAllWindows();
}

void TZentrixWindow::DoClear(int slot)
{
    state_.Overlay[slot] = 0;
    UpdateAllWindows();
}
