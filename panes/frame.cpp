/*
 * Builds each groove by overpainting: white goes down first, then grey covers the sides that must
 * be dark, so the two pens cannot swap places.
 */
#include "panes/frame.h"

#include "platform/dc.h"

#include <QPoint>

void DrawFrame(TDC& dc, int x, int y, int w, int h)
{
    const int r = x + w;
    const int b = y + h;
    const TPen white{TPen::Solid, 1, Qt::white};
    const TPen grey{TPen::Solid, 1, QColor(128, 128, 128)};

    const TPen kept = dc.SelectPen(white);
    dc.Rectangle(x, y, r, b);
    const QPoint innerLowerRight[] = {{x + 2, b - 3}, {r - 3, b - 3}, {r - 3, y + 2}};
    dc.Polyline(innerLowerRight, 3);

    dc.SelectPen(grey);
    // The last column inside the width is r - 1: x 5 and w 717 give r 722 and column 721.
    const QPoint outerLowerRight[] = {{x, b - 1}, {r - 1, b - 1}, {r - 1, y}};
    dc.Polyline(outerLowerRight, 3);
    const QPoint innerUpperLeft[] = {{x + 2, b - 3}, {x + 2, y + 2}, {r - 3, y + 2}};
    dc.Polyline(innerUpperLeft, 3);
    dc.SelectPen(kept);
}

void PaintFrames(TDC& dc)
{
    DrawFrame(dc, 5, 415, 717, 40);
    DrawFrame(dc, 4, 22, 296, 296);
    DrawFrame(dc, 324, 22, 398, 180);
    DrawFrame(dc, 324, 228, 398, 180);
}
