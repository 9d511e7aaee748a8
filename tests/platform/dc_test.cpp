/*
 * Pins down, pixel by pixel, what TDC draws through a QPainter: lines, dotted pens, rectangles,
 * text and image copies. Most tests draw on a small image of one colour and compare the pixels
 * that changed with a set worked out independently. A line never paints its last point, which is
 * what lets joined segments meet without a gap. The later tests compare the image and pixmap
 * drawing paths, and check when a device counts as pixel exact and which metrics the system font
 * has.
 */
#include "platform/dc.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QRegion>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace {

using TPixels = std::set<std::pair<int, int>>;

// Used as a fill that is neither the default ink nor the default background, so opaque white areas
// show up as changed pixels.
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);

// Runs the drawing on a fresh image of one colour and returns the image.
QImage Draw(const std::function<void(TDC&)>& draw, const QColor& fill = Qt::white,
            QSize size = QSize(24, 16))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    QPainter painter(&image);
    TDC dc(painter);
    draw(dc);
    return image;
}

// The pixels of the image that differ from the colour it was filled with.
TPixels Changed(const QImage& image, const QColor& fill = Qt::white)
{
    // Ordered by x and then y, so iterating over the set walks through the columns from left to
    // right.
    TPixels pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != fill)
                pixels.insert({x, y});
    return pixels;
}

// A horizontal, vertical or diagonal line from a towards b, without b.
TPixels StraightLine(QPoint a, QPoint b)
{
    // Each coordinate steps by -1, 0 or 1, so the walk meets b only if the line is level, upright
    // or at 45 degrees; any other slope would step past b and not stop there. Equal points give an
    // empty set.
    const QPoint step((b.x() > a.x()) - (b.x() < a.x()), (b.y() > a.y()) - (b.y() < a.y()));
    TPixels pixels;
    for (QPoint p = a; p != b; p += step)
        pixels.insert({p.x(), p.y()});
    return pixels;
}

TEST(DcTest, LineLeavesOutItsLastPoint)
{
    // Covers both directions along each axis, two diagonals and a line of no length, which must
    // paint nothing.
    const struct {
        QPoint from, to;
    } cases[] = {
        {{1, 1}, {9, 1}},
        {{9, 3}, {1, 3}},
        {{4, 0}, {4, 12}},
        {{6, 12}, {6, 2}},
        {{1, 2}, {11, 12}},
        {{12, 1}, {2, 11}},
        {{7, 7}, {7, 7}},
        // 16-bit extremes are clipped to the image, still without their end point
        {{-32768, 4}, {3, 4}},
        {{5, 32767}, {5, 2}},
        {{-32768, -32768}, {32767, 32767}},
    };
    for (const auto& c : cases) {
        const QImage image = Draw([&](TDC& dc) {
            dc.MoveTo(c.from.x(), c.from.y());
            dc.LineTo(c.to.x(), c.to.y());
        });
        // The ideal line is worked out in full and then cut to the 24 x 16 image. From (-32768, 4)
        // to (3, 4) that leaves columns 0 to 2, as the end point is still excluded.
        TPixels expected;
        for (const auto& p : StraightLine(c.from, c.to))
            if (QRect(0, 0, 24, 16).contains(p.first, p.second))
                expected.insert(p);
        EXPECT_EQ(Changed(image), expected)
            << c.from.x() << "," << c.from.y() << " -> " << c.to.x() << "," << c.to.y();
    }
}

TEST(DcTest, ShallowLineTakesOnePixelPerColumnOnTheNearestRow)
{
    const QImage image = Draw([](TDC& dc) {
        dc.MoveTo(1, 2);
        dc.LineTo(21, 9);
    });
    const TPixels pixels = Changed(image);
    // Columns 1 to 20 are painted and 21 is the omitted end. Twenty pixels in twenty consecutive
    // columns means exactly one per column.
    ASSERT_EQ(pixels.size(), 20u);
    int column = 1;
    for (const auto& [x, y] : pixels) {
        EXPECT_EQ(x, column++);
        // The ideal row climbs 7 over 20 columns. In column 11 it is 5.5, so either row 5 or row 6
        // passes.
        EXPECT_LE(std::abs(y - (2 + (x - 1) * 7.0 / 20)), 0.5) << x << "," << y;
    }
}

