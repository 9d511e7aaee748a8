#pragma once

#include <QImage>

// Reading painted pictures in tests.

inline QRgb Pixel(const QImage& image, int x, int y)
{
    return image.pixel(x, y) | 0xff000000u;
}

// Pixels of the given colour in columns x0..x1 and rows y0..y1, bounds included.
inline int CountIn(const QImage& image, QRgb colour, int x0, int x1, int y0, int y1)
{
    int count = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x)
            count += Pixel(image, x, y) == colour;
    }
    return count;
}

inline int CountIn(const QImage& image, QRgb colour, const QRect& area)
{
    return CountIn(image, colour, area.left(), area.right(), area.top(), area.bottom());
}

inline int CountAll(const QImage& image, QRgb colour)
{
    return CountIn(image, colour, 0, image.width() - 1, 0, image.height() - 1);
}
