/*
 * Drives the System window through its widgets and checks that the document, the pixel record in
 * state.System[0], the undo history and the displayed texts agree. Tests load a system with Hold
 * or Open, act through cell edits, buttons or mouse events on the S-plane pane, and read the
 * results back. Record positions are pixels with the origin at (144, 144), 72 pixels to a unit and
 * y growing downward, while document.Exact() holds complex values. A refused edit must leave a
 * hint and change nothing in the document. Some views catch up only when the event loop runs, so
 * the places of processEvents and qWaitFor matter.
 */
#include "app/system_window.h"
#include "model/export.h"
#include "resources/palette.h"
#include "splane/splane.h"
#include "support/records.h"
#include "window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Columns of the roots table that take typed coordinates. Column 0 holds the kind and column 1 the
// whole root as text.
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

    // Finds a widget by its object name and type at any depth below the window. A miss is reported
    // as a failure but null is still returned, so renaming a widget breaks the tests that use it.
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
        // In a helper, ASSERT returns from the helper alone; the calling test goes on and fails at
        // its own checks.
        ASSERT_NE(editor, nullptr);
        // With everything selected, the typed text replaces the old value instead of being added
        // to it.
        editor->selectAll();
        // Pasting inserts the text in one go, which spares very long texts a key event for every
        // character.
        paste ? editor->insert(text) : QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // processEvents does not deliver deferred deletions here, so the closed editor is deleted
        // explicitly. Otherwise the next Edit could find the old QLineEdit in the viewport and
        // type into that.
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

    // Setting up a system may itself add to the history, so tests compare this with a count taken
    // just before the action instead of with a fixed number.
    int Steps() { return document.History().count(); }
};

TEST_F(SystemWindow, ShowsEachRealRootAndEachPairOnARow)
{
    // Pixel (108, 36) is ((108 - 144) / 72, (144 - 36) / 72) = -0.5 + 1.5j, and (108, 252) is its
    // mirror image, so the two share a row. Pixel (50, 150) has no mirror image and stands alone.
    TSystemWindow& system = Open({{108, 252}, {108, 36}, {72, 144}, {50, 150}}, {{216, 144}});
    EXPECT_EQ(system.windowTitle(), "System - Zentrix");
    // For the pair, the natural frequency is sqrt(0.5² + 1.5²) = 1.581 and the damping ratio is
    // 0.5 / 1.581 = 0.316. Both cells stay empty for roots that are not a pair.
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
    // The loop dereferences cells of four rows, so a wrong row count must end the test first.
    ASSERT_EQ(roots->rowCount(), 4);
    for (int r = 0; r < 4; ++r) {
        const char* const expected[] = {rows[r].kind,  rows[r].root,    rows[r].sigma,
                                        rows[r].omega, rows[r].damping, rows[r].natural};
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(Cell(system, r, c), expected[c]) << r << "," << c;
    }
}

// A typed value is kept as typed; the pane shows it at its nearest pixel.
TEST_F(SystemWindow, AnEditedCellKeepsTheValueTypedAsOneUndoStep)
{
    TSystemWindow& system = Open({{108, 252}, {108, 36}});
    const int steps = Steps();
    Edit(system, 0, kSigma, "-0.51");
    // An edit to the pair's row moves both members, the lower one first as before. On the pane,
    // 144 - 0.51 · 72 = 107.28 gives pixel 107.
    EXPECT_EQ(document.Exact().poles, (std::vector<TComplex>{{-0.51, -1.5}, {-0.51, 1.5}}));
    EXPECT_EQ(Poles(state.System[0]), (std::vector<TPoint>{{107, 252}, {107, 36}}));
    EXPECT_EQ(Cell(system, 0, kSigma), "-0.510");
    EXPECT_EQ(Hint(system), "");
    EXPECT_EQ(Steps(), steps + 1);

    // Near the axis a pair stays a pair: no snapping.
    Edit(system, 0, kOmega, "0.05");
    EXPECT_EQ(document.Exact().poles, (std::vector<TComplex>{{-0.51, -0.05}, {-0.51, 0.05}}));
    EXPECT_EQ(Cell(system, 0, 1), "-0.510 ± 0.050j");

    // One undo for each of the two edits leads back to the starting pixels, and the cell follows
    // without being edited.
    window.DoEditUndo();
    window.DoEditUndo();
    EXPECT_EQ(Poles(state.System[0]), (std::vector<TPoint>{{108, 252}, {108, 36}}));
    EXPECT_EQ(Cell(system, 0, kSigma), "-0.500");
}

