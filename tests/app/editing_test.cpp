/*
 * Takes the window through edits as a user makes them, with presses, releases and keys, and checks
 * the history, the menu texts, the title and the questions asked on closing. The case tables hold
 * functions that act on the fixture, and one parameterised body runs the rows of a table. Roots
 * are given in pixels of the s-plane pane, where y = 144 is the real axis: a root there is single,
 * and one well off it brings its mirror image, so (100, 100) comes with (100, 188).
 */
#include "app/tool_window.h"
#include "splane/splane.h"
#include "support/case_name.h"
#include "support/records.h"
#include "window_fixture.h"

#include <QAction>
#include <QTest>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The window fixture, open to the step functions of the case tables.
class Editing : public TWindowFixture {
public:
    using TWindowFixture::dialogs;
    using TWindowFixture::Path;
    using TWindowFixture::SavedSystem;
    using TWindowFixture::window;
};

// Compares the bytes, so that entries beyond the counts have to match too: an undo gives those
// back as well.
bool SameEntries(const TRoots& a, const TRoots& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

QString ItemText(TZentrixWindow& window, int id)
{
    return window.MenuAction(id)->text();
}

// One step of each kind, as the user takes it.
struct TStepCase {
    const char* name;
    const char* step;
    std::function<void(Editing&)> take;
};

// googletest finds this by the type of the argument; without it a failing case would be printed as
// raw bytes.
void PrintTo(const TStepCase& c, std::ostream* out)
{
    *out << c.name;
}

// Choosing the tool first makes the press place a root; without it a press picks one up, as Drag
// relies on.
void Place(TZentrixWindow& window, bool pole, int x, int y)
{
    pole ? window.DoPole() : window.DoZero();
    window.SplaneWindow()->WMLButtonDown(int16_t(x), int16_t(y));
}

// The release alone carries the drop point, with no move in between. A release outside the pane,
// as at x = -5, deletes the root.
void Drag(TZentrixWindow& window, int fromX, int fromY, int toX, int toY)
{
    window.SplaneWindow()->WMLButtonDown(int16_t(fromX), int16_t(fromY));
    window.SplaneWindow()->WMButtonUp(int16_t(toX), int16_t(toY));
}

// Each row starts from the pair at (100, 100) and the zero at (200, 144) that the test places
// first. The row that drags out takes hold of the pair's lower root: 144 + 44 = 188.
const TStepCase kSteps[] = {
    {"PlacePair", "Place Pole", [](Editing& t) { Place(t.window, true, 60, 60); }},
    {"PlaceZero", "Place Zero", [](Editing& t) { Place(t.window, false, 250, 146); }},
    {"MovePole", "Move Pole", [](Editing& t) { Drag(t.window, 100, 100, 120, 80); }},
    {"MoveZero", "Move Zero", [](Editing& t) { Drag(t.window, 200, 144, 210, 144); }},
    {"DeleteByDraggingOut", "Delete Pole", [](Editing& t) { Drag(t.window, 100, 188, -5, 50); }},
    {"KeyMovesOfThePlacedZero", "Move Zero",
     [](Editing& t) {
         // Both keys act on the zero placed last, without a click, and merge into one step, as the
         // test expects one more entry.
         QTest::keyClick(t.window.SplaneWindow(), Qt::Key_Left);
         QTest::keyClick(t.window.SplaneWindow(), Qt::Key_Left, Qt::ShiftModifier);
     }},
    {"KeyDelete", "Delete Zero",
     [](Editing& t) { QTest::keyClick(t.window.SplaneWindow(), Qt::Key_Delete); }},
    {"New", "New", [](Editing& t) { t.window.DoFileNew(); }},
    {"Open", "Open",
     [](Editing& t) {
         t.dialogs.fileAnswers = {t.SavedSystem("other.ztx")};
         t.window.DoFileOpen();
     }},
};

class UndoRedo : public Editing, public testing::WithParamInterface<TStepCase> {};

// Each step is one entry of the history, named in the Edit menu; undo gives back the record's
// roots exactly and redo the step's.
TEST_P(UndoRedo, EachStepIsOneNamedStep)
{
    const TStepCase& c = GetParam();
    Place(window, true, 100, 100);
    Place(window, false, 200, 144);
    const TRoots before = RootsOf(state.System[0]);
    const int steps = document.History().count();

    c.take(*this);
    const TRoots after = RootsOf(state.System[0]);
    EXPECT_EQ(document.History().count(), steps + 1);
    EXPECT_EQ(ItemText(window, CM_EDITUNDO), QStringLiteral("&Undo ") + c.step);

    window.DoEditUndo();
    EXPECT_TRUE(SameEntries(RootsOf(state.System[0]), before));
    EXPECT_EQ(ItemText(window, CM_EDITREDO), QStringLiteral("&Redo ") + c.step);
    EXPECT_TRUE(window.MenuAction(CM_EDITREDO)->isEnabled());
    // A copy computed again equals the record only if the undo renewed the outputs with the roots;
    // stale outputs would differ.
    TSystem recomputed = state.System[0];
    recomputed.CalcGetOutput(state.ShowStep);
    EXPECT_TRUE(SameRecord(recomputed, state.System[0])) << "the undo recomputes";

    window.DoEditRedo();
    EXPECT_TRUE(SameEntries(RootsOf(state.System[0]), after));
    EXPECT_FALSE(window.MenuAction(CM_EDITREDO)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Steps, UndoRedo, testing::ValuesIn(kSteps), TCaseName());

TEST_F(Editing, ViewSettingsSlotsSavesAndEmptyMovesAreNoSteps)
{
    EXPECT_EQ(ItemText(window, CM_EDITUNDO), "&Undo");
    EXPECT_FALSE(window.MenuAction(CM_EDITUNDO)->isEnabled());
    Place(window, true, 100, 144);
    const int steps = document.History().count();
    dialogs.fileAnswers = {Path("saved.ztx")};
    window.DoInputImpulse();
    window.DoScaleDb();
    window.DoStore(1);
    window.DoRecall(1);
    window.DoClear(1);
    window.DoFileSave();
    // The drop is 2 pixels off the real axis and is drawn onto it, so the roots are unchanged and
    // nothing is recorded.
    Drag(window, 100, 144, 100, 146);  // snaps back onto its pixel
    EXPECT_EQ(document.History().count(), steps);
}

TEST_F(Editing, UndoOfOpenGivesBackTheNameSoSaveCannotOverwriteTheOpenedFile)
{
    const QString first = SavedSystem("first.ztx");
    const QString second = SavedSystem("second.ztx");
    dialogs.fileAnswers = {first, second};
    window.DoFileOpen();
    // The edit sets the restored system apart from second.ztx, so that a save under the wrong name
    // would show in that file's text.
    Place(window, true, 200, 60);
    window.DoFileOpen();
    const std::string secondText = ReadText(second);
    window.DoEditUndo();
    EXPECT_EQ(QString::fromStdString(document.FileName().value_or("*.ztx")), first);
    window.DoFileSave();
    EXPECT_EQ(ReadText(second), secondText);
}

TEST_F(Editing, EscapeAndTheLetterKeysWorkAsTheButtons)
{
    window.show();
    // Qt matches shortcuts in the active window, so the keys wait until this one is.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_P);
    EXPECT_EQ(window.SplaneWindow()->EditMode(), TEditMode::Pole);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(window.SplaneWindow()->EditMode(), TEditMode::Idle);
    QTest::keyClick(&window, Qt::Key_Z);
    EXPECT_EQ(window.SplaneWindow()->EditMode(), TEditMode::Zero);
    window.SplaneWindow()->WMLButtonDown(50, 144);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state.System[0].NumZeros, 0) << "Ctrl+Z undoes";
    QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(state.System[0].NumZeros, 1) << "Ctrl+Y redoes";
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(state.System[0].NumZeros, 0) << "Ctrl+N is New";
}

// A menu command given by its keys while a root is held ends the move first, as Escape does:
// the command acts on the system as it was before the press, the release drops nothing, and
// the history keeps every step it had.
struct TUnderDragCase {
    const char* name;
    // Takes back the zero before the press, which gives Redo a step to take.
    bool undoFirst;
    Qt::Key key;
    int rootsAfter;  // 0 none, 1 the pole pair, 2 the pair and the zero
    const char* undo;
    const char* redo;
};

void PrintTo(const TUnderDragCase& c, std::ostream* out)
{
    *out << c.name;
}

const TUnderDragCase kUnderDrag[] = {
    {"Undo", false, Qt::Key_Z, 1, "&Undo Place Pole", "&Redo Place Zero"},
    {"Redo", true, Qt::Key_Y, 2, "&Undo Place Zero", "&Redo"},
    {"New", false, Qt::Key_N, 0, "&Undo New", "&Redo"},
};

class UnderDrag : public Editing, public testing::WithParamInterface<TUnderDragCase> {};

TEST_P(UnderDrag, AMenuCommandEndsTheMoveFirst)
{
    const TUnderDragCase& c = GetParam();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const TRoots none = RootsOf(state.System[0]);
    Place(window, true, 100, 100);
    const TRoots pair = RootsOf(state.System[0]);
    Place(window, false, 200, 144);
    const TRoots all = RootsOf(state.System[0]);
    if (c.undoFirst)
        window.DoEditUndo();
    const int steps = document.History().count();

    // The press takes hold of the pole at (100, 100), so the key arrives in the middle of a move.
    window.SplaneWindow()->WMLButtonDown(100, 100);
    ASSERT_TRUE(window.SplaneWindow()->Dragging());
    QTest::keyClick(&window, c.key, Qt::ControlModifier);
    EXPECT_FALSE(window.SplaneWindow()->Dragging());
    // Were the move still held, this release would drop the pole at (120, 80) and add a step.
    window.SplaneWindow()->WMButtonUp(120, 80);

    const TRoots expected[] = {none, pair, all};
    EXPECT_TRUE(SameRoots(RootsOf(state.System[0]), expected[c.rootsAfter]));
    // The comparison adds 1 for New and 0 for the others: from 2 steps New makes 3, while an undo
    // or redo moves within the 2, which count() still includes.
    EXPECT_EQ(document.History().count(), steps + (c.key == Qt::Key_N));
    EXPECT_EQ(ItemText(window, CM_EDITUNDO), c.undo);
    EXPECT_EQ(ItemText(window, CM_EDITREDO), c.redo);
}

INSTANTIATE_TEST_SUITE_P(Commands, UnderDrag, testing::ValuesIn(kUnderDrag), TCaseName());

// The windows beside the main one have no menu of their own: its keys work from them.
TEST_F(Editing, UndoAndRedoKeysWorkFromEveryWindow)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.MenuAction(CM_VIEWSYSTEM)->trigger();
    window.MenuAction(CM_VIEWPHASE)->trigger();
    const QList<TToolWindow*> others = window.findChildren<TToolWindow*>();
    ASSERT_EQ(others.size(), 2);
    for (TToolWindow* other : others) {
        Place(window, true, 100, 144);
        other->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == other; }))
            << other->windowTitle().toStdString();
        QTest::keyClick(other, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(state.System[0].NumPoles, 0) << other->windowTitle().toStdString();
        QTest::keyClick(other, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(state.System[0].NumPoles, 1) << other->windowTitle().toStdString();
        // Leaves no pole for the next window, whose undo is expected to bring the count back to 0.
        window.DoEditUndo();
    }
}

