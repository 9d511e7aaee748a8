#include "client_driver.h"
#include "real_window.h"
#include "support/pixels.h"

#include <cstdlib>

namespace {

const QRgb kOverlay = qRgb(0, 0, 192);

using RealReadouts = RealWindow;

// View > Readouts in the real window: the status bar appears under the client area, and the
// pointer over the magnitude pane draws its hairline and the lines from jw to the roots.
TEST_F(RealReadouts, TheStatusBarAndTheGeometryOfTheMagnitude)
{
    TClientDriver client(x, window);
    ASSERT_GT(client.MenuHeight(), 0);
    client.Keys("p");
    client.ClickPane(108, 36);
    client.Keys("z");
    client.ClickPane(200, 144);
    client.Keys("alt+v Down Down Down Return");  // View > Readouts
    ASSERT_TRUE(client.Shows([&](const QImage&) {
        return client.Shot().height() > client.MenuHeight() + 475;
    })) << "the status bar did not appear";

    client.Pointer(327 + 130, 25 + 80);
    const QRect magnitude(327, 25, 390, 172), plane(7, 25, 288, 288);
    ASSERT_TRUE(client.Shows([&](const QImage& c) {
        return CountIn(c, kOverlay, QRect(327 + 130, 25, 1, 172)) > 100 &&
               CountIn(c, kOverlay, plane) > 100;
    })) << "no hairline or no lines from jw to the roots";
    EXPECT_LT(CountIn(client.Client(), kOverlay, magnitude), 180) << "one hairline only";
    if (const char* path = std::getenv("ZENTRIX_READOUTS_SCREENSHOT"))
        client.Shot().save(path);

    client.Pointer(327 + 130, 440);  // off the plots
    EXPECT_TRUE(client.Shows([&](const QImage& c) { return CountIn(c, kOverlay, plane) == 0; }));
}

}  // namespace
