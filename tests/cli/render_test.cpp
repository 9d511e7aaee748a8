/*
 * Runs the render command and holds the picture it writes against what the window's own widgets
 * and paint functions give for the same system. Load reads the picture back and Grab takes a
 * widget's painting, both in one pixel format so that two images can be compared whole. The tests
 * on Render use the panes at their fixed size, those on RenderCharts an exact system drawn at a
 * size given by --size. Where window and command are compared, the test must make the same
 * settings on both sides, one call for each option. Other checks look for colours or for dark
 * pixels at computed places.
 */
#include "app/mainwin.h"
#include "charts/axes.h"
#include "charts/plane_chart.h"
#include "charts/plot_chart.h"
#include "cli_fixture.h"
#include "model/exact_file.h"
#include "model/files.h"
#include "model/ranges.h"
#include "model/view.h"
#include "panes/phase_plot.h"
#include "picture/picture.h"
#include "resources/palette.h"
#include "scopes/scope1.h"
#include "scopes/scope2.h"
#include "splane/splane.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace {

using Render = TCliFixture;

QImage Grab(QWidget* widget)
{
    // grab paints the widget without its being shown on a screen. The conversion matters because
    // QImage counts images of different formats as unequal.
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Load(const std::string& path)
{
    // A picture that is missing or cannot be read gives a null image, which then differs from any
    // real grab.
    return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
}

// The pixels of image within reach of colour on every channel.
int PixelsNear(const QImage& image, const QColor& colour, int reach = 60)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The comparison adds 0 or 1. With a reach of 60 a channel of 200 accepts 140 to 255,
            // which takes in blended edges; a reach of 0 asks for the exact colour.
            count += std::abs(c.red() - colour.red()) <= reach &&
                     std::abs(c.green() - colour.green()) <= reach &&
                     std::abs(c.blue() - colour.blue()) <= reach;
        }
    return count;
}

// Whether a pixel within reach of at is drawn darker than the grid's light grey.
bool DarkNear(const QImage& image, QPointF at, int reach)
{
    // The search covers a square of 2 * reach + 1 pixels a side around the rounded point, nine
    // pixels for a reach of 1. The square has to lie inside the image, as nothing is clipped here.
    for (int y = int(std::lround(at.y())) - reach; y <= int(std::lround(at.y())) + reach; ++y)
        for (int x = int(std::lround(at.x())) - reach; x <= int(std::lround(at.x())) + reach; ++x) {
            const QRgb p = image.pixel(x, y);
            // The sum of the three channels decides, so a strong colour counts as dark too: pure
            // red gives 255, while a grey of 220 gives 660 and does not.
            if (qRed(p) + qGreen(p) + qBlue(p) < 600)
                return true;
        }
    return false;
}

