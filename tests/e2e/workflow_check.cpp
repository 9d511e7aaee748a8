#include "client_driver.h"
#include "real_window.h"
#include "support/pixels.h"

#include <cstdlib>
#include <filesystem>

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kNearBlack = qRgb(7, 0, 0);

using RealWorkflow = RealWindow;

// A user's first round in the real window: a pole pair and a zero, kept in slot 1, the pair
// moved, slot 1 shown over it. The program takes the events in the order they were sent, so
// only what a user would wait to see is waited for.
TEST_F(RealWorkflow, StoredSlotIsOverlaidInColour)
{
    TClientDriver client(x, window);
    ASSERT_GT(client.MenuHeight(), 0);
    auto panePixel = &TClientDriver::PanePixel;

    client.Click(72, 346);  // Pole
    client.ClickPane(100, 100);
    ASSERT_TRUE(client.Shows([&](const QImage& c) {
        return panePixel(c, 100, 100) == kBlack && panePixel(c, 100, 188) == kBlack;
    })) << "the pole pair did not appear";
    client.Click(224, 346);  // Zero
    client.ClickPane(50, 144);
    client.Click(82, 434);  // Store 1
    ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(workDir.path / "1.dat"); }));

    client.Pointer(107, 125, " mousedown 1");
    client.Pointer(117, 115);
    client.Pointer(127, 105, " mouseup 1");
    client.Click(336, 434);  // Recall 1
    ASSERT_TRUE(client.Shows([&](const QImage& c) { return panePixel(c, 100, 100) == kRed; }))
        << "slot 1 was not overlaid";
    if (const char* path = std::getenv("ZENTRIX_SCREENSHOT"))
        client.Shot().save(path);

    EXPECT_EQ(panePixel(client.Client(), 120, 80), kBlack);   // the moved pole
    EXPECT_EQ(panePixel(client.Client(), 120, 208), kBlack);  // and its conjugate
    for (const QRect& plot : {QRect(327, 25, 390, 172), QRect(327, 231, 390, 172)}) {
        EXPECT_GT(CountIn(client.Client(), kRed, plot), 100) << plot.y();
        EXPECT_GT(CountIn(client.Client(), kNearBlack, plot), 100) << plot.y();
    }
}

}  // namespace
