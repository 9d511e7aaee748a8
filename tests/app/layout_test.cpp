/*
 * Runs the main window through its two layouts, the fixed classic one and the resizable one,
 * mostly by the same menu items, buttons and keys a user has. The tests check that switching
 * restores the classic window exactly, that the choice and size persist, and that commands,
 * document changes and pointer readouts reach whichever layout is shown. The resizable client is
 * made on first showing, so tests choose that layout before they touch its charts. Sizes, pictures
 * and coordinates are taken from the live widgets, after pending events have been handled where a
 * layout or repaint may still be due.
 */
#include "app/layout.h"
#include "app/readouts.h"
#include "app/system_window.h"
#include "charts/plane_chart.h"
#include "charts/plot_chart.h"
#include "model/readouts.h"
#include "splane/splane.h"
#include "support/records.h"
#include "window_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

class Layout : public TShownWindowFixture {
protected:
    // Handles pending events after the command, so that geometry and repaints it has caused are
    // settled before a test measures them.
    void Choose(int id)
    {
        window.MenuAction(id)->trigger();
        QCoreApplication::processEvents();
    }
    // Valid only once the resizable layout has been chosen: until then the pointer is null.
    TResizableClient& Client() { return *window.ResizableClient(); }
    QString StatusText() { return window.findChild<TReadouts*>()->Text(); }
    // Equal minimum and maximum sizes are what keeps a user from resizing the widget.
    static bool Fixed(const QWidget& w) { return w.minimumSize() == w.maximumSize(); }
};

TEST_F(Layout, SwitchingBothWaysKeepsTheClassicWindowAsItWas)
{
    QWidget* classic = window.centralWidget();
    // Picture, size and flags are taken before the first switch, as the reference for the way
    // back.
    const QImage before = classic->grab().toImage();
    const QSize size = window.size();
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(Fixed(window));
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window.ResizableClient(), nullptr) << "made only when first shown";

    Choose(CM_VIEWLAYOUTRESIZABLE);
    ASSERT_TRUE(window.ResizableShown());
    EXPECT_EQ(window.centralWidget(), window.ResizableClient());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(Fixed(window));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window.MenuAction(CM_VIEWLAYOUTRESIZABLE)->isChecked());
    EXPECT_FALSE(window.MenuAction(CM_VIEWLAYOUTCLASSIC)->isChecked());
    // A size far from the classic one, so that the return has something to restore.
    window.resize(900, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.size(), QSize(900, 700));

    Choose(CM_VIEWLAYOUTCLASSIC);
    EXPECT_FALSE(window.ResizableShown());
    // The pointer from before the switch is used again below, so the classic widget has to live on
    // while the other one is central. A mismatch therefore ends the test here.
    ASSERT_EQ(window.centralWidget(), classic);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.size(), size);
    EXPECT_TRUE(Fixed(window));
    EXPECT_EQ(window.windowFlags(), flags);
    EXPECT_TRUE(window.MenuAction(CM_VIEWLAYOUTCLASSIC)->isChecked());
    EXPECT_FALSE(window.MenuAction(CM_VIEWLAYOUTRESIZABLE)->isChecked());
    EXPECT_EQ(classic->grab().toImage(), before);
}

TEST_F(Layout, TheLayoutAndTheResizableSizeComeBackInANewWindow)
{
    Choose(CM_VIEWLAYOUTRESIZABLE);
    // First the size has to survive a trip through the classic layout within one window, then the
    // closing of a window.
    window.resize(620, 480);
    Choose(CM_VIEWLAYOUTCLASSIC);
    Choose(CM_VIEWLAYOUTRESIZABLE);
    EXPECT_EQ(window.size(), QSize(620, 480));
    {
        // Starts in the resizable layout because the other window chose it last. The block
        // destroys this window before the next one is built, so only what was stored can carry the
        // size over.
        TZentrixWindow closed;
        ASSERT_TRUE(closed.ResizableShown());
        closed.show();
        closed.resize(630, 490);
        EXPECT_TRUE(closed.close());
    }

    TZentrixWindow next;
    EXPECT_TRUE(next.ResizableShown());
    EXPECT_TRUE(next.MenuAction(CM_VIEWLAYOUTRESIZABLE)->isChecked());
    EXPECT_FALSE(next.MenuAction(CM_VIEWLAYOUTCLASSIC)->isChecked());
    EXPECT_EQ(next.size(), QSize(630, 490)) << "the size it had when closed";
    // The choice is stored at once: the window built next starts classic although this one is
    // still open.
    next.MenuAction(CM_VIEWLAYOUTCLASSIC)->trigger();
    TZentrixWindow classic;
    EXPECT_FALSE(classic.ResizableShown());
}

