/*
 * Checks the frames around panes and buttons by drawing them into an image filled with the
 * window's grey and reading pixels back. One test turns a small frame into text, so that each
 * pixel of both rings is compared; the other samples points of the frames at their places in the
 * full window.
 */
#include "panes/frame.h"
#include "platform/dc.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

// W white, G the shadow grey, '.' the window's grey left untouched.
std::string Render(void (*draw)(TDC&), int width, int height, QPoint origin)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        TDC dc(painter);
        draw(dc);
    }
    std::string picture;
    for (int y = origin.y(); y < origin.y() + 8; ++y) {
        for (int x = origin.x(); x < origin.x() + 10; ++x) {
            const QRgb pixel = image.pixel(x, y);
            // A pixel of any other colour also prints as '.', so a wrong colour shows up as a gap
            // in the ring.
            picture += pixel == qRgb(255, 255, 255)   ? 'W'
                       : pixel == qRgb(128, 128, 128) ? 'G'
                                                      : '.';
        }
        picture += '\n';
    }
    return picture;
}

TEST(DrawFrame, DrawsBothRingsWithTheirCorners)
{
    // The outer ring has its top right corner white and its bottom left grey. The inner ring, two
    // pixels in, swaps the colours: its bottom left is grey too, and its top right pixel stays
    // undrawn.
    const std::string expected = "WWWWWWWWWW\n"
                                 "W........G\n"
                                 "W.GGGGG..G\n"
                                 "W.G....W.G\n"
                                 "W.G....W.G\n"
                                 "W.GWWWWW.G\n"
                                 "W........G\n"
                                 "GGGGGGGGGG\n";
    // The lambda captures nothing, as it must to convert to Render's function pointer. The offset
    // (3, 2) differs in x and y, so swapped coordinates would show.
    EXPECT_EQ(Render([](TDC& dc) { DrawFrame(dc, 3, 2, 10, 8); }, 16, 12, {3, 2}), expected);
}

TEST(DrawFrame, TheWindowFramesSurroundPanesAndButtons)
{
    QImage image(733, 475, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    {
        QPainter painter(&image);
        TDC dc(painter);
        PaintFrames(dc);
    }
    // The first eight points are the top left and bottom right corners of four outer rings. The
    // last two lie on an inner ring: (6, 24) is two pixels in from (4, 22), and x = 297 is two in
    // from 299.
    struct Corner {
        int x, y;
        QRgb colour;
    } corners[] = {
        {5, 415, qRgb(255, 255, 255)},   {721, 454, qRgb(128, 128, 128)},
        {4, 22, qRgb(255, 255, 255)},    {299, 317, qRgb(128, 128, 128)},
        {324, 22, qRgb(255, 255, 255)},  {721, 201, qRgb(128, 128, 128)},
        {324, 228, qRgb(255, 255, 255)}, {721, 407, qRgb(128, 128, 128)},
        {6, 24, qRgb(128, 128, 128)},    {297, 200, qRgb(255, 255, 255)},
    };
    for (const Corner& c : corners)
        EXPECT_EQ(image.pixel(c.x, c.y), c.colour) << c.x << "," << c.y;
}

}  // namespace
