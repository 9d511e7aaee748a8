#pragma once

#include <QString>
#include <string>

class QDialog;
class QWidget;

// Every message box and file dialog of the program goes through here, so that tests can
// install a responder that records the request and gives a scripted answer.
enum TMessageButtons { MB_OK, MB_OKCANCEL, MB_SAVEDISCARDCANCEL };
enum TMessageIcon { MB_ICONEXCLAMATION };
enum TDialogResult { IDOK = 1, IDCANCEL = 2, IDSAVE = 6, IDDISCARD = 7 };

struct TMessageRequest {
    QString text;
    QString caption;
    TMessageIcon icon;
    TMessageButtons buttons;
    QWidget* owner;
};

struct TFileRequest {
    enum Kind { Open, Save } kind;
    QString pattern;  // "*.ztx", "*.png", ...
    QWidget* owner;
};

class TDialogResponder {
public:
    virtual ~TDialogResponder() = default;
    // IDOK or IDCANCEL; IDSAVE, IDDISCARD or IDCANCEL for MB_SAVEDISCARDCANCEL.
    virtual int Message(const TMessageRequest& request) = 0;
    // The chosen path, or an empty string for Cancel.
    virtual QString File(const TFileRequest& request) = 0;
    // A modal dialog built by the program (the About box); returns its result.
    virtual int Dialog(QDialog& dialog) = 0;
};

// Installs a responder (nullptr puts back the real dialogs); returns the previous one.
TDialogResponder* SetDialogResponder(TDialogResponder* responder);

int MessageBox(QWidget* owner, const QString& text, const QString& caption, TMessageIcon icon,
               TMessageButtons buttons);

// Runs the open or save dialog on the buffer: on entry it holds the pattern, on OK the chosen
// path exactly as chosen (case and length kept; a name to save typed without an extension
// gets the pattern's), and the process's current directory is that path's directory. The
// open dialog also offers every file. Returns IDOK or IDCANCEL; on Cancel the buffer is
// unchanged.
int FileDialog(QWidget* owner, TFileRequest::Kind kind, std::string& fileName);

// Runs a modal dialog.
int ExecDialog(QDialog& dialog);
