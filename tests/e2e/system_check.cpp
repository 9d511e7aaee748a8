#include "client_driver.h"
#include "real_window.h"

namespace {

using RealSystem = RealWindow;

// A double-click on a placed root opens the System window; File > Export > LaTeX writes the
// file named in the real save dialog.
TEST_F(RealSystem, DoubleClickOpensTheSystemWindowAndExportWritesTheFile)
{
    TClientDriver client(x, window);
    ASSERT_GT(client.MenuHeight(), 0);
    client.Keys("p");
    client.ClickPane(108, 36);
    ASSERT_TRUE(client.Shows([&](const QImage& c) {
        return TClientDriver::PanePixel(c, 108, 252) == qRgb(0, 0, 0);
    })) << "the pole pair did not appear";

    client.Pointer(7 + 108, 25 + 36, " click --repeat 2 --delay 40 1");
    EXPECT_FALSE(x.FindWindow("^System - Zentrix$").empty()) << "no System window";

    x.Run("xdotool windowfocus --sync " + window);
    client.Keys("alt+f e l");
    const std::string text = SaveThroughDialog("h.tex", "\\end{equation}");
    ASSERT_NE(text.find("\\end{equation}"), std::string::npos) << "no save dialog, or no file";
    EXPECT_NE(text.find("s^{2} + s + 2.5"), std::string::npos) << text;
}

}  // namespace
