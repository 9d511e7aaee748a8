// The comparison slots 1..4: Store, Recall and Clear.
#include "app/mainwin.h"
#include "app/readouts.h"

#include "model/exact_file.h"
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
    const TFileWrite write =
        WriteAnySystemFile(path, document_.Current(), document_.Exact(), document_.Ranges());
    RememberFile(path, write ? &document_.Exact() : nullptr, document_.Ranges());
    UpdateTitle();
    if (!write)
        FileError("Cannot open file", path + ": " + write.reason);
}

void TZentrixWindow::DoRecall(int slot)
{
    TReadSystem read;
    if (const std::optional<std::string> problem = ReadAnySystem(SlotPath(slot), read)) {
        document_.Recall(slot, nullptr);
        FileError("Cannot open file", *problem);
        readouts_->Say(
            QStringLiteral("Slot %1: %2").arg(slot).arg(QString::fromStdString(*problem)));
        return;
    }
    document_.Recall(slot, &read);
}

void TZentrixWindow::DoClear(int slot)
{
    document_.Clear(slot);
}
