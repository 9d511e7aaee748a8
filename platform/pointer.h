#pragma once

#include <QPoint>

class QMouseEvent;
class QWidget;

// The pixel of a picture under a device pixel, where the picture is shown at its classic size
// by ShowPicture on a widget at offset (logical pixels) in its window, scale device pixels to
// a logical one. devicePixel counts from the window's top-left corner.
QPoint ClassicPixel(QPoint devicePixel, double scale, QPoint offset);

// The widget's classic pixel under the pointer of a mouse event. Qt on X11 hands the widget a
// position rounded to whole logical pixels, so at a scale of 2 the second device pixel of a
// classic pixel arrives as the next one; there the pointer's device position is asked of the
// X server, and taken when it is the one the event was rounded from.
QPoint PointerPixel(const QWidget& widget, const QMouseEvent& event);
