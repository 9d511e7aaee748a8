/*
 * Paints the root locus and the squares on the s-plane pane through the mapping that SplaneScreen
 * returns. That mapping and SplanePointer share one convention, in which a pixel's centre lies
 * half a unit past its number, so that positions from both can be compared.
 */
#include "splane/locus_paint.h"

#include "model/geometry.h"
#include "platform/dc.h"
#include "resources/palette.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kSquareHalf = 2;       // a square of 5 by 5 pixels
constexpr double kFarPixel = 16000;  // beyond any pane, within 16 bits

double PaneCoordinate(double pixel)
{
    // The half makes a later floor round to the nearest pixel: 10.6 becomes 11.1 and lands on 11.
    // Clamping comes first, so a far value such as 40000 ends at 16000.5 and still fits 16 bits.
    return std::clamp(pixel, -kFarPixel, kFarPixel) + 0.5;
}

QPoint PixelOf(const TScreenOf& screen, TComplex s)
{
    const QPointF at = screen(s);
    // A plain cast would truncate toward zero and pull -0.3 onto pixel 0 instead of -1.
    return QPoint(int(std::floor(at.x())), int(std::floor(at.y())));
}

}  // namespace

TScreenOf SplaneScreen(const TSystem& record)
{
    // The record is held by reference, so it must outlive the returned function.
    return [&record](TComplex s) {
        return QPointF(PaneCoordinate((s.real() - record.SigmaMin) / record.SigmaPerPixel),
                       PaneCoordinate(RowAtOmega(record, s.imag())));
    };
}

QPointF SplanePointer(QPoint pixel)
{
    return QPointF(pixel) + QPointF(0.5, 0.5);
}

void PaintSplaneLocus(TDC& dc, const TZentrixState& state)
{
    if (!state.Loop.locus || !state.PlaneShows(0))
        return;
    const TLoopShown shown = LoopShownOf(state.Exact[0], state.Loop.negative, kPlaneReach);
    const TScreenOf screen = SplaneScreen(state.System[0]);
    const TPen previous = dc.SelectPen(TPen{TPen::Solid, 1, kLocusColor});
    if (shown.locus) {
        for (const std::vector<TLocusPoint>& branch : shown.locus->branches) {
            std::vector<QPoint> points;
            for (const TLocusPoint& point : branch) {
                const QPoint pixel = PixelOf(screen, point.s);
                // Successive points that fall on one pixel are merged into one.
                if (points.empty() || points.back() != pixel)
                    points.push_back(pixel);
            }
            // A polyline leaves out its last point: the branch's end is drawn on its own.
            if (!points.empty())
                points.push_back(points.back() + QPoint(1, 0));
            dc.Polyline(points.data(), int(points.size()));
        }
    }
    for (const TComplex& s : shown.squares) {
        const QPoint c = PixelOf(screen, s);
        for (int dy = -kSquareHalf; dy <= kSquareHalf; ++dy) {
            dc.MoveTo(int16_t(c.x() - kSquareHalf), int16_t(c.y() + dy));
            // The line's end is not drawn, hence the extra 1: a centre at column 10 fills columns
            // 8 to 12.
            dc.LineTo(int16_t(c.x() + kSquareHalf + 1), int16_t(c.y() + dy));
        }
    }
    dc.SelectPen(previous);
}

void PaintSplaneLocus(QImage& pane, const TZentrixState& state)
{
    if (!state.Loop.locus)
        return;
    QPainter painter(&pane);
    TDC dc(painter);
    PaintSplaneLocus(dc, state);
}