// Three decimals that would round a typed value show its digits instead.
TEST_F(SystemWindow, ACoordinateThreeDecimalsWouldRoundShowsItsDigits)
{
    TSystemWindow& system = Open({{72, 144}});
    // -0.25 loses nothing at three decimals and is padded to them, while -0.3001 would become
    // -0.300 and so keeps its digits. The last case shows the limit: thirteen significant digits
    // are cut to ten.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"-0.3001", "-0.3001"},
        {"-0.25", "-0.250"},
        {"-50", "-50.000"},
        {"-1e-7", "-1e-07"},
        {"-1234.56789", "-1234.56789"},
        {"-0.1234567891234", "-0.1234567891"},
    };
    for (const auto& c : cases) {
        Edit(system, 0, kSigma, QString::fromLatin1(c.typed));
        EXPECT_EQ(Cell(system, 0, kSigma), c.shown) << c.typed;
    }
}

// The damping ratio and the natural frequency of a pair's row are edited with the other kept.
TEST_F(SystemWindow, APairTakesItsDampingRatioOrNaturalFrequency)
{
    enum { kDamping = 4, kNatural = 5 };
    // The cases run in order on one system, each starting from what the last accepted one left. ωn
    // 5 at ζ 0.6 gives -3 ± 4j; ζ 0 at the kept ωn of 5 then gives ±5j.
    const struct {
        int column;
        const char* typed;
        TComplex upper;  // the pair's upper member after the edit, none when refused
        const char* hint;
    } cases[] = {
        {kNatural, "5", {-3, 4}, ""},  // from -0.6 ± 0.8j: zeta 0.6 kept
        {kDamping, "0", {0, 5}, ""},
        {kDamping, "1", {}, "ζ 1: a pair needs 0 ≤ ζ < 1; nothing changed"},
        {kNatural, "-2", {}, "ωn -2: a pair needs ωn > 0; nothing changed"},
    };
    TSystemWindow& system = Open({});
    // Set as exact values because -0.6 falls between pixels (144 - 43.2 = 100.8), and the first
    // case needs ζ to be 0.6 and ωn to be 1.
    document.EditExact(QStringLiteral("Set up"), {1, {{-0.6, -0.8}, {-0.6, 0.8}}, {}});
    for (const auto& c : cases) {
        // A copy, since the edit may change the document's own list.
        const std::vector<TComplex> before = document.Exact().poles;
        Edit(system, 0, c.column, c.typed);
        EXPECT_EQ(Hint(system), c.hint) << c.typed;
        const std::vector<TComplex> expected =
            *c.hint ? before : std::vector<TComplex>{std::conj(c.upper), c.upper};
        EXPECT_EQ(document.Exact().poles, expected) << c.typed;
    }
}

// Global because a Qt message handler is a plain function pointer: the lambda that fills this list
// cannot capture anything.
std::vector<std::string> gWarnings;

// Every warning Qt gives, while it is installed.
struct TWarningsCaught {
    // Emptying the list first means a test sees just the messages given during this object's
    // lifetime. Two such objects alive at once would share the list.
    TWarningsCaught()
    {
        gWarnings.clear();
        previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext&, const QString& text) {
                // Everything above debug and info level is collected, and nothing is passed on to
                // the previous handler, so these messages do not reach the usual output meanwhile.
                if (type != QtDebugMsg && type != QtInfoMsg)
                    gWarnings.push_back(text.toStdString());
            });
    }
    // Puts the former handler back even when a failed ASSERT leaves the test early.
    ~TWarningsCaught() { qInstallMessageHandler(previous); }
    QtMessageHandler previous;
};

// An edit the window takes, a pair's row included, and one it refuses, each without a word
// from Qt.
TEST_F(SystemWindow, CellEditsGiveNoQtWarning)
{
    TSystemWindow& system = Open({{108, 252}, {108, 36}, {72, 144}});
    // Created after Open, so warnings from opening the window are not counted.
    const TWarningsCaught caught;
    Edit(system, 0, kSigma, "-0.6");
    Edit(system, 0, kOmega, "1");
    Edit(system, 1, kSigma, "-1.2");
    Edit(system, 1, kSigma, "x");
    EXPECT_EQ(Poles(state.System[0]),
              (std::vector<TPoint>{{101, 252}, {101, 36}, {58, 216}, {58, 72}}));
    EXPECT_EQ(gWarnings, std::vector<std::string>{});
}

