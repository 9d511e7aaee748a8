#include "charts/plane_paint.h"
#include "support/pixels.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 400, kHeight = 360;

// -2..2 over a plot of 320 x 320 pixels at (40, 10): 0.0125 a pixel, the origin at (200, 170).
const TPlaneMap kMap{ViewOfReach(2, 320, 320), 320, 320, 40, 10};

QImage Paint(const TZentrixState& state, std::optional<double> hover = std::nullopt,
             std::optional<TComplex> marked = std::nullopt)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPlaneChart(painter, {QSizeF(kWidth, kHeight), kMap, &state, nullptr, hover, marked});
    return image;
}

QPoint PixelOf(TComplex s)
{
    const TScreenPoint p = kMap.ToScreen(s);
    return QPoint(int(std::floor(p.x)), int(std::floor(p.y)));
}

bool Dark(QRgb c)
{
    return qRed(c) < 120 && qGreen(c) < 120 && qBlue(c) < 120;
}
bool Light(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200;
}
bool Bluish(QRgb c)
{
    return qBlue(c) > 120 && qRed(c) < 110 && qGreen(c) < 110;
}

// The centre of pixel (140, 145), off the grid lines and the axes.
const TComplex kRoot(-0.74375, 0.30625);

TEST(PlanePaint, APoleIsACrossAboutItsValuesPixel)
{
    TZentrixState state;
    state.Exact[0].poles = {kRoot};
    const QImage image = Paint(state);
    const QPoint c = PixelOf(kRoot);
    EXPECT_TRUE(Dark(Pixel(image, c.x(), c.y())));
    // The arms are diagonal: straight beside the centre there is no ink.
    for (const QPoint d : {QPoint(2, 0), QPoint(-2, 0), QPoint(0, 2), QPoint(0, -2)})
        EXPECT_TRUE(Light(Pixel(image, c.x() + d.x(), c.y() + d.y()))) << d.x() << "," << d.y();
    EXPECT_TRUE(Dark(Pixel(image, c.x() + 3, c.y() + 3)));
}

TEST(PlanePaint, AZeroIsARingAboutItsValuesPixel)
{
    TZentrixState state;
    state.Exact[0].zeros = {kRoot};
    const QImage image = Paint(state);
    const QPoint c = PixelOf(kRoot);
    EXPECT_TRUE(Light(Pixel(image, c.x(), c.y())));
    int inked = 0;
    for (const QPoint d : {QPoint(4, 0), QPoint(-5, 0), QPoint(0, 4), QPoint(0, -5)})
        inked += !Light(Pixel(image, c.x() + d.x(), c.y() + d.y()));
    EXPECT_EQ(inked, 4);
}

// The keyboard's root is marked with a dotted square about it.
TEST(PlanePaint, MarksTheChosenRoot)
{
    TZentrixState state;
    state.Exact[0].poles = {kRoot};
    const QImage image = Paint(state, std::nullopt, kRoot);
    const QPoint c = PixelOf(kRoot);
    int dotted = 0;
    for (int x = c.x() - 7; x <= c.x() + 7; ++x)
        dotted += !Light(Pixel(image, x, c.y() - 8));
    EXPECT_GT(dotted, 3);
    EXPECT_LT(dotted, 13);
    EXPECT_TRUE(Light(Pixel(Paint(state), c.x(), c.y() - 8)));
}

// A slot is drawn in its colour once it holds a system and while it is shown.
TEST(PlanePaint, ShowsTheSlotsThatHoldASystemInTheirColours)
{
    TZentrixState state;
    state.Exact[2].poles = {kRoot};
    state.Exact[3].poles = {TComplex(0.61, -0.87)};
    state.Loaded[2] = state.Loaded[3] = true;
    state.Overlay[2] = 1;  // slot 3 is hidden
    state.Exact[4].poles = {TComplex(1.13, 1.21)};
    state.Overlay[4] = 1;  // slot 4 holds no system
    const QImage image = Paint(state);
    const QPoint slot2 = PixelOf(kRoot);
    const QRgb ink = Pixel(image, slot2.x(), slot2.y());
    EXPECT_GT(qGreen(ink), 150);
    EXPECT_LT(qRed(ink), 100);
    EXPECT_LT(qBlue(ink), 100);
    for (const TComplex s : {TComplex(0.61, -0.87), TComplex(1.13, 1.21)}) {
        const QPoint p = PixelOf(s);
        EXPECT_TRUE(Light(Pixel(image, p.x(), p.y()))) << s;
    }
}

// From jω a solid line to each zero and a dashed one to each pole.
TEST(PlanePaint, TheHoverLinesAreSolidToZerosAndDashedToPoles)
{
    TZentrixState state;
    const double omega = kRoot.imag();  // the lines run along the middle of a row
    const TComplex zero(-1.5, omega), pole(1.5, omega);
    state.Exact[0].zeros = {zero};
    state.Exact[0].poles = {pole};
    const QImage image = Paint(state, omega);
    const QPoint from = PixelOf({0, omega});
    const int row = from.y();
    int solid = 0, dashed = 0, samples = 0;
    for (int d = 8; d < PixelOf(pole).x() - from.x() - 8; ++d, ++samples) {
        solid += Bluish(Pixel(image, from.x() - d, row));
        dashed += Bluish(Pixel(image, from.x() + d, row));
    }
    EXPECT_EQ(solid, samples);
    EXPECT_GT(dashed, samples / 5);
    EXPECT_LT(dashed, samples * 4 / 5);
    EXPECT_FALSE(Bluish(Pixel(Paint(state), from.x() - 20, row)));
}

// The two axes through the origin are darker than the grid, and roots out of view leave the
// frame's surroundings as they are.
TEST(PlanePaint, DrawsTheAxesAndClipsWhatLiesOutOfView)
{
    TZentrixState empty;
    const QImage ground = Paint(empty);
    const QPoint origin = PixelOf({0, 0});
    const QPoint axisAt = PixelOf({-1.37, 0});
    const QRgb axis = Pixel(ground, axisAt.x(), origin.y());
    EXPECT_LT(qRed(axis), 200);
    EXPECT_LT(qRed(Pixel(ground, origin.x(), PixelOf({0, 0.77}).y())), 200);

    TZentrixState far;
    far.Exact[0].poles = {TComplex(2.02, 0.5)};  // just right of the view: part of a cross
    const QImage clipped = Paint(far);
    const QRectF plot = PlotRect(kMap);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = int(plot.right()) + 2; x < kWidth; ++x)
            ASSERT_EQ(Pixel(clipped, x, y), Pixel(ground, x, y)) << x << "," << y;
    }
}

}  // namespace