TEST(DcTest, PolylineAndLineToJoinWithoutGapsAndLeaveOutTheEnd)
{
    const std::vector<QPoint> points = {{2, 2}, {10, 2}, {10, 10}, {4, 4}};
    // Each segment omits its end, but the next one starts there, so the inner vertices are still
    // present and only (4, 4) stays unpainted.
    TPixels expected;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        for (const auto& p : StraightLine(points[i], points[i + 1]))
            expected.insert(p);

    const QImage polyline = Draw([&](TDC& dc) { dc.Polyline(points.data(), int(points.size())); });
    // The same path by single LineTo calls: each must leave the current position at its end point,
    // painted or not, or the next segment would start elsewhere.
    const QImage lineTo = Draw([&](TDC& dc) {
        dc.MoveTo(points[0].x(), points[0].y());
        for (size_t i = 1; i < points.size(); ++i)
            dc.LineTo(points[i].x(), points[i].y());
    });
    EXPECT_EQ(Changed(polyline), expected);
    EXPECT_EQ(Changed(lineTo), expected);
    EXPECT_EQ(polyline.pixelColor(2, 2), QColor(Qt::black));
}

TEST(DcTest, RectangleOutlineCoversLeftToRightMinusOneAndIsHollow)
{
    // Right and bottom are exclusive: 3, 2, 9, 7 covers columns 3 to 8 and rows 2 to 6. The green
    // fill would reveal an interior painted white.
    const QImage image = Draw([](TDC& dc) { dc.Rectangle(3, 2, 9, 7); }, kGreen);
    TPixels expected;
    for (int x = 3; x <= 8; ++x)
        expected.insert({x, 2}), expected.insert({x, 6});
    for (int y = 2; y <= 6; ++y)
        expected.insert({3, y}), expected.insert({8, y});
    EXPECT_EQ(Changed(image, kGreen), expected);
    EXPECT_EQ(image.pixelColor(3, 2), QColor(Qt::black));
}

TEST(DcTest, PenSelectionReturnsThePreviousPen)
{
    const QImage image = Draw([](TDC& dc) {
        // SelectPen hands back the pen it replaces, which here is the initial one: solid, one
        // pixel wide, black. Selecting that value again restores the earlier state for the second
        // line.
        const TPen previous = dc.SelectPen({TPen::Solid, 1, kRed});
        EXPECT_EQ(previous.style, TPen::Solid);
        EXPECT_EQ(previous.width, 1);
        EXPECT_EQ(previous.color, QColor(Qt::black));
        dc.MoveTo(1, 1);
        dc.LineTo(5, 1);
        dc.SelectPen(previous);
        dc.MoveTo(1, 3);
        dc.LineTo(5, 3);
    });
    // Column 4 is the last one painted, since both lines end at 5.
    EXPECT_EQ(image.pixelColor(4, 1), kRed);
    EXPECT_EQ(image.pixelColor(4, 3), QColor(Qt::black));
}

TEST(DcTest, DottedPenIsOneOnTwoOffWithOpaqueGapsInTheBackgroundColour)
{
    // Without a call to SetBkColor the gaps must be white rather than the green fill, which shows
    // that they are painted and not skipped.
    const struct {
        bool setBackground;
        QColor gap;
    } cases[] = {{false, Qt::white}, {true, QColor(0, 0, 255)}};
    for (const auto& c : cases) {
        const QImage image = Draw(
            [&](TDC& dc) {
                if (c.setBackground)
                    dc.SetBkColor(c.gap);
                dc.SelectPen({TPen::Dot, 1, Qt::black});
                dc.MoveTo(0, 1);
                dc.LineTo(12, 1);
            },
            kGreen);
        // Pixels 0, 3, 6 and 9 carry ink and the two after each of them the background colour.
        // Pixel 12 is the line's end and keeps the fill.
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(image.pixelColor(x, 1), x % 3 == 0 ? QColor(Qt::black) : c.gap) << x;
        EXPECT_EQ(image.pixelColor(12, 1), kGreen);
    }
}