// The title names the file, and a star says the system differs from it; the close button and
// Exit ask before such work is lost.
struct TTitleCase {
    const char* name;
    std::function<void(Editing&)> steps;
    const char* title;
    const char* question;  // nullptr: none
};

void PrintTo(const TTitleCase& c, std::ostream* out)
{
    *out << c.name;
}

class Title : public Editing, public testing::WithParamInterface<TTitleCase> {};

TEST_P(Title, FollowsTheFileAndTheRoots)
{
    const TTitleCase& c = GetParam();
    c.steps(*this);
    EXPECT_EQ(window.windowTitle(), c.title);

    // Messages of the steps are dropped so that the closing question is counted alone. Cancel is
    // queued for each case but matters only where a question is asked.
    dialogs.messages.clear();
    dialogs.messageAnswers = {IDCANCEL};
    window.show();
    window.close();
    if (c.question) {
        ExpectOneMessage(dialogs, c.question, "Zentrix", MB_SAVEDISCARDCANCEL);
        EXPECT_TRUE(window.isVisible()) << "Cancel keeps the program open";
    } else {
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_FALSE(window.isVisible());
    }
}

// The star depends on whether the system differs from its file and not on the number of steps: a
// pole moved away and back costs two steps and leaves no star.
const TTitleCase kTitles[] = {
    {"AtStart", [](Editing&) {}, "Zentrix", nullptr},
    {"RootsWithoutAFile", [](Editing& t) { Place(t.window, true, 60, 60); }, "Zentrix *",
     "Save changes?"},
    {"NewAfterOpen",
     [](Editing& t) {
         t.dialogs.fileAnswers = {t.SavedSystem("pair.ztx")};
         t.window.DoFileOpen();
         t.window.DoFileNew();
     },
     "Zentrix", nullptr},
    {"UndoneOpen",
     [](Editing& t) {
         // The undo brings back both the pair that was never saved and the lack of a name.
         Place(t.window, true, 60, 60);
         t.dialogs.fileAnswers = {t.SavedSystem("pair.ztx")};
         t.window.DoFileOpen();
         t.window.DoEditUndo();
     },
     "Zentrix *", "Save changes?"},
    {"UndoneOpenOverAnotherFile",
     [](Editing& t) {
         // Open takes pair.ztx, the zero is added, Save As writes other.ztx and Open takes
         // pair.ztx again. The undo then returns to the name other.ztx with the system just saved
         // there, so there is no star.
         const QString pair = t.SavedSystem("pair.ztx");
         t.dialogs.fileAnswers = {pair, t.Path("other.ztx"), pair};
         t.window.DoFileOpen();
         Place(t.window, false, 200, 144);
         t.window.DoFileSaveAs();
         t.window.DoFileOpen();
         t.window.DoEditUndo();
     },
     "Zentrix - other.ztx", nullptr},
    {"Opened",
     [](Editing& t) {
         t.dialogs.fileAnswers = {t.SavedSystem("pair.ztx")};
         t.window.DoFileOpen();
     },
     "Zentrix - pair.ztx", nullptr},
    {"EditedAfterOpen",
     [](Editing& t) {
         t.dialogs.fileAnswers = {t.SavedSystem("pair.ztx")};
         t.window.DoFileOpen();
         Place(t.window, false, 200, 144);
     },
     "Zentrix - pair.ztx *", "Save changes to pair.ztx?"},
    {"MovedAwayAndBack",
     [](Editing& t) {
         t.dialogs.fileAnswers = {t.SavedSystem("pair.ztx")};
         t.window.DoFileOpen();
         // The saved system's pole lies at (72, 144); the second drag returns it to that pixel.
         Drag(t.window, 72, 144, 90, 144);
         Drag(t.window, 90, 144, 72, 144);
     },
     "Zentrix - pair.ztx", nullptr},
    {"Saved",
     [](Editing& t) {
         Place(t.window, true, 60, 60);
         t.dialogs.fileAnswers = {t.Path("new.ztx")};
         t.window.DoFileSave();
     },
     "Zentrix - new.ztx", nullptr},
    {"UndonePastTheSave",
     [](Editing& t) {
         // A save is no step, so the undo takes back the placing and keeps the name; the empty
         // system then differs from new.ztx.
         Place(t.window, true, 60, 60);
         t.dialogs.fileAnswers = {t.Path("new.ztx")};
         t.window.DoFileSave();
         t.window.DoEditUndo();
     },
     "Zentrix - new.ztx *", "Save changes to new.ztx?"},
    {"UndoneBackToWhatWasSaved",
     [](Editing& t) {
         Place(t.window, true, 60, 60);
         t.dialogs.fileAnswers = {t.Path("new.ztx")};
         t.window.DoFileSave();
         Place(t.window, false, 200, 144);
         t.window.DoEditUndo();
     },
     "Zentrix - new.ztx", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, Title, testing::ValuesIn(kTitles), TCaseName());

TEST_F(Editing, SaveAfterAnUndoPastASaveWritesThatFileWithoutAsking)
{
    Place(window, true, 60, 60);
    dialogs.fileAnswers = {Path("new.ztx")};
    window.DoFileSave();
    window.DoEditUndo();
    window.DoFileSave();
    EXPECT_EQ(dialogs.files.size(), 1u);
    // The undo left no poles, so NumPoles, the first value, is written as 0, and the one request
    // was made by the first Save.
    EXPECT_EQ(ReadText(Path("new.ztx")).substr(0, 4), "0 0 ");
    EXPECT_EQ(window.windowTitle(), "Zentrix - new.ztx");
}

TEST_F(Editing, ExitWithUnsavedWorkAsksOnlyTheSaveQuestion)
{
    Place(window, true, 60, 60);
    window.show();
    // One answer is enough: Discard closes at once, and the plain exit question does not follow.
    dialogs.messageAnswers = {IDDISCARD};
    window.DoFileExit();
    ExpectOneMessage(dialogs, "Save changes?", "Zentrix", MB_SAVEDISCARDCANCEL);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(Editing, SaveAnsweredThenFailingKeepsTheProgramOpen)
{
    Place(window, true, 60, 60);
    window.show();
    // Save without a file name asks for one first. The folder does not exist, so writing fails,
    // and closing then would lose the pair.
    dialogs.messageAnswers = {IDSAVE};
    dialogs.fileAnswers = {Path("missing/folder/new.ztx")};
    window.close();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, "Cannot save file\n\n" + Path("missing/folder/new.ztx") +
                                            ": No such file or directory");
    EXPECT_TRUE(window.isVisible());
}

}  // namespace
