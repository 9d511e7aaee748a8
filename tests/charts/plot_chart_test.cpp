/*
 * Runs the magnitude and time charts as widgets over a document and checks how their axes and
 * repaints answer to the wheel, drags, range changes, edits and previews. Chart builds either kind
 * at one fixed size, and Plot computes the plot area from that size, so pixel positions hold only
 * while a chart keeps it. In each test the document is declared before the chart that refers to
 * it, and so outlives it. Tests read the axes through Across, Up and ValueAtX, or grab the widget
 * as an image where the drawing itself matters.
 */
#include "charts/axes.h"
#include "charts/plot_chart.h"

#include <QImage>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QSize kChartSize(640, 360);

std::unique_ptr<TPlotChart> Chart(TPlotKind kind, const TDocument& document)
{
    std::unique_ptr<TPlotChart> chart;
    if (kind == TPlotKind::Magnitude)
        chart = std::make_unique<TMagnitudeChart>(nullptr, document);
    else
        chart = std::make_unique<TTimeChart>(nullptr, document);
    chart->resize(kChartSize);
    return chart;
}

void Wheel(QWidget& widget, QPointF at, int notches, Qt::KeyboardModifiers modifiers = {})
{
    // One notch is 120 in Qt's units; positive notches zoom in here, and Shift turns the zoom to
    // the vertical axis.
    QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &event);
}

QRectF Plot()
{
    return PlotArea(QSizeF(kChartSize));
}

// The value up the plot at row y.
double UpAt(TPlotChart& chart, double y)
{
    // Bottom comes before top because rows grow downwards while values grow upwards: the plot's
    // bottom row gives the span's low end.
    return FromScreen(chart.Up(), y, Plot().bottom(), Plot().top());
}

void ExpectSpan(TSpan span, TSpan expected, const char* what)
{
    EXPECT_NEAR(span.lo, expected.lo, 1e-12) << what;
    EXPECT_NEAR(span.hi, expected.hi, 1e-12) << what;
}

const TPlotKind kKinds[] = {TPlotKind::Magnitude, TPlotKind::Time};

// The wheel zooms about the pointer: the value under it stays, the others close in on it.
TEST(PlotChartView, TheWheelZoomsAboutThePointer)
{
    for (const TPlotKind kind : kKinds) {
        TDocument document;
        document.EditExact(QStringLiteral("Set up"), {1, {{-1, 0}}, {}});
        const auto chart = Chart(kind, document);
        // Off the centre both ways, so a zoom about the middle of the plot would shift the value
        // under the pointer and fail.
        const QPointF at(Plot().left() + 0.3 * Plot().width(),
                         Plot().top() + 0.6 * Plot().height());
        const double across = chart->ValueAtX(at.x()), up = UpAt(*chart, at.y());
        const double right = chart->ValueAtX(Plot().right());
        Wheel(*chart, at, 2);
        // The tolerance scales with the value, while the vertical one below is absolute.
        EXPECT_NEAR(chart->ValueAtX(at.x()), across, 1e-9 * std::abs(across));
        EXPECT_LT(chart->ValueAtX(Plot().right()), right) << "zoomed in";
        EXPECT_NEAR(UpAt(*chart, at.y()), up, 1e-12) << "the vertical stays";
        // Taken between the two wheel turns, so the second is measured against the vertical span
        // the first left alone.
        const double top = UpAt(*chart, Plot().top());
        Wheel(*chart, at, -1, Qt::ShiftModifier);
        EXPECT_NEAR(UpAt(*chart, at.y()), up, 1e-9);
        EXPECT_GT(UpAt(*chart, Plot().top()), top) << "zoomed out up the height";
        EXPECT_NEAR(chart->ValueAtX(at.x()), across, 1e-9 * std::abs(across));
    }
}