TEST(DcTest, DottedLinesStartTheirPatternAtTheirFirstPointInEveryDirection)
{
    const struct {
        QPoint from, to;
    } lines[] = {{{2, 3}, {13, 3}}, {{13, 5}, {2, 5}}, {{4, 1}, {4, 12}}, {{8, 12}, {8, 1}}};
    // A translated painter must not move the pattern's start: it belongs to the line's first
    // point, not to a fixed grid on the device.
    for (const QPoint shift : {QPoint(0, 0), QPoint(5, 2)}) {
        for (const auto& line : lines) {
            SCOPED_TRACE(testing::Message()
                         << line.from.x() << "," << line.from.y() << " shifted " << shift.x());
            QImage image(24, 16, QImage::Format_RGB32);
            image.fill(kGreen);
            {
                // The inner scope ends the painter before the image is read.
                QPainter painter(&image);
                painter.translate(shift);
                TDC dc(painter);
                dc.SelectPen({TPen::Dot, 1, Qt::black});
                dc.MoveTo(int16_t(line.from.x()), int16_t(line.from.y()));
                dc.LineTo(int16_t(line.to.x()), int16_t(line.to.y()));
            }
            // These lines run along one axis, so dividing by the Manhattan length gives a unit
            // step: (13, 5) to (2, 5) is (-11, 0) / 11, or (-1, 0).
            const QPoint step = (line.to - line.from) / (line.to - line.from).manhattanLength();
            int i = 0;
            for (QPoint p = line.from; p != line.to; p += step, ++i)
                EXPECT_EQ(image.pixelColor(p + shift),
                          i % 3 == 0 ? QColor(Qt::black) : QColor(Qt::white))
                    << i;
            EXPECT_EQ(image.pixelColor(line.to + shift), kGreen);
            // The background differs from the green fill, so gaps count as changed too. Equality
            // with the step count rules out stray pixels beside the line.
            EXPECT_EQ(Changed(image, kGreen).size(), size_t(i));
        }
    }
}

TEST(DcTest, DotPatternRunsOnAcrossVertices)
{
    const std::vector<QPoint> points = {{1, 1}, {6, 1}, {6, 5}, {2, 5}};
    const QImage image = Draw(
        [&](TDC& dc) {
            dc.SelectPen({TPen::Dot, 1, Qt::black});
            dc.Polyline(points.data(), int(points.size()));
        },
        kGreen);
    // Not reset between segments: the corner (6, 1) is step 5 and therefore a gap, whereas a
    // pattern restarting there would put ink on it.
    int step = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        // Dividing by the larger coordinate difference turns a segment into a unit step, as (0, 4)
        // / 4 becomes (0, 1).
        const QPoint direction =
            (points[i + 1] - points[i]) / std::max(std::abs((points[i + 1] - points[i]).x()),
                                                   std::abs((points[i + 1] - points[i]).y()));
        for (QPoint p = points[i]; p != points[i + 1]; p += direction, ++step)
            EXPECT_EQ(image.pixelColor(p), step % 3 == 0 ? QColor(Qt::black) : QColor(Qt::white))
                << p.x() << "," << p.y();
    }
    EXPECT_EQ(image.pixelColor(points.back()), kGreen);
}

TEST(DcTest, TextFromTopLeftOnAnOpaqueBackgroundInTwoColoursOnly)
{
    const QString text = QStringLiteral("Hg|");
    const QFontMetrics metrics(SystemFont());
    // The area the opaque background must fill exactly: the advance width of the text by the
    // height of the font.
    const QRect box(3, 2, metrics.horizontalAdvance(text), metrics.height());
    const struct {
        bool setColours;
        QColor ink, paper;
    } cases[] = {{false, Qt::black, Qt::white}, {true, kRed, QColor(0, 0, 255)}};
    for (const auto& c : cases) {
        const QImage image = Draw(
            [&](TDC& dc) {
                if (c.setColours) {
                    // The setters return the colour they replace, which also confirms the defaults
                    // of black text on white.
                    EXPECT_EQ(dc.SetTextColor(c.ink), QColor(Qt::black));
                    EXPECT_EQ(dc.SetBkColor(c.paper), QColor(Qt::white));
                }
                dc.TextOut(box.x(), box.y(), text);
            },
            kGreen, QSize(40, 24));
        // Rows and columns that hold ink, sorted, so that their first and last entries give the
        // extent of the glyphs.
        std::set<int> inkRows, inkColumns;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (!box.contains(x, y)) {
                    ASSERT_EQ(pixel, kGreen) << x << "," << y;
                    continue;
                }
                // A blended shade at a glyph's edge would fail here, so this holds only while the
                // text is drawn without antialiasing.
                ASSERT_TRUE(pixel == c.ink || pixel == c.paper) << x << "," << y;
                if (pixel == c.ink)
                    inkRows.insert(y), inkColumns.insert(x);
            }
        // Placed by its top-left corner: ink near the box's top, left and bottom edges.
        ASSERT_FALSE(inkRows.empty());
        // The margins allow for blank space in the font's box, while still catching text placed by
        // its baseline instead of its top.
        EXPECT_LE(*inkRows.begin(), box.top() + 3);
        EXPECT_GE(*inkRows.rbegin(), box.bottom() - 2);
        EXPECT_LE(*inkColumns.begin(), box.left() + 2);
    }
}

