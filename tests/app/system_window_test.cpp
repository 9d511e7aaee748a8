#include "app/system_window.h"
#include "model/export.h"
#include "resources/palette.h"
#include "splane/splane.h"
#include "support/records.h"
#include "window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

enum { kSigma = 2, kOmega = 3 };

class SystemWindow : public TWindowFixture {
protected:
    // The current system holds these poles and the System window is open.
    TSystemWindow& Open(const std::vector<TPoint>& poles, const std::vector<TPoint>& zeros = {})
    {
        Hold(WithRoots(poles, zeros));
        window.MenuAction(CM_VIEWSYSTEM)->trigger();
        TSystemWindow* system = window.SystemWindow();
        EXPECT_NE(system, nullptr);
        EXPECT_TRUE(system->isVisible());
        return *system;
    }

    template <typename T>
    T* Part(const TSystemWindow& system, const char* name)
    {
        T* part = system.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(part, nullptr) << name;
        return part;
    }

    // Types (or pastes) into a cell of the roots table as the user would and commits with
    // Enter: the view commits once its queued events are delivered, and the window takes the
    // edit in the round after, once the editor is closed.
    void Edit(TSystemWindow& system, int row, int column, const QString& text, bool paste = false)
    {
        auto* roots = Part<QTableWidget>(system, "roots");
        roots->setCurrentCell(row, column);
        roots->editItem(roots->item(row, column));
        auto* editor = roots->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        paste ? editor->insert(text) : QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::string Cell(TSystemWindow& system, int row, int column)
    {
        return Part<QTableWidget>(system, "roots")->item(row, column)->text().toStdString();
    }

    std::string Hint(TSystemWindow& system)
    {
        return Part<QLabel>(system, "hint")->text().toStdString();
    }

    int Steps() { return document.History().count(); }
};

TEST_F(SystemWindow, ShowsEachRealRootAndEachPairOnARow)
{
    TSystemWindow& system = Open({{108, 252}, {108, 36}, {72, 144}, {50, 150}}, {{216, 144}});
    EXPECT_EQ(system.windowTitle(), "System - Zentrix");
    const struct {
        const char* kind;
        const char* root;
        const char* sigma;
        const char* omega;
        const char* damping;
        const char* natural;
    } rows[] = {
        {"Pole", "-0.500 ± 1.500j", "-0.500", "1.500", "0.316", "1.581"},
        {"Pole", "-1.000", "-1.000", "0.000", "", ""},
        {"Pole", "-1.306 - 0.083j", "-1.306", "-0.083", "", ""},  // lone, below the axis
        {"Zero", "1.000", "1.000", "0.000", "", ""},
    };
    auto* roots = Part<QTableWidget>(system, "roots");
    ASSERT_EQ(roots->rowCount(), 4);
    for (int r = 0; r < 4; ++r) {
        const char* const expected[] = {rows[r].kind,  rows[r].root,    rows[r].sigma,
                                        rows[r].omega, rows[r].damping, rows[r].natural};
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(Cell(system, r, c), expected[c]) << r << "," << c;
    }
}

TEST_F(SystemWindow, AnEditedCellMovesTheRootToTheNearestPixelAsOneUndoStep)
{
    TSystemWindow& system = Open({{108, 252}, {108, 36}});
    const int steps = Steps();
    Edit(system, 0, kSigma, "-0.51");
    EXPECT_EQ(Poles(state.System[0]), (std::vector<TPoint>{{107, 252}, {107, 36}}));
    EXPECT_EQ(Cell(system, 0, kSigma), "-0.514");
    EXPECT_EQ(Hint(system), "σ -0.51 stored as -0.514 ± 1.500j (pixel grid 1/72)");
    EXPECT_EQ(Steps(), steps + 1);
    TSystem moved = WithRoots({{107, 252}, {107, 36}});
    moved.CalcGetOutput(state.ShowStep);
    EXPECT_EQ(state.System[0].MagVector[0], moved.MagVector[0]) << "the update ran";

    // Within 5 pixels of the axis the pair becomes one real pole.
    Edit(system, 0, kOmega, "0.05");
    EXPECT_EQ(Poles(state.System[0]), (std::vector<TPoint>{{107, 144}}));
    EXPECT_EQ(Cell(system, 0, 1), "-0.514");
    EXPECT_EQ(Hint(system), "ω 0.05 stored as -0.514 (snapped onto the real axis)");

    window.DoEditUndo();
    window.DoEditUndo();
    EXPECT_EQ(Poles(state.System[0]), (std::vector<TPoint>{{108, 252}, {108, 36}}));
    EXPECT_EQ(Cell(system, 0, kSigma), "-0.500");
}

std::vector<std::string> gWarnings;

// Every warning Qt gives, while it is installed.
struct TWarningsCaught {
    TWarningsCaught()
    {
        gWarnings.clear();
        previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext&, const QString& text) {
                if (type != QtDebugMsg && type != QtInfoMsg)
                    gWarnings.push_back(text.toStdString());
            });
    }
    ~TWarningsCaught() { qInstallMessageHandler(previous); }
    QtMessageHandler previous;
};

