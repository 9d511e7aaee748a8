/*
 * Checks the glyph bitmaps, the cursors and the icon pixel by pixel, by rules instead of stored
 * reference images. Coloured reduces a glyph to a mask of its non-white pixels; the first two
 * tests establish that mask by count, symmetry and shape. The copy and cursor tests then use the
 * mask of a loaded glyph to say what each pixel must be, so a wrong glyph is best looked for in
 * the first two.
 */
#include "platform/dc.h"
#include "platform/resource.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace {

// Decides whether the glyph is held against InCross; the ring has a test of its own.
enum TShape { Cross, Ring };

struct TGlyph {
    const char* name;
    TShape shape;
    QColor color;
};

const TGlyph kGlyphs[] = {
    {"POLE_BITMAP", Cross, QColor(0, 0, 0)},      {"POLE1_BITMAP", Cross, QColor(255, 0, 0)},
    {"POLE2_BITMAP", Cross, QColor(0, 255, 0)},   {"POLE3_BITMAP", Cross, QColor(0, 0, 255)},
    {"POLE4_BITMAP", Cross, QColor(255, 0, 255)}, {"ZERO_BITMAP", Ring, QColor(0, 0, 0)},
    {"ZERO1_BITMAP", Ring, QColor(255, 0, 0)},    {"ZERO2_BITMAP", Ring, QColor(0, 255, 0)},
    {"ZERO3_BITMAP", Ring, QColor(0, 0, 255)},    {"ZERO4_BITMAP", Ring, QColor(255, 0, 255)},
};

// The cross by its rule: two strokes three pixels wide, rows 0 and 19 only columns 1 and 18.
bool InCross(int x, int y)
{
    // The stroke rule alone would give row 0 the columns 0, 1, 18 and 19; this drops the four
    // corner pixels of the square.
    if (y == 0 || y == 19)
        return x == 1 || x == 18;
    // Each diagonal band has 20 + 19 + 19 = 58 pixels and the two share 4, which makes 112;
    // without the 4 corners that is the 108 the test counts.
    return std::abs(x - y) <= 1 || std::abs(x - (19 - y)) <= 1;
}

bool Coloured(const QImage& glyph, int x, int y)
{
    return glyph.pixelColor(x, y) != Qt::white;
}

TEST(PicturesTest, GlyphsHave108PixelsOfTheirColourOnWhiteWithTheShapesSymmetries)
{
    for (const TGlyph& glyph : kGlyphs) {
        SCOPED_TRACE(glyph.name);
        const QImage image = LoadBitmap(glyph.name);
        // Fatal, because the loops below read columns and rows up to 19.
        ASSERT_EQ(image.size(), QSize(20, 20));
        ASSERT_EQ(image.format(), QImage::Format_RGB32);
        int coloured = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                ASSERT_TRUE(pixel == Qt::white || pixel == glyph.color) << x << "," << y;
                coloured += pixel == glyph.color;
                // Mirroring left to right, top to bottom and across the diagonal together generate
                // all eight symmetries of the square.
                EXPECT_EQ(Coloured(image, x, y), Coloured(image, 19 - x, y)) << x << "," << y;
                EXPECT_EQ(Coloured(image, x, y), Coloured(image, x, 19 - y)) << x << "," << y;
                EXPECT_EQ(Coloured(image, x, y), Coloured(image, y, x)) << x << "," << y;
                if (glyph.shape == Cross) {
                    EXPECT_EQ(Coloured(image, x, y), InCross(x, y)) << x << "," << y;
                }
            }
        EXPECT_EQ(coloured, 108);
    }
}

// Looks at the top rows and one middle row only; the symmetries checked above carry the result to
// the other sides.
TEST(PicturesTest, RingIsTwoPixelsThickOnTheAxesAndEmptyInside)
{
    const QImage ring = LoadBitmap("ZERO_BITMAP");
    for (int x = 0; x < 20; ++x) {
        // Six pixels, columns 7 to 12, lie in the outermost row and ten in the next; row 9 crosses
        // the ring's two walls, columns 0, 1, 18 and 19.
        EXPECT_EQ(Coloured(ring, x, 0), x >= 7 && x <= 12) << x;
        EXPECT_EQ(Coloured(ring, x, 1), x >= 5 && x <= 14) << x;
        EXPECT_EQ(Coloured(ring, x, 9), x <= 1 || x >= 18) << x;
    }
    // The centre of 20 pixels lies at 9.5. Column 3 is already 6.5 away, which is not less than
    // the radius, so the range 3 to 16 covers the whole disc.
    for (int y = 3; y < 17; ++y)
        for (int x = 3; x < 17; ++x)
            if ((x - 9.5) * (x - 9.5) + (y - 9.5) * (y - 9.5) < 6.5 * 6.5) {
                EXPECT_FALSE(Coloured(ring, x, y)) << x << "," << y;
            }
}

