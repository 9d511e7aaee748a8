#pragma once

#include <QImage>
#include <QRect>
#include <functional>

class QPainter;
class TDC;

using TPanePaint = std::function<void(TDC&)>;

// Paints a pane as it appears on its erased background: the area filled white, then the
// pane's drawing with the area's top-left corner as origin and nothing outside the area.
void PaintOnWhite(QPainter& painter, const QRect& area, const TPanePaint& paint);

// The same onto a new image of the pane's size.
QImage PaintImage(const QSize& size, const TPanePaint& paint);