// The same state in the window and on the command line gives the same pixels.
TEST_F(Render, PanesMatchTheWindowsOwnPainting)
{
    const std::string current = WriteSystem("sys.ztx", {{100, 100}, {200, 144}}, {{50, 144}});
    WriteSystem("1.dat", {{72, 144}});
    const QString previous = QDir::currentPath();
    // The recall below is given only a slot number, no path, so the folder holding 1.dat is made
    // the current one.
    QDir::setCurrent(dir.path());
    TZentrixWindow window;
    // These calls stand for the options of the command line further down: impulse for --impulse,
    // recall for --slot 1.dat, and the decibel scale for --db. A call without its option, or the
    // reverse, would make the pictures differ.
    window.DoInputImpulse();
    window.DoRecall(1);
    TSystem read;
    // The file is read here on its own first, so that a bad input stops the test before any
    // picture is compared.
    ASSERT_EQ(ReadSystemFile(current, read).text.outcome, TReadReport::Complete);
    window.OpenFile(current);
    window.DoScaleDb();
    QDir::setCurrent(previous);

    struct Pane {
        const char* name;
        QWidget* widget;
    } panes[] = {{"splane", window.SplaneWindow()},
                 {"magnitude", window.Scope1Window()},
                 {"time", window.Scope2Window()}};
    const std::vector<std::string> common = {"render",      current, "--slot",
                                             Path("1.dat"), "--db",  "--impulse"};
    for (const Pane& pane : panes) {
        SCOPED_TRACE(pane.name);
        std::vector<std::string> args = common;
        args.insert(args.end(), {"--pane", pane.name, "-o", Path(std::string(pane.name) + ".png")});
        const TResult result = Run(args);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(Load(Path(std::string(pane.name) + ".png")), Grab(pane.widget));
    }

    // Without --pane the command draws the whole client area, and each pane is cut out of it at
    // its widget's own place.
    std::vector<std::string> args = common;
    args.insert(args.end(), {"-o", Path("all.png")});
    ASSERT_EQ(Run(args).status, 0);
    const QImage all = Load(Path("all.png"));
    ASSERT_EQ(all.size(), QSize(kClientWidth, kClientHeight));
    for (const Pane& pane : panes)
        EXPECT_EQ(all.copy(pane.widget->geometry()), Grab(pane.widget)) << pane.name;
    const QImage client = Grab(window.centralWidget());
    // One row across the full width is compared pixel by pixel, so a failure names the first
    // column that differs.
    for (int x = 0; x < kClientWidth; ++x)
        ASSERT_EQ(all.pixel(x, 22), client.pixel(x, 22)) << x;  // frames and grey between panes
}

// The phase plot of the current system and a slot, as the phase window paints it.
TEST_F(Render, PhasePaneIsThePhasePlot)
{
    const std::string current = WriteSystem("sys.ztx", {{108, 36}}, {{100, 144}});
    const std::string slot = WriteSystem("1.dat", {{72, 144}});
    const TResult result =
        Run({"render", current, "--slot", slot, "--pane", "phase", "-o", Path("phase.png")});
    ASSERT_EQ(result.status, 0) << result.err;

    // The state is filled by hand instead of through a window: index 0 is the current system and
    // index 1 the slot, which also needs its overlay and loaded marks. ReadWholeSystem gives a
    // false value on success.
    TZentrixState state;
    ASSERT_FALSE(ReadWholeSystem(current, state.System[0]));
    ASSERT_FALSE(ReadWholeSystem(slot, state.System[1]));
    state.Overlay[1] = 1;
    state.Loaded[1] = true;
    // A new QImage has undefined pixels, so the comparison also requires PaintPhasePlot to cover
    // the whole rectangle.
    QImage expected(kPhasePictureSize, QImage::Format_RGB32);
    QPainter painter(&expected);
    PaintPhasePlot(painter, expected.rect(), state, {});
    // The painter must be finished before the image it draws on is compared.
    painter.end();
    EXPECT_EQ(Load(Path("phase.png")), expected);
}

// The locus drawn as the window draws it, and only when asked for.
TEST_F(Render, LocusIsTheWindowsOwnDrawing)
{
    const std::string current = WriteSystem("sys.ztx", {{126, 144}, {54, 144}});
    const TResult plain = Run({"render", current, "--pane", "splane", "-o", Path("plain.png")});
    ASSERT_EQ(plain.status, 0) << plain.err;
    const TResult result =
        Run({"render", current, "--pane", "splane", "--locus", "-o", Path("locus.png")});
    ASSERT_EQ(result.status, 0) << result.err;

    TZentrixWindow window;
    window.OpenFile(current);
    // This has to come before SetLoopView, since the same window serves for both pictures and
    // shows the locus afterwards.
    EXPECT_EQ(Load(Path("plain.png")), Grab(window.SplaneWindow()));
    TLoopView loop;
    loop.locus = true;
    window.Document().SetLoopView(loop);
    const QImage locus = Load(Path("locus.png"));
    EXPECT_EQ(locus, Grab(window.SplaneWindow()));
    // Two pictures that both lacked the locus would be equal as well, so its exact colour must be
    // found in more than 100 pixels.
    EXPECT_GT(PixelsNear(locus, kLocusColor, 0), 100);
}