// An edit the window takes, a pair's row included, and one it refuses, each without a word
// from Qt.
TEST_F(SystemWindow, CellEditsGiveNoQtWarning)
{
    TSystemWindow& system = Open({{108, 252}, {108, 36}, {72, 144}});
    const TWarningsCaught caught;
    Edit(system, 0, kSigma, "-0.6");
    Edit(system, 0, kOmega, "1");
    Edit(system, 1, kSigma, "-1.2");
    Edit(system, 1, kSigma, "x");
    EXPECT_EQ(Poles(state.System[0]),
              (std::vector<TPoint>{{101, 252}, {101, 36}, {58, 216}, {58, 72}}));
    EXPECT_EQ(gWarnings, std::vector<std::string>{});
}

TEST_F(SystemWindow, RefusesValuesOffThePlaneOrBeyondTheCapacityAndChangesNothing)
{
    const std::vector<TPoint> eightPoles{{10, 144}, {20, 144}, {30, 144}, {40, 144},
                                         {50, 144}, {60, 144}, {70, 144}, {80, 144}};
    TSystemWindow& system = Open(eightPoles);
    const int steps = Steps();
    const struct {
        int column;
        const char* typed;
        const char* reason;
    } cases[] = {
        {kSigma, "2.5", "σ 2.5: outside the s-plane (-2..2 on both axes); nothing changed"},
        {kOmega, "-2.01", "ω -2.01: outside the s-plane (-2..2 on both axes); nothing changed"},
        {kSigma, "abc", "σ 'abc' is not a number; nothing changed"},
        {kSigma, "nan", "σ 'nan' is not a number; nothing changed"},
        {kOmega, "-NaN", "ω '-NaN' is not a number; nothing changed"},
        // A real pole that becomes a pair needs one entry more than the record has.
        {kOmega, "1", "ω 1: does not fit: at most 8 poles; nothing changed"},
    };
    for (const auto& c : cases) {
        Edit(system, 0, c.column, c.typed);
        EXPECT_EQ(Hint(system), c.reason);
        EXPECT_EQ(Part<QTableWidget>(system, "roots")->item(0, c.column)->toolTip().toStdString(),
                  c.reason);
        EXPECT_EQ(Poles(state.System[0]), eightPoles) << c.typed;
        EXPECT_EQ(Cell(system, 0, c.column), c.column == kSigma ? "-1.861" : "0.000");
    }
    EXPECT_EQ(Steps(), steps);
}

TEST_F(SystemWindow, AddsAndRemovesRootsByTheirNumbers)
{
    TSystemWindow& system = Open({});
    Part<QComboBox>(system, "addKind")->setCurrentIndex(1);
    Part<QLineEdit>(system, "addSigma")->setText("0.3");
    QTest::mouseClick(Part<QPushButton>(system, "add"), Qt::LeftButton);
    EXPECT_EQ(Zeros(state.System[0]), (std::vector<TPoint>{{166, 144}}));
    EXPECT_EQ(Hint(system), "0.3 stored as 0.306 (pixel grid 1/72)");

    Part<QComboBox>(system, "addKind")->setCurrentIndex(0);
    Part<QLineEdit>(system, "addSigma")->setText("-0.5");
    Part<QLineEdit>(system, "addOmega")->setText("-1.5");
    QTest::mouseClick(Part<QPushButton>(system, "add"), Qt::LeftButton);
    EXPECT_EQ(Poles(state.System[0]), (std::vector<TPoint>{{108, 36}, {108, 252}}));
    EXPECT_EQ(Hint(system), "");

    auto* roots = Part<QTableWidget>(system, "roots");
    roots->selectRow(1);
    QTest::mouseClick(Part<QPushButton>(system, "remove"), Qt::LeftButton);
    EXPECT_EQ(state.System[0].NumZeros, 0);
    EXPECT_EQ(state.System[0].NumPoles, 2);
    window.DoEditUndo();
    EXPECT_EQ(state.System[0].NumZeros, 1);
}

// Fills the coefficient dialog, then answers it as the script says.
class TCoefficientAnswers : public TScriptedDialogs {
public:
    QString numerator, denominator;
    int Dialog(QDialog& dialog) override
    {
        dialog.findChild<QLineEdit*>("numerator")->setText(numerator);
        dialog.findChild<QLineEdit*>("denominator")->setText(denominator);
        return TScriptedDialogs::Dialog(dialog);
    }
};