// A drag with the middle button, or the left with Space held, takes the value under the
// pointer along; the left alone does nothing.
TEST(PlotChartView, ADragPansWithTheMiddleButtonOrWithSpaceHeld)
{
    struct {
        const char* name;
        Qt::MouseButton button;
        bool space;
        // Where false, the value at the drag's end must be what it was before the drag.
        bool pans;
    } const cases[] = {{"middle", Qt::MiddleButton, false, true},
                       {"space and left", Qt::LeftButton, true, true},
                       {"left", Qt::LeftButton, false, false}};
    for (const auto& c : cases) {
        TDocument document;
        const auto chart = Chart(TPlotKind::Time, document);
        const QPoint from(int(Plot().left()) + 100, int(Plot().center().y()));
        // Purely sideways, so that the vertical span must come out unchanged even when the chart
        // pans.
        const QPoint to = from + QPoint(150, 0);
        const double grabbed = chart->ValueAtX(from.x()), before = chart->ValueAtX(to.x());
        const TSpan up = chart->Up();
        if (c.space)
            QTest::keyPress(chart.get(), Qt::Key_Space);
        QTest::mousePress(chart.get(), c.button, {}, from);
        QTest::mouseMove(chart.get(), to);
        // A move has no button of its own, but this one names the button held down in its buttons,
        // as a move during a real drag does. It repeats the position of the move before it, so it
        // must not pan a second time.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), chart->mapToGlobal(QPointF(to)),
                         Qt::NoButton, c.button, Qt::NoModifier);
        QCoreApplication::sendEvent(chart.get(), &move);
        QTest::mouseRelease(chart.get(), c.button, {}, to);
        if (c.space)
            QTest::keyRelease(chart.get(), Qt::Key_Space);
        EXPECT_NEAR(chart->ValueAtX(to.x()), c.pans ? grabbed : before, 1e-12) << c.name;
        ExpectSpan(chart->Up(), up, "a pan across leaves the vertical");
    }
}

// Across follows the ranges in force until the user zooms; Fit goes back to them, and the
// classic band and 10 s where none are set.
TEST(PlotChartView, FitShowsTheRangesInForce)
{
    struct {
        TPlotKind kind;
        // Magnitude spans are in log10 of rad/s: 1 to 1000 gives 0 to 3, and 0.01 to 10 gives -2
        // to 1. Time spans are in seconds from 0 to tMax.
        TSpan classic, set, reset;
    } const cases[] = {
        {TPlotKind::Magnitude, {-1, 2}, {0, 3}, {-2, 1}},
        {TPlotKind::Time, {0, 10}, {0, 5}, {0, 20}},
    };
    for (const auto& c : cases) {
        TDocument document;
        const auto chart = Chart(c.kind, document);
        ExpectSpan(chart->Across(), c.classic, "classic");
        TRanges ranges;
        ranges.omegaMin = 1;
        ranges.omegaMax = 1000;
        ranges.tMax = 5;
        document.SetRanges(ranges);
        ExpectSpan(chart->Across(), c.set, "followed");
        Wheel(*chart, Plot().center(), 1);
        // Kept to show that the second set of ranges changes nothing until Fit is called.
        const TSpan zoomed = chart->Across();
        ranges.omegaMin = 0.01;
        ranges.omegaMax = 10;
        ranges.tMax = 20;
        document.SetRanges(ranges);
        ExpectSpan(chart->Across(), zoomed, "held once zoomed");
        chart->Fit();
        ExpectSpan(chart->Across(), c.reset, "fitted");
    }
}

// While a live move shows its drops the axes hold still; the drop's edit fits them again.
TEST(PlotChartView, NoRefitWhilePreviewing)
{
    for (const TPlotKind kind : kKinds) {
        TDocument document;
        document.EditExact(QStringLiteral("Set up"), {1, {{-1, 0}}, {}});
        const auto chart = Chart(kind, document);
        // Grabbing paints the widget at once, so a refit made while painting would show in the
        // spans read next.
        chart->grab();
        const TSpan up = chart->Up(), across = chart->Across();
        const TExactSystem louder{10, {{-1, 0}}, {}};
        document.PreviewExact(louder);
        chart->grab();
        ExpectSpan(chart->Up(), up, "held");
        ExpectSpan(chart->Across(), across, "held");
        document.EndPreview();
        ExpectSpan(chart->Up(), up, "the record again");
        document.EditExact(QStringLiteral("Set gain"), louder);
        // With gain 10 and a pole at -1, the magnitude at 0.1 rad/s is 10 / sqrt(1.01) = 9.95,
        // just over the 9.9 asked for. The time response gets well beyond 6.
        EXPECT_GE(chart->Up().hi, kind == TPlotKind::Magnitude ? 9.9 : 6) << "refitted";
    }
}

