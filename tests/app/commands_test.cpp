#include "file_limit.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>

namespace {

using Commands = TWindowFixture;

TEST_F(Commands, SaveAfterStartUpAsksForANameAgainAfterCancel)
{
    window.DoFileSave();
    window.DoFileSave();
    ASSERT_EQ(dialogs.files.size(), 2u);
    EXPECT_EQ(dialogs.files[1].kind, TFileRequest::Save);
    EXPECT_EQ(dialogs.files[1].pattern, "*.ztx");
    EXPECT_EQ(state.FileName, "*.ztx");
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(Commands, CancelledOpenResetsTheNameSoSaveAsks)
{
    dialogs.fileAnswers = {SavedSystem("a.ztx"), ""};
    window.DoFileOpen();
    window.DoFileOpen();
    window.DoFileSave();
    ASSERT_EQ(dialogs.files.size(), 3u);
    EXPECT_EQ(dialogs.files[2].kind, TFileRequest::Save);
}

TEST_F(Commands, SaveAfterNewWritesTheEmptySystemIntoTheOpenedFile)
{
    const QString opened = SavedSystem("a.ztx");
    dialogs.fileAnswers = {opened};
    window.DoFileOpen();
    ASSERT_EQ(state.System[0].NumPoles, 1);
    window.DoFileNew();
    window.DoFileSave();
    EXPECT_EQ(dialogs.files.size(), 1u);
    EXPECT_EQ(ReadText(opened).substr(0, 4), "0 0 ");
}

TEST_F(Commands, SaveAsGivesATypedNameWithoutExtensionTheSystemsOne)
{
    const QString longDir = Path("Mixed Case/" + QString(90, 'd'));
    ASSERT_TRUE(QDir().mkpath(longDir));
    const QString chosen = longDir + "/MySystem";
    dialogs.fileAnswers = {chosen};
    window.DoFileSaveAs();
    EXPECT_EQ(QString::fromStdString(state.FileName), chosen + ".ztx");
    EXPECT_TRUE(QFile::exists(chosen + ".ztx"));
    EXPECT_FALSE(QFile::exists(chosen));
    EXPECT_EQ(QDir::currentPath(), longDir);
}

TEST_F(Commands, OpenRecomputesTheLoadedSystemForTheCurrentInput)
{
    dialogs.fileAnswers = {SavedSystem("step.ztx")};
    window.DoInputImpulse();
    window.DoFileOpen();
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
    const Step steps[] = {
        {&TZentrixWindow::DoInputImpulse, 0, 1, CM_INPUTIMPULSE, CM_INPUTSTEP},
        {&TZentrixWindow::DoScaleDb, 0, 0, CM_SCALEDB, CM_SCALELINEAR},
        {&TZentrixWindow::DoInputStep, 1, 0, CM_INPUTSTEP, CM_INPUTIMPULSE},
        {&TZentrixWindow::DoInputStep, 1, 0, CM_INPUTSTEP, CM_INPUTIMPULSE},
        {&TZentrixWindow::DoScaleLinear, 1, 1, CM_SCALELINEAR, CM_SCALEDB},
    };
    for (const Step& step : steps) {
        state.System[0].OutputVector[5] = 42.0f;  // stale until the update recomputes
        (window.*step.command)();
        EXPECT_EQ(state.ShowStep, step.showStep);
        EXPECT_EQ(state.ScaleLinear, step.scaleLinear);
        EXPECT_TRUE(window.MenuAction(step.checked)->isChecked());
        EXPECT_FALSE(window.MenuAction(step.unchecked)->isChecked());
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
    dialogs.messageAnswers = {IDCANCEL, IDOK};
    window.DoFileExit();
    EXPECT_TRUE(window.isVisible());
    ExpectOneMessage(dialogs, "Are you sure you want to exit?", "Exit", MB_OKCANCEL);
    window.DoFileExit();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(Commands, OpenFailuresShowCannotOpenAndKeepTheSystemAndTheName)
{
    WriteText(Path("refused.ztx"), "9 0 ");
    ASSERT_TRUE(QDir().mkpath(Path("folder.ztx")));
    const QString cases[] = {Path("missing.ztx"), Path("refused.ztx"), Path("folder.ztx"),
                             "/proc/self/mem"};
    int x = 100, y = 100;
    state.System[0].CreatePole(x, y);
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        dialogs.messages.clear();
        dialogs.fileAnswers = {path};
        window.DoFileOpen();
        ExpectOneMessage(dialogs, "Cannot open file");
        EXPECT_EQ(state.System[0].NumPoles, 2);
        EXPECT_EQ(state.FileName, "*.ztx");  // so Save asks instead of writing over it
        dialogs.files.clear();
        window.DoFileSave();
        ASSERT_EQ(dialogs.files.size(), 1u);
        EXPECT_EQ(dialogs.files[0].kind, TFileRequest::Save);
    }
}

TEST_F(Commands, ShortFileReadsPartiallyAndRecomputes)
{
    WriteText(Path("short.ztx"), "1 0 72 144");
    dialogs.fileAnswers = {Path("short.ztx")};
    window.DoFileOpen();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(state.System[0].NumPoles, 1);
    EXPECT_FLOAT_EQ(state.System[0].MagVector[0], 0.99503720f);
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
        const TFileSizeLimit fullDisk(100);
        window.DoFileSaveAs();
    }

    ASSERT_EQ(dialogs.messages.size(), 2u);
    for (const TMessageRequest& message : dialogs.messages) {
        EXPECT_EQ(message.text, "Cannot save file");
        EXPECT_EQ(message.caption, "Error");
        EXPECT_EQ(message.icon, MB_ICONEXCLAMATION);
    }
    EXPECT_EQ(ReadText(target), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.ztx"});
}

}  // namespace
