#include "platform/dc.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

int64_t FloorDiv(int64_t numerator, int64_t denominator)
{
    const int64_t quotient = numerator / denominator;
    return quotient - (numerator % denominator != 0 && (numerator < 0) != (denominator < 0));
}

// Visits the pixels of a one-pixel line from a towards b, without b, that lie inside bounds,
// each with its step number from a. Only the steps inside bounds are walked, so a line of
// 16-bit length costs no more than one across the device.
template <typename Visit>
void StepLine(QPoint a, QPoint b, const QRect& bounds, Visit&& visit)
{
    const int64_t dx = b.x() - a.x();
    const int64_t dy = b.y() - a.y();
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int64_t steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0)
        return;
    const int64_t majorStart = xMajor ? a.x() : a.y();
    const int64_t minorStart = xMajor ? a.y() : a.x();
    const int64_t minorDelta = xMajor ? dy : dx;
    const int64_t majorSign = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const int64_t low = xMajor ? bounds.left() : bounds.top();
    const int64_t high = xMajor ? bounds.right() : bounds.bottom();
    const int64_t first =
        std::max<int64_t>(0, majorSign > 0 ? low - majorStart : majorStart - high);
    const int64_t last =
        std::min<int64_t>(steps, (majorSign > 0 ? high - majorStart : majorStart - low) + 1);
    for (int64_t i = first; i < last; ++i) {
        const int64_t major = majorStart + majorSign * i;
        const int64_t minor = minorStart + FloorDiv(2 * i * minorDelta + steps, 2 * steps);
        const QPoint pixel =
            xMajor ? QPoint(int(major), int(minor)) : QPoint(int(minor), int(major));
        if (bounds.contains(pixel))
            visit(pixel, i);
    }
}

// The logical rectangle that can reach the device through the painter's transform and clip.
QRect DrawableBounds(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    QRect bounds = painter.combinedTransform()
                       .inverted()
                       .mapRect(QRectF(0, 0, device->width(), device->height()))
                       .toAlignedRect();
    if (painter.hasClipping())
        bounds &= painter.clipBoundingRect().toAlignedRect();
    return bounds;
}

