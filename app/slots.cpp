// The comparison slots 1..4: Store, Recall and Clear.
#include "app/mainwin.h"
#include "app/readouts.h"

#include "model/files.h"
#include "platform/dialogs.h"

#include <QDir>
#include <QFile>
#include <string>

namespace {

// The slot files live in the current directory, which follows the file dialogs unseen: the
// messages name it in full.
std::string SlotPath(int slot)
{
    const QString name = QString::number(slot) + QStringLiteral(".dat");
    return QFile::encodeName(QDir::current().absoluteFilePath(name)).toStdString();
}

}  // namespace

void TZentrixWindow::DoStore(int slot)
{
    const std::string path = SlotPath(slot);
    const TFileWrite write = WriteSystemFile(path, state_.System[0]);
    RememberFile(path, bool(write));
    UpdateTitle();
    if (!write)
        FileError("Cannot open file", path + ": " + write.reason);
}

void TZentrixWindow::DoRecall(int slot)
{
    state_.Overlay[slot] = 1;
    if (const std::optional<std::string> problem =
            ReadWholeSystem(SlotPath(slot), state_.System[slot])) {
        FileError("Cannot open file", *problem);
        readouts_->Say(
            QStringLiteral("Slot %1: %2").arg(slot).arg(QString::fromStdString(*problem)));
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