// Adds an exact system and a Render helper that runs the command for one pane and loads the
// result.
class RenderCharts : public TCliFixture {
protected:
    // 1000 (s + 50) / ((s + 300)² + 2000²): off the pixel grid, with a gain.
    std::string MakeExact()
    {
        const std::string file = Path("exact.ztx");
        // Only the upper pole is given; its conjugate at -300 - 2000j belongs to the system too,
        // as the squared term above shows.
        const TResult made = Run({"make", "--exact", "--s-pole", "-300,2000", "--s-zero", "-50,0",
                                  "--gain", "1000", "-o", file});
        EXPECT_EQ(made.status, 0) << made.err;
        return file;
    }

    QImage Render(const std::string& file, const std::string& pane,
                  std::vector<std::string> extra = {}, const std::string& size = "800x500")
    {
        // The picture is named after the pane, so a second call for the same pane writes over the
        // first. Callers keep the returned image, not the file.
        std::vector<std::string> args = {"render", file, "--size", size,
                                         "--pane", pane, "-o",     Path(pane + ".png")};
        args.insert(args.end(), extra.begin(), extra.end());
        const TResult result = Run(args);
        EXPECT_EQ(result.status, 0) << result.err;
        return Load(Path(pane + ".png"));
    }
};

// |H(jω)| of that system at ω = 1000 rad/s, by scipy.signal.freqs_zpk.
constexpr double kExactMagnitudeAt1000 = 0.31808779095544937;

// The roots where the plane's view puts them, and the magnitude at the row its axis gives.
TEST_F(RenderCharts, AnExactSystemOffTheGridIsDrawnWithItsGain)
{
    const std::string file = MakeExact();
    TReadSystem read;
    ASSERT_EQ(ReadAnySystem(file, read), std::nullopt);
    const TViewRanges ranges = RangesOf(read.exact, read.ranges);
    const QSizeF size(800, 500);
    const QRectF plot = PlotArea(size);

    const QImage plane = Render(file, "splane");
    ASSERT_EQ(plane.size(), QSize(800, 500));
    // The map is given the plot area's offset as well as its size, so ToScreen gives pixels of the
    // whole picture, margins included.
    const TPlaneMap map{ViewOfReach(ranges.planeReach, plot.width(), plot.height()), plot.width(),
                        plot.height(), plot.left(), plot.top()};
    for (const TComplex pole : {TComplex(-300, 2000), TComplex(-300, -2000)}) {
        const TScreenPoint at = map.ToScreen(pole);
        EXPECT_TRUE(DarkNear(plane, {at.x, at.y}, 1)) << pole.imag();
    }

    const QImage magnitude = Render(file, "magnitude");
    ASSERT_EQ(magnitude.size(), QSize(800, 500));
    TZentrixState state;
    state.Exact[0] = read.exact;
    // The horizontal axis is in powers of ten, hence the logarithms. The {0, 1} only holds the
    // place of the vertical range until FittedUp works it out from the scene.
    TPlotScene scene = SceneOf(TPlotKind::Magnitude, state, size,
                               {std::log10(ranges.omegaMin), std::log10(ranges.omegaMax)}, {0, 1});
    scene.up = FittedUp(scene, 1);
    // The map is built from the scene after the fit; built earlier, it would place values by the
    // range 0 to 1.
    const TPlotMap axis(scene);
    // The 3 is log10 of 1000 rad/s. By hand, 1000 * |50 + 1000j| is about 1001249 and the
    // denominator about 3147713, which gives 0.318.
    EXPECT_TRUE(DarkNear(magnitude, {axis.X(3), axis.Y(kExactMagnitudeAt1000)}, 1));
    // Half the value must find nothing dark, which shows that the first check met the curve and
    // not some mark running down the whole column.
    EXPECT_FALSE(DarkNear(magnitude, {axis.X(3), axis.Y(kExactMagnitudeAt1000 / 2)}, 1));
}