// Wide lines come from QPen, with opaque gaps between the dots.
void SelectWidePen(QPainter& painter, const TPen& pen, const QColor& background)
{
    painter.setPen(QPen(pen.color, pen.width, pen.style == TPen::Dot ? Qt::DotLine : Qt::SolidLine,
                        Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.setBackgroundMode(pen.style == TPen::Dot ? Qt::OpaqueMode : Qt::TransparentMode);
    painter.setBackground(background);
}

// Qt hands a fill of many rows to a thread pool, which costs far more than it saves on lines a
// pixel wide; bands of fewer rows stay on this thread.
constexpr int kBandRows = 64;

void FillInBands(QPainter& painter, const QRect& rect, const QBrush& brush)
{
    for (int top = rect.top(); top <= rect.bottom(); top += kBandRows)
        painter.fillRect(
            QRect(rect.left(), top, rect.width(), std::min(kBandRows, rect.bottom() - top + 1)),
            brush);
}

// The image the painter paints on, where an opaque colour can be written into its pixels
// directly: a call to the painter for every run of a curve costs far more than the pixels.
// Runs lie inside DrawableBounds, so only a clip of one rectangle is exact here.
QImage* OwnImage(QPainter& painter, const QTransform& transform, const QColor& color)
{
    if (painter.device()->devType() != QInternal::Image || color.alpha() != 255 ||
        painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    if (transform.type() > QTransform::TxTranslate ||
        transform.dx() != std::floor(transform.dx()) ||
        transform.dy() != std::floor(transform.dy()))
        return nullptr;
    if (painter.hasClipping() && painter.clipRegion().rectCount() != 1)
        return nullptr;
    auto* image = static_cast<QImage*>(painter.device());
    const QImage::Format format = image->format();
    const bool wordPixels = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                            format == QImage::Format_ARGB32_Premultiplied;
    // An image copied while it is painted on would be detached by the write, away from the
    // painter.
    return wordPixels && image->isDetached() ? image : nullptr;
}

// Pixels gathered into horizontal or vertical runs, so that a line costs one rectangle per run.
class TPixelRuns {
public:
    void Add(QPoint pixel)
    {
        if (!runs_.empty()) {
            QRect& last = runs_.back();
            if (last.height() == 1 && pixel.y() == last.y()) {
                if (pixel.x() == last.right() + 1)
                    return last.setRight(pixel.x());
                if (pixel.x() == last.left() - 1)
                    return last.setLeft(pixel.x());
            }
            if (last.width() == 1 && pixel.x() == last.x()) {
                if (pixel.y() == last.bottom() + 1)
                    return last.setBottom(pixel.y());
                if (pixel.y() == last.top() - 1)
                    return last.setTop(pixel.y());
            }
        }
        runs_.emplace_back(pixel, QSize(1, 1));
    }

    void Fill(QPainter& painter, const QColor& color) const
    {
        const QTransform transform = painter.combinedTransform();
        if (QImage* image = OwnImage(painter, transform, color)) {
            const QPoint offset(int(transform.dx()), int(transform.dy()));
            const QRgb value = color.rgba();
            for (const QRect& run : runs_) {
                const QRect pixels = run.translated(offset);
                for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
                    QRgb* row = reinterpret_cast<QRgb*>(image->scanLine(y));
                    std::fill(row + pixels.left(), row + pixels.right() + 1, value);
                }
            }
            return;
        }
        const QBrush brush(color);
        for (const QRect& run : runs_)
            FillInBands(painter, run, brush);
    }

private:
    std::vector<QRect> runs_;
};

// A vector drawing (SVG, PDF) has no device pixels and no raster operations.
bool VectorDevice(const QPainter& painter)
{
    const QPaintEngine::Type engine = painter.paintEngine()->type();
    return engine == QPaintEngine::SVG || engine == QPaintEngine::Pdf;
}

// A vector drawing cannot hold a texture brush: there the run of a dotted segment is a solid line
// in the gap colour with a dashed one over it, along the pixels' centres, its first dot as far
// from a as the texture would put it. step is the unit step from a towards the segment's end.
void StrokeDottedRun(QPainter& painter, QPoint a, QPoint step, const QRect& run, const QColor& ink,
                     const QColor& gap)
{
    const bool forward = step.x() + step.y() > 0;
    const QPoint first = forward ? run.topLeft() : run.bottomRight();
    const QPoint last = forward ? run.bottomRight() : run.topLeft();
    const QPointF centre(0.5, 0.5);
    const QPointF half(step.x() * 0.5, step.y() * 0.5);
    const QLineF line(QPointF(first) + centre - half, QPointF(last) + centre + half);
    QPen dots(ink, 1, Qt::CustomDashLine, Qt::FlatCap);
    dots.setDashPattern({1, 2});
    dots.setDashOffset(std::abs(first.x() - a.x() + first.y() - a.y()) % 3);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(gap, 1, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(line);
    painter.setPen(dots);
    painter.drawLine(line);
    painter.restore();
}

// A single straight dotted segment as one textured rectangle: dots every third pixel from
// its start a, opaque gaps between, the end b left out.
void FillDottedSegment(QPainter& painter, QPoint a, QPoint b, const QColor& ink, const QColor& gap)
{
    const QPoint towards(b.x() > a.x()   ? -1
                         : b.x() < a.x() ? 1
                                         : 0,
                         b.y() > a.y()   ? -1
                         : b.y() < a.y() ? 1
                                         : 0);
    const QPoint last = b + towards;
    const QRect run(QPoint(std::min(a.x(), last.x()), std::min(a.y(), last.y())),
                    QPoint(std::max(a.x(), last.x()), std::max(a.y(), last.y())));
    const QRect visible = run & DrawableBounds(painter);
    if (visible.isEmpty())
        return;
    if (VectorDevice(painter))
        return StrokeDottedRun(painter, a, -towards, visible, ink, gap);
    const bool horizontal = a.y() == b.y();
    QImage pattern(horizontal ? QSize(3, 1) : QSize(1, 3), QImage::Format_RGB32);
    pattern.fill(gap);
    pattern.setPixelColor(0, 0, ink);
    QBrush brush(pattern);
    brush.setTransform(QTransform::fromTranslate(horizontal ? a.x() : 0, horizontal ? 0 : a.y()));
    FillInBands(painter, visible, brush);
}

// On a vector drawing a copy becomes the pixels that an AND copy onto white changes, or an OR
// copy onto black, as runs of filled rectangles.
void FillChangingRuns(QPainter& painter, int x, int y, const QImage& source, QRgb unchanged)
{
    const QImage pixels = source.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < pixels.height(); ++row) {
        for (int column = 0; column < pixels.width();) {
            const QRgb colour = pixels.pixel(column, row);
            int end = column + 1;
            while (end < pixels.width() && pixels.pixel(end, row) == colour)
                ++end;
            if (colour != unchanged)
                painter.fillRect(x + column, y + row, end - column, 1, QColor(colour));
            column = end;
        }
    }
}

void BitBlt(QPainter& painter, int x, int y, const QImage& source, QPainter::CompositionMode mode)
{
    if (VectorDevice(painter)) {
        const bool andCopy = mode == QPainter::RasterOp_SourceAndDestination;
        FillChangingRuns(painter, x, y, source, andCopy ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        return;
    }
    const QPainter::CompositionMode previous = painter.compositionMode();
    painter.setCompositionMode(mode);
    painter.drawImage(x, y, source);
    painter.setCompositionMode(previous);
}

}  // namespace

TDC::TDC(QPainter& painter) : painter_(painter), textColor_(Qt::black), bkColor_(Qt::white)
{
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_.setBrush(Qt::NoBrush);
    painter_.setFont(SystemFont());
}

TPen TDC::SelectPen(const TPen& pen)
{
    TPen previous = pen_;
    pen_ = pen;
    return previous;
}

void TDC::MoveTo(int16_t x, int16_t y)
{
    position_ = QPoint(x, y);
}

void TDC::LineTo(int16_t x, int16_t y)
{
    const QPoint points[2] = {position_, QPoint(x, y)};
    Polyline(points, 2);
    position_ = points[1];
}

void TDC::Polyline(const QPoint* points, int count)
{
    if (count < 2)
        return;
    if (pen_.width > 1) {
        SelectWidePen(painter_, pen_, bkColor_);
        painter_.drawPolyline(points, count);
        return;
    }
    // Qt's one-pixel lines leave out the right or lower end whatever the direction, and drop
    // a polyline's vertex where the direction turns; so the pixels are stepped here: every
    // segment from its start up to, not including, its end. Dots are one on, two off, and
    // their pattern runs on across the vertices.
    const bool straight = points[0].x() == points[1].x() || points[0].y() == points[1].y();
    if (count == 2 && pen_.style == TPen::Dot && straight && points[0] != points[1]) {
        FillDottedSegment(painter_, points[0], points[1], pen_.color, bkColor_);
        return;
    }
    const QRect bounds = DrawableBounds(painter_);
    TPixelRuns ink, gaps;
    int64_t phase = 0;
    for (int i = 0; i + 1 < count; ++i) {
        StepLine(points[i], points[i + 1], bounds, [&](QPoint pixel, int64_t step) {
            (pen_.style == TPen::Solid || (phase + step) % 3 == 0 ? ink : gaps).Add(pixel);
        });
        phase += std::max(std::abs(points[i + 1].x() - points[i].x()),
                          std::abs(points[i + 1].y() - points[i].y()));
    }
    ink.Fill(painter_, pen_.color);
    gaps.Fill(painter_, bkColor_);
}

void TDC::Rectangle(int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    if (pen_.width > 1) {
        SelectWidePen(painter_, pen_, bkColor_);
        painter_.drawRect(left, top, right - left - 1, bottom - top - 1);
        return;
    }
    const QPoint corners[] = {
        {left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}, {left, top}};
    Polyline(corners, 5);
}

QColor TDC::SetTextColor(const QColor& color)
{
    QColor previous = textColor_;
    textColor_ = color;
    return previous;
}

QColor TDC::SetBkColor(const QColor& color)
{
    QColor previous = bkColor_;
    bkColor_ = color;
    return previous;
}

void TDC::TextOut(int16_t x, int16_t y, const QString& text)
{
    const QFontMetrics metrics(painter_.font());
    painter_.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), bkColor_);
    painter_.setPen(textColor_);
    painter_.setBackgroundMode(Qt::TransparentMode);  // the box above is the background
    painter_.drawText(x, y + metrics.ascent(), text);
}

