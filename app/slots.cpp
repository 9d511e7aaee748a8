// The comparison slots 1..4: Store, Recall and Clear.
#include "app/mainwin.h"
#include "app/readouts.h"

#include "model/files.h"
#include "platform/dialogs.h"

#include <QDir>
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
    if (const TFileRead read = ReadSystemFile(SlotFileName(slot), state_.System[slot]);
        !read.Taken()) {
        MessageBox(this, "Cannot open file", "Error", MB_ICONEXCLAMATION, MB_OK);
        const QString path =
            QDir::current().absoluteFilePath(QString::fromStdString(SlotFileName(slot)));
        readouts_->Say(QStringLiteral("Slot %1: %2: %3")
                           .arg(slot)
                           .arg(path, read.readable ? QStringLiteral("not a whole system")
                                                    : QString::fromStdString(read.reason)));
        // The classic panes draw the slot at their next repaint; the windows beside them say
        // now whether it holds a system.
        RefreshWindowsBeside();
        return;
    }
    state_.Loaded[slot] = true;
    UpdateAllWindows();
}

void TZentrixWindow::DoClear(int slot)
{
    state_.Overlay[slot] = 0;
    UpdateAllWindows();
}