TEST_F(SystemWindow, RefusesWhatIsNoNumberOrBeyondTheCapacityAndChangesNothing)
{
    // Eight poles fill the record, which is what makes the last case fail: turning one real pole
    // into a pair would need a ninth.
    const std::vector<TPoint> eightPoles{{10, 144}, {20, 144}, {30, 144}, {40, 144},
                                         {50, 144}, {60, 144}, {70, 144}, {80, 144}};
    TSystemWindow& system = Open(eightPoles);
    const int steps = Steps();
    // "abc" and both spellings of nan are refused as no number and quoted as typed. "inf" does
    // parse, so it gets a different reason and appears without quotes.
    const struct {
        int column;
        const char* typed;
        const char* reason;
    } cases[] = {
        {kSigma, "abc", "σ 'abc' is not a number; nothing changed"},
        {kSigma, "nan", "σ 'nan' is not a number; nothing changed"},
        {kOmega, "-NaN", "ω '-NaN' is not a number; nothing changed"},
        {kSigma, "inf", "σ inf: is not a finite number; nothing changed"},
        // A real pole that becomes a pair needs one entry more than the record has.
        {kOmega, "1", "ω 1: does not fit: at most 8 poles; nothing changed"},
    };
    for (const auto& c : cases) {
        Edit(system, 0, c.column, c.typed);
        EXPECT_EQ(Hint(system), c.reason);
        EXPECT_EQ(Part<QTableWidget>(system, "roots")->item(0, c.column)->toolTip().toStdString(),
                  c.reason);
        EXPECT_EQ(Poles(state.System[0]), eightPoles) << c.typed;
        // The cell goes back to the stored value: (10 - 144) / 72 = -1.861 for σ, and 0.000 for ω
        // as the pole is real.
        EXPECT_EQ(Cell(system, 0, c.column), c.column == kSigma ? "-1.861" : "0.000");
    }
    EXPECT_EQ(Steps(), steps);
}

// No plane bounds a typed root: one beyond it is kept, and the pane says it cannot show it.
TEST_F(SystemWindow, AValueBeyondThePlaneIsKept)
{
    TSystemWindow& system = Open({{72, 144}});
    // -50 would lie at pixel 144 - 3600 = -3456, far to the left of the 288 pixel wide pane.
    Edit(system, 0, kSigma, "-50");
    EXPECT_EQ(document.Exact().poles, (std::vector<TComplex>{{-50, 0}}));
    EXPECT_EQ(Cell(system, 0, 1), "-50.000");
    EXPECT_FALSE(state.PlaneShows(0));
}

TEST_F(SystemWindow, TheGainIsAStepAndRefusedWhenZeroOrNoNumber)
{
    TSystemWindow& system = Open({{72, 144}});
    auto* gain = Part<QLineEdit>(system, "gain");
    EXPECT_EQ(gain->text(), "1");
    const int steps = Steps();
    gain->setText("-2.5e1");
    // setText does not emit editingFinished, so the signal is sent by hand to stand for Enter or
    // loss of focus.
    emit gain->editingFinished();
    EXPECT_EQ(document.Exact().gain, -25);
    // After a commit the field shows the value in its normal form, not the text as typed.
    EXPECT_EQ(gain->text(), "-25");
    EXPECT_EQ(document.History().undoText(), "Set gain");
    // A gain other than 1 ends the classic state, and undoing it at the end of the test restores
    // that state.
    EXPECT_FALSE(document.Classic());
    // Row 1 is the DC gain: -25 / (s + 1) at s = 0 is -25.
    EXPECT_EQ(Part<QTableWidget>(system, "metrics")->item(1, 0)->text(), "-25")
        << "the DC gain carries K, though the record is the same";

    const struct {
        const char* typed;
        const char* reason;
    } refused[] = {
        {"0", "K 0: the gain must be a finite number other than 0; nothing changed"},
        {"-inf", "K -inf: the gain must be a finite number other than 0; nothing changed"},
        {"ten", "K 'ten' is not a number; nothing changed"},
    };
    for (const auto& r : refused) {
        gain->setText(r.typed);
        emit gain->editingFinished();
        EXPECT_EQ(Hint(system), r.reason);
        // A refused text does not stay in the field; the gain in force returns.
        EXPECT_EQ(gain->text(), "-25") << r.typed;
    }
    // The accepted gain is the one new step, so a single undo below goes straight back to 1.
    EXPECT_EQ(Steps(), steps + 1);
    window.DoEditUndo();
    EXPECT_EQ(gain->text(), "1");
    EXPECT_TRUE(document.Classic());
}

