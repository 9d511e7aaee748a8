#include "platform/dialogs.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// "ztx" for the pattern "*.ztx".
QString PatternSuffix(const QString& pattern)
{
    return pattern.startsWith(QLatin1String("*.")) ? pattern.mid(2) : QString();
}

// A name typed without an extension gets the pattern's, by the rule Qt's dialog uses for its
// default suffix: a name with no dot at all that is not a folder.
QString WithPatternSuffix(const QString& path, const QString& pattern)
{
    const QFileInfo info(path);
    const QString suffix = PatternSuffix(pattern);
    if (suffix.isEmpty() || info.isDir() || info.fileName().contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + suffix;
}

// The program's own dialogs on Qt: a warning box stands for the exclamation, and the file
// dialog is Qt's widget-based one, so it looks and behaves the same on every desktop.
class TRealDialogs : public TDialogResponder {
public:
    int Message(const TMessageRequest& request) override
    {
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        if (request.buttons == MB_OKCANCEL)
            buttons = QMessageBox::Ok | QMessageBox::Cancel;
        if (request.buttons == MB_SAVEDISCARDCANCEL)
            buttons = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
        QMessageBox box(QMessageBox::Warning, request.caption, request.text, buttons,
                        request.owner);
        switch (box.exec()) {
        case QMessageBox::Ok: return IDOK;
        case QMessageBox::Save: return IDSAVE;
        case QMessageBox::Discard: return IDDISCARD;
        default: return IDCANCEL;
        }
    }

    QString File(const TFileRequest& request) override
    {
        const bool open = request.kind == TFileRequest::Open;
        QFileDialog dialog(request.owner,
                           open ? QStringLiteral("File Open") : QStringLiteral("File Save As"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // Saving keeps Qt's question before an existing file is replaced: a slip loses no file.
        dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        if (open)
            dialog.setNameFilters({request.pattern, QStringLiteral("All files (*)")});
        else
            dialog.setNameFilter(request.pattern);
        // So that the question before a file is replaced is about the file that will be.
        dialog.setDefaultSuffix(open ? QString() : PatternSuffix(request.pattern));
        dialog.setDirectory(QDir::currentPath());
        const bool accepted = dialog.exec() == QDialog::Accepted;
        // The slot files live in the current directory, which follows the user's browsing,
        // also on Cancel. Read afterwards, because directoryEntered misses typed directories.
        QDir::setCurrent(dialog.directory().absolutePath());
        if (!accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    }

    int Dialog(QDialog& dialog) override { return dialog.exec(); }
};

TRealDialogs g_realDialogs;
TDialogResponder* g_responder = &g_realDialogs;

}  // namespace

TDialogResponder* SetDialogResponder(TDialogResponder* responder)
{
    TDialogResponder* previous = g_responder == &g_realDialogs ? nullptr : g_responder;
    g_responder = responder ? responder : &g_realDialogs;
    return previous;
}

int MessageBox(QWidget* owner, const QString& text, const QString& caption, TMessageIcon icon,
               TMessageButtons buttons)
{
    return g_responder->Message({text, caption, icon, buttons, owner});
}

int FileDialog(QWidget* owner, TFileRequest::Kind kind, std::string& fileName)
{
    const QString pattern = QFile::decodeName(fileName.c_str());
    const QString chosen = g_responder->File({kind, pattern, owner});
    if (chosen.isEmpty())
        return IDCANCEL;
    // Made absolute before the current directory moves, so a relative answer stays valid.
    const QFileInfo info(kind == TFileRequest::Save ? WithPatternSuffix(chosen, pattern) : chosen);
    const QString path = info.absoluteFilePath();
    QDir::setCurrent(info.absolutePath());
    fileName = QFile::encodeName(path).toStdString();
    return IDOK;
}

int ExecDialog(QDialog& dialog)
{
    return g_responder->Dialog(dialog);
}