// On a 1280x1024 screen at scale 2 the window has 640x512 logical pixels, a title bar of about
// 30 among them; the readouts' status bar takes its room from the charts, and every button and
// label keeps its whole text.
TEST_F(Layout, TheDefaultSizeFitsAScreenOf640By512)
{
    Choose(CM_VIEWLAYOUTRESIZABLE);
    Choose(CM_VIEWREADOUTS);
    const QSize frame = window.frameGeometry().size();
    EXPECT_LE(frame.width(), 640);
    // The 32 is room kept for a title bar, so the frame itself may take at most 480 rows.
    EXPECT_LE(frame.height() + 32, 512);
    EXPECT_GE(window.centralWidget()->height(), 300);
    EXPECT_GE(window.centralWidget()->width(), 500);
    // Buttons need more than 4 pixels beyond their text for the border; a label may be exactly as
    // wide as its text.
    for (const QPushButton* button : Client().findChildren<QPushButton*>())
        EXPECT_GT(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 4)
            << button->text().toStdString();
    for (const QLabel* label : Client().findChildren<QLabel*>())
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
            << label->text().toStdString();
}

TEST_F(Layout, TheChartsGrowWithTheWindow)
{
    Choose(CM_VIEWLAYOUTRESIZABLE);
    const std::vector<QWidget*> charts = {&Client().Plane(), &Client().Magnitude(),
                                          &Client().Time()};
    // The sizes are copied now because the widgets themselves change with the resize below.
    std::vector<QSize> before;
    for (QWidget* chart : charts)
        before.push_back(chart->size());
    window.resize(1280, 900);
    QCoreApplication::processEvents();
    for (size_t i = 0; i < charts.size(); ++i) {
        EXPECT_GT(charts[i]->width(), before[i].width() + 100) << i;
        EXPECT_GT(charts[i]->height(), before[i].height() + 100) << i;
    }
    EXPECT_GT(charts[0]->height(), charts[1]->height()) << "the plane beside both plots";
}

// The buttons carry the classic ids and handlers: the slots and the document's windows follow
// whichever layout is shown.
TEST_F(Layout, TheButtonsMenusAndWindowsWorkInTheResizableLayout)
{
    Choose(CM_VIEWLAYOUTRESIZABLE);
    Choose(CM_VIEWPHASE);
    Choose(CM_VIEWSYSTEM);
    TSystemWindow* system = window.SystemWindow();
    ASSERT_NE(system, nullptr);
    auto* roots = system->findChild<QTableWidget*>(QStringLiteral("roots"));
    ASSERT_NE(roots, nullptr);
    // The table gives a conjugate pair one row: two poles and one zero make two rows, and the
    // single pole held further down makes one.
    EXPECT_EQ(roots->rowCount(), 2);

    // The ids count from the first slot, so adding 1 addresses slot 2, the one behind 2.dat and
    // Shown(2).
    QPushButton* store = FindButton(window, ID_STORE1 + 1);
    ASSERT_NE(store, nullptr);
    // Both layouts have a button with this id; it must be the visible one in the main window that
    // is found.
    EXPECT_EQ(store->window(), &window);
    EXPECT_TRUE(store->isVisible());
    QTest::mouseClick(store, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(Path("2.dat")));
    Hold(WithRoots({{72, 144}}));
    EXPECT_EQ(roots->rowCount(), 1);
    QTest::mouseClick(FindButton(window, ID_RECALL1 + 1), Qt::LeftButton);
    EXPECT_TRUE(state.Shown(2));
    QTest::mouseClick(FindButton(window, ID_CLEAR1 + 1), Qt::LeftButton);
    EXPECT_FALSE(state.Shown(2));

    // One undo takes back the poles set by Hold. Storing, recalling and clearing the slot came
    // later or in between, yet are no steps, and the phase view stays on.
    Choose(CM_EDITUNDO);
    EXPECT_EQ(state.System[0].NumPoles, 2);
    EXPECT_EQ(roots->rowCount(), 2);
    EXPECT_TRUE(window.MenuAction(CM_VIEWPHASE)->isChecked());
}

