/*
 * Exercises the document's undo history through edits, opened files and undo or redo calls, then
 * compares the roots in the state with what they were. Edit feeds changes in as the program would,
 * Holds compares records byte for byte, and a connected counter tells how often the document
 * announced new roots. Together the tests fix what counts as a step, which steps merge and what an
 * undo leaves alone.
 */
#include "state/document.h"
#include "support/records.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

class History : public testing::Test {
protected:
    // Changes the current system's poles as an edit would.
    void Edit(std::vector<TPoint> poles, const char* name, int run = -1)
    {
        TSystem current = document.Current();
        // Only the count is reset. Entries past the new count keep their old values, so going from
        // three poles to one leaves the former second and third in the array, which the exact
        // comparison relies on.
        current.NumPoles = 0;
        for (TPoint p : poles)
            current.PolePos[current.NumPoles++] = p;
        document.Edit(QString::fromLatin1(name), RootsOf(current), run);
    }

    // Compares whole records, unused entries included, so equal counts and equal visible roots are
    // not enough.
    bool Holds(const TRoots& roots) const
    {
        const TRoots now = RootsOf(state.System[0]);
        return std::memcmp(&now, &roots, sizeof now) == 0;
    }

    TDocument document;
    // These references and the connection below are bound to the document, so they must be
    // declared after it.
    const TZentrixState& state = document.State();
    QUndoStack& history = document.History();
    int updates = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&document, &TDocument::RootsChanged, [this] { ++updates; });
};

TEST_F(History, UndoAndRedoPutBackEveryEntryExactly)
{
    Edit({{10, 144}, {20, 100}, {20, 188}}, "Place Pole");
    const TRoots placed = RootsOf(state.System[0]);
    Edit({{10, 144}}, "Delete Pole");
    const TRoots deleted = RootsOf(state.System[0]);
    ASSERT_EQ(history.count(), 2);
    EXPECT_EQ(history.undoText(), "Delete Pole");
    // Drops the announcements of the two edits; two undos and two redos then have to give exactly
    // four.
    updates = 0;

    history.undo();
    EXPECT_TRUE(Holds(placed));
    EXPECT_EQ(history.redoText(), "Delete Pole");
    history.undo();
    EXPECT_TRUE(Holds(TRoots{}));
    EXPECT_FALSE(history.canUndo());
    history.redo();
    history.redo();
    EXPECT_TRUE(Holds(deleted)) << "the entries past the count come back too";
    EXPECT_EQ(updates, 4);
}

TEST_F(History, TheSameRootsInAnotherOrderAreNoStep)
{
    Edit({{10, 144}, {30, 144}}, "Place Pole");
    // No step is added, yet the record takes the new order, and that is the order the undo below
    // returns.
    Edit({{30, 144}, {10, 144}}, "Move Pole");
    EXPECT_EQ(history.count(), 1);
    Edit({{30, 144}}, "Delete Pole");
    history.undo();
    EXPECT_EQ(Poles(state.System[0]), (std::vector<TPoint>{{30, 144}, {10, 144}}))
        << "the undo gives back the order the record had";
}

TEST_F(History, ARunOfKeyMovesIsOneStep)
{
    Edit({{10, 144}}, "Place Pole");
    // Edits with the same run number merge: 11 and 12 become one step, while 13 under run 4 starts
    // another. With the first edit that makes three, and two undos lead back to 10.
    Edit({{11, 144}}, "Move Pole", 3);
    Edit({{12, 144}}, "Move Pole", 3);
    Edit({{13, 144}}, "Move Pole", 4);
    EXPECT_EQ(history.count(), 3);
    history.undo();
    history.undo();
    EXPECT_EQ(Poles(state.System[0]), (std::vector<TPoint>{{10, 144}}));
}

TEST_F(History, UndoOfOpenGivesBackTheFileName)
{
    document.SetFileName("/home/a.ztx");
    TSystem read;
    read.PolePos[read.NumPoles++] = {50, 144};
    document.Open("/home/b.ztx", read);
    EXPECT_EQ(document.FileName(), "/home/b.ztx");
    history.undo();
    EXPECT_EQ(document.FileName(), "/home/a.ztx");
    // The undo takes back the opened system together with its name.
    EXPECT_EQ(state.System[0].NumPoles, 0);
    history.redo();
    EXPECT_EQ(document.FileName(), "/home/b.ztx");
    EXPECT_EQ(history.undoText(), "Open");
}

TEST_F(History, OtherStepsLeaveTheFileNameAlone)
{
    Edit({{10, 144}}, "Place Pole");
    // Naming the file is no step, so undoing even the edit made before it keeps the name.
    document.SetFileName("/home/saved.ztx");
    Edit({{20, 144}}, "Move Pole");
    history.undo();
    history.undo();
    EXPECT_EQ(document.FileName(), "/home/saved.ztx");
    history.redo();
    history.redo();
    EXPECT_EQ(document.FileName(), "/home/saved.ztx");
}

TEST_F(History, TheHistoryIsBounded)
{
    // This makes the limit plus eleven edits. The column changes every time, since equal roots
    // would add no step, and the default run of -1 keeps neighbouring edits from merging although
    // they share a name.
    for (int i = 0; i <= TDocument::kHistoryLimit + 10; ++i)
        Edit({{int16_t(i % 200), 144}}, "Move Pole");
    EXPECT_EQ(history.count(), TDocument::kHistoryLimit);
}

}  // namespace
