#include "xsession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

using namespace std::chrono_literals;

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

// A user's first round in the real window: a pole pair and a zero, kept in slot 1, the pair
// moved, slot 1 shown over it.
TEST(RealWorkflow, StoredSlotIsOverlaidInColour)
{
    TXSession x;
    ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
    const std::filesystem::path workDir =
        std::filesystem::temp_directory_path() / ("zentrix-flow-" + std::to_string(::getpid()));
    std::filesystem::create_directories(workDir);
    x.Launch(ZENTRIX_BINARY, workDir.string());
    const std::string window = x.FindWindow("^Zentrix$");
    ASSERT_FALSE(window.empty());

    // Client coordinates lie under the menu bar, whose height the font decides.
    const int menu = std::atoi(x.Run("xdotool getwindowgeometry --shell " + window +
                                     " | grep HEIGHT | cut -d= -f2")
                                   .c_str()) -
                     475;
    ASSERT_GT(menu, 0);
    const std::string move = "xdotool mousemove --window " + window + " ";
    auto click = [&](int cx, int cy) {
        x.Run(move + std::to_string(cx) + " " + std::to_string(cy + menu) + " click 1");
        std::this_thread::sleep_for(100ms);
    };
    auto pane = [&](int px, int py) { click(7 + px, 25 + py); };

    click(72, 346);  // Pole
    pane(100, 100);
    click(224, 346);  // Zero
    pane(50, 144);
    click(82, 434);  // Store 1
    ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(workDir / "1.dat"); }));

    x.Run(move + "107 " + std::to_string(125 + menu) + " mousedown 1");
    x.Run(move + "117 " + std::to_string(115 + menu));
    x.Run(move + "127 " + std::to_string(105 + menu) + " mouseup 1");
    std::this_thread::sleep_for(100ms);
    click(336, 434);  // Recall 1

    QImage shot;
    Eventually([&] {
        shot = x.Screenshot(window);
        return shot.height() == menu + 475 && shot.pixel(7 + 100, menu + 25 + 100) == kRed;
    });
    ASSERT_EQ(shot.height(), menu + 475);
    const QImage client = shot.copy(0, menu, 733, 475);
    if (const char* path = std::getenv("ZENTRIX_SCREENSHOT"))
        shot.save(path);

    EXPECT_EQ(client.pixel(7 + 100, 25 + 100), kRed);           // slot 1's pole, where it was
    EXPECT_EQ(client.pixel(7 + 120, 25 + 80), qRgb(0, 0, 0));   // the moved pole
    EXPECT_EQ(client.pixel(7 + 120, 25 + 208), qRgb(0, 0, 0));  // and its conjugate
    for (const QRect& plot : {QRect(327, 25, 390, 172), QRect(327, 231, 390, 172)}) {
        EXPECT_GT(CountPixels(client, plot, kRed), 100) << plot.y();
        EXPECT_GT(CountPixels(client, plot, kNearBlack), 100) << plot.y();
    }
    std::filesystem::remove_all(workDir);
}

}  // namespace