// A bitwise AND with white leaves the other operand as it is: white glyph pixels keep the
// background, and a white background takes the glyph's colour. Black gives black on any
// background.
TEST(PicturesTest, AndCopyKeepsTheBackgroundAndPaintsTheGlyphColour)
{
    const struct {
        const char* name;
        QColor background, expected;
    } cases[] = {
        {"POLE_BITMAP", QColor(0, 255, 255), Qt::black},
        {"ZERO_BITMAP", QColor(255, 0, 0), Qt::black},
        {"POLE3_BITMAP", Qt::white, QColor(0, 0, 255)},
        {"ZERO4_BITMAP", Qt::white, QColor(255, 0, 255)},
    };
    for (const auto& c : cases) {
        const QImage glyph = LoadBitmap(c.name);
        QImage pane(30, 30, QImage::Format_RGB32);
        pane.fill(c.background);
        {
            // The inner block ends the painter before the pane's pixels are read.
            QPainter painter(&pane);
            TDC(painter).BitBltAnd(5, 5, glyph);
        }
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(pane.pixelColor(x + 5, y + 5),
                          Coloured(glyph, x, y) ? c.expected : c.background)
                    << c.name << " " << x << "," << y;
    }
}

TEST(PicturesTest, CursorsAreTheBlackShapesWhoseHotSpotLiesOnTheGlyphAnchor)
{
    const QPoint anchor(10, 10);
    // Two diagonals of six pixels each, in cursor coordinates. They meet around 15.5, the middle
    // of the ring once the glyph is shifted by 6, and lie in its empty inside.
    const QPoint centreCross[] = {{13, 13}, {14, 14}, {15, 15}, {16, 16}, {17, 17}, {18, 18},
                                  {18, 13}, {17, 14}, {16, 15}, {15, 16}, {14, 17}, {13, 18}};
    for (const auto& [cursorName, glyphName] :
         {std::pair{"POLE_CURSOR", "POLE_BITMAP"}, std::pair{"ZERO_CURSOR", "ZERO_BITMAP"}}) {
        SCOPED_TRACE(cursorName);
        const QCursor cursor = LoadCursor(cursorName);
        EXPECT_EQ(cursor.hotSpot(), QPoint(16, 16));
        const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(32, 32));
        const QImage glyph = LoadBitmap(glyphName);
        // (16, 16) - (10, 10) = (6, 6), so the glyph covers columns and rows 6 to 25 of the
        // cursor.
        const QPoint offset = cursor.hotSpot() - anchor;
        const bool zero = glyphName[0] == 'Z';
        int black = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Negative or beyond 19 outside the glyph; the rectangle test must come before
                // Coloured, which would read outside the image.
                const QPoint g = QPoint(x, y) - offset;
                bool expected = QRect(0, 0, 20, 20).contains(g) && Coloured(glyph, g.x(), g.y());
                for (const QPoint& p : centreCross)
                    expected = expected || (zero && p == QPoint(x, y));
                // Only the alpha is compared where nothing is expected, since the colour of a
                // fully transparent pixel does not show.
                const QRgb pixel = image.pixel(x, y);
                if (expected)
                    EXPECT_EQ(pixel, qRgba(0, 0, 0, 255)) << x << "," << y;
                else
                    EXPECT_EQ(qAlpha(pixel), 0) << x << "," << y;
                black += expected;
            }
        // The ring's 108 pixels and the 12 of the cross in its middle do not overlap.
        EXPECT_EQ(black, zero ? 120 : 108);
    }
}

TEST(PicturesTest, IconIsAGreySquareWithRedAndBlueOnTransparency)
{
    const QImage icon = LoadIcon("ZentrixIcon").pixmap(32, 32).toImage();
    ASSERT_EQ(icon.size(), QSize(32, 32));
    // Transparent pixels all go in as 0 and the others with full alpha, so partly transparent ones
    // count by their colour alone.
    std::set<QRgb> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            colours.insert(qAlpha(icon.pixel(x, y)) ? icon.pixel(x, y) | 0xff000000u : 0u);
    for (const QRgb wanted : {0u, qRgb(192, 192, 192), qRgb(255, 0, 0), qRgb(0, 0, 255),
                              qRgb(0, 0, 0), qRgb(255, 255, 255)})
        EXPECT_EQ(colours.count(wanted), 1u) << std::hex << wanted;
    // Sixteen colours at most, and one entry for transparency.
    EXPECT_LE(colours.size(), 17u);
}

}  // namespace
