// The scopes copy their grid from pictures made once per size and scale, and draw the slots'
// curves over the current system's from layers made once for what the slots show: every pixel
// must be the one that drawing the grid and the curves gives, whichever pictures the earlier
// paints left.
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

// The current system with impulses of its own, which hide the slots' arrows.
TZentrixState WithImpulses(TZentrixState state)
{
    state.System[0] = Responding({{100, 100}}, {{72, 144}, {200, 144}}, 0);
    return state;
}

// Another system in slot 3, and slot 1 hidden.
TZentrixState SlotsChanged(TZentrixState state)
{
    state.System[3] = Responding({{90, 80}, {90, 208}}, {{150, 144}}, 0);
    state.Overlay[1] = 0;
    return state;
}

// The order matters: each scale, size and set of slots comes back after another has been
// painted.
std::vector<TPaneCase> Cases(const TZentrixState& linear, const TZentrixState& decibel,
                             const TZentrixState& impulses, const TZentrixState& changed)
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
        {"magnitude, other slots", full1, magnitude(changed, scope1),
         magnitudeDrawn(changed, scope1)},
        {"magnitude, the first slots again", full1, magnitude(linear, scope1),
         magnitudeDrawn(linear, scope1)},
        {"time", full2, time(linear, scope2), timeDrawn(linear, scope2)},
        {"time, smaller", part2, time(linear, small2), timeDrawn(linear, small2)},
        {"time again", full2, time(decibel, scope2), timeDrawn(decibel, scope2)},
        {"time, the current system with impulses", full2, time(impulses, scope2),
         timeDrawn(impulses, scope2)},
        {"time, other slots", full2, time(changed, scope2), timeDrawn(changed, scope2)},
        {"time, the first slots again", full2, time(linear, scope2), timeDrawn(linear, scope2)},
    };
}

TEST(ScopeBackground, CopiedGridAndSlotLayersGiveThePixelsOfTheDrawnOnes)
{
    const TZentrixState linear = FullState(1);
    const TZentrixState decibel = FullState(0);
    const TZentrixState impulses = WithImpulses(linear);
    const TZentrixState changed = SlotsChanged(linear);
    for (const TPaneCase& c : Cases(linear, decibel, impulses, changed)) {
        SCOPED_TRACE(c.name);
        const QImage drawn = PaintImage(c.size, c.drawn);
        EXPECT_EQ(PaintImage(c.size, c.cached), drawn);
    }
}

}  // namespace