TEST_F(SystemWindow, AddsAndRemovesRootsByTheirNumbers)
{
    TSystemWindow& system = Open({});
    // kind 0 is a pole and 1 a zero. form 0 reads the two fields as σ and ω, form 1 reads the same
    // fields as ζ and ωn.
    const auto add = [&](int kind, int form, const char* first, const char* second) {
        Part<QComboBox>(system, "addKind")->setCurrentIndex(kind);
        Part<QComboBox>(system, "addForm")->setCurrentIndex(form);
        Part<QLineEdit>(system, "addSigma")->setText(first);
        Part<QLineEdit>(system, "addOmega")->setText(second);
        QTest::mouseClick(Part<QPushButton>(system, "add"), Qt::LeftButton);
    };
    // In the σ and ω form an empty second field means a real root; in the ζ and ωn form it is
    // refused further down. 0.3 lies at 144 + 21.6 = 165.6, so pixel 166.
    add(1, 0, "0.3", "");
    EXPECT_EQ(document.Exact().zeros, (std::vector<TComplex>{{0.3, 0}}));
    EXPECT_EQ(Zeros(state.System[0]), (std::vector<TPoint>{{166, 144}}));
    EXPECT_EQ(Hint(system), "");

    // A pair comes with its mirror image first, as typed pairs always have.
    add(0, 0, "-0.5", "-1.5");
    EXPECT_EQ(Poles(state.System[0]), (std::vector<TPoint>{{108, 36}, {108, 252}}));
    // σ = -0.6 · 2 = -1.2 and ω = 2 · sqrt(1 - 0.36) = 1.6. The new pair goes after the poles
    // already there.
    add(0, 1, "0.6", "2");  // zeta, wn
    EXPECT_EQ(document.Exact().poles,
              (std::vector<TComplex>{{-0.5, 1.5}, {-0.5, -1.5}, {-1.2, -1.6}, {-1.2, 1.6}}));
    add(0, 1, "1", "2");
    EXPECT_EQ(Hint(system), "1, 2: a pair needs 0 ≤ ζ < 1; nothing changed");
    add(0, 1, "0.5", "");
    EXPECT_EQ(Hint(system), "Give the pair as two numbers, ζ and ωn; nothing changed");
    EXPECT_EQ(document.Exact().poles.size(), 4u);

    auto* roots = Part<QTableWidget>(system, "roots");
    // The two pole pairs take rows 0 and 1, so row 2 is the zero, although it was added first.
    roots->selectRow(2);
    QTest::mouseClick(Part<QPushButton>(system, "remove"), Qt::LeftButton);
    EXPECT_EQ(state.System[0].NumZeros, 0);
    EXPECT_EQ(state.System[0].NumPoles, 4);
    window.DoEditUndo();
    EXPECT_EQ(state.System[0].NumZeros, 1);
}

// Fills the coefficient dialog, then answers it as the script says.
class TCoefficientAnswers : public TScriptedDialogs {
public:
    QString numerator, denominator;
    // Runs when the window asks for the dialog. The fields are filled before the base class
    // answers, so an accepted dialog is read with these texts in it.
    int Dialog(QDialog& dialog) override
    {
        dialog.findChild<QLineEdit*>("numerator")->setText(numerator);
        dialog.findChild<QLineEdit*>("denominator")->setText(denominator);
        return TScriptedDialogs::Dialog(dialog);
    }
};