TEST(DcTest, AndAndOrCopiesCombineSourceAndDestination)
{
    // The operations act on the colour bits: green AND red share none and give black, green OR red
    // gives yellow. A white source leaves the destination as it was under AND, a black one under
    // OR.
    const QColor yellow(255, 255, 0), black(Qt::black), white(Qt::white);
    const struct {
        QColor destination, source;
        bool useAnd;
        QColor expected;
    } cases[] = {
        {kGreen, kRed, true, black},   {kGreen, kRed, false, yellow},
        {kGreen, white, true, kGreen}, {kGreen, black, false, kGreen},
        {white, kRed, true, kRed},     {kRed, black, true, black},
        {kRed, white, false, white},
    };
    for (const auto& c : cases) {
        QImage source(2, 2, QImage::Format_RGB32);
        source.fill(c.source);
        const QImage image = Draw(
            [&](TDC& dc) {
                if (c.useAnd)
                    dc.BitBltAnd(1, 1, source);
                else
                    dc.BitBltOr(1, 1, source);
                // If the OR mode were still set, black ink would leave the destination colour in
                // place, and the check of (1, 0) would fail.
                dc.MoveTo(0, 0);
                dc.LineTo(2, 0);  // drawing after a copy is ordinary again
            },
            c.destination, QSize(4, 4));
        const std::string label = c.source.name().toStdString() + (c.useAnd ? " AND " : " OR ") +
                                  c.destination.name().toStdString();
        // The 2 x 2 source placed at (1, 1) covers up to (2, 2), so both its corners must be
        // combined and (3, 3) left untouched.
        EXPECT_EQ(image.pixelColor(1, 1), c.expected) << label;
        EXPECT_EQ(image.pixelColor(2, 2), c.expected) << label;
        EXPECT_EQ(image.pixelColor(3, 3), c.destination) << label;
        EXPECT_EQ(image.pixelColor(1, 0), black) << label;
    }
}

TEST(DcTest, CopyReplacesThePixelsUnderTheSourceWhateverItsHeight)
{
    // Taller than a band of rows, with a pixel that differs in every row.
    QImage source(3, 150, QImage::Format_RGB32);
    source.fill(kRed);
    // The white pixel moves through columns 0, 1, 2 and round again, so a row that was skipped,
    // repeated or shifted by one would not match.
    for (int y = 0; y < source.height(); ++y)
        source.setPixelColor(y % 3, y, Qt::white);
    const QImage image = Draw(
        [&](TDC& dc) {
            dc.Copy(2, 1, source);
            dc.MoveTo(0, 0);
            dc.LineTo(4, 0);  // drawing after a copy is ordinary again
        },
        kGreen, QSize(6, 160));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The source lands on columns 2 to 4 and rows 1 to 150. Row 0 stays free for the line
            // drawn afterwards, which covers columns 0 to 3.
            const bool under = x >= 2 && x < 5 && y >= 1 && y < 151;
            const QColor expected = y == 0 && x < 4 ? QColor(Qt::black)
                                    : under         ? source.pixelColor(x - 2, y - 1)
                                                    : kGreen;
            ASSERT_EQ(image.pixelColor(x, y), expected) << x << ", " << y;
        }
    }
}

