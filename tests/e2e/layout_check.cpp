#include "client_driver.h"
#include "model/exact_file.h"
#include "real_window.h"
#include "support/file_bytes.h"
#include "support/pixels.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

using RealLayout = RealWindow;

std::string FileText(const std::filesystem::path& path)
{
    return ReadBytes(path.string());
}

std::uint64_t Bits(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Whether v is the value of a classic pane's pixel: a whole number of 1/72 from -2.
bool OnClassicGrid(double v)
{
    const double pixels = (v + 2) * 72;
    return pixels == std::round(pixels);
}

// The resizable layout in the real window: chosen from the menu, resized, zoomed with the wheel
// and fitted with F; a pole pair placed there off the classic grid is saved with the very value
// the window holds, as the python-control export of the same window writes it.
TEST_F(RealLayout, ResizedZoomedAndFittedItPlacesAPoleOffTheGridAndSavesItExactly)
{
    const int menu = TClientDriver(x, window).MenuHeight();
    ASSERT_GT(menu, 0);
    auto geometry = [&](const char* field) {
        return std::atoi(x.Run("xdotool getwindowgeometry --shell " + window + " | grep " + field +
                               " | cut -d= -f2")
                             .c_str());
    };
    auto pointer = [&](int cx, int cy, const std::string& then) {
        x.Run("xdotool mousemove --window " + window + " " + std::to_string(cx) + " " +
              std::to_string(menu + cy) + then);
    };
    auto keys = [&](const std::string& keys) { x.Run("xdotool key --clearmodifiers " + keys); };
    // The s-plane chart fills the left half of the client under its title.
    auto plane = [&] { return x.Screenshot(window).copy(40, menu + 60, 400, 560); };
    auto changedFrom = [&](const QImage& before) {
        QImage now;
        Eventually([&] {
            now = plane();
            return !now.isNull() && now != before;
        });
        return now;
    };

    keys("alt+v Down Down Down Down Right r");  // View > Layout > Resizable
    ASSERT_TRUE(Eventually([&] { return geometry("WIDTH") != 733; })) << "still the classic size";
    window = x.FindWindow("^Zentrix$");
    x.Run("xdotool windowfocus --sync " + window);
    x.Run("xdotool windowsize --sync " + window + " 1000 800");
    ASSERT_TRUE(Eventually([&] { return geometry("WIDTH") == 1000 && geometry("HEIGHT") == 800; }))
        << "the window did not take the size";

    // Once the resized window has painted its white plane, two shots in a row agree.
    QImage shown;
    ASSERT_TRUE(Eventually([&] {
        const QImage before = plane();
        shown = plane();
        return !shown.isNull() && shown == before &&
               CountIn(shown, qRgb(255, 255, 255), shown.rect()) >
                   shown.width() * shown.height() / 2;
    })) << "the plane did not settle";
    pointer(240, 360, " click 4 click 4 click 4");
    const QImage zoomed = changedFrom(shown);
    ASSERT_TRUE(zoomed != shown) << "the wheel did not zoom";
    keys("f");
    ASSERT_TRUE(Eventually([&] { return plane() == shown; }))
        << "F did not fit: with no roots it shows the plane as at first";

    keys("p");
    pointer(203, 287, " click 1");
    ASSERT_TRUE(changedFrom(shown) != shown) << "no pole appeared";

    if (const char* path = std::getenv("ZENTRIX_LAYOUT_SCREENSHOT"))
        x.Screenshot(window).save(path);

    keys("ctrl+s");
    std::string dialog = x.FindWindow("^File Save As$");
    ASSERT_FALSE(dialog.empty()) << "no save dialog";
    x.Run("xdotool windowfocus --sync " + dialog + " type pair.ztx");
    keys("Return");
    const std::filesystem::path saved = workDir.path / "pair.ztx";
    ASSERT_TRUE(Eventually([&] { return FileText(saved).find("end\n") != std::string::npos; }));

    ASSERT_TRUE(Eventually([&] { return x.FindWindow("^File Save As$", 1000).empty(); }));
    x.Run("xdotool windowfocus --sync " + window);
    keys("alt+f e y");  // File > Export > Python (python-control)
    dialog = x.FindWindow("^File Save As$");
    ASSERT_FALSE(dialog.empty()) << "no export dialog";
    x.Run("xdotool windowfocus --sync " + dialog + " type h.py");
    keys("Return");
    const std::filesystem::path code = workDir.path / "h.py";
    ASSERT_TRUE(Eventually([&] { return FileText(code).find("print(H)") != std::string::npos; }));

    TReadSystem read;
    ASSERT_EQ(ReadAnySystem(saved.string(), read), std::nullopt) << FileText(saved);
    ASSERT_EQ(read.exact.poles.size(), 2u) << FileText(saved);
    const TComplex pole = read.exact.poles[0];
    EXPECT_FALSE(OnClassicGrid(pole.real()) && OnClassicGrid(pole.imag())) << FileText(saved);
    EXPECT_LT(pole.real(), 0) << "left of the origin, where it was placed";

    const std::string text = FileText(code);
    const size_t at = text.find("poles = [(");
    ASSERT_NE(at, std::string::npos) << text;
    char* end = nullptr;
    const double real = std::strtod(text.c_str() + at + 10, &end);
    const double imag = std::strtod(end, nullptr);
    EXPECT_EQ(Bits(real), Bits(pole.real())) << text;
    EXPECT_EQ(Bits(std::abs(imag)), Bits(std::abs(pole.imag()))) << text;
}

}  // namespace
