// The scopes copy their grid from pictures made once per size and scale: every pixel must be
// the one that drawing the grid gives, whichever pictures the earlier paints left.
#include "pane_image.h"

#include <functional>

namespace {

TSystem Responding(std::initializer_list<TPoint> poles, std::initializer_list<TPoint> zeros,
                   int16_t showStep)
{
    TSystem system;
    for (TPoint p : poles)
        system.PolePos[system.NumPoles++] = p;
    for (TPoint z : zeros)
        system.ZeroPos[system.NumZeros++] = z;
    system.CalcGetOutput(showStep);
    return system;
}

// Impulse responses, so that the improper systems also draw their arrows and labels.
TZentrixState FullState(int16_t scaleLinear)
{
    TZentrixState state;
    state.ShowStep = 0;
    state.ScaleLinear = scaleLinear;
    state.System[0] = Responding({{100, 100}, {100, 188}}, {{72, 144}}, 0);
    state.System[1] = Responding({{72, 144}}, {}, 0);
    state.System[2] = Responding({}, {{36, 144}, {250, 144}}, 0);
    state.System[3] = Responding({{130, 60}, {130, 228}, {110, 144}}, {}, 0);
    state.System[4] = Responding({{120, 144}}, {{60, 120}, {60, 168}}, 0);
    for (int n = 1; n < 5; ++n)
        state.Overlay[n] = 1;
    return state;
}

struct TPaneCase {
    const char* name;
    QSize size;
    std::function<void(TDC&)> cached;
    std::function<void(TDC&)> drawn;
};

// The order matters: each scale and size comes back after another has been painted.
std::vector<TPaneCase> Cases(const TZentrixState& linear, const TZentrixState& decibel)
{
    const TScope1Scale scope1;
    const TScope1Scale small1(300, 120);
    const TScope2Scale scope2;
    const TScope2Scale small2(256, 100);
    auto magnitude = [](const TZentrixState& state, TScope1Scale scale) {
        return std::function<void(TDC&)>(
            [&state, scale](TDC& dc) { PaintScope1(dc, state, scale); });
    };
    auto magnitudeDrawn = [](const TZentrixState& state, TScope1Scale scale) {
        return std::function<void(TDC&)>([&state, scale](TDC& dc) {
            PaintScope1Grid(dc, scale, state.ScaleLinear);
            PaintScope1Curves(dc, state, scale);
        });
    };
    auto time = [](const TZentrixState& state, TScope2Scale scale) {
        return std::function<void(TDC&)>(
            [&state, scale](TDC& dc) { PaintScope2(dc, state, scale); });
    };
    auto timeDrawn = [](const TZentrixState& state, TScope2Scale scale) {
        return std::function<void(TDC&)>([&state, scale](TDC& dc) {
            PaintScope2Axes(dc, scale);
            PaintScope2Curves(dc, state, scale);
        });
    };
    const QSize full1(scope1.W, scope1.H), part1(small1.W, small1.H);
    const QSize full2(scope2.W, scope2.H), part2(small2.W, small2.H);
    return {
        {"magnitude, linear", full1, magnitude(linear, scope1), magnitudeDrawn(linear, scope1)},
        {"magnitude, decibel", full1, magnitude(decibel, scope1), magnitudeDrawn(decibel, scope1)},
        {"magnitude, linear again", full1, magnitude(linear, scope1),
         magnitudeDrawn(linear, scope1)},
        {"magnitude, smaller", part1, magnitude(decibel, small1), magnitudeDrawn(decibel, small1)},
        {"magnitude, decibel again", full1, magnitude(decibel, scope1),
         magnitudeDrawn(decibel, scope1)},
        {"time", full2, time(linear, scope2), timeDrawn(linear, scope2)},
        {"time, smaller", part2, time(linear, small2), timeDrawn(linear, small2)},
        {"time again", full2, time(decibel, scope2), timeDrawn(decibel, scope2)},
    };
}

TEST(ScopeBackground, CopiedGridGivesThePixelsOfTheDrawnOne)
{
    const TZentrixState linear = FullState(1);
    const TZentrixState decibel = FullState(0);
    for (const TPaneCase& c : Cases(linear, decibel)) {
        SCOPED_TRACE(c.name);
        const QImage drawn = PaintImage(c.size, c.drawn);
        EXPECT_EQ(PaintImage(c.size, c.cached), drawn);
    }
}

}  // namespace
