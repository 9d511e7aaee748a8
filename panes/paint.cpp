/*
 * Runs a pane's drawing function on different surfaces: within an area of a painter, on an opaque
 * image or on a transparent layer. PaintOnWhite does the work for the first two. For layers,
 * PaintedTiles lists the parts worth drawing, and SurfaceFormat tells which pixel format matches
 * the target.
 */
#include "panes/paint.h"

#include "platform/dc.h"

#include <QPaintEngine>
#include <QPainter>
#include <algorithm>

namespace {

// Whether any pixel of rect in layer holds something.
bool Painted(const QImage& layer, const QRect& rect)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        // The cast needs 32-bit pixels. In the premultiplied format a fully transparent pixel is 0
        // as a whole, so one comparison is enough.
        const auto* line = reinterpret_cast<const QRgb*>(layer.constScanLine(y)) + rect.left();
        if (std::any_of(line, line + rect.width(), [](QRgb pixel) { return pixel != 0; }))
            return true;
    }
    return false;
}

}  // namespace

void PaintOnWhite(QPainter& painter, const QRect& area, const TPanePaint& paint)
{
    painter.save();
    painter.translate(area.topLeft());
    painter.setClipRect(0, 0, area.width(), area.height());
    painter.fillRect(0, 0, area.width(), area.height(), Qt::white);
    {
        // The scope ends the TDC while the painter is still in the state it was given, before
        // restore() changes it.
        TDC dc(painter);
        paint(dc);
    }
    painter.restore();
}

QImage PaintImage(const QSize& size, const TPanePaint& paint)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    PaintOnWhite(painter, QRect(QPoint(0, 0), size), paint);
    return image;
}

QImage PaintLayer(const QSize& size, const TPanePaint& paint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setClipRect(0, 0, size.width(), size.height());
    TDC dc(painter);
    paint(dc);
    return image;
}

void ShowPicture(QPainter& painter, const QImage& picture)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(0, 0, picture);
    painter.restore();
}

std::vector<QRect> PaintedTiles(const QImage& layer)
{
    constexpr int kTile = 32;
    std::vector<QRect> tiles;
    for (int top = 0; top < layer.height(); top += kTile) {
        for (int left = 0; left < layer.width(); left += kTile) {
            const QRect tile = QRect(left, top, kTile, kTile) & layer.rect();
            if (!Painted(layer, tile))
                continue;
            // right() is the last column inside, hence the + 1. In a layer 70 wide, tiles at 0, 32
            // and 64 that all hold something become one run of columns 0 to 69; the test of top
            // keeps rows apart.
            if (!tiles.empty() && tiles.back().top() == top && tiles.back().right() + 1 == left)
                tiles.back().setRight(tile.right());
            else
                tiles.push_back(tile);
        }
    }
    return tiles;
}

QImage::Format SurfaceFormat(const QPainter& painter)
{
    const QPaintDevice* device = painter.paintEngine()->paintDevice();
    // The painter must be active, or it has no engine to ask. Only an image device can be cast to
    // read its format.
    if (device && device->devType() == QInternal::Image)
        return static_cast<const QImage*>(device)->format();
    return QImage::Format_ARGB32_Premultiplied;
}
