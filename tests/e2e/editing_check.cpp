#include "client_driver.h"
#include "real_window.h"

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

using RealEditing = RealWindow;

// The keys, undo and redo, and the live view of a move, as a user meets them in the real
// window. A cross is black at its centre and two pixels beside it; a ring ten pixels left of it.
TEST_F(RealEditing, KeysUndoAndTheLiveMove)
{
    TClientDriver client(x, window);
    ASSERT_GT(client.MenuHeight(), 0);

    client.Keys("p");
    client.ClickPane(100, 100);
    ASSERT_TRUE(client.PaneShows(100, 188, kBlack)) << "P then a click places a pole pair";
    client.Keys("ctrl+z");
    ASSERT_TRUE(client.PaneShows(100, 188, kWhite)) << "Ctrl+Z takes the placement back";
    client.Keys("ctrl+shift+z");
    ASSERT_TRUE(client.PaneShows(100, 188, kBlack)) << "Ctrl+Shift+Z redoes it";

    client.ClickPane(250, 250);  // the s-plane takes the keyboard
    client.Keys("Right");
    ASSERT_TRUE(client.PaneShows(102, 188, kBlack)) << "the arrow moves the placed pair a pixel";

    client.Keys("p");
    client.Keys("Escape");
    client.ClickPane(200, 60);
    client.Keys("z");
    client.ClickPane(40, 144);
    ASSERT_TRUE(client.PaneShows(30, 144, kBlack))
        << "the zero placed after the cancelled pole: its ring";
    EXPECT_EQ(TClientDriver::PanePixel(client.Client(), 200, 60), kWhite)
        << "Escape left no pole behind";

    client.Keys("alt+v Return");  // View > Live update while dragging
    client.Pointer(7 + 101, 25 + 100, " mousedown 1");
    client.Pointer(7 + 160, 25 + 60);
    EXPECT_TRUE(client.PaneShows(160, 228, kBlack)) << "the moving pair follows the pointer";
    client.Pointer(7 + 160, 25 + 60, " mouseup 1");
    EXPECT_TRUE(client.PaneShows(101, 188, kWhite));
}

}  // namespace
