#include "real_window.h"

#include <cstdlib>

namespace {

constexpr int kScale = 2;

// The real window at a scale of 2, where Qt on X11 rounds pointer positions to whole logical
// pixels before a widget sees them.
class ScaledWindow : public RealWindow {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
        x.Launch(ZENTRIX_BINARY, workDir.path.string(), {}, {{"QT_SCALE_FACTOR", "2"}});
        window = x.FindWindow("^Zentrix$");
        ASSERT_FALSE(window.empty()) << "the main window did not appear";
        x.Run("xdotool windowfocus --sync " + window);
        menu = std::atoi(x.Run("xdotool getwindowgeometry --shell " + window +
                               " | grep HEIGHT | cut -d= -f2")
                             .c_str()) -
               kScale * 475;
    }

    // Clicks a device pixel of the client area.
    void Click(int dx, int dy) const
    {
        x.Run("xdotool mousemove --window " + window + " " + std::to_string(dx) + " " +
              std::to_string(menu + dy) + " click 1");
    }

    QImage Pane() const
    {
        return x.Screenshot(window).copy(kScale * 7, menu + kScale * 25, kScale * 288,
                                         kScale * 288);
    }

    // Waits until the pane shows something other than before; returns what it shows.
    QImage PaneChangedFrom(const QImage& before) const
    {
        QImage now;
        Eventually([&] {
            now = Pane();
            return !now.isNull() && now != before;
        });
        return now;
    }

    int menu = 0;
};

// Both device pixels of a classic pixel place the root on it.
TEST_F(ScaledWindow, PlacementLandsOnTheClassicPixelUnderThePointer)
{
    ASSERT_GT(menu, 0);
    QImage empty;
    ASSERT_TRUE(Eventually([&] {
        empty = Pane();
        return !empty.isNull() && empty.pixel(0, 0) == qRgb(255, 255, 255);
    }));
    const int paneX = kScale * (7 + 100), paneY = kScale * (25 + 100);

    Click(kScale * 72, kScale * 346);  // Pole
    Click(paneX, paneY);
    const QImage first = PaneChangedFrom(empty);
    ASSERT_NE(first, empty) << "the first placement did not show";

    x.Run("xdotool key --clearmodifiers ctrl+z");
    ASSERT_TRUE(Eventually([&] { return Pane() == empty; })) << "undo did not clear the pane";

    Click(kScale * 72, kScale * 346);
    Click(paneX + 1, paneY + 1);
    EXPECT_EQ(PaneChangedFrom(empty), first) << "the second device pixel placed elsewhere";
    if (const char* path = std::getenv("ZENTRIX_SCREENSHOT_SCALED"))
        x.Screenshot(window).save(path);
}

}  // namespace