void TDC::BitBltAnd(int16_t x, int16_t y, const QImage& source)
{
    BitBlt(painter_, x, y, source, QPainter::RasterOp_SourceAndDestination);
}

void TDC::BitBltOr(int16_t x, int16_t y, const QImage& source)
{
    BitBlt(painter_, x, y, source, QPainter::RasterOp_SourceOrDestination);
}

// In bands of rows, as FillInBands, so that the copy of a whole pane stays on this thread.
void TDC::Copy(int16_t x, int16_t y, const QImage& source)
{
    const QPainter::CompositionMode previous = painter_.compositionMode();
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    for (int top = 0; top < source.height(); top += kBandRows)
        painter_.drawImage(
            QPoint(x, y + top), source,
            QRect(0, top, source.width(), std::min(kBandRows, source.height() - top)));
    painter_.setCompositionMode(previous);
}

void TDC::Over(int16_t x, int16_t y, const QImage& source, const QRect& part)
{
    const QPainter::CompositionMode previous = painter_.compositionMode();
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (int top = part.top(); top <= part.bottom(); top += kBandRows) {
        const QRect band(part.left(), top, part.width(),
                         std::min(kBandRows, part.bottom() - top + 1));
        painter_.drawImage(band.topLeft() + QPoint(x, y), source, band);
    }
    painter_.setCompositionMode(previous);
}

bool TDC::PixelExact() const
{
    const QTransform transform = painter_.deviceTransform();
    return !VectorDevice(painter_) && transform.type() <= QTransform::TxTranslate &&
           transform.dx() == std::floor(transform.dx()) &&
           transform.dy() == std::floor(transform.dy());
}

// DejaVu Sans at 13 pixels has the average width of 7 pixels that the layout is measured in.
// Hinting is fixed so that advances, and so label widths, do not follow the desktop's settings.
QFont SystemFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // 13 px with full hinting: 7 px average width, and every label of the window fits the
    // width its character count gives it.
    font.setPixelSize(13);
    font.setStretch(QFont::Unstretched);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}
