#include "app/history.h"
#include "support/records.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

class History : public testing::Test {
protected:
    // Changes the current system's poles as an edit would, then records the step.
    void Edit(std::vector<TPoint> poles, const char* name, int run = -1)
    {
        TSystem& current = state.System[0];
        current.NumPoles = 0;
        for (TPoint p : poles)
            current.PolePos[current.NumPoles++] = p;
        history.Record(QString::fromLatin1(name), run);
    }

    bool Holds(const TRoots& roots) const
    {
        const TRoots now = RootsOf(state.System[0]);
        return std::memcmp(&now, &roots, sizeof now) == 0;
    }

    TZentrixState state;
    int updates = 0;
    TEditHistory history{state, [this] { ++updates; }};
};

TEST_F(History, UndoAndRedoPutBackEveryEntryExactly)
{
    Edit({{10, 144}, {20, 100}, {20, 188}}, "Place Pole");
    const TRoots placed = RootsOf(state.System[0]);
    Edit({{10, 144}}, "Delete Pole");
    const TRoots deleted = RootsOf(state.System[0]);
    ASSERT_EQ(history.Stack().count(), 2);
    EXPECT_EQ(history.Stack().undoText(), "Delete Pole");

    history.Stack().undo();
    EXPECT_TRUE(Holds(placed));
    EXPECT_EQ(history.Stack().redoText(), "Delete Pole");
    history.Stack().undo();
    EXPECT_TRUE(Holds(TRoots{}));
    EXPECT_FALSE(history.Stack().canUndo());
    history.Stack().redo();
    history.Stack().redo();
    EXPECT_TRUE(Holds(deleted)) << "the entries past the count come back too";
    EXPECT_EQ(updates, 4);
}

TEST_F(History, TheSameRootsInAnotherOrderAreNoStep)
{
    Edit({{10, 144}, {30, 144}}, "Place Pole");
    Edit({{30, 144}, {10, 144}}, "Move Pole");
    EXPECT_EQ(history.Stack().count(), 1);
    Edit({{30, 144}}, "Delete Pole");
    history.Stack().undo();
    EXPECT_EQ(Poles(state.System[0]), (std::vector<TPoint>{{30, 144}, {10, 144}}))
        << "the undo gives back the order the record had";
}

TEST_F(History, ARunOfKeyMovesIsOneStep)
{
    Edit({{10, 144}}, "Place Pole");
    Edit({{11, 144}}, "Move Pole", 3);
    Edit({{12, 144}}, "Move Pole", 3);
    Edit({{13, 144}}, "Move Pole", 4);
    EXPECT_EQ(history.Stack().count(), 3);
    history.Stack().undo();
    history.Stack().undo();
    EXPECT_EQ(Poles(state.System[0]), (std::vector<TPoint>{{10, 144}}));
}

TEST_F(History, UndoOfOpenGivesBackTheFileName)
{
    state.FileName = "/home/a.ztx";
    state.FileName = "/home/b.ztx";
    state.System[0].PolePos[state.System[0].NumPoles++] = {50, 144};
    history.RecordOpen("/home/a.ztx");
    history.Stack().undo();
    EXPECT_EQ(state.FileName, "/home/a.ztx");
    EXPECT_EQ(state.System[0].NumPoles, 0);
    history.Stack().redo();
    EXPECT_EQ(state.FileName, "/home/b.ztx");
    EXPECT_EQ(history.Stack().undoText(), "Open");
}

TEST_F(History, OtherStepsLeaveTheFileNameAlone)
{
    Edit({{10, 144}}, "Place Pole");
    state.FileName = "/home/saved.ztx";
    Edit({{20, 144}}, "Move Pole");
    history.Stack().undo();
    history.Stack().undo();
    EXPECT_EQ(state.FileName, "/home/saved.ztx");
    history.Stack().redo();
    history.Stack().redo();
    EXPECT_EQ(state.FileName, "/home/saved.ztx");
}

TEST_F(History, TheHistoryIsBounded)
{
    for (int i = 0; i <= TEditHistory::kLimit + 10; ++i)
        Edit({{int16_t(i % 200), 144}}, "Move Pole");
    EXPECT_EQ(history.Stack().count(), TEditHistory::kLimit);
}

}  // namespace