TEST_F(SystemWindow, FromCoefficientsReplacesTheRootsAsOneStepOrRefuses)
{
    TSystemWindow& system = Open({{10, 144}}, {{20, 144}});
    const int steps = Steps();
    TCoefficientAnswers answers;
    answers.numerator = "1,1";
    answers.denominator = "1,0.1";
    QTest::mouseClick(Part<QPushButton>(system, "fromCoefficients"), Qt::LeftButton);
    EXPECT_EQ(Poles(state.System[0]), (std::vector<TPoint>{{137, 144}}));
    EXPECT_EQ(Zeros(state.System[0]), (std::vector<TPoint>{{72, 144}}));
    EXPECT_EQ(Hint(system), "Largest placement error 0.00278 (pixel grid 1/72)");
    EXPECT_EQ(Steps(), steps + 1);

    // Roots cannot carry the ratio of the leading coefficients; the hint says it is dropped.
    answers.numerator = "5, 5";
    answers.denominator = " 2,0.2";
    QTest::mouseClick(Part<QPushButton>(system, "fromCoefficients"), Qt::LeftButton);
    EXPECT_EQ(Poles(state.System[0]), (std::vector<TPoint>{{137, 144}}));
    EXPECT_EQ(Zeros(state.System[0]), (std::vector<TPoint>{{72, 144}}));
    EXPECT_EQ(Hint(system), "Largest placement error 0.00278 (pixel grid 1/72); "
                            "gain 2.5 not kept: systems have gain 1");

    answers.denominator = "1,0,-4.84";
    QTest::mouseClick(Part<QPushButton>(system, "fromCoefficients"), Qt::LeftButton);
    EXPECT_EQ(Hint(system), "denominator: a root lies outside the s-plane (-2..2 on both axes); "
                            "nothing changed");
    answers.dialogAnswers.push_back(IDCANCEL);
    QTest::mouseClick(Part<QPushButton>(system, "fromCoefficients"), Qt::LeftButton);
    EXPECT_EQ(Poles(state.System[0]), (std::vector<TPoint>{{137, 144}}));
    EXPECT_EQ(Steps(), steps + 1);

    window.DoEditUndo();
    EXPECT_EQ(Poles(state.System[0]), (std::vector<TPoint>{{10, 144}}));
    EXPECT_EQ(Zeros(state.System[0]), (std::vector<TPoint>{{20, 144}}));
}

// A long text is quoted by its first characters, and the window never grows with a hint.
TEST_F(SystemWindow, ALongTextIsQuotedByItsBeginningAndTheWindowKeepsItsSize)
{
    TSystemWindow& system = Open({{72, 144}});
    system.adjustSize();
    const QSize size = system.size();
    const QString ones(10000, QLatin1Char('1'));
    const std::string quoted = "'1111111111111111…' (10,000 characters)";

    Edit(system, 0, kSigma, ones, true);
    EXPECT_EQ(Hint(system), "σ " + quoted + " is not a number; nothing changed");
    TCoefficientAnswers answers;
    answers.numerator = ones;
    answers.denominator = "1,1";
    QTest::mouseClick(Part<QPushButton>(system, "fromCoefficients"), Qt::LeftButton);
    EXPECT_EQ(Hint(system), quoted + " is not a list of numbers as A,B,C; nothing changed");

    QCoreApplication::processEvents();
    EXPECT_EQ(system.size(), size);
    EXPECT_LE(system.minimumSizeHint().width(), size.width());
}

TEST_F(SystemWindow, MetricsShowTheCurrentSystemAndEachShownSlotInItsColour)
{
    ShowSlot(2, WithRoots({{144, 144}}));
    TSystemWindow& system = Open({{72, 144}});
    auto* metrics = Part<QTableWidget>(system, "metrics");
    ASSERT_EQ(metrics->columnCount(), 2);
    EXPECT_EQ(metrics->horizontalHeaderItem(0)->text(), "Current");
    EXPECT_EQ(metrics->horizontalHeaderItem(1)->text(), "Slot 2");
    EXPECT_EQ(metrics->item(0, 1)->foreground().color(), QColor(0, 255, 0));
    const struct {
        int row;
        const char* current;
        const char* slot;
    } rows[] = {{0, "stable", "marginally stable"},
                {1, "1", "infinite"},
                {3, "2.197 s", "—"},
                {7, "3.912 s", "—"},
                {11, "—", "—"}};
    for (const auto& r : rows) {
        EXPECT_EQ(metrics->item(r.row, 0)->text(), QString::fromUtf8(r.current)) << r.row;
        EXPECT_EQ(metrics->item(r.row, 1)->text(), QString::fromUtf8(r.slot)) << r.row;
    }
    window.DoClear(2);
    EXPECT_EQ(metrics->columnCount(), 1);
}