// A double-click on a root and a refused pair reach the window as from the classic pane.
TEST_F(Layout, ThePlanesAnnouncementsReachTheWindow)
{
    Choose(CM_VIEWLAYOUTRESIZABLE);
    Choose(CM_VIEWREADOUTS);
    // The signal is sent directly, so only the path from plane to window is tested. Index 1 is one
    // of the two conjugate poles, and the single row they share must be selected.
    emit Client().Plane().RootDoubleClicked(true, 1);
    TSystemWindow* system = window.SystemWindow();
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->isVisible());
    auto* roots = system->findChild<QTableWidget*>(QStringLiteral("roots"));
    ASSERT_EQ(roots->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(roots->item(roots->selectionModel()->selectedRows().front().row(), 1)->text(),
              QString::fromUtf8("-0.500 ± 1.500j"));

    // Here false stands for zeros.
    emit Client().Plane().PairRefused(false);
    EXPECT_TRUE(StatusText().startsWith("No room for the conjugate pair: 8 zeros in use"))
        << StatusText().toStdString();
}

// Pole and Zero, from the buttons and the keys, arm the plane shown; Escape drops it.
TEST_F(Layout, PoleAndZeroArmThePlaneShown)
{
    Choose(CM_VIEWLAYOUTRESIZABLE);
    // Keys reach the window's shortcuts only while it is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    TPlaneChart& plane = Client().Plane();
    const struct {
        const char* name;
        std::function<void()> arm;
    } cases[] = {
        {"Pole button", [&] { QTest::mouseClick(FindButton(window, ID_POLE), Qt::LeftButton); }},
        {"Zero button", [&] { QTest::mouseClick(FindButton(window, ID_ZERO), Qt::LeftButton); }},
        {"P", [&] { QTest::keyClick(&window, Qt::Key_P); }},
        {"Z", [&] { QTest::keyClick(&window, Qt::Key_Z); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arm();
        EXPECT_TRUE(plane.Armed());
        // The classic pane must stay idle, or the hidden layout would be waiting for a root as
        // well.
        EXPECT_EQ(window.SplaneWindow()->EditMode(), TEditMode::Idle);
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_FALSE(plane.Armed());
    }

    // The reverse case: in the classic layout the same key arms the pane and leaves the plane
    // alone.
    Choose(CM_VIEWLAYOUTCLASSIC);
    QTest::keyClick(&window, Qt::Key_P);
    EXPECT_EQ(window.SplaneWindow()->EditMode(), TEditMode::Pole);
    EXPECT_FALSE(plane.Armed());
}

// Once seven poles are in use a pair might not fit: the plane refuses, and the readouts say why.
TEST_F(Layout, PoleIsRefusedAtTheLimitInTheResizableLayout)
{
    // Three conjugate pairs mirrored about row 144, such as 100 and 188 at 44 rows either side,
    // and one real pole. A further pair would make nine, above the eight allowed.
    Hold(
        WithRoots({{100, 100}, {100, 188}, {120, 90}, {120, 198}, {60, 80}, {60, 208}, {72, 144}}));
    Choose(CM_VIEWLAYOUTRESIZABLE);
    Choose(CM_VIEWREADOUTS);
    QTest::mouseClick(FindButton(window, ID_POLE), Qt::LeftButton);
    EXPECT_FALSE(Client().Plane().Armed());
    ExpectOneMessage(dialogs, "Limit of number of poles exceeded");
    EXPECT_TRUE(StatusText().startsWith("No room for another pole pair: 7 poles in use"))
        << StatusText().toStdString();
}

// F fits every chart of the resizable layout; in the classic window it does nothing.
TEST_F(Layout, FFitsTheChartsOfTheResizableLayout)
{
    Choose(CM_VIEWLAYOUTRESIZABLE);
    window.resize(900, 700);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    TPlaneChart& plane = Client().Plane();
    TPlotChart& magnitude = Client().Magnitude();
    // The wheel turns at the middle column while the probe sits at a quarter of the width, so a
    // zoom centred on the pointer still changes the frequency read there.
    const double x = magnitude.width() / 2.0, probe = magnitude.width() / 4.0;
    const double omega = magnitude.ValueAtX(probe);
    const QPoint centre(plane.width() / 2, plane.height() / 2);
    // A delta of 120 is one notch of an ordinary wheel. Five of them must be enough to push the
    // first root out of the plane's view.
    for (int i = 0; i < 5; ++i) {
        QTest::mouseMove(&plane, centre);
        QWheelEvent wheel(centre, plane.mapToGlobal(centre), {}, {0, 120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&plane, &wheel);
        QWheelEvent plotWheel(QPointF(x, 20), magnitude.mapToGlobal(QPointF(x, 20)), {}, {0, 120},
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&magnitude, &plotWheel);
    }
    // Column 200 is 200/72 - 2 = 0.778, since 72 columns make one unit and column 0 is -2.
    const std::vector<TComplex> roots = {{-0.5, 1.5}, {-0.5, -1.5}, {200 / 72.0 - 2, 0}, {0, 0}};
    // The comparisons are strict, so a point right on the edge counts as outside.
    auto inView = [](const TPlaneMap& map, TComplex s) {
        const TScreenPoint at = map.ToScreen(s);
        return at.x > map.left && at.x < map.left + map.width && at.y > map.top &&
               at.y < map.top + map.height;
    };
    EXPECT_FALSE(inView(plane.Map(), roots[0])) << "the wheel zooms in";
    EXPECT_NE(magnitude.ValueAtX(probe), omega) << "and along the frequency";

    QTest::keyClick(&window, Qt::Key_F);
    for (const TComplex s : roots)
        EXPECT_TRUE(inView(plane.Map(), s)) << s.real() << "," << s.imag();
    EXPECT_DOUBLE_EQ(magnitude.ValueAtX(probe), omega) << "the band in force again";

    Choose(CM_VIEWLAYOUTCLASSIC);
    const QImage classic = window.SplaneWindow()->grab().toImage();
    QTest::keyClick(&window, Qt::Key_F);
    EXPECT_EQ(window.SplaneWindow()->grab().toImage(), classic);
}

// View › Live update while dragging reaches the plane of the layout shown.
TEST_F(Layout, LiveUpdateReachesTheResizablePlane)
{
    Choose(CM_VIEWLAYOUTRESIZABLE);
    TPlaneChart& plane = Client().Plane();
    for (const bool live : {false, true}) {
        SCOPED_TRACE(live);
        // The item toggles, so it is triggered only when its state differs from the one wanted.
        if (window.MenuAction(CM_VIEWLIVEDRAG)->isChecked() != live)
            Choose(CM_VIEWLIVEDRAG);
        const TScreenPoint root = plane.Map().ToScreen({-0.5, 1.5});
        // Rounding down gives the pixel that contains the root, where the press has to land to
        // grab it.
        const QPoint from(int(std::floor(root.x)), int(std::floor(root.y)));
        QTest::mousePress(&plane, Qt::LeftButton, {}, from);
        QTest::mouseMove(&plane, from + QPoint(30, 20));
        EXPECT_EQ(document.Previewing(), live);
        // Cancelled before the button is released, so the drag is dropped and the second round can
        // find the root at the same place.
        plane.Cancel();
        EXPECT_FALSE(document.Previewing());
        QTest::mouseRelease(&plane, Qt::LeftButton, {}, from + QPoint(30, 20));
    }
}

// Over the magnitude chart its hairline and the jω lines in the plane, over the time chart its
// hairline alone; leaving the charts takes them away again.
TEST_F(Layout, TheChartsLinesComeAndGoWithThePointer)
{
    Choose(CM_VIEWLAYOUTRESIZABLE);
    Choose(CM_VIEWREADOUTS);
    QCoreApplication::processEvents();
    const std::vector<QWidget*> charts = {&Client().Plane(), &Client().Magnitude(),
                                          &Client().Time()};
    auto pictures = [&] {
        QCoreApplication::processEvents();
        std::vector<QImage> shown;
        for (QWidget* chart : charts)
            shown.push_back(chart->grab().toImage());
        return shown;
    };
    // Taken before the pointer reaches a chart, so that any line drawn later shows as a
    // difference.
    const std::vector<QImage> plain = pictures();
    // The flags follow the order of the charts: plane, magnitude, time. The order of the cases
    // matters too: the second also proves that the lines of the first are gone, and the button at
    // the end takes the pointer off the charts.
    const struct {
        QWidget* over;
        std::vector<bool> changed;
    } cases[] = {
        {charts[1], {true, true, false}},
        {charts[2], {false, false, true}},
        {FindButton(window, ID_POLE), {false, false, false}},
    };
    for (const auto& c : cases) {
        QTest::mouseMove(c.over, QPoint(c.over->width() / 2, c.over->height() / 2));
        const std::vector<QImage> shown = pictures();
        for (size_t i = 0; i < charts.size(); ++i)
            EXPECT_EQ(shown[i] != plain[i], c.changed[i])
                << c.over->metaObject()->className() << " " << i;
    }
}

// Over the charts the status bar reads the values at the pointer: the root or the value s
// under it, and for 1/(s + 1) |H(jω)| = 1 / sqrt(1 + ω²) and the step's 1 - exp(-t) at the
// chart's value there.
TEST_F(Layout, TheReadoutsOverEachChart)
{
    Choose(CM_VIEWLAYOUTRESIZABLE);
    window.resize(900, 700);
    Choose(CM_VIEWREADOUTS);
    QCoreApplication::processEvents();
    TPlaneChart& plane = Client().Plane();
    // Here ωn = sqrt(0.25 + 2.25) = 1.581 and ζ = 0.5 / 1.581 = 0.316.
    const TScreenPoint root = plane.Map().ToScreen({-0.5, 1.5});
    QTest::mouseMove(&plane, QPoint(int(std::lround(root.x)), int(std::lround(root.y))));
    EXPECT_TRUE(StatusText().startsWith(
        QString::fromUtf8("pole -0.500 ± 1.500j  ζ 0.316  ωn 1.581 rad/s    poles 2/8  zeros 1/8")))
        << StatusText().toStdString();

    Hold(WithRoots({{72, 144}}));
    const struct {
        TPlotChart* chart;
        std::function<QString(double)> begins;
    } cases[] = {
        {&Client().Magnitude(),
         [](double w) {
             // At ω = 1, for instance, m is 0.7071 and the level -3.01 dB.
             const double m = 1 / std::sqrt(1 + w * w);
             return QStringLiteral("ω %1 rad/s (%2 Hz)   |H| %3 (%4 dB)")
                 .arg(w, 0, 'f', 3)
                 .arg(w / (2 * M_PI), 0, 'f', 4)
                 .arg(m, 0, 'f', 4)
                 .arg(20 * std::log10(m), 0, 'f', 2);
         }},
        {&Client().Time(),
         [](double t) {
             return QStringLiteral("t %1 s   y %2")
                 .arg(t, 0, 'f', 3)
                 .arg(1 - std::exp(-t), 0, 'f', 4);
         }},
    };
    for (const auto& c : cases) {
        // A column away from the middle. The expected text is computed from the value the chart
        // itself gives there, so it holds for any chart width.
        const int x = c.chart->width() * 2 / 3 + 1;
        QTest::mouseMove(c.chart, QPoint(x, c.chart->height() / 2));
        EXPECT_TRUE(StatusText().startsWith(c.begins(c.chart->ValueAtX(x))))
            << StatusText().toStdString();
        EXPECT_TRUE(StatusText().endsWith("stable")) << StatusText().toStdString();
    }

    Choose(CM_VIEWLAYOUTCLASSIC);
    // Column 72 is s = -1 in the classic pane, hence a time constant of 1 / 1 = 1 s.
    QTest::mouseMove(window.SplaneWindow(), QPoint(72, 144));
    EXPECT_TRUE(StatusText().startsWith("pole -1.000  τ 1.000 s")) << StatusText().toStdString();
}

}  // namespace