TEST_F(SystemWindow, FromCoefficientsReplacesTheSystemWithItsGainAsOneStepOrRefuses)
{
    TSystemWindow& system = Open({{10, 144}}, {{20, 144}});
    const int steps = Steps();
    // Never handed to the window: being alive is what lets it answer dialogs, so it must outlive
    // the clicks. Its texts are read at each dialog and may be changed between clicks.
    TCoefficientAnswers answers;
    answers.numerator = "5, 5";
    answers.denominator = " 2,0.2";
    QTest::mouseClick(Part<QPushButton>(system, "fromCoefficients"), Qt::LeftButton);
    // (5s + 5) / (2s + 0.2) = 2.5 (s + 1) / (s + 0.1): the gain is the ratio of the leading
    // coefficients, with the pole at -0.1 and the zero at -1.
    EXPECT_EQ(document.Exact(), (TExactSystem{2.5, {{-0.1, 0}}, {{-1, 0}}}));
    EXPECT_EQ(Part<QLineEdit>(system, "gain")->text(), "2.5");
    EXPECT_EQ(Hint(system), "");
    EXPECT_EQ(Steps(), steps + 1);

    answers.numerator = "1";
    answers.denominator = "0,1";
    QTest::mouseClick(Part<QPushButton>(system, "fromCoefficients"), Qt::LeftButton);
    EXPECT_EQ(Hint(system), "denominator: the leading coefficient is zero; nothing changed");
    // The two clicks before had no scripted answer and went through as accepted; this one cancels
    // the third dialog.
    answers.dialogAnswers.push_back(IDCANCEL);
    QTest::mouseClick(Part<QPushButton>(system, "fromCoefficients"), Qt::LeftButton);
    EXPECT_EQ(document.Exact().gain, 2.5);
    EXPECT_EQ(Steps(), steps + 1);

    // Roots and gain were replaced in one step, so one undo must bring back both.
    window.DoEditUndo();
    EXPECT_EQ(Poles(state.System[0]), (std::vector<TPoint>{{10, 144}}));
    EXPECT_EQ(Zeros(state.System[0]), (std::vector<TPoint>{{20, 144}}));
    EXPECT_EQ(document.Exact().gain, 1);
}

// A long text is quoted by its first characters, and the window never grows with a hint.
TEST_F(SystemWindow, ALongTextIsQuotedByItsBeginningAndTheWindowKeepsItsSize)
{
    TSystemWindow& system = Open({{72, 144}});
    // Settles the window at its natural size first, so that a later change can come only from a
    // hint.
    system.adjustSize();
    const QSize size = system.size();
    // All digits, yet no usable number: 10,000 ones is about 1.1e9999, far beyond the range of a
    // double.
    const QString ones(10000, QLatin1Char('1'));
    const std::string quoted = "'1111111111111111…' (10,000 characters)";

    Edit(system, 0, kSigma, ones, true);
    EXPECT_EQ(Hint(system), "σ " + quoted + " is not a number; nothing changed");
    TCoefficientAnswers answers;
    answers.numerator = ones;
    answers.denominator = "1,1";
    QTest::mouseClick(Part<QPushButton>(system, "fromCoefficients"), Qt::LeftButton);
    EXPECT_EQ(Hint(system), quoted + " is not a list of numbers as A,B,C; nothing changed");

    // Lets any pending layout request take effect before the size is compared; without this a
    // growing window could go unnoticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(system.size(), size);
    EXPECT_LE(system.minimumSizeHint().width(), size.width());
}

