/*
 * Exercises MessageBox, FileDialog and ExecDialog in two ways. While a TScriptedDialogs object is
 * alive it takes the calls, records them and supplies the answers, so no window is needed. Without
 * one the real Qt dialogs run, and an action queued beforehand operates them from inside their own
 * event loop. File dialogs may change the process's current directory, so the fixture moves into a
 * temporary one and later returns.
 */
#include "platform/dialogs.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every test starts in a fresh temporary directory and leaves the process where it was.
class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    }
    // Runs before the members are destroyed, so the process has left the temporary directory by
    // the time it is removed.
    void TearDown() override { QDir::setCurrent(start_); }

    QString Path(const QString& relative) const { return QDir(dir_.path()).filePath(relative); }

private:
    // Taken when the fixture is constructed, which is before SetUp changes the directory.
    QString start_ = QDir::currentPath();
    QTemporaryDir dir_;
};

// Runs the action on the modal dialog of type T as soon as it is shown.
template <typename T>
void WhenShown(const std::function<void(T&)>& action)
{
    // The timer fires only once an event loop runs, and here that is the loop of the modal dialog.
    // WhenShown must therefore be called before the blocking call. The action is captured by
    // value, since this function has returned by then.
    QTimer::singleShot(0, [action] {
        T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        action(*dialog);
    });
}

// What the dialog's OK does; QFileDialog makes accept() protected.
void Accept(QFileDialog& dialog)
{
    // accept() is public in QDialog and virtual, so calling it through the base still runs
    // QFileDialog's version.
    static_cast<QDialog&>(dialog).accept();
}

TEST_F(DialogsTest, ScriptedMessagesAreRecordedAndAnswered)
{
    TScriptedDialogs dialogs;
    // One answer for two calls: the first gets IDCANCEL, and the second, with the list used up,
    // gets IDOK.
    dialogs.messageAnswers = {IDCANCEL};
    QWidget owner;
    EXPECT_EQ(MessageBox(&owner, "Sure?", "Exit", MB_ICONEXCLAMATION, MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBox(nullptr, "Cannot open file", "Error", MB_ICONEXCLAMATION, MB_OK), IDOK);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text, "Sure?");
    EXPECT_EQ(dialogs.messages[0].caption, "Exit");
    EXPECT_EQ(dialogs.messages[0].icon, MB_ICONEXCLAMATION);
    EXPECT_EQ(dialogs.messages[0].buttons, MB_OKCANCEL);
    EXPECT_EQ(dialogs.messages[0].owner, &owner);
    EXPECT_EQ(dialogs.messages[1].buttons, MB_OK);
}

