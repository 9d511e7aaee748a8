#pragma once

#include <QImage>
#include <QRect>
#include <functional>
#include <vector>

class QPainter;
class TDC;

using TPanePaint = std::function<void(TDC&)>;

// Paints a pane as it appears on its erased background: the area filled white, then the
// pane's drawing with the area's top-left corner as origin and nothing outside the area.
void PaintOnWhite(QPainter& painter, const QRect& area, const TPanePaint& paint);

// The same onto a new image of the pane's size.
QImage PaintImage(const QSize& size, const TPanePaint& paint);

// What paint draws onto a new transparent image of the pane's size, nothing elsewhere: drawn
// over the pane it gives the pixels that painting there gives, where paint draws opaque pixels.
QImage PaintLayer(const QSize& size, const TPanePaint& paint);

// The runs of tiles of a layer, in its pixels, that hold something: the rest is transparent,
// which drawing the layer over leaves as it was.
std::vector<QRect> PaintedTiles(const QImage& layer);

// The format of the surface the painter paints on, so that a layer painted ahead blends and
// renders text as the surface would, and an opaque one is copied rather than converted.
QImage::Format SurfaceFormat(const QPainter& painter);

// Shows a picture painted at the classic size on a widget of that size at any scale: each
// pixel becomes the block of device pixels whose centres it covers, never blurred. Painting
// at the device's size instead would move the dots, glyphs and one-pixel lines off the
// pixel grid the pictures are drawn on.
void ShowPicture(QPainter& painter, const QImage& picture);
