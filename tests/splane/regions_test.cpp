#include "model/geometry.h"
#include "pane.h"

#include <cmath>

namespace {

const std::optional<double> kUnset;
const QRgb kRing = qRgb(255, 0, 0);
// G = 1 / (s (s + 1)) with K = 2: the closed loop's poles -0.5 ± 1.32j, ζ 0.35.
const TExactSystem kTwoOverIntegrator{2, {0.0, -1.0}, {}};

bool Tinted(QRgb c)
{
    return qRed(c) == 255 && qGreen(c) == qBlue(c) && qGreen(c) > 200 && qGreen(c) < 235;
}

struct RegionsPane : ::testing::Test {
    TZentrixState state;
    RegionsPane() { LoadState(state, TSystem()); }
    QPoint At(TComplex s) const
    {
        const TPoint p = NearestPixel(state.System[0], s);
        return {p.x, p.y};
    }
    QRgb PixelAt(const QImage& pane, TComplex s) const
    {
        const QPoint p = At(s);
        return Pixel(pane, p.x(), p.y());
    }
    // Whether a ring of the violations' radius lies about s.
    bool Ringed(const QImage& pane, TComplex s) const
    {
        const QPoint p = At(s);
        return Pixel(pane, p.x() + 8, p.y()) == kRing && Pixel(pane, p.x() - 8, p.y()) == kRing &&
               Pixel(pane, p.x(), p.y() - 8) == kRing;
    }
};

TEST_F(RegionsPane, WhatViolatesASpecIsTintedAndTheRestStaysWhite)
{
    // Points off the grid lines and the axes.
    const TComplex good(-1.25, 0.25), slow(-0.75, 0.25), unstable(0.5, 0.25), fast(-1.25, 1.75);
    const struct {
        const char* what;
        TDesignRegions regions;
        std::vector<TComplex> white, tinted;
    } cases[] = {
        {"the wedge of zeta 0.5", {0.5, kUnset, kUnset, kUnset}, {good, slow}, {unstable}},
        {"settling in 4 s", {kUnset, 4.0, kUnset, kUnset}, {good, fast}, {slow, unstable}},
        {"a band of 1 to 2 rad/s", {kUnset, kUnset, 1.0, 2.0}, {good}, {fast, {-0.25, 0.25}}},
    };
    const QImage plain = PaintPane(state);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        state.Regions = c.regions;
        const QImage pane = PaintPane(state);
        for (const TComplex s : c.white) {
            EXPECT_EQ(PixelAt(plain, s), kWhite) << s;
            EXPECT_EQ(PixelAt(pane, s), kWhite) << s;
        }
        for (const TComplex s : c.tinted)
            EXPECT_TRUE(Tinted(PixelAt(pane, s))) << s;
    }
}

TEST_F(RegionsPane, TheJudgedPolesThatViolateTheRegionsAreRinged)
{
    const TComplex closed[] = {{-0.5, std::sqrt(1.75)}, {-0.5, -std::sqrt(1.75)}};
    state.Exact[0] = kTwoOverIntegrator;
    state.Regions = {0.5, kUnset, kUnset, kUnset};
    // The locus off: the system's own poles at 0 and -1 lie in the wedge.
    QImage pane = PaintPane(state);
    for (const TComplex s : {TComplex(0), TComplex(-1), closed[0], closed[1]})
        EXPECT_FALSE(Ringed(pane, s)) << s;
    // The locus on: the closed loop's poles, of zeta 0.35, do not.
    state.Loop.locus = true;
    pane = PaintPane(state);
    for (const TComplex s : closed)
        EXPECT_TRUE(Ringed(pane, s)) << s;
    EXPECT_FALSE(Ringed(pane, -1.0));

    state.Loop.locus = false;
    state.Exact[0] = {1, {{0.5, 0}}, {}};
    EXPECT_TRUE(Ringed(PaintPane(state), 0.5));
}

TEST_F(RegionsPane, TheGridAloneDrawsGreyLinesAndTintsNothing)
{
    state.Regions.grid = true;
    const QImage pane = PaintPane(state);
    const QRgb grey = qRgb(170, 170, 170);
    // The arc of 1 rad/s crosses the negative real axis's neighbourhood at -1, the line of
    // zeta 0.5 passes through -0.5 + 0.866j.
    EXPECT_EQ(PixelAt(pane, {-std::sqrt(0.5), std::sqrt(0.5)}), grey);
    EXPECT_EQ(PixelAt(pane, {-0.75, 0.75 * std::sqrt(3.0)}), grey);
    EXPECT_EQ(PixelAt(pane, {0.5, 0.25}), kWhite);
}

}  // namespace
