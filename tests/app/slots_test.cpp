/*
 * Checks the numbered slots that are shown beside the current system. Store writes the current
 * system to the slot's file, Recall reads that file into the slot's record and shows it, and Clear
 * hides it. Shown and held are separate: a failed Recall sets the overlay flag yet leaves the
 * record as it was. The cases check this through the state, the panes, the System window and the
 * single message a failure gives.
 */
#include "app/system_window.h"
#include "file_limit.h"
#include "scopes/scope1.h"
#include "support/records.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTableWidget>
#include <functional>

namespace {

using Slots = TWindowFixture;

// Works on a copy and hands it to the document's Edit, so the change is made as an edit and not
// behind the document's back. A position on row 144, the real axis, adds one pole; off it the
// conjugate comes too.
void PlacePole(TDocument& document, int x, int y)
{
    TSystem sys = document.Current();
    sys.CreatePole(x, y);
    document.Edit(QStringLiteral("Place Pole"), RootsOf(sys));
}

TEST_F(Slots, RecallWithoutAFileShowsTheSlotAndSendsNoUpdate)
{
    // Counting starts before the Recall, which must fail without announcing a change.
    const TUpdates updates(document);
    window.DoRecall(2);
    ExpectOneMessage(dialogs,
                     "Cannot open file\n\n" + Path("2.dat") + ": No such file or directory");
    EXPECT_EQ(state.Overlay[2], 1);
    EXPECT_EQ(state.System[2].NumPoles, 0);
    EXPECT_EQ(state.System[2].MagVector[0], 0.0f);
    EXPECT_EQ(updates.Count(), 0);
}

TEST_F(Slots, ASlotShownAfterAFailedRecallDrawsItsEmptyRecordOnBothScales)
{
    window.DoRecall(2);
    ASSERT_EQ(state.Overlay[2], 1);
    // Both scales are tried because the empty record's magnitude is zero, which has no finite
    // value in dB.
    for (void (TZentrixWindow::*scale)() :
         {&TZentrixWindow::DoScaleLinear, &TZentrixWindow::DoScaleDb}) {
        (window.*scale)();
        const QImage magnitude = window.Scope1Window()->grab().toImage();
        int green = 0, current = 0;
        for (int y = 0; y < magnitude.height(); ++y) {
            for (int x = 0; x < magnitude.width(); ++x) {
                // Green would be the slot's curve and must not appear; the current system's colour
                // shows that the pane was drawn at all.
                green += magnitude.pixel(x, y) == qRgb(0, 255, 0);
                current += magnitude.pixel(x, y) == qRgb(7, 0, 0);
            }
        }
        EXPECT_EQ(green, 0);  // zero magnitude lies below the pane on either axis
        EXPECT_GT(current, 300);
    }
}

// The classic panes draw a slot shown by a failed Recall from its start-up record; the System
// window shows no metrics for it but says that it holds no system, until a Recall reads one.
// A later failed Recall keeps the system last read.
TEST_F(Slots, TheSystemWindowShowsNoMetricsForASlotThatHoldsNoSystem)
{
    window.MenuAction(CM_VIEWSYSTEM)->trigger();
    auto* metrics = window.SystemWindow()->findChild<QTableWidget*>("metrics");
    auto* note = window.SystemWindow()->findChild<QLabel*>("notLoaded");
    ASSERT_TRUE(metrics && note);
    // One column is the current system alone, two include the slot. The steps build on each other:
    // the last removes the file, so the slot must keep what the second one read.
    const struct {
        const char* step;
        std::function<void()> take;
        int columns;
        const char* note;
    } steps[] = {
        {"failed Recall", [&] { window.DoRecall(3); }, 1, "slot 3: not loaded"},
        {"Recall",
         [&] {
             SavedSystem("3.dat");
             window.DoRecall(3);
         },
         2, ""},
        {"failed Recall after one that read",
         [&] {
             QFile::remove(Path("3.dat"));
             window.DoRecall(3);
         },
         2, ""},
    };
    for (const auto& s : steps) {
        s.take();
        EXPECT_EQ(state.Overlay[3], 1) << s.step;
        EXPECT_EQ(metrics->columnCount(), s.columns) << s.step;
        EXPECT_EQ(note->text().toStdString(), s.note) << s.step;
    }
}

TEST_F(Slots, ASlotShowsWhatWasRecalledUntilTheNextRecall)
{
    PlacePole(document, 72, 144);
    window.DoStore(1);
    EXPECT_EQ(state.Overlay[1], 0);  // Store neither shows nor reads the slot
    EXPECT_EQ(state.System[1].NumPoles, 0);

    window.DoRecall(1);
    EXPECT_EQ(state.Overlay[1], 1);
    EXPECT_EQ(state.System[1].NumPoles, 1);

    // This position is off the axis and brings its conjugate, so the file then holds 1 + 2 = 3
    // poles while the slot keeps one until the Recall.
    PlacePole(document, 100, 100);
    window.DoStore(1);
    EXPECT_EQ(state.System[1].NumPoles, 1);
    window.DoRecall(1);
    EXPECT_EQ(state.System[1].NumPoles, 3);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Slots, ASlotKeepsTheResponseKindItWasStoredWith)
{
    PlacePole(document, 72, 144);
    window.DoInputImpulse();
    window.DoStore(3);
    // The input is switched back before the Recall, so the impulse in the slot must come from the
    // file. At t = 0 the impulse response of 1/(s + 1) is 1 and its step response 0.
    window.DoInputStep();
    window.DoRecall(3);
    EXPECT_EQ(state.System[3].OutputVector[0], 1.0f);  // impulse of 1/(s+1)
    EXPECT_EQ(state.System[0].OutputVector[0], 0.0f);  // its step
    EXPECT_FLOAT_EQ(state.System[0].OutputVector[127], 0.99995142f);
}

TEST_F(Slots, ClearHidesAndRecallReadsTheFileAnew)
{
    window.DoStore(4);
    window.DoRecall(4);
    window.DoClear(4);
    EXPECT_EQ(state.Overlay[4], 0);
    EXPECT_EQ(state.System[4].NumPoles, 0);

    // The slot was stored empty the first time, so one pole after this Recall shows that the file
    // was read again.
    PlacePole(document, 72, 144);
    window.DoStore(4);
    window.DoRecall(4);
    EXPECT_EQ(state.Overlay[4], 1);
    EXPECT_EQ(state.System[4].NumPoles, 1);

    window.DoClear(2);  // a hidden slot: only repaints
    EXPECT_EQ(state.Overlay[2], 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Slots, StoreWritesIntoTheDirectoryOfTheLastOpenedFile)
{
    ASSERT_TRUE(QDir().mkpath(Path("elsewhere")));
    dialogs.fileAnswers = {SavedSystem("elsewhere/a.ztx")};
    window.DoFileOpen();
    window.DoStore(1);
    EXPECT_TRUE(QFile::exists(Path("elsewhere/1.dat")));
    EXPECT_FALSE(QFile::exists(Path("1.dat")));
}

TEST_F(Slots, RecallOfAFolderShowsTheSlotAsItWas)
{
    PlacePole(document, 72, 144);
    window.DoStore(2);
    window.DoRecall(2);
    ASSERT_EQ(state.System[2].NumPoles, 1);
    // A folder takes the file's name, so the read fails though the name exists. Clear hides the
    // slot but keeps its record, and the failed Recall shows that one pole again.
    ASSERT_TRUE(QFile::remove(Path("2.dat")));
    ASSERT_TRUE(QDir().mkpath(Path("2.dat")));
    window.DoClear(2);
    const TUpdates updates(document);
    window.DoRecall(2);
    ExpectOneMessage(dialogs, "Cannot open file\n\n" + Path("2.dat") + ": Is a directory");
    EXPECT_EQ(state.Overlay[2], 1);
    EXPECT_EQ(state.System[2].NumPoles, 1);
    EXPECT_EQ(updates.Count(), 0);
}

// A slot file that is not a whole system is refused as an unreadable one is: the slot shows
// the record it held.
TEST_F(Slots, ASlotFileThatIsNotAWholeSystemIsRefused)
{
    PlacePole(document, 72, 144);
    window.DoStore(1);
    window.DoRecall(1);
    // The second text has both counts and two positions, six values in all, and is still refused:
    // the reader goes on to PolePos[2], past the two poles counted, and finds the text at its end.
    const struct {
        std::string text;
        QString why;
    } cases[] = {
        {"0 12 ", "value 2 (NumZeros) is out of range"},
        {"2 0 100 100 100 188", "value 7 (PolePos[2].x) is missing or not a number"},
        {"hello", "value 1 (NumPoles) is missing or not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        WriteText(Path("1.dat"), c.text);
        dialogs.messages.clear();
        window.DoClear(1);
        const TUpdates updates(document);
        window.DoRecall(1);
        ExpectOneMessage(dialogs, "Cannot open file\n\n" + Path("1.dat") + ": " + c.why);
        EXPECT_EQ(state.Overlay[1], 1);
        EXPECT_EQ(Poles(state.System[1]), (std::vector<TPoint>{{72, 144}}));
        EXPECT_EQ(updates.Count(), 0);
    }
}

TEST_F(Slots, AFailedStoreKeepsTheOldSlotFile)
{
    window.DoStore(3);
    const std::string before = ReadText(Path("3.dat"));
    PlacePole(document, 72, 144);
    {
        // The block confines the limit to this Store. The write runs past 100 bytes and fails, and
        // the old contents must survive it.
        const TFileSizeLimit fullDisk(100);
        window.DoStore(3);
    }
    ExpectOneMessage(dialogs, "Cannot open file\n\n" + Path("3.dat") + ": File too large");
    EXPECT_EQ(ReadText(Path("3.dat")), before);
    // A partial or temporary file left behind by the failed Store would show up in this list.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"3.dat"});

    ASSERT_TRUE(QDir().mkpath(Path("2.dat")));  // a directory cannot be replaced by a file
    dialogs.messages.clear();
    window.DoStore(2);
    ExpectOneMessage(dialogs, "Cannot open file\n\n" + Path("2.dat") + ": Is a directory");
}

}  // namespace