// Curves are written straight into the pixels of an image; on a pixmap they go through the
// painter. Both must give the same pixels, moved and clipped alike.
TEST(DcTest, CurvesWrittenIntoAnImageAreTheCurvesThePainterDraws)
{
    // Starts and ends outside the 32 x 32 image and turns sharply on the way, so clipping at the
    // edges and the joins are both exercised.
    const std::vector<QPoint> curve = {{-3, 5}, {10, 2}, {11, 30}, {30, 12}, {18, 18}, {40, -6}};
    const struct {
        QImage::Format format;
        QPoint shift;
        QRegion clip;
        TPen pen;
    } cases[] = {
        {QImage::Format_RGB32, {0, 0}, {}, {TPen::Solid, 1, kRed}},
        {QImage::Format_RGB32, {3, -2}, QRect(4, 3, 20, 15), {TPen::Dot, 1, Qt::black}},
        {QImage::Format_ARGB32_Premultiplied,
         {-1, 4},
         QRect(0, 0, 12, 40),
         {TPen::Solid, 1, kGreen}},
        {QImage::Format_ARGB32, {2, 2}, {}, {TPen::Dot, 1, QColor(0, 0, 255)}},
        {QImage::Format_RGB32,
         {0, 0},
         QRegion(0, 0, 12, 32) + QRegion(20, 10, 12, 8),
         {TPen::Solid, 1, kRed}},
    };
    for (const auto& c : cases) {
        auto draw = [&](QPaintDevice& device) {
            QPainter painter(&device);
            // Fills the whole device before the shift and the clip are set; a new image or pixmap
            // has undefined contents, and pixels left unfilled could differ between the two.
            painter.fillRect(0, 0, device.width(), device.height(), Qt::white);
            painter.translate(c.shift);
            // An empty region in the table stands for no clipping; passing it on would clip
            // everything away. The region is set after the shift and so moves with it.
            if (!c.clip.isEmpty())
                painter.setClipRegion(c.clip);
            TDC dc(painter);
            // A background other than the white fill makes the gaps of the dotted pens visible in
            // the comparison.
            dc.SetBkColor(QColor(255, 255, 0));
            dc.SelectPen(c.pen);
            dc.Polyline(curve.data(), int(curve.size()));
        };
        QImage image(32, 32, c.format);
        draw(image);
        QPixmap pixmap(32, 32);
        draw(pixmap);
        const QImage painted = pixmap.toImage();
        // Two blank results would also be equal, so at least one must be shown to contain a curve.
        ASSERT_FALSE(Changed(image).empty());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(image.pixel(x, y), painted.pixel(x, y))
                    << x << "," << y << " shifted by " << c.shift.x() << "," << c.shift.y();
    }
}

TEST(DcTest, PixelExactOnlyWhereALogicalPixelIsOneWholeDevicePixel)
{
    // Whole translations, negative ones included, keep pixels aligned. A fraction, a scale or a
    // device pixel ratio of 2 breaks the one to one match, the last even under an identity
    // transform.
    const struct {
        const char* name;
        QTransform transform;
        qreal devicePixelRatio;
        bool exact;
    } cases[] = {
        {"identity", QTransform(), 1, true},
        {"whole translation", QTransform::fromTranslate(3, -4), 1, true},
        {"half a pixel", QTransform::fromTranslate(0.5, 0), 1, false},
        {"scaled", QTransform::fromScale(2, 2), 1, false},
        {"device pixel ratio", QTransform(), 2, false},
    };
    for (const auto& c : cases) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.setDevicePixelRatio(c.devicePixelRatio);
        QPainter painter(&image);
        painter.setTransform(c.transform);
        const TDC dc(painter);
        EXPECT_EQ(dc.PixelExact(), c.exact) << c.name;
    }
    // The PDF goes into memory; the buffer must be open before the writer can begin painting on
    // it.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter drawing(&pdf);
    QPainter painter(&drawing);
    EXPECT_FALSE(TDC(painter).PixelExact()) << "a vector drawing has no pixels";
}

TEST(DcTest, SystemFontIsDejaVuSansSevenPixelsWide)
{
    const QFont font = SystemFont();
    // QFontInfo reports the font actually found, where QFont would merely repeat the requested
    // family, so a substitute is noticed.
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"));
    const QFontMetrics metrics(font);
    // The width of 7 and height of 15 are also the base of the dialog unit sizes expected in the
    // About dialog tests.
    EXPECT_EQ(metrics.averageCharWidth(), 7);
    EXPECT_EQ(metrics.height(), 15);
    EXPECT_EQ(font.styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
}

}  // namespace
