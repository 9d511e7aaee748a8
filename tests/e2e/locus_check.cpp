#include "client_driver.h"
#include "real_window.h"

#include <cstdlib>

namespace {

using RealLocus = RealWindow;

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kLocus = qRgb(139, 0, 139);

// The time pane as the client shows it.
QImage TimePane(const QImage& client)
{
    return client.copy(327, 231, 390, 172);
}

// Poles at -0.25 and -1.25 with K = 1: the branches leave the real axis along the pane's column
// 90 and the closed loop's poles are -0.75 ± 0.866j, squares about (90, 82) and (90, 206).
// Dragged up the branch to row 60 (ω = 7/6), the square sets K to about 0.25 + 49/36.
TEST_F(RealLocus, DraggingASquareAlongItsBranchSetsTheGain)
{
    TClientDriver client(x, window);
    ASSERT_GT(client.MenuHeight(), 0);
    client.Keys("p");
    client.ClickPane(126, 144);
    client.Keys("p");
    client.ClickPane(54, 144);
    ASSERT_TRUE(client.PaneShows(54, 144, qRgb(0, 0, 0))) << "the second pole did not appear";

    client.Keys("alt+v Down Down Down Down Down Return");  // View > Root locus
    ASSERT_TRUE(client.PaneShows(88, 82, kLocus)) << "no square beside the branch";
    const QImage timeBefore = TimePane(client.Client());

    client.Pointer(7 + 90, 25 + 82, " mousedown 1");
    client.Pointer(7 + 90, 25 + 70);
    client.Pointer(7 + 90, 25 + 60);
    EXPECT_TRUE(client.PaneShows(88, 60, kLocus))
        << "the square follows the pointer along the branch";
    EXPECT_TRUE(client.PaneShows(88, 82, kWhite)) << "and leaves its place";
    client.Pointer(7 + 90, 25 + 60, " mouseup 1");
    EXPECT_TRUE(client.Shows([&](const QImage& c) { return TimePane(c) != timeBefore; }))
        << "the time pane follows K";
    if (const char* path = std::getenv("ZENTRIX_LOCUS_SCREENSHOT"))
        client.Shot().save(path);

    client.Keys("ctrl+s");
    const std::string text = SaveThroughDialog("k.ztx", "end");
    ASSERT_NE(text.find("end"), std::string::npos) << "no save dialog, or no file";
    EXPECT_NE(text.find("gain 1.6"), std::string::npos) << text;
}

}  // namespace
