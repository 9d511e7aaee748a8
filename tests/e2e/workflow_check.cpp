#include "real_window.h"

#include <cstdlib>
#include <filesystem>

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kNearBlack = qRgb(7, 0, 0);

int CountPixels(const QImage& image, const QRect& area, QRgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

using RealWorkflow = RealWindow;

// A user's first round in the real window: a pole pair and a zero, kept in slot 1, the pair
// moved, slot 1 shown over it. The program takes the events in the order they were sent, so
// only what a user would wait to see is waited for.
TEST_F(RealWorkflow, StoredSlotIsOverlaidInColour)
{
    // Client coordinates lie under the menu bar, whose height the font decides.
    const int menu = std::atoi(x.Run("xdotool getwindowgeometry --shell " + window +
                                     " | grep HEIGHT | cut -d= -f2")
                                   .c_str()) -
                     475;
    ASSERT_GT(menu, 0);
    const std::string move = "xdotool mousemove --window " + window + " ";
    auto at = [&](int cx, int cy) { return std::to_string(cx) + " " + std::to_string(cy + menu); };
    auto click = [&](int cx, int cy) { x.Run(move + at(cx, cy) + " click 1"); };
    auto pane = [&](int px, int py) { click(7 + px, 25 + py); };
    QImage shot, client;
    auto shows = [&](const std::function<bool(const QImage&)>& seen) {
        return Eventually([&] {
            shot = x.Screenshot(window);
            client = shot.copy(0, menu, 733, 475);
            return shot.height() == menu + 475 && seen(client);
        });
    };
    auto panePixel = [](const QImage& image, int px, int py) {
        return image.pixel(7 + px, 25 + py);
    };

    click(72, 346);  // Pole
    pane(100, 100);
    ASSERT_TRUE(shows([&](const QImage& c) {
        return panePixel(c, 100, 100) == kBlack && panePixel(c, 100, 188) == kBlack;
    })) << "the pole pair did not appear";
    click(224, 346);  // Zero
    pane(50, 144);
    click(82, 434);  // Store 1
    ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(workDir.path / "1.dat"); }));

    x.Run(move + at(107, 125) + " mousedown 1");
    x.Run(move + at(117, 115));
    x.Run(move + at(127, 105) + " mouseup 1");
    click(336, 434);  // Recall 1
    ASSERT_TRUE(shows([&](const QImage& c) { return panePixel(c, 100, 100) == kRed; }))
        << "slot 1 was not overlaid";
    if (const char* path = std::getenv("ZENTRIX_SCREENSHOT"))
        shot.save(path);

    EXPECT_EQ(panePixel(client, 120, 80), kBlack);   // the moved pole
    EXPECT_EQ(panePixel(client, 120, 208), kBlack);  // and its conjugate
    for (const QRect& plot : {QRect(327, 25, 390, 172), QRect(327, 231, 390, 172)}) {
        EXPECT_GT(CountPixels(client, plot, kRed), 100) << plot.y();
        EXPECT_GT(CountPixels(client, plot, kNearBlack), 100) << plot.y();
    }
}

}  // namespace
