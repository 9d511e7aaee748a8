// The menu commands of the main window: File, Input, Scale and Help.
#include "app/mainwin.h"

#include "model/exact_file.h"
#include "platform/dialogs.h"
#include "resources/commands.h"
#include "resources/resources.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <initializer_list>
#include <optional>
#include <utility>

namespace {

// The file dialogs take and give "*.ztx" for a file not yet named.
const char kUnnamed[] = "*.ztx";

std::optional<std::string> NamedFile(const std::string& chosen)
{
    return chosen == kUnnamed ? std::nullopt : std::optional<std::string>(chosen);
}

}  // namespace

// A new system belongs to no file, so the next Save asks for a name.
void TZentrixWindow::DoFileNew()
{
    document_.New();
}

void TZentrixWindow::DoFileOpen()
{
    std::string chosen = kUnnamed;
    if (FileDialog(this, TFileRequest::Open, chosen) == IDOK)
        return OpenFile(chosen);
    document_.SetFileName(std::nullopt);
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
    TReadSystem read;
    if (const std::optional<std::string> problem = ReadAnySystem(path, read))
        return FileError("Cannot open file", *problem);
    RememberFile(path, &read.exact, read.ranges);
    document_.Open(path, read);
}

void TZentrixWindow::DoFileSave()
{
    Save();
}

void TZentrixWindow::DoFileSaveAs()
{
    std::string chosen = kUnnamed;
    const bool named = FileDialog(this, TFileRequest::Save, chosen) == IDOK;
    document_.SetFileName(NamedFile(chosen));
    if (named)
        SaveTo();
}

bool TZentrixWindow::Save()
{
    if (!document_.FileName()) {
        std::string chosen = kUnnamed;
        const bool named = FileDialog(this, TFileRequest::Save, chosen) == IDOK;
        document_.SetFileName(NamedFile(chosen));
        if (!named)
            return false;
    }
    return SaveTo();
}

bool TZentrixWindow::SaveTo()
{
    const std::string name = document_.FileName().value_or(kUnnamed);
    const TFileWrite write =
        WriteAnySystemFile(name, document_.Current(), document_.Exact(), document_.Ranges());
    RememberFile(name, write ? &document_.Exact() : nullptr, document_.Ranges());
    UpdateTitle();
    if (!write)
        FileError("Cannot save file", name + ": " + write.reason);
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

// One of a pair of menu options: the check marks, then the document's setting.
void TZentrixWindow::SelectOption(void (TDocument::*set)(int16_t), int16_t value, int checkedId,
                                  int uncheckedId)
{
    for (const auto& [id, checked] : {std::pair{checkedId, true}, std::pair{uncheckedId, false}}) {
        if (QAction* action = MenuAction(id))
            action->setChecked(checked);
    }
    (document_.*set)(value);
}

void TZentrixWindow::DoInputImpulse()
{
    SelectOption(&TDocument::SetShowStep, 0, CM_INPUTIMPULSE, CM_INPUTSTEP);
}

void TZentrixWindow::DoInputStep()
{
    SelectOption(&TDocument::SetShowStep, 1, CM_INPUTSTEP, CM_INPUTIMPULSE);
}

void TZentrixWindow::DoScaleLinear()
{
    SelectOption(&TDocument::SetScaleLinear, 1, CM_SCALELINEAR, CM_SCALEDB);
}

void TZentrixWindow::DoScaleDb()
{
    SelectOption(&TDocument::SetScaleLinear, 0, CM_SCALEDB, CM_SCALELINEAR);
}

void TZentrixWindow::DoHelpAbout()
{
    if (const std::unique_ptr<QDialog> about = LoadDialog("Help_About", this))
        ExecDialog(*about);
}
