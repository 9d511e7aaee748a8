#pragma once

#include <QColor>
#include <QFont>
#include <QPen>
#include <QString>
#include <cstdint>

class QImage;
class QPainter;

// Pens as the panes ask for them: a style, a width in pixels and a colour.
struct TPen {
    enum Style { Solid, Dot } style = Solid;
    int width = 1;
    QColor color = Qt::black;
};

// A drawing context over a QPainter with the classic semantics the panes are written for:
// - a line or polyline leaves out its last point; MoveTo/LineTo keep a current position;
// - a rectangle outline covers columns x..R-1 and rows y..B-1 (hollow brush);
// - coordinates are 16-bit signed values;
// - text is drawn from its top-left corner in the system font, with an opaque background
//   (white unless set), in the current text colour (black unless set);
// - dotted lines have opaque gaps in the text background colour;
// - bitmaps are copied with AND or OR of source and destination, or replace it.
// Antialiasing is off. The default pen is solid black, 1 pixel.
class TDC {
public:
    explicit TDC(QPainter& painter);

    // Selects a pen and returns the one that was selected, to be selected back.
    TPen SelectPen(const TPen& pen);

    void MoveTo(int16_t x, int16_t y);
    void LineTo(int16_t x, int16_t y);
    void Polyline(const QPoint* points, int count);
    void Rectangle(int16_t left, int16_t top, int16_t right, int16_t bottom);

    QColor SetTextColor(const QColor& color);  // returns the previous colour
    QColor SetBkColor(const QColor& color);    // returns the previous colour
    void TextOut(int16_t x, int16_t y, const QString& text);

    void BitBltAnd(int16_t x, int16_t y, const QImage& source);
    void BitBltOr(int16_t x, int16_t y, const QImage& source);

    // Replaces the pixels under source with its own.
    void Copy(int16_t x, int16_t y, const QImage& source);
    // Draws the part of source over the pixels under it, moved by (x, y): where it is
    // transparent they stay as they are.
    void Over(int16_t x, int16_t y, const QImage& source, const QRect& part);
    // One pixel here is one whole device pixel: a picture copied here shows exactly the pixels
    // that drawing it here would give. Never on a vector drawing, which keeps the shapes.
    bool PixelExact() const;

private:
    QPainter& painter_;
    TPen pen_;
    QPoint position_;
    QColor textColor_;
    QColor bkColor_;
};

// The one font every pane and label uses, the same on every machine.
QFont SystemFont();
