#include "client_driver.h"
#include "real_window.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using RealSystem = RealWindow;

std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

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
    const std::string dialog = x.FindWindow("^File Save As$");
    ASSERT_FALSE(dialog.empty()) << "no save dialog";
    x.Run("xdotool windowfocus --sync " + dialog + " type h.tex");
    client.Keys("Return");
    const std::filesystem::path file = workDir.path / "h.tex";
    ASSERT_TRUE(
        Eventually([&] { return FileText(file).find("\\end{equation}") != std::string::npos; }));
    EXPECT_NE(FileText(file).find("s^{2} + s + 2.5"), std::string::npos) << FileText(file);
}

}  // namespace
