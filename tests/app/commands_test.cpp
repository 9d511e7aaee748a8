/*
 * Drives the main window's commands with scripted dialog answers and checks what reaches the
 * document, the disk, the menu and the messages. Answers are queued before a command and taken in
 * order. The requests and messages that the command raised are recorded, and the checks after it
 * read them.
 */
#include "file_limit.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>

namespace {

using Commands = TWindowFixture;

TEST_F(Commands, SaveAfterStartUpAsksForANameAgainAfterCancel)
{
    // No answer is queued, so each request ends as cancelled; two recorded requests show that the
    // first cancel left no name behind.
    window.DoFileSave();
    window.DoFileSave();
    ASSERT_EQ(dialogs.files.size(), 2u);
    EXPECT_EQ(dialogs.files[1].kind, TFileRequest::Save);
    EXPECT_EQ(dialogs.files[1].pattern, "*.ztx");
    EXPECT_FALSE(document.FileName());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(Commands, CancelledOpenResetsTheNameSoSaveAsks)
{
    // The empty answer cancels the second Open. The requests are then Open, Open and Save: the
    // third comes because the cancel dropped a.ztx as the file.
    dialogs.fileAnswers = {SavedSystem("a.ztx"), ""};
    window.DoFileOpen();
    window.DoFileOpen();
    window.DoFileSave();
    ASSERT_EQ(dialogs.files.size(), 3u);
    EXPECT_EQ(dialogs.files[2].kind, TFileRequest::Save);
}

TEST_F(Commands, NewBelongsToNoFileSoSaveAsksForAName)
{
    const QString opened = SavedSystem("a.ztx");
    const std::string before = ReadText(opened);
    dialogs.fileAnswers = {opened};
    window.DoFileOpen();
    ASSERT_EQ(state.System[0].NumPoles, 1);
    window.DoFileNew();
    EXPECT_FALSE(document.FileName());
    EXPECT_EQ(window.windowTitle(), "Zentrix");
    window.DoFileSave();
    ASSERT_EQ(dialogs.files.size(), 2u);
    EXPECT_EQ(dialogs.files[1].kind, TFileRequest::Save);
    EXPECT_EQ(ReadText(opened), before);
}

TEST_F(Commands, SaveAsGivesATypedNameWithoutExtensionTheSystemsOne)
{
    const QString longDir = Path("Mixed Case/" + QString(90, 'd'));
    ASSERT_TRUE(QDir().mkpath(longDir));
    const QString chosen = longDir + "/MySystem";
    dialogs.fileAnswers = {chosen};
    window.DoFileSaveAs();
    EXPECT_EQ(QString::fromStdString(document.FileName().value_or("*.ztx")), chosen + ".ztx");
    EXPECT_TRUE(QFile::exists(chosen + ".ztx"));
    EXPECT_FALSE(QFile::exists(chosen));
    EXPECT_EQ(QDir::currentPath(), longDir);
}

TEST_F(Commands, OpenRecomputesTheLoadedSystemForTheCurrentInput)
{
    dialogs.fileAnswers = {SavedSystem("step.ztx")};
    window.DoInputImpulse();
    window.DoFileOpen();
    // The impulse response of 1/(s+1) is e^-t and starts at 1, whereas its step response 1 - e^-t
    // starts at 0.
    const TSystem& current = state.System[0];
    EXPECT_EQ(current.NumPoles, 1);
    EXPECT_EQ(current.OutputVector[0], 1.0f);  // impulse of 1/(s+1), not its step
    EXPECT_FLOAT_EQ(current.OutputVector[1], 0.92484885f);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Commands, InputAndScaleKeepMarksAndGlobalsInStep)
{
    struct Step {
        void (TZentrixWindow::*command)();
        int16_t showStep, scaleLinear;
        int checked, unchecked;
    };
    // The rows run in order on one window, each starting from the settings the row before left;
    // the repeated DoInputStep shows that choosing the input already in force is still announced
    // once.
    const Step steps[] = {
        {&TZentrixWindow::DoInputImpulse, 0, 1, CM_INPUTIMPULSE, CM_INPUTSTEP},
        {&TZentrixWindow::DoScaleDb, 0, 0, CM_SCALEDB, CM_SCALELINEAR},
        {&TZentrixWindow::DoInputStep, 1, 0, CM_INPUTSTEP, CM_INPUTIMPULSE},
        {&TZentrixWindow::DoInputStep, 1, 0, CM_INPUTSTEP, CM_INPUTIMPULSE},
        {&TZentrixWindow::DoScaleLinear, 1, 1, CM_SCALELINEAR, CM_SCALEDB},
    };
    for (const Step& step : steps) {
        const TUpdates updates(document);
        (window.*step.command)();
        EXPECT_EQ(updates.Count(), 1);
        EXPECT_EQ(state.ShowStep, step.showStep);
        EXPECT_EQ(state.ScaleLinear, step.scaleLinear);
        EXPECT_TRUE(window.MenuAction(step.checked)->isChecked());
        EXPECT_FALSE(window.MenuAction(step.unchecked)->isChecked());
        // With no roots placed the output follows the input: at sample 5 it is 1 for a step and 0
        // for an impulse, which is over by then.
        EXPECT_EQ(state.System[0].OutputVector[5], state.ShowStep ? 1.0f : 0.0f);
    }
}

TEST_F(Commands, MenuActionsReachTheirHandlers)
{
    window.MenuAction(CM_INPUTIMPULSE)->trigger();
    EXPECT_EQ(state.ShowStep, 0);
    EXPECT_TRUE(window.MenuAction(CM_INPUTIMPULSE)->isChecked());
    window.MenuAction(CM_HELPABOUT)->trigger();
    EXPECT_EQ(dialogs.dialogTitles, QStringList{"About Zentrix"});
}

TEST_F(Commands, ExitAsksAndClosesOnlyOnOk)
{
    window.show();
    // The first Exit takes Cancel and the second OK. Nothing is unsaved, so the plain exit
    // question is the one asked.
    dialogs.messageAnswers = {IDCANCEL, IDOK};
    window.DoFileExit();
    EXPECT_TRUE(window.isVisible());
    ExpectOneMessage(dialogs, "Are you sure you want to exit?", "Exit", MB_OKCANCEL);
    window.DoFileExit();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

// A file that is not a whole system is refused with what check says of it; the system, its
// file name and the title stay as they were.
TEST_F(Commands, OpenRefusesAnythingButAWholeSystemAndSaysWhy)
{
    const QString opened = SavedSystem("a.ztx");
    const std::string whole = ReadText(opened);
    WriteText(Path("refused.ztx"), "9 0 ");
    WriteText(Path("picture.png"), "\x89PNG\r\n\x1a\n");
    WriteText(Path("hello.txt"), "hello");
    // The text put in front is as long as the 11 characters it replaces, so value 4 becomes x44
    // and everything behind it stays in place.
    WriteText(Path("garbled.ztx"), "1 0 72 x44 " + whole.substr(11));
    size_t cut = 0;
    // Each pass steps over one space: after 179 passes cut is at the start of value 180, and the
    // prefix before it holds 179 values.
    for (int value = 0; value < 179; ++value)
        cut = whole.find(' ', cut) + 1;
    WriteText(Path("cut.ztx"), whole.substr(0, cut));
    WriteText(Path("empty.ztx"), "");
    ASSERT_TRUE(QDir().mkpath(Path("folder.ztx")));
    // On Linux /proc/self/mem can be opened, but reading it from address 0 fails, which gives a
    // read error as opposed to a failed open.
    const struct {
        QString path;
        QString why;
    } cases[] = {
        {Path("missing.ztx"), "No such file or directory"},
        {Path("folder.ztx"), "Is a directory"},
        {"/proc/self/mem", "Input/output error"},
        {Path("refused.ztx"), "value 1 (NumPoles) is out of range"},
        {Path("picture.png"), "value 1 (NumPoles) is missing or not a number"},
        {Path("hello.txt"), "value 1 (NumPoles) is missing or not a number"},
        {Path("empty.ztx"), "value 1 (NumPoles) is missing or not a number"},
        {Path("garbled.ztx"), "value 4 (PolePos[0].y) is missing or not a number"},
        {Path("cut.ztx"), "value 180 (MagVector[17]) is missing or not a number"},
    };
    dialogs.fileAnswers = {opened};
    window.DoFileOpen();
    // The opened system has one pole, and the new one off the real axis comes with its conjugate,
    // hence the 3 poles and the star expected after each refusal.
    TSystem changed = document.Current();
    int x = 100, y = 100;
    changed.CreatePole(x, y);
    Hold(changed);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        dialogs.messages.clear();
        dialogs.fileAnswers = {c.path};
        window.DoFileOpen();
        ExpectOneMessage(dialogs, "Cannot open file\n\n" + c.path + ": " + c.why);
        EXPECT_EQ(state.System[0].NumPoles, 3);
        EXPECT_EQ(QString::fromStdString(document.FileName().value_or("*.ztx")), opened);
        EXPECT_EQ(window.windowTitle(), "Zentrix - a.ztx *");
    }
}

TEST_F(Commands, AFileNamedRelativelyStaysTheSameFileWhenTheDirectoryMoves)
{
    SavedSystem("a.ztx");
    window.OpenFile("a.ztx");
    ASSERT_TRUE(QDir().mkpath(Path("elsewhere")));
    QDir::setCurrent(Path("elsewhere"));
    window.DoFileSave();
    // No request means that Save still had the name, and no file in elsewhere means that the name
    // was tied to the directory it was opened in.
    EXPECT_TRUE(dialogs.files.empty());
    EXPECT_FALSE(QFile::exists(Path("elsewhere/a.ztx")));
}

TEST_F(Commands, SaveFailureShowsCannotSaveAndKeepsTheOldFile)
{
    const QString target = SavedSystem("old.ztx");
    const std::string before = ReadText(target);
    const QString missingDir = Path("no such dir/x.ztx");

    dialogs.fileAnswers = {missingDir};
    window.DoFileSaveAs();

    dialogs.fileAnswers = {target};
    {
        // The target can be opened but not written past 100 bytes. The block ends the limit before
        // the checks.
        const TFileSizeLimit fullDisk(100);
        window.DoFileSaveAs();
    }

    ASSERT_EQ(dialogs.messages.size(), 2u);
    const QString texts[] = {"Cannot save file\n\n" + missingDir + ": No such file or directory",
                             "Cannot save file\n\n" + target + ": File too large"};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(dialogs.messages[i].text, texts[i]);
        EXPECT_EQ(dialogs.messages[i].caption, "Error");
        EXPECT_EQ(dialogs.messages[i].icon, MB_ICONEXCLAMATION);
    }
    EXPECT_EQ(ReadText(target), before);
    // The single name also shows that the failed save left no partial file beside the old one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.ztx"});
}

}  // namespace
