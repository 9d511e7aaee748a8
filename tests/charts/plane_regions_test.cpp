/*
 * Paints a pole plane chart off screen and samples single pixels, once without design regions and
 * once with them. Paint turns a state into an image, and the helpers find values in it through the
 * same kMap the painter got, so positions and drawing agree.
 */
#include "charts/plane_paint.h"
#include "support/pixels.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 400, kHeight = 360;
// -2..2 over a plot of 320 x 320 pixels at (40, 10).
const TPlaneMap kMap{ViewOfReach(2, 320, 320), 320, 320, 40, 10};
const std::optional<double> kUnset;
// G = 1 / (s (s + 1)) with K = 2: the closed loop's poles -0.5 ± 1.32j, ζ 0.35.
const TExactSystem kTwoOverIntegrator{2, {0.0, -1.0}, {}};

QImage Paint(const TZentrixState& state)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPlaneChart(painter, {QSizeF(kWidth, kHeight), kMap, &state, nullptr, {}, {}});
    return image;
}

QRgb PixelAt(const QImage& image, TComplex s)
{
    // The span of 4 over 320 pixels makes 0.0125 a pixel: -1.3 + 0.3j lands at x = 40 + 56 = 96, y
    // = 10 + 136 = 146.
    const TScreenPoint p = kMap.ToScreen(s);
    return Pixel(image, int(std::floor(p.x)), int(std::floor(p.y)));
}

bool Tinted(QRgb c)
{
    // Full red with equal, slightly lower green and blue is a pale red; white fails the upper
    // bound, grey fails on red.
    return qRed(c) == 255 && qGreen(c) == qBlue(c) && qGreen(c) > 200 && qGreen(c) < 235;
}

bool Reddish(QRgb c)
{
    return qRed(c) > 180 && qGreen(c) < 150 && qBlue(c) < 150;
}

// Whether a ring about s, 8 pixels out, shows on either side of it.
bool Ringed(const QImage& image, TComplex s)
{
    const TScreenPoint p = kMap.ToScreen(s);
    bool left = false, right = false;
    for (int d = -1; d <= 1; ++d) {
        left |= Reddish(Pixel(image, int(std::floor(p.x - 8)) + d, int(std::floor(p.y))));
        right |= Reddish(Pixel(image, int(std::floor(p.x + 8)) + d, int(std::floor(p.y))));
    }
    // Both sides must show, so a red stroke passing on one side is no ring.
    return left && right;
}

TEST(PlaneRegions, WhatViolatesTheRegionsIsTintedAndItsPolesRinged)
{
    TZentrixState state;
    state.Exact[0] = kTwoOverIntegrator;
    state.Loop.locus = true;
    // Each failing point differs from good in one coordinate only.
    const TComplex good(-1.3, 0.3), slow(-0.7, 0.3), unstable(0.6, 0.3), fast(-1.3, 1.7);
    const TComplex closed[] = {{-0.5, std::sqrt(1.75)}, {-0.5, -std::sqrt(1.75)}};
    const QImage plain = Paint(state);
    for (const TComplex s : {good, slow, unstable, fast})
        EXPECT_EQ(PixelAt(plain, s), qRgb(255, 255, 255)) << s;
    for (const TComplex s : closed)
        EXPECT_FALSE(Ringed(plain, s)) << s;

    state.Regions = {0.5, 4.0, kUnset, 2.0};
    const QImage shaded = Paint(state);
    EXPECT_EQ(PixelAt(shaded, good), qRgb(255, 255, 255));
    for (const TComplex s : {slow, unstable, fast})
        EXPECT_TRUE(Tinted(PixelAt(shaded, s))) << s;
    for (const TComplex s : closed)
        EXPECT_TRUE(Ringed(shaded, s)) << s;
    EXPECT_FALSE(Ringed(shaded, -1.0));
}

}  // namespace