TEST_F(SystemWindow, MetricsShowTheCurrentSystemAndEachShownSlotInItsColour)
{
    // The slot holds 1/s, its pole being at the origin, while the current system is 1/(s + 1).
    ShowSlot(2, WithRoots({{144, 144}}));
    TSystemWindow& system = Open({{72, 144}});
    auto* metrics = Part<QTableWidget>(system, "metrics");
    ASSERT_EQ(metrics->columnCount(), 2);
    EXPECT_EQ(metrics->horizontalHeaderItem(0)->text(), "Current");
    // Columns stand for shown slots, so slot 2 comes right after the current system when slot 1 is
    // not shown.
    EXPECT_EQ(metrics->horizontalHeaderItem(1)->text(), "Slot 2");
    EXPECT_EQ(metrics->item(0, 1)->foreground().color(), QColor(0, 255, 0));
    // For 1/(s + 1) the times are ln 9 = 2.197 s and ln 50 = 3.912 s. 1/s has an infinite DC gain
    // and never settles, so its times are dashes.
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
    // In the first case (s - 1)/(s - 1) is 1 everywhere, so the DC gain is finite, but the
    // cancelled pole still counts as unstable. In the second, (0 - 1)/(0 + 1)² = -1 keeps its
    // sign.
    const struct {
        std::vector<TPoint> poles, zeros;
        const char* stability;
        const char* dcGain;
    } cases[] = {
        {{{216, 144}}, {{216, 144}}, "unstable: the pole at 1.000 is cancelled by a zero", "1"},
        {{{72, 144}, {72, 144}}, {{216, 144}}, "stable", "-1"},  // (s - 1)/(s + 1)^2
    };
    // One table serves all the cases: it must follow each Hold while the window stays open.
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
    // Presses exactly on the pole at -1, so the moves that follow drag it.
    pane.WMLButtonDown(72, 144);
    // A move names no button that changed, but carries the left one as held; that is what makes it
    // part of a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(36, 144), pane.mapToGlobal(QPointF(36, 144)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&pane, &move);
    // This pointer is used until the end of the test, so updates have to change the item in place
    // instead of replacing it.
    const QTableWidgetItem* dcGain = metrics->item(1, 0);
    // sendEvent returns without running the event loop, so the metrics have had no chance to catch
    // up yet.
    EXPECT_NE(dcGain->foreground().color(), kSlotColor[0]) << "1/(s + 1) is no longer current";
    // 1/(s + 1.5); waited for here, as a failed QTRY_ check would only end the test unseen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dcGain->text() == QStringLiteral("0.6667"); }))
        << dcGain->text().toStdString();
    EXPECT_EQ(dcGain->foreground().color(), kSlotColor[0]);

    QMouseEvent back(QEvent::MouseMove, QPointF(72, 144), pane.mapToGlobal(QPointF(72, 144)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&pane, &back);
    pane.WMButtonUp(72, 144);
    // No waiting here, on purpose: the release itself must bring the value for -1 up to date, not
    // a later update.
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
    // The moves put the pole at -1.5, -1.25 and -0.5 with no turn of the event loop between them,
    // so the table gets no pause in which to catch up.
    for (const double x : {36.0, 54.0, 108.0}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 144), pane.mapToGlobal(QPointF(x, 144)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&pane, &move);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return roots->item(0, kSigma)->text() == "-0.500"; }))
        << roots->item(0, kSigma)->text().toStdString();
    // The release is at the place of the last move, so it must leave the row as it is.
    pane.WMButtonUp(108, 144);
    EXPECT_EQ(roots->item(0, kSigma)->text(), "-0.500");
}

std::vector<int> Widths(const QTableWidget& table)
{
    std::vector<int> widths;
    for (int c = 0; c < table.columnCount(); ++c)
        widths.push_back(table.columnWidth(c));
    return widths;
}

// What Qt's own fitting to the contents makes of a table's texts.
std::vector<int> FittedByQt(const QTableWidget& table)
{
    // A throwaway table with the same texts, so that measuring does not touch the widths under
    // test.
    QTableWidget reference(table.rowCount(), table.columnCount());
    // Text widths depend on the font, so it must match before the columns are fitted.
    reference.setFont(table.font());
    reference.verticalHeader()->setVisible(table.verticalHeader()->isVisible());
    for (int c = 0; c < table.columnCount(); ++c) {
        // Cloned because an item belongs to one table, which deletes it; the reference may not
        // take the originals.
        reference.setHorizontalHeaderItem(c, table.horizontalHeaderItem(c)->clone());
        for (int r = 0; r < table.rowCount(); ++r)
            reference.setItem(r, c, table.item(r, c)->clone());
    }
    reference.resizeColumnsToContents();
    return Widths(reference);
}

