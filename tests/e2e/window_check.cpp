/*
 * Compares single pixels and window sizes in screenshots of the running program with fixed values,
 * then walks its menus by key presses. ClientOrigin finds the client area in a picture of the
 * whole window, and the layout test measures from there, so the height of the menu bar does not
 * matter. The second test waits for windows by title and ends the program.
 */
#include "real_window.h"

#include <QColor>

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kGrey = qRgb(192, 192, 192);
const QRgb kShadow = qRgb(128, 128, 128);

// The client area lies under the menu bar; find it by the s-plane pane's frame.
QPoint ClientOrigin(const QImage& shot)
{
    // The lowest row read is y + 317, so the bound keeps it inside the picture; a null picture has
    // height 0 and gives {-1, -1}.
    for (int y = 0; y < 80 && y + 318 < shot.height(); ++y) {
        // The frame at (4, 22) is 296 square: its right column is 4 + 296 - 1 = 299, its bottom
        // row 22 + 296 - 1 = 317.
        if (shot.pixel(4, y + 22) == kWhite && shot.pixel(3, y + 23) == kGrey &&
            shot.pixel(6, y + 100) == kShadow && shot.pixel(299, y + 317) == kShadow)
            return {0, y};
    }
    return {-1, -1};
}

TEST_F(RealWindow, ShowsTheGreyClientWithFramesAndWhitePanes)
{
    QImage shot;
    // A window can be up before it is painted, so pictures are taken until the frame shows; the
    // last one serves the checks below.
    Eventually([&] {
        shot = x.Screenshot(window);
        return !shot.isNull() && ClientOrigin(shot).y() >= 0;
    });
    const QPoint origin = ClientOrigin(shot);
    ASSERT_GE(origin.y(), 0) << "no s-plane frame found";
    auto at = [&](int cx, int cy) { return shot.pixel(origin.x() + cx, origin.y() + cy); };

    EXPECT_EQ(shot.width(), 733);
    EXPECT_EQ(shot.height() - origin.y(), 475);
    EXPECT_EQ(at(2, 400), kGrey);
    struct Frame {
        int x, y, w, h;
    } frames[] = {{5, 415, 717, 40}, {4, 22, 296, 296}, {324, 22, 398, 180}, {324, 228, 398, 180}};
    // A frame is a double line: light at the top and left, dark at the bottom and right, with the
    // shades swapped two pixels further in.
    for (const Frame& f : frames) {
        SCOPED_TRACE(testing::Message() << "frame at " << f.x << "," << f.y);
        EXPECT_EQ(at(f.x + 10, f.y), kWhite);
        EXPECT_EQ(at(f.x, f.y + 10), kWhite);
        EXPECT_EQ(at(f.x + 10, f.y + f.h - 1), kShadow);
        EXPECT_EQ(at(f.x + f.w - 1, f.y + 10), kShadow);
        EXPECT_EQ(at(f.x + 10, f.y + 2), kShadow);
        EXPECT_EQ(at(f.x + f.w - 3, f.y + 10), kWhite);
    }
    struct Pane {
        int x, y;
    } panes[] = {{7, 25}, {327, 25}, {327, 231}};
    for (const Pane& p : panes) {
        SCOPED_TRACE(testing::Message() << "pane at " << p.x << "," << p.y);
        EXPECT_EQ(at(p.x + 20, p.y + 20), kWhite);
        EXPECT_EQ(at(p.x + 30, p.y + 10), kWhite);
    }
}

TEST_F(RealWindow, OpensTheAboutBoxAndExitsAfterConfirmation)
{
    x.Run("xdotool key --clearmodifiers alt+h");
    x.Run("xdotool key --clearmodifiers a");
    const std::string about = x.FindWindow("^About Zentrix$", 5000);
    ASSERT_FALSE(about.empty()) << "the About box did not appear";
    const QImage shot = x.Screenshot(about);
    EXPECT_GT(shot.width(), 100);
    EXPECT_EQ(shot.pixel(shot.width() / 2, 2), kGrey);
    // A box can show before it has the keyboard: the key goes to it once it has.
    x.Run("xdotool windowfocus --sync " + about + " key --clearmodifiers Return");

    x.Run("xdotool windowfocus --sync " + window);
    x.Run("xdotool key --clearmodifiers alt+f");
    x.Run("xdotool key --clearmodifiers x");
    const std::string exit = x.FindWindow("^Exit$", 5000);
    ASSERT_FALSE(exit.empty()) << "no exit confirmation";
    x.Run("xdotool windowfocus --sync " + exit + " key --clearmodifiers Return");
    EXPECT_TRUE(x.WaitForExit(10000));
}

}  // namespace