// The stability from the poles as placed, the DC gain H(0) with its sign.
TEST_F(SystemWindow, StabilityAndDcGainSayWhatIsSo)
{
    const struct {
        std::vector<TPoint> poles, zeros;
        const char* stability;
        const char* dcGain;
    } cases[] = {
        {{{216, 144}}, {{216, 144}}, "unstable: the pole at 1.000 is cancelled by a zero", "1"},
        {{{72, 144}, {72, 144}}, {{216, 144}}, "stable", "-1"},  // (s - 1)/(s + 1)^2
    };
    auto* metrics = Part<QTableWidget>(Open({}), "metrics");
    for (const auto& c : cases) {
        Hold(WithRoots(c.poles, c.zeros));
        EXPECT_EQ(metrics->verticalHeaderItem(1)->text(), "DC gain");
        EXPECT_EQ(metrics->item(0, 0)->text(), QString::fromUtf8(c.stability));
        EXPECT_EQ(metrics->item(1, 0)->text(), QString::fromUtf8(c.dcGain));
    }
}

// A live move outruns the metrics: until they catch up, the current column is greyed rather
// than showing the values of an earlier place as current.
TEST_F(SystemWindow, TheMetricsOfALiveMoveFollowItAndAreNeverStaleAsCurrent)
{
    auto* metrics = Part<QTableWidget>(Open({{72, 144}}), "metrics");
    TSplaneWindow& pane = *window.SplaneWindow();
    pane.SetLiveDrag(true);
    pane.WMLButtonDown(72, 144);
    QMouseEvent move(QEvent::MouseMove, QPointF(36, 144), pane.mapToGlobal(QPointF(36, 144)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&pane, &move);
    const QTableWidgetItem* dcGain = metrics->item(1, 0);
    EXPECT_NE(dcGain->foreground().color(), kSlotColor[0]) << "1/(s + 1) is no longer current";
    QTRY_COMPARE(dcGain->text(), QStringLiteral("0.6667"));  // 1/(s + 1.5)
    EXPECT_EQ(dcGain->foreground().color(), kSlotColor[0]);

    QMouseEvent back(QEvent::MouseMove, QPointF(72, 144), pane.mapToGlobal(QPointF(72, 144)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&pane, &back);
    pane.WMButtonUp(72, 144);
    EXPECT_EQ(dcGain->text(), "1");
    EXPECT_EQ(dcGain->foreground().color(), kSlotColor[0]) << "the drop is current at once";
}

// A live move's drops come faster than the window repaints: the roots follow a moment later,
// to the last drop, never stopping at one in between.
TEST_F(SystemWindow, TheRootsOfALiveMoveFollowItToItsLastDrop)
{
    auto* roots = Part<QTableWidget>(Open({{72, 144}}), "roots");
    TSplaneWindow& pane = *window.SplaneWindow();
    pane.SetLiveDrag(true);
    pane.WMLButtonDown(72, 144);
    for (const double x : {36.0, 54.0, 108.0}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 144), pane.mapToGlobal(QPointF(x, 144)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&pane, &move);
    }
    QTRY_COMPARE(roots->item(0, kSigma)->text(), QStringLiteral("-0.500"));
    pane.WMButtonUp(108, 144);
    EXPECT_EQ(roots->item(0, kSigma)->text(), "-0.500");
}

TEST_F(SystemWindow, DoubleClickOnARootOpensTheWindowWithItsRowSelected)
{
    Hold(WithRoots({{72, 144}, {108, 252}, {108, 36}}, {{200, 144}}));
    const int steps = Steps();
    QTest::mouseDClick(window.SplaneWindow(), Qt::LeftButton, {}, QPoint(109, 35));
    TSystemWindow* system = window.SystemWindow();
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->isVisible());
    EXPECT_TRUE(window.MenuAction(CM_VIEWSYSTEM)->isChecked());
    auto* roots = Part<QTableWidget>(*system, "roots");
    ASSERT_EQ(roots->selectionModel()->selectedRows().size(), 1);
    const int row = roots->selectionModel()->selectedRows().front().row();
    EXPECT_EQ(roots->item(row, 1)->text(), QString::fromUtf8("-0.500 ± 1.500j"));
    EXPECT_FALSE(window.SplaneWindow()->Dragging());
    EXPECT_TRUE(SameRoots(RootsOf(state.System[0]),
                          RootsOf(WithRoots({{72, 144}, {108, 252}, {108, 36}}, {{200, 144}}))));
    EXPECT_EQ(Steps(), steps);

    QTest::mouseDClick(window.SplaneWindow(), Qt::LeftButton, {}, QPoint(200, 146));
    EXPECT_EQ(roots->item(roots->currentRow(), 0)->text(), "Zero");
}

}  // namespace