// Each column is as wide as its header and cells need, as Qt fits them, after a wider text
// comes and after it goes.
TEST_F(SystemWindow, TheColumnsFitTheirTextsAsQtWould)
{
    ShowSlot(2, WithRoots({{144, 144}}));
    TSystemWindow& system = Open({{72, 144}, {100, 100}, {100, 188}});
    auto* roots = Part<QTableWidget>(system, "roots");
    auto* metrics = Part<QTableWidget>(system, "metrics");
    const std::vector<int> before = Widths(*roots);
    EXPECT_EQ(before, FittedByQt(*roots));
    EXPECT_EQ(Widths(*metrics), FittedByQt(*metrics));
    Edit(system, 0, kSigma, QStringLiteral("-1234.56789"));
    // First shows that the edit really widened the column; otherwise the comparisons below would
    // prove nothing new.
    EXPECT_GT(Widths(*roots)[kSigma], before[kSigma]);
    EXPECT_EQ(Widths(*roots), FittedByQt(*roots));
    EXPECT_EQ(Widths(*metrics), FittedByQt(*metrics));
    window.DoEditUndo();
    // After the undo the columns must also shrink again, which widths that can only grow would
    // fail.
    EXPECT_EQ(Widths(*roots), before);
}

// Counts the paints of a widget.
struct TPaints : QObject {
    int count = 0;
    // Returning false lets the event go on to the widget, so counting does not stop it from
    // painting.
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

// A header's texts never change with a root: a move that widens no column repaints the cells
// alone.
TEST_F(SystemWindow, AMoveThatWidensNoColumnRepaintsNoHeader)
{
    TSystemWindow& system = Open({{72, 144}, {100, 100}, {100, 188}});
    auto* roots = Part<QTableWidget>(system, "roots");
    auto* metrics = Part<QTableWidget>(system, "metrics");
    // Delivers the paints still due from opening, so that they are not counted as caused by the
    // move.
    QCoreApplication::processEvents();
    const std::vector<int> widths = Widths(*roots), metricWidths = Widths(*metrics);
    TPaints headers, cells;
    for (const QTableWidget* table : {roots, metrics})
        table->horizontalHeader()->viewport()->installEventFilter(&headers);
    roots->viewport()->installEventFilter(&cells);
    // The pair moves by one pixel, from -0.611 to -0.597: new text of the same length, chosen so
    // that no column needs more room.
    Hold(WithRoots({{72, 144}, {101, 100}, {101, 188}}));
    QCoreApplication::processEvents();
    ASSERT_EQ(Cell(system, 1, kSigma), "-0.597");
    // The test's precondition: had a column changed its width, a header repaint would be
    // legitimate.
    ASSERT_EQ(Widths(*roots), widths);
    ASSERT_EQ(Widths(*metrics), metricWidths);
    // Shows that painting happens at all; without it, zero header paints could just mean that
    // nothing was drawn.
    EXPECT_GT(cells.count, 0);
    EXPECT_EQ(headers.count, 0);
}

TEST_F(SystemWindow, DoubleClickOnARootOpensTheWindowWithItsRowSelected)
{
    Hold(WithRoots({{72, 144}, {108, 252}, {108, 36}}, {{200, 144}}));
    const int steps = Steps();
    // One pixel off the pole at (108, 36) both ways, so the hit needs some tolerance. The System
    // window has not been opened before this.
    QTest::mouseDClick(window.SplaneWindow(), Qt::LeftButton, {}, QPoint(109, 35));
    TSystemWindow* system = window.SystemWindow();
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->isVisible());
    EXPECT_TRUE(window.MenuAction(CM_VIEWSYSTEM)->isChecked());
    auto* roots = Part<QTableWidget>(*system, "roots");
    ASSERT_EQ(roots->selectionModel()->selectedRows().size(), 1);
    const int row = roots->selectionModel()->selectedRows().front().row();
    // The click was on the upper member, but the pair has one row and that is the row selected.
    EXPECT_EQ(roots->item(row, 1)->text(), QString::fromUtf8("-0.500 ± 1.500j"));
    // A double click includes ordinary presses on the root, so the pane must not be left dragging,
    // and the checks below make sure that nothing moved and no step was recorded.
    EXPECT_FALSE(window.SplaneWindow()->Dragging());
    EXPECT_TRUE(SameRoots(RootsOf(state.System[0]),
                          RootsOf(WithRoots({{72, 144}, {108, 252}, {108, 36}}, {{200, 144}}))));
    EXPECT_EQ(Steps(), steps);

    // Two pixels below the zero, with the window already open: the existing table must move on to
    // the other root's row.
    QTest::mouseDClick(window.SplaneWindow(), Qt::LeftButton, {}, QPoint(200, 146));
    EXPECT_EQ(roots->item(roots->currentRow(), 0)->text(), "Zero");
}

}  // namespace
