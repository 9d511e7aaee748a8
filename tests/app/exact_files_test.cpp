/*
 * Checks which of two file formats a system is saved in, and that the exact one reads back with
 * equal values. Each test puts a system in the document, queues the file dialog's answer in
 * dialogs.fileAnswers where a dialog is needed, runs the window's command, then looks at the
 * file's text or at the state. Broken files are written by hand, and the refusal is read from
 * dialogs.messages.
 */
#include "model/exact_file.h"
#include "support/records.h"
#include "window_fixture.h"

namespace {

using ExactFilesInTheWindow = TWindowFixture;

// 10 / (s (s + 5)(s + 7)) with a zero off the plane's grid.
TExactSystem Plant()
{
    return {10, {{0, 0}, {-5, 0}, {-7, 0}}, {{-0.3001, 0}}};
}

bool BeginsExact(const QString& path)
{
    return BeginsExactFormat(ReadText(path));
}

TEST_F(ExactFilesInTheWindow, SaveWritesTheExactFormatOnlyWhenTheRecordCannotHoldTheSystem)
{
    // A root given as a pixel lies on the grid, so the classic record can hold it.
    Hold(WithRoots({{72, 144}}));
    dialogs.fileAnswers = {Path("classic.ztx")};
    window.DoFileSaveAs();
    EXPECT_FALSE(BeginsExact(Path("classic.ztx")));

    document.EditExact(QStringLiteral("Set up"), Plant());
    dialogs.fileAnswers = {Path("plant.ztx")};
    window.DoFileSaveAs();
    EXPECT_TRUE(BeginsExact(Path("plant.ztx")));
    EXPECT_EQ(window.windowTitle(), "Zentrix - plant.ztx");

    // Emptying the document first makes the comparison after opening prove that the file was read.
    window.DoFileNew();
    window.OpenFile(Path("plant.ztx").toStdString());
    EXPECT_EQ(document.Exact(), Plant());
    EXPECT_FALSE(document.Classic());
    EXPECT_EQ(window.windowTitle(), "Zentrix - plant.ztx");
    // Opening is one step in the history: a single undo leads back to the empty system.
    window.DoEditUndo();
    EXPECT_EQ(document.Exact(), TExactSystem{});
}

TEST_F(ExactFilesInTheWindow, ASlotHoldsAnExactSystemAndShowsItAsTheCurrentOneIsShown)
{
    const TExactSystem near{3, {{-1.0004, 0}}, {}};
    document.EditExact(QStringLiteral("Set up"), near);
    window.DoStore(2);
    EXPECT_TRUE(BeginsExact(Path("2.dat")));
    window.DoFileNew();
    window.DoRecall(2);
    EXPECT_EQ(state.Exact[2], near);
    EXPECT_FALSE(state.Classic[2]);
    // -1.0004 is shown at pixel 72, the pixel of -1, while Exact keeps the value as it was typed.
    EXPECT_EQ(Poles(state.System[2]), (std::vector<TPoint>{{72, 144}}));
    EXPECT_TRUE(dialogs.messages.empty());
}

// A broken exact file is refused as a broken classic one is, by its path and the reason.
TEST_F(ExactFilesInTheWindow, ABrokenExactFileIsRefusedWithItsReason)
{
    WriteText(Path("broken.ztx"), "zentrix-exact 2\n");
    window.OpenFile(Path("broken.ztx").toStdString());
    ExpectOneMessage(dialogs,
                     "Cannot open file\n\n" + Path("broken.ztx") +
                         ": line 1: unknown version '2' of the exact format; this program reads 1");
    EXPECT_FALSE(document.FileName());

    dialogs.messages.clear();
    WriteText(Path("1.dat"), "zentrix-exact 1\ngain 1\n");
    window.DoRecall(1);
    ExpectOneMessage(dialogs, "Cannot open file\n\n" + Path("1.dat") +
                                  ": line 3: the text ends before the line 'end'");
}

}  // namespace