// Each chart is the window's own resizable chart at that size, slots, scale, input and locus
// included.
TEST_F(RenderCharts, ChartsMatchTheWindowsOwnCharts)
{
    const std::string file = MakeExact();
    const std::string slot = WriteSystem("1.dat", {{72, 144}});
    TReadSystem current, slotRead;
    ASSERT_EQ(ReadAnySystem(file, current), std::nullopt);
    ASSERT_EQ(ReadAnySystem(slot, slotRead), std::nullopt);
    TDocument document;
    // The zeros turn off the step input and the linear scale, matching --impulse and --db below.
    document.SetShowStep(0);
    document.SetScaleLinear(0);
    document.Open(file, current);
    document.Recall(1, &slotRead);
    TLoopView loop;
    loop.locus = true;
    document.SetLoopView(loop);

    // The charts refer to the document and are declared after it, so they are destroyed before it.
    TPlaneChart plane(nullptr, document);
    TMagnitudeChart magnitude(nullptr, document);
    TTimeChart time(nullptr, document);
    const struct {
        const char* name;
        QWidget* chart;
    } charts[] = {{"splane", &plane}, {"magnitude", &magnitude}, {"time", &time}};
    for (const auto& chart : charts) {
        SCOPED_TRACE(chart.name);
        // This has to be the same size as the "640x420" passed to the command, or the images
        // cannot be equal.
        chart.chart->resize(640, 420);
        EXPECT_EQ(
            Render(file, chart.name, {"--slot", slot, "--db", "--impulse", "--locus"}, "640x420"),
            Grab(chart.chart));
    }
}

TEST_F(RenderCharts, SizesThatAreNotTwoWholeNumbersInBoundsAreRefused)
{
    const std::string file = MakeExact();
    // The cases are a zero width that could pass for a hexadecimal number, a missing x, a missing
    // height, a missing width, a width above 4000, and 8e2, which a floating-point reader would
    // take as 800.
    for (const char* size : {"0x10", "10", "800x", "x500", "99999x500", "8e2x500"}) {
        SCOPED_TRACE(size);
        const TResult result = Run({"render", file, "--size", size, "-o", Path("out.png")});
        // A bad option gives 2, unlike the 1 expected where a file cannot be read or written.
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, std::string("zentrix-cli: --size: '") + size +
                                  "' is not WxH, each a whole number from 100 to 4000\n");
        EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("out.png"))));
    }
}

TEST_F(RenderCharts, EveryPaneComesAtTheSizeAndSlotsAndLocusAddTheirColours)
{
    const std::string file = MakeExact();
    // A small size with another shape than the default shows that no pane keeps a size of its own.
    for (const char* pane : {"all", "splane", "magnitude", "time", "phase"}) {
        SCOPED_TRACE(pane);
        EXPECT_EQ(Render(file, pane, {}, "320x240").size(), QSize(320, 240));
    }

    const std::string slot = WriteSystem("1.dat", {{72, 144}});
    const struct {
        const char* name;
        std::vector<std::string> extra;
        bool slot, locus;
    } rows[] = {
        {"plain", {}, false, false},
        {"slot", {"--slot", slot}, true, false},
        {"locus", {"--locus"}, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each colour must appear exactly when its option is given. The plain row matters as much
        // as the others: it shows that nothing else in the picture comes within reach of either
        // colour.
        const QImage all = Render(file, "all", row.extra);
        EXPECT_EQ(PixelsNear(all, kSlotColor[1]) > 0, row.slot);
        EXPECT_EQ(PixelsNear(all, kLocusColor) > 0, row.locus);
    }
}

}  // namespace
