// The menu commands of the main window: File, Input, Scale and Help.
#include "app/history.h"
#include "app/mainwin.h"

#include "model/files.h"
#include "platform/dialogs.h"
#include "resources/commands.h"
#include "resources/resources.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <initializer_list>
#include <utility>

void TZentrixWindow::DoFileNew()
{
    state_.System[0].EraseSystem(state_.ShowStep);
    // A new system belongs to no file, so the next Save asks for a name.
    state_.FileName = "*.ztx";
    history_->Record(QStringLiteral("New"));
    UpdateAllWindows();
}

void TZentrixWindow::DoFileOpen()
{
    std::string chosen = "*.ztx";
    if (FileDialog(this, TFileRequest::Open, chosen) == IDOK)
        return OpenFile(chosen);
    state_.FileName = "*.ztx";
    UpdateTitle();
}

void TZentrixWindow::OpenFile(const std::string& file)
{
    // Kept absolute, since the file dialogs move the current directory and Save must not
    // follow it.
    const std::string path =
        QFile::encodeName(QFileInfo(QFile::decodeName(file.c_str())).absoluteFilePath())
            .toStdString();
    // Only a whole system is taken: anything else would be saved back over its file as a
    // different one.
    if (const std::optional<std::string> problem = ReadWholeSystem(path, state_.System[0]))
        return FileError("Cannot open file", *problem);
    const std::string before = state_.FileName;
    state_.FileName = path;
    RememberFile(path, true);
    history_->RecordOpen(before);
    UpdateAllWindows();
}

void TZentrixWindow::DoFileSave()
{
    Save();
}

void TZentrixWindow::DoFileSaveAs()
{
    state_.FileName = "*.ztx";
    if (FileDialog(this, TFileRequest::Save, state_.FileName) == IDOK)
        SaveTo();
    UpdateTitle();
}

bool TZentrixWindow::Save()
{
    if (state_.FileName == "*.ztx" && FileDialog(this, TFileRequest::Save, state_.FileName) != IDOK)
        return false;
    return SaveTo();
}

bool TZentrixWindow::SaveTo()
{
    const TFileWrite write = WriteSystemFile(state_.FileName, state_.System[0]);
    RememberFile(state_.FileName, bool(write));
    UpdateTitle();
    if (!write)
        FileError("Cannot save file", state_.FileName + ": " + write.reason);
    return bool(write);
}

void TZentrixWindow::FileError(const char* what, const std::string& problem)
{
    MessageBox(this,
               QStringLiteral("%1\n\n%2").arg(QLatin1String(what), QString::fromStdString(problem)),
               "Error", MB_ICONEXCLAMATION, MB_OK);
}

void TZentrixWindow::DoFileExit()
{
    if (HasUnsavedWork()) {
        if (AskToSave())
            CloseConfirmed();
        return;
    }
    if (MessageBox(this, "Are you sure you want to exit?", "Exit", MB_ICONEXCLAMATION,
                   MB_OKCANCEL) == IDOK)
        close();
}

// One of a pair of menu options: the global, the check marks, then the update.
void TZentrixWindow::SelectOption(int16_t& global, int16_t value, int checkedId, int uncheckedId)
{
    global = value;
    for (const auto& [id, checked] : {std::pair{checkedId, true}, std::pair{uncheckedId, false}}) {
        if (QAction* action = MenuAction(id))
            action->setChecked(checked);
    }
    UpdateAllWindows();
}

void TZentrixWindow::DoInputImpulse()
{
    SelectOption(state_.ShowStep, 0, CM_INPUTIMPULSE, CM_INPUTSTEP);
}

void TZentrixWindow::DoInputStep()
{
    SelectOption(state_.ShowStep, 1, CM_INPUTSTEP, CM_INPUTIMPULSE);
}

void TZentrixWindow::DoScaleLinear()
{
    SelectOption(state_.ScaleLinear, 1, CM_SCALELINEAR, CM_SCALEDB);
}

void TZentrixWindow::DoScaleDb()
{
    SelectOption(state_.ScaleLinear, 0, CM_SCALEDB, CM_SCALELINEAR);
}

void TZentrixWindow::DoHelpAbout()
{
    if (const std::unique_ptr<QDialog> about = LoadDialog("Help_About", this))
        ExecDialog(*about);
}