int BluePixels(const QImage& image, int column)
{
    int count = 0;
    // Only the exact colour counts; a blend at a soft edge does not. The column is in image
    // pixels, which match the widget's at a device pixel ratio of 1.
    for (int y = 0; y < image.height(); ++y)
        count += QColor(image.pixel(column, y)) == QColor(0, 0, 192);
    return count;
}

TEST(PlotChartView, TheHairlineIsAThinBlueLineOverThePlot)
{
    TDocument document;
    const auto chart = Chart(TPlotKind::Magnitude, document);
    const int x = int(Plot().center().x());
    chart->SetHairline(x);
    const QImage shown = chart->grab().toImage();
    // One row of slack covers the rounding of the plot's height to whole pixels.
    EXPECT_GE(BluePixels(shown, x), int(Plot().height()) - 1);
    // Two columns away rather than one, which leaves room for a line that also touches the
    // neighbouring column.
    EXPECT_EQ(BluePixels(shown, x + 2), 0) << "thin";
    chart->SetHairline(std::nullopt);
    EXPECT_EQ(BluePixels(chart->grab().toImage(), x), 0);
}

// A root picked up but not yet dropped is a preview without recomputing: the plots go on
// showing the system as recorded.
TEST(PlotChartView, APickedUpRootLeavesTheRecordShown)
{
    for (const TPlotKind kind : kKinds) {
        TDocument document;
        document.EditExact(QStringLiteral("Set up"), {1, {{-1, 0}}, {}});
        const auto chart = Chart(kind, document);
        const QImage before = chart->grab().toImage();
        // The previewed system is empty, so drawing it in place of the record would change the
        // image.
        document.Preview(TSystem{}, false);
        EXPECT_EQ(chart->grab().toImage(), before);
    }
}

// Counts the paints of a widget.
class TPaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        // False lets the event go on to the chart, which still paints as usual.
        return false;
    }
};

// The chart repaints itself on each announcement of the document.
TEST(PlotChartView, RepaintsOnTheDocumentsAnnouncements)
{
    // The slot case captures this by reference, so it has to outlive the loop that runs the
    // changes.
    const TReadSystem read{TFileFormat::Exact, TSystem{}, {2, {{-3, 0}}, {}}, {}};
    const std::pair<const char*, std::function<void(TDocument&)>> changes[] = {
        {"roots",
         [](TDocument& d) {
             d.EditExact(QStringLiteral("Set up"), {1, {{-2, 0}}, {}});
         }},
        {"preview",
         [](TDocument& d) {
             d.PreviewExact({1, {{-4, 0}}, {}});
         }},
        {"slot", [&](TDocument& d) { d.Recall(2, &read); }},
        {"slot flagged", [](TDocument& d) { d.Recall(3, nullptr); }},
        {"option", [](TDocument& d) { d.SetShowStep(0); }},
    };
    for (const auto& [name, change] : changes) {
        TDocument document;
        const auto chart = Chart(TPlotKind::Time, document);
        // Qt sends paint events for updates only to visible widgets, so this chart is shown,
        // unlike those that are merely grabbed.
        chart->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
        // Lets the paints due from showing the window pass first, so that the counter, installed
        // after this, sees those the change causes.
        QCoreApplication::processEvents();
        TPaintCounter counter;
        chart->installEventFilter(&counter);
        change(document);
        // An update is normally painted later from the event loop, so the test waits up to 2 s for
        // the first paint instead of checking at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 2000)) << name;
        chart->removeEventFilter(&counter);
    }
}

}  // namespace