// A name to save typed without an extension gets the pattern's; anything else is kept exactly.
TEST_F(DialogsTest, ChosenPathIsKeptExactlyAndTheCurrentDirectoryFollowsIt)
{
    // 118 characters with spaces and an upper-case extension, to show that neither length nor
    // letter case alters the path.
    const QString longName = QString("Mixed Case ").repeated(10) + "Name.ZTX";
    ASSERT_TRUE(QDir(Path("")).mkpath("Sub Dir/Deeper"));
    // Saving "resp" under *.json gives resp.json. "kbd." stays as it is because its dot already
    // counts as an extension, "Sub Dir" because it names an existing directory, and a name to open
    // is never extended.
    const struct {
        TFileRequest::Kind kind;
        const char* pattern;
        QString answer, expectedPath, expectedDirectory;
    } cases[] = {
        {TFileRequest::Save, "*.ztx", Path(longName), Path(longName), Path("")},
        {TFileRequest::Save, "*.ztx", "Sub Dir/Deeper/NoExtension",
         Path("Sub Dir/Deeper/NoExtension.ztx"), Path("Sub Dir/Deeper")},
        {TFileRequest::Save, "*.json", "resp", Path("resp.json"), Path("")},
        {TFileRequest::Save, "*.ztx", "kbd.", Path("kbd."), Path("")},
        {TFileRequest::Save, "*.ztx", "Sub Dir", Path("Sub Dir"), Path("")},
        {TFileRequest::Open, "*.ztx", "NoExtension", Path("NoExtension"), Path("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        // The previous case may have moved the current directory, and relative answers are
        // resolved against it.
        QDir::setCurrent(Path(""));
        TScriptedDialogs dialogs;
        dialogs.fileAnswers = {c.answer};
        // The buffer works both ways: it carries the pattern in and the chosen path out.
        std::string buffer = c.pattern;
        EXPECT_EQ(FileDialog(nullptr, c.kind, buffer), IDOK);
        EXPECT_EQ(buffer, c.expectedPath.toStdString());
        // The current directory may be reported with symbolic links resolved, so the expected one
        // is made canonical before comparing.
        EXPECT_EQ(QDir::currentPath().toStdString(),
                  QDir(c.expectedDirectory).canonicalPath().toStdString());
        ASSERT_EQ(dialogs.files.size(), 1u);
        EXPECT_EQ(dialogs.files[0].kind, c.kind);
        EXPECT_EQ(dialogs.files[0].pattern, c.pattern);
    }
}

TEST_F(DialogsTest, CancelLeavesBufferAndDirectoryAlone)
{
    ASSERT_TRUE(QDir(Path("")).mkdir("elsewhere"));
    // No file answer is scripted, which counts as cancelling.
    TScriptedDialogs dialogs;
    std::string buffer = "*.ztx";
    const QString directory = QDir::currentPath();
    EXPECT_EQ(FileDialog(nullptr, TFileRequest::Open, buffer), IDCANCEL);
    EXPECT_EQ(buffer, "*.ztx");
    EXPECT_EQ(QDir::currentPath().toStdString(), directory.toStdString());
    EXPECT_EQ(dialogs.files.at(0).kind, TFileRequest::Open);
}

TEST_F(DialogsTest, ScriptedResponderPutsBackThePreviousOne)
{
    TScriptedDialogs outer;
    {
        // The inner object takes over on construction and gives way at the end of its scope. The
        // outer one must then hold just the second message, having missed the first.
        TScriptedDialogs inner;
        MessageBox(nullptr, "inner", "", MB_ICONEXCLAMATION, MB_OK);
        EXPECT_EQ(inner.messages.size(), 1u);
    }
    MessageBox(nullptr, "outer", "", MB_ICONEXCLAMATION, MB_OK);
    ASSERT_EQ(outer.messages.size(), 1u);
    EXPECT_EQ(outer.messages[0].text, "outer");
}

TEST_F(DialogsTest, ModalDialogsRunThroughTheResponder)
{
    TScriptedDialogs dialogs;
    dialogs.dialogAnswers = {IDCANCEL};
    QDialog dialog;
    dialog.setWindowTitle("About Zentrix");
    // The responder answers in place of the dialog's own loop, so nothing has to close the window;
    // its title is recorded to tell which dialog was asked for.
    EXPECT_EQ(ExecDialog(dialog), IDCANCEL);
    EXPECT_EQ(dialogs.dialogTitles, QStringList{"About Zentrix"});
}

TEST_F(DialogsTest, RealMessageBoxIsAWarningWithTheAskedButtons)
{
    const QMessageBox::StandardButtons kSaveDiscardCancel =
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    const struct {
        TMessageButtons buttons;
        QMessageBox::StandardButtons expected;
        QMessageBox::StandardButton press;
        int result;
    } cases[] = {
        {MB_OK, QMessageBox::Ok, QMessageBox::Ok, IDOK},
        {MB_OKCANCEL, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, IDCANCEL},
        {MB_OKCANCEL, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, IDOK},
        {MB_SAVEDISCARDCANCEL, kSaveDiscardCancel, QMessageBox::Save, IDSAVE},
        {MB_SAVEDISCARDCANCEL, kSaveDiscardCancel, QMessageBox::Discard, IDDISCARD},
        {MB_SAVEDISCARDCANCEL, kSaveDiscardCancel, QMessageBox::Cancel, IDCANCEL},
    };
    QWidget owner;
    for (const auto& c : cases) {
        // Queued before MessageBox blocks. Capturing the case and the owner by reference is fine,
        // as both outlive the call that runs the action.
        WhenShown<QMessageBox>([&](QMessageBox& box) {
            EXPECT_EQ(box.icon(), QMessageBox::Warning);
            EXPECT_EQ(box.standardButtons(), c.expected);
            EXPECT_EQ(box.text(), "Text");
            EXPECT_EQ(box.windowTitle(), "Caption");
            EXPECT_EQ(box.parentWidget(), &owner);
            // The click is what ends the modal loop and determines the value MessageBox returns.
            box.button(c.press)->click();
        });
        EXPECT_EQ(MessageBox(&owner, "Text", "Caption", MB_ICONEXCLAMATION, c.buttons), c.result);
    }
}

TEST_F(DialogsTest, RealOpenDialogIsQtsOwnWithThePattern)
{
    // The dialog is in ExistingFile mode, which accepts only names that exist, so the file has to
    // be created first.
    QFile file(Path("Chosen.ztx"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    WhenShown<QFileDialog>([](QFileDialog& dialog) {
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog.nameFilters(), (QStringList{"*.ztx", "All files (*)"}));
        // Opening must not append a suffix, or a file without an extension could not be chosen by
        // its name.
        EXPECT_TRUE(dialog.defaultSuffix().isEmpty());
        EXPECT_EQ(dialog.windowTitle(), "File Open");
        dialog.selectFile("Chosen.ztx");
        Accept(dialog);
    });
    std::string buffer = "*.ztx";
    EXPECT_EQ(FileDialog(nullptr, TFileRequest::Open, buffer), IDOK);
    EXPECT_EQ(buffer, Path("Chosen.ztx").toStdString());
}

TEST_F(DialogsTest, RealSaveDialogAddsTheSuffixAndTheDirectoryFollowsBrowsing)
{
    ASSERT_TRUE(QDir(Path("")).mkdir("Inner"));
    WhenShown<QFileDialog>([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog.nameFilters(), QStringList{"*.ztx"});
        EXPECT_EQ(dialog.defaultSuffix(), "ztx");
        EXPECT_EQ(dialog.windowTitle(), "File Save As");
        dialog.selectFile("Inner");  // a typed directory name opens that directory
        // Accepting a directory name only enters it and leaves the dialog open. The second name is
        // then taken relative to Inner and gets the suffix, giving Inner/NoExtension.ztx.
        Accept(dialog);
        dialog.selectFile("NoExtension");
        Accept(dialog);
    });
    std::string buffer = "*.ztx";
    EXPECT_EQ(FileDialog(nullptr, TFileRequest::Save, buffer), IDOK);
    EXPECT_EQ(buffer, Path("Inner/NoExtension.ztx").toStdString());
    EXPECT_EQ(QDir::currentPath().toStdString(), QDir(Path("Inner")).canonicalPath().toStdString());
}

TEST_F(DialogsTest, RealDialogCancelledAfterBrowsingKeepsTheBufferButMovesTheDirectory)
{
    ASSERT_TRUE(QDir(Path("")).mkdir("Inner"));
    WhenShown<QFileDialog>([](QFileDialog& dialog) {
        dialog.selectFile("Inner");
        Accept(dialog);
        // Unlike a scripted cancel, which leaves the directory alone, this one follows browsing:
        // the buffer keeps its pattern, yet the current directory is already Inner.
        dialog.reject();
    });
    std::string buffer = "*.ztx";
    EXPECT_EQ(FileDialog(nullptr, TFileRequest::Open, buffer), IDCANCEL);
    EXPECT_EQ(buffer, "*.ztx");
    EXPECT_EQ(QDir::currentPath().toStdString(), QDir(Path("Inner")).canonicalPath().toStdString());
}

}  // namespace
