#include "real_window.h"

#include "model/files.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace {

// The numbers that follow the first occurrence of label in text: "Width: 733", or
// "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 1".
std::vector<int> NumbersAfter(const std::string& text, const std::string& label)
{
    std::vector<int> numbers;
    const size_t at = text.find(label);
    if (at == std::string::npos)
        return numbers;
    std::istringstream line(text.substr(at + label.size(), text.find('\n', at) - at));
    for (std::string word; line >> word;) {
        if (!word.empty() && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-'))
            numbers.push_back(std::atoi(word.c_str()));
    }
    return numbers;
}

// The main window as openbox frames it: the client area's place and size, and the frame's
// extents left, right, top and bottom.
struct TFramed {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<int> extents;
    int FrameX() const { return x - extents[0]; }
    int FrameY() const { return y - extents[2]; }
};

// The program started with a file, under openbox, in its own X server.
class UnderOpenbox : public RealWindow {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
        ASSERT_TRUE(x.StartWindowManager()) << "openbox did not take over the display";
        TSystem pole;
        int x0 = 72, y0 = 144;
        pole.CreatePole(x0, y0);
        ASSERT_TRUE(WriteSystemFile((workDir.path / "pair.ztx").string(), pole));
        x.Launch(ZENTRIX_BINARY, workDir.path.string(), {"pair.ztx"});
        window = x.FindWindow("^Zentrix - pair.ztx$");
        ASSERT_FALSE(window.empty()) << "the window did not open the file named at start";
    }

    TFramed Framed() const
    {
        const std::string info = x.Run("xwininfo -id " + window);
        TFramed framed;
        const std::vector<int> at = NumbersAfter(info, "Absolute upper-left X:");
        const std::vector<int> atY = NumbersAfter(info, "Absolute upper-left Y:");
        const std::vector<int> width = NumbersAfter(info, "Width:");
        const std::vector<int> height = NumbersAfter(info, "Height:");
        if (at.empty() || atY.empty() || width.empty() || height.empty())
            return framed;
        framed = {at[0], atY[0], width[0], height[0], {}};
        framed.extents = NumbersAfter(x.Run("xprop -id " + window + " _NET_FRAME_EXTENTS"), "=");
        return framed;
    }

    // Clicks the close button at the right end of the title bar.
    void ClickClose(const TFramed& framed) const
    {
        const int title = framed.extents[2];
        const int frameRight =
            framed.FrameX() + framed.extents[0] + framed.width + framed.extents[1];
        x.Run("xdotool mousemove " + std::to_string(frameRight - framed.extents[1] - title / 2) +
              " " + std::to_string(framed.FrameY() + title / 2) + " click 1");
    }
};

TEST_F(UnderOpenbox, FrameStandsAtItsPlaceWithTheTitleBarOnScreen)
{
    TFramed framed;
    EXPECT_TRUE(Eventually([&] {
        framed = Framed();
        return framed.extents.size() == 4 && framed.FrameX() == 4 && framed.FrameY() == 4;
    })) << "frame at "
        << framed.FrameX() << "," << framed.FrameY();
    ASSERT_EQ(framed.extents.size(), 4u);
    EXPECT_GT(framed.extents[2], framed.extents[3]) << "no title bar above the client area";
}

TEST_F(UnderOpenbox, SizeIsFixed)
{
    const TFramed framed = Framed();
    const std::string hints = x.Run("xprop -id " + window + " WM_NORMAL_HINTS");
    const std::vector<int> size{framed.width, framed.height};
    EXPECT_EQ(NumbersAfter(hints, "minimum size:"), size) << hints;
    EXPECT_EQ(NumbersAfter(hints, "maximum size:"), size) << hints;
    EXPECT_EQ(framed.width, 733);
}

TEST_F(UnderOpenbox, CloseButtonAsksBeforeUnsavedWorkIsLost)
{
    TFramed framed;
    ASSERT_TRUE(Eventually([&] {
        framed = Framed();
        return framed.extents.size() == 4 && framed.FrameY() == 4;
    }));
    const int menu = framed.height - 475;
    auto click = [&](int cx, int cy) {
        x.Run("xdotool mousemove --window " + window + " " + std::to_string(cx) + " " +
              std::to_string(cy + menu) + " click 1");
    };
    click(72, 346);            // Pole
    click(7 + 100, 25 + 100);  // a pair off the axis
    ASSERT_FALSE(x.FindWindow("^Zentrix - pair.ztx \\*$").empty()) << "the edit did not show";

    ClickClose(framed);
    std::string question = x.FindWindow("^Zentrix$");
    ASSERT_FALSE(question.empty()) << "closing asked nothing";
    x.Run("xdotool windowactivate --sync " + question + " key Escape");
    ASSERT_TRUE(Eventually(
        [&] { return x.Run("xdotool search --onlyvisible --name '^Zentrix$'").empty(); }));
    EXPECT_FALSE(x.WaitForExit(0)) << "Cancel closed the window";

    ClickClose(framed);
    question = x.FindWindow("^Zentrix$");
    ASSERT_FALSE(question.empty()) << "closing again asked nothing";
    x.Run("xdotool windowactivate --sync " + question + " key Return");  // Save
    ASSERT_TRUE(x.WaitForExit(30000)) << "the window did not close after saving";
    std::ifstream saved(workDir.path / "pair.ztx");
    int poles = 0;
    saved >> poles;
    EXPECT_EQ(poles, 3);
}

}  // namespace
