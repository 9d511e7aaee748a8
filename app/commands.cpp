// The menu commands of the main window: File, Input, Scale and Help.
#include "app/history.h"
#include "app/mainwin.h"

#include "model/files.h"
#include "platform/dialogs.h"
#include "resources/commands.h"
#include "resources/resources.h"

#include <QAction>
#include <QDialog>
#include <initializer_list>
#include <utility>

void TZentrixWindow::DoFileNew()
{
    state_.System[0].EraseSystem(state_.ShowStep);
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

void TZentrixWindow::OpenFile(const std::string& path)
{
    const std::string before = state_.FileName;
    // The name is kept only once the file has been read, so that a later Save cannot write
    // over a file that could not be read.
    state_.FileName = "*.ztx";
    if (!ReadSystemFile(path, state_.System[0]).Taken()) {
        MessageBox(this, "Cannot open file", "Error", MB_ICONEXCLAMATION, MB_OK);
        UpdateTitle();
        return;
    }
    state_.FileName = path;
    MarkSaved(true);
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
    const bool written = bool(WriteSystemFile(state_.FileName, state_.System[0]));
    if (!written)
        MessageBox(this, "Cannot save file", "Error", MB_ICONEXCLAMATION, MB_OK);
    MarkSaved(written);
    return written;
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
