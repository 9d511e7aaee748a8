/*
 * Shows the current system as an editable table of roots and a gain, with a table of metrics that
 * has a column for each shown system that is loaded. Input is checked on a copy of the exact
 * system, which replaces the document's through EditExact only when nothing refuses it; a refusal
 * goes to the hint instead. Signals from the document lead to Refresh, which refills just what
 * differs from what was last shown. A live preview takes a shorter way: figures not yet at hand
 * are greyed, and a timer fills them in later. While filling_ is set, changes in the roots table
 * are the window's own and not edits.
 */
#include "app/system_window.h"
#include "app/gain_field.h"

#include "app/cell_sizes.h"
#include "app/loop_figures.h"
#include "app/typed.h"
#include "model/exact_coefficients.h"
#include "model/exact_edit.h"
#include "model/export.h"
#include "model/metrics.h"
#include "model/readouts.h"
#include "model/roots.h"
#include "model/units.h"
#include "platform/dialogs.h"
#include "resources/palette.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace {

// The header labels, the texts in FillRoots and the names in OnCellEdited all follow this order.
// kRootColumns stays last to be the count, and kDamping and kNatural stay the last two columns,
// since FillRoots tests for them with c >= kDamping.
enum TRootColumn { kKind, kRoot, kSigma, kOmega, kDamping, kNatural, kRootColumns };

// The metrics of a live move's system come once the pointer has rested this long.
constexpr int kMetricsDelayMs = 50;
// Also serves as a mark: ShowMetricsPending compares a cell's colour with it to tell whether the
// cell is greyed already.
const QColor kPendingColour(160, 160, 160);

QString Fixed(double value)
{
    // The leading :: is needed: inside this namespace the bare name finds this function and hides
    // the global one.
    return QString::fromStdString(::Fixed(value, 3));
}

// A root's coordinate: three decimals where they hold it, as on the grid; an exact value they
// would round shows its digits, so that -0.3001 never reads as -0.300.
QString CoordinateText(double value, bool classic)
{
    // The text is read back and compared with the value: 0.5 gives 0.500, which reads as 0.5 and
    // stays; 0.1234 gives 0.123, which differs, so up to ten significant digits are shown. A
    // classic system keeps the three decimals either way.
    const std::string fixed = ::Fixed(value, 3);
    double shown = 0;
    std::from_chars(fixed.data(), fixed.data() + fixed.size(), shown);
    if (classic || shown == value)
        return QString::fromStdString(fixed);
    return QString::number(value, 'g', 10);
}

QString RootText(TComplex s, bool pair)
{
    const TRootShape shape = pair            ? TRootShape::Pair
                             : s.imag() == 0 ? TRootShape::Real
                                             : TRootShape::Lone;
    return QString::fromStdString(RootValueText(s, shape));
}

QString Figure(std::optional<double> value, const QString& unit = QString())
{
    if (!value)
        return QString::fromUtf8("—");
    // Infinity is given as a word and without its unit; a value that is absent has become a dash
    // before this.
    if (std::isinf(*value))
        return QStringLiteral("infinite");
    return QString::number(*value, 'g', 4) + unit;
}

QString Impulses(const std::vector<double>& weights)
{
    if (weights.empty())
        return QString::fromUtf8("—");
    QString text;
    for (size_t k = 0; k < weights.size(); ++k) {
        // The weights run from the highest derivative down to the plain impulse, and the order is
        // the number of primes. Three weights 2, 0, 5 read 2 δ''(t) + 0 δ'(t) + 5 δ(t).
        const size_t order = weights.size() - 1 - k;
        const QString name =
            QString::fromUtf8("δ") + QString(int(order), QLatin1Char('\'')) + QStringLiteral("(t)");
        text += (k ? QStringLiteral(" + ") : QString()) + QString::number(weights[k], 'g', 4) +
                QString::fromUtf8(" ") + name;
    }
    return text;
}

struct TMetricRow {
    const char* name;
    // The flag is passed to every row so that all share one signature; only the two frequency rows
    // read it.
    std::function<QString(const TMetrics&, bool hertz)> text;
};

QString Frequency(std::optional<double> omega, bool hertz)
{
    // Only a frequency that is there is converted; an absent one passes through and ends as a
    // dash.
    return Figure(omega ? std::optional<double>(ShownFrequency(*omega, hertz)) : std::nullopt,
                  QStringLiteral(" ") + QLatin1String(FrequencyUnit(hertz)));
}

const std::vector<TMetricRow>& MetricRows()
{
    // Built at the first call and shared after that. The order is that of the table's rows:
    // LayOutMetrics takes the headers from it and ShowMetrics the cells, both by index.
    static const std::vector<TMetricRow> rows = {
        {"Stability",
         [](const TMetrics& m, bool) { return QString::fromStdString(m.stability.Text()); }},
        {"DC gain", [](const TMetrics& m, bool) { return Figure(m.dcGain); }},
        {"Final value", [](const TMetrics& m, bool) { return Figure(m.finalValue); }},
        {"Rise time 10-90 %", [](const TMetrics& m, bool) { return Figure(m.riseTime, " s"); }},
        {"Peak value", [](const TMetrics& m, bool) { return Figure(m.peak); }},
        {"Peak time", [](const TMetrics& m, bool) { return Figure(m.peakTime, " s"); }},
        {"Overshoot", [](const TMetrics& m, bool) { return Figure(m.overshootPercent, " %"); }},
        {"Settling time 2 %", [](const TMetrics& m, bool) { return Figure(m.settlingTime, " s"); }},
        {"Peak |H|", [](const TMetrics& m, bool) { return Figure(m.peakMagnitude); }},
        {"Peak at ω",
         [](const TMetrics& m, bool hertz) { return Frequency(m.peakFrequency, hertz); }},
        {"Bandwidth -3 dB",
         [](const TMetrics& m, bool hertz) { return Frequency(m.bandwidth, hertz); }},
        {"Impulses at t = 0", [](const TMetrics& m, bool) { return Impulses(m.stepImpulses); }},
    };
    return rows;
}

// Changes a table's cells unannounced and announces the block of cells changed at the end,
// once, fitting the columns to what changed: the view repaints the cells announced.
class TQuietChanges {
public:
    TQuietChanges(QTableWidget& table, TFittedColumns& columns)
        : model_(*table.model()), blocker_(&model_), columns_(columns)
    {
    }
    ~TQuietChanges() { End(); }

    void Changed(int row, int column)
    {
        // The block grows to the smallest rectangle around all changes: after row 2, column 3 and
        // row 5, column 1 it spans rows 2 to 5 and columns 1 to 3, cells between them included.
        first_ = {std::min(first_.x(), column), std::min(first_.y(), row)};
        last_ = {std::max(last_.x(), column), std::max(last_.y(), row)};
    }
    void ChangedColumn(int column)
    {
        Changed(0, column);
        Changed(model_.rowCount() - 1, column);
    }
    // Rows came or went.
    void Resized() { resized_ = true; }
    void End()
    {
        // End runs again from the destructor after an explicit call; the flag keeps the block from
        // being announced twice.
        if (ended_)
            return;
        ended_ = true;
        // Must come before the announcement, which the blocked model would swallow. Setting ended_
        // first does no harm, as nothing is announced in between.
        blocker_.unblock();
        const bool changed = first_.x() <= last_.x() && first_.y() <= last_.y();
        if (changed)
            emit model_.dataChanged(model_.index(first_.y(), first_.x()),
                                    model_.index(last_.y(), last_.x()));
        if (changed || resized_)
            columns_.Fit();
    }

private:
    QAbstractItemModel& model_;
    // Declared after model_ because members are initialised in the order of declaration, and the
    // blocker takes the model through that reference.
    QSignalBlocker blocker_;
    TFittedColumns& columns_;
    bool resized_ = false;
    // The changed block's corners as (column, row).
    QPoint first_{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    // With first_ at the largest int and last_ at -1 the block starts empty: End finds first_
    // beyond last_ and announces nothing, while the first change sets both corners.
    QPoint last_{-1, -1};
    bool ended_ = false;
};

// Keeps an existing item: the one being edited may be the one whose signal runs. Only what
// differs is set, since each change of an item lays out the table's header again. True when
// something differed.
bool SetCell(QTableWidget& table, int row, int column, const QString& text, bool editable)
{
    QTableWidgetItem* item = table.item(row, column);
    bool changed = !item;
    if (!item) {
        item = new QTableWidgetItem;
        table.setItem(row, column, item);
    }
    if (item->text() != text) {
        item->setText(text);
        changed = true;
    }
    // Takes away the reason MarkRefused left on the cell, even where the text is the same. A
    // refused cell must therefore be marked after the table is refilled, not before.
    if (!item->toolTip().isEmpty()) {
        item->setToolTip(QString());
        changed = true;
    }
    // Only the editable bit is changed; whether the cell can be selected or is enabled stays as it
    // was.
    const Qt::ItemFlags flags =
        editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable;
    if (flags != item->flags()) {
        item->setFlags(flags);
        changed = true;
    }
    return changed;
}

}  // namespace

TSystemWindow::TSystemWindow(QWidget* parent, TDocument& document)
    : TToolWindow(parent), document_(document), state_(document.State()),
      roots_(new QTableWidget(0, kRootColumns, this)), metricsTable_(new QTableWidget(this)),
      notLoaded_(new QLabel(this)), hint_(new QLabel(this)), gain_(new QLineEdit(this)),
      addKind_(new QComboBox(this)), addForm_(new QComboBox(this)), addSigma_(new QLineEdit(this)),
      addOmega_(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("System - Zentrix"));
    roots_->setObjectName(QStringLiteral("roots"));
    roots_->setHorizontalHeaderLabels({QStringLiteral("Kind"), QStringLiteral("Root"),
                                       QString::fromUtf8("σ"), QString::fromUtf8("ω"),
                                       QString::fromUtf8("ζ"), QString::fromUtf8("ωn")});
    roots_->setSelectionBehavior(QAbstractItemView::SelectRows);
    roots_->setSelectionMode(QAbstractItemView::SingleSelection);
    roots_->verticalHeader()->hide();
    // setItemDelegate takes no ownership; the delegate is deleted with the table because the table
    // is its parent.
    roots_->setItemDelegate(new TRememberedSizes(roots_));
    rootsColumns_ = new TFittedColumns(*roots_);
    // The view still holds the cell's editor while it reports the change, and taking the edit
    // changes the rows and the selection under it: the edit is taken once the editor is closed.
    connect(roots_, &QTableWidget::itemChanged, this, [this](const QTableWidgetItem* item) {
        if (filling_)
            return;
        // By the time the queued call runs the item may be gone or hold other text, so row, column
        // and text travel as values and not as a pointer to the item.
        QMetaObject::invokeMethod(
            this,
            [this, row = item->row(), column = item->column(), text = item->text()] {
                OnCellEdited(row, column, text);
            },
            Qt::QueuedConnection);
    });

    hint_->setObjectName(QStringLiteral("hint"));
    hint_->setWordWrap(true);
    // The window's width never follows the hint's text.
    hint_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    addKind_->setObjectName(QStringLiteral("addKind"));
    addKind_->addItems({QStringLiteral("Pole"), QStringLiteral("Zero")});
    addForm_->setObjectName(QStringLiteral("addForm"));
    addForm_->addItems({QString::fromUtf8("σ, ω"), QString::fromUtf8("ζ, ωn")});
    addSigma_->setObjectName(QStringLiteral("addSigma"));
    addOmega_->setObjectName(QStringLiteral("addOmega"));
    // The same two fields serve both forms, and their placeholders tell which numbers are
    // expected. Form 0 is σ, ω, as in the order of the items above; OnAdd reads the same index.
    const auto showForm = [this](int form) {
        addSigma_->setPlaceholderText(QString::fromUtf8(form == 0 ? "σ" : "ζ"));
        addOmega_->setPlaceholderText(QString::fromUtf8(form == 0 ? "ω" : "ωn"));
    };
    // Called by hand once, since the box already stands at its first item and sends no signal for
    // it.
    showForm(0);
    connect(addForm_, qOverload<int>(&QComboBox::currentIndexChanged), this, showForm);
    gain_->setObjectName(QStringLiteral("gain"));
    connect(gain_, &QLineEdit::editingFinished, this, &TSystemWindow::OnGainEdited);
    auto* add = new QPushButton(QStringLiteral("&Add"), this);
    add->setObjectName(QStringLiteral("add"));
    connect(add, &QPushButton::clicked, this, &TSystemWindow::OnAdd);
    auto* remove = new QPushButton(QStringLiteral("&Remove"), this);
    remove->setObjectName(QStringLiteral("remove"));
    connect(remove, &QPushButton::clicked, this, &TSystemWindow::OnRemove);
    auto* fromCoefficients = new QPushButton(QStringLiteral("From &coefficients..."), this);
    fromCoefficients->setObjectName(QStringLiteral("fromCoefficients"));
    connect(fromCoefficients, &QPushButton::clicked, this, &TSystemWindow::OnFromCoefficients);

    metricsTable_->setObjectName(QStringLiteral("metrics"));
    metricsTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    metricsTable_->setItemDelegate(new TRememberedSizes(metricsTable_));
    metricsColumns_ = new TFittedColumns(*metricsTable_);
    notLoaded_->setObjectName(QStringLiteral("notLoaded"));

    auto* adding = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{addKind_, addForm_, addSigma_, addOmega_, add,
                                                      remove, fromCoefficients})
        adding->addWidget(w);
    auto* gainRow = new QHBoxLayout;
    auto* gainLabel = new QLabel(QStringLiteral("Gain &K:"), this);
    gainLabel->setBuddy(gain_);
    gainRow->addWidget(gainLabel);
    gainRow->addWidget(gain_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(gainRow);
    layout->addWidget(new QLabel(QStringLiteral("Roots"), this));
    layout->addWidget(roots_, 1);
    layout->addWidget(hint_);
    layout->addLayout(adding);
    layout->addWidget(new QLabel(QStringLiteral("Metrics"), this));
    layout->addWidget(metricsTable_, 1);
    layout->addWidget(notLoaded_);
    layout->addWidget(new TClosedLoopFigures(this, document_));
    // Single-shot, and started again by each pending column: as long as moves come faster than the
    // interval it never fires, and after the last one it fires once.
    pendingMetrics_.setSingleShot(true);
    pendingMetrics_.setInterval(kMetricsDelayMs);
    connect(&pendingMetrics_, &QTimer::timeout, this, [this] { FillMetrics(false); });
    resize(620, 560);
    for (const auto changed : {&TDocument::RootsChanged, &TDocument::OptionChanged})
        connect(&document_, changed, this, &TSystemWindow::Refresh);
    connect(&document_, &TDocument::SlotChanged, this, &TSystemWindow::Refresh);
    connect(&document_, &TDocument::SlotFlagged, this, &TSystemWindow::Refresh);
    connect(&document_, &TDocument::PreviewChanged, this, &TSystemWindow::ShowPreview);
    // Comes last because it uses the tables, column fitters and labels set up above. The metrics
    // are left out while the window is hidden; showEvent makes up for that.
    Refresh();
}

void TSystemWindow::Refresh()
{
    // What the timer and the pace still hold back is done in full below, so both are called off
    // first.
    pendingMetrics_.stop();
    previewPace_.Cancel();
    FillChangedRoots();
    FillMetrics(false);
}

// The metrics at once, since a drop's column must never show an earlier one's as current; the
// roots at the window's pace.
void TSystemWindow::ShowPreview()
{
    FillMetrics(true);
    previewPace_.Ask();
}

void TSystemWindow::FillChangedRoots()
{
    // Refresh also runs for options and slots, which need not touch the current system's roots.
    // The comparison with the copy from the last fill then leaves the table, its selection and a
    // cell being edited alone.
    if (filledRoots_ != state_.Exact[0])
        FillRoots();
}

void TSystemWindow::FillRoots()
{
    const TExactSystem& sys = state_.Exact[0];
    filledRoots_ = sys;
    ShowGain();
    // rows_ maps each table row to a root's index, and a pair takes one row. With poles -1, -2 +
    // 3i, -2 - 3i and a zero at -5, the rows are pole 0, pole 1 as a pair, and zero 0: the extra
    // ++i steps over the partner at index 2.
    rows_.clear();
    for (const bool pole : {true, false}) {
        const std::vector<TComplex>& roots = pole ? sys.poles : sys.zeros;
        for (int i = 0; i < int(roots.size()); ++i) {
            const bool pair = PairAt(roots, size_t(i));
            rows_.push_back({pole, i, pair});
            if (pair)
                ++i;
        }
    }
    // Set before the first change to the table and cleared only after the last announcement.
    filling_ = true;
    const bool resized = roots_->rowCount() != int(rows_.size());
    if (resized)
        roots_->setRowCount(int(rows_.size()));
    // Made only after setRowCount: it blocks the model's signals, and the view has to hear of rows
    // that come or go.
    TQuietChanges changes(*roots_, *rootsColumns_);
    if (resized)
        changes.Resized();
    for (int r = 0; r < int(rows_.size()); ++r) {
        const TRow& row = rows_[size_t(r)];
        const TComplex s = (row.pole ? sys.poles : sys.zeros)[size_t(row.index)];
        // A pair shows its ω as positive whichever member is stored first; a root on its own keeps
        // its sign, which tells on which side of the axis it lies.
        const double omega = row.pair ? std::abs(s.imag()) : s.imag();
        const QString texts[kRootColumns] = {
            row.pole ? QStringLiteral("Pole") : QStringLiteral("Zero"),
            RootText(s, row.pair),
            CoordinateText(s.real(), state_.Classic[0]),
            CoordinateText(omega, state_.Classic[0]),
            row.pair ? Fixed(DampingRatio(s)) : QString(),
            row.pair ? Fixed(NaturalFrequency(s)) : QString(),
        };
        // σ and ω can be edited in every row, ζ and ωn only for a pair, as they are blank
        // elsewhere. Kind and Root are never editable, so OnCellEdited needs no case for them.
        for (int c = 0; c < kRootColumns; ++c)
            if (SetCell(*roots_, r, c, texts[c],
                        c == kSigma || c == kOmega || (row.pair && c >= kDamping)))
                changes.Changed(r, c);
    }
    // Called by hand rather than left to the destructor: the announcement can come back as
    // itemChanged, and filling_ must still be set then, or the window's own fill would be queued
    // as an edit.
    changes.End();
    filling_ = false;
}

// The table is laid out again only when other systems are shown; a column's cells change only
// when its system's metrics do.
void TSystemWindow::FillMetrics(bool preview)
{
    // A hidden window works out no metrics; showEvent calls this again when it appears.
    if (!isVisible())
        return;
    std::vector<int> shown;
    QStringList notLoaded;
    // 0 is the current system and 1 to 4 are the slots. One that is shown but holds no system gets
    // a line in the label below the table instead of a column.
    for (int n = 0; n < 5; ++n) {
        if (state_.Shown(n) && state_.HoldsSystem(n))
            shown.push_back(n);
        else if (state_.Shown(n))
            notLoaded << NotLoadedText(n);
    }
    const QString notLoadedText = notLoaded.join(QLatin1Char('\n'));
    if (notLoaded_->text() != notLoadedText)
        notLoaded_->setText(notLoadedText);
    if (shown != metricColumns_)
        LayOutMetrics(shown);
    // The unit changes the texts though the systems stay the same, so all columns are forgotten
    // and written anew.
    if (metricsHertz_ != state_.Ranges.hertz) {
        metricsHertz_ = state_.Ranges.hertz;
        for (std::optional<TSource>& source : metricsShown_)
            source.reset();
    }
    TQuietChanges changes(*metricsTable_, *metricsColumns_);
    for (int c = 0; c < int(shown.size()); ++c) {
        // c counts the table's columns and n the systems. With the current system and slot 3
        // shown, column 1 belongs to n = 3; metricsShown_, metrics_ and the colours go by n.
        const int n = shown[size_t(c)];
        const TSource system = SourceOf(state_, n);
        // The column already shows this very system, so neither its figures nor its cells are
        // touched.
        if (metricsShown_[n] && SameSource(*metricsShown_[n], system))
            continue;
        // During a preview, figures that metrics_ already holds are shown at once; only the others
        // wait. Outside a preview they are always worked out here.
        if (preview && !metrics_.Holds(n, system)) {
            if (ShowMetricsPending(c))
                changes.ChangedColumn(c);
            continue;
        }
        // The whole column is marked, whichever cells differ, so ShowMetrics need not look at what
        // SetCell returns.
        changes.ChangedColumn(c);
        metricsShown_[n] = system;
        ShowMetrics(c, n, metrics_.Of(n, system));
    }
}

void TSystemWindow::ShowMetrics(int column, int n, const TMetrics& metrics)
{
    const std::vector<TMetricRow>& rows = MetricRows();
    for (int r = 0; r < int(rows.size()); ++r) {
        SetCell(*metricsTable_, r, column, rows[size_t(r)].text(metrics, metricsHertz_), false);
        QTableWidgetItem* item = metricsTable_->item(r, column);
        // Also brings a greyed column back to the colour of its system once its figures are
        // current.
        if (item->foreground().color() != kSlotColor[n])
            item->setForeground(kSlotColor[n]);
    }
}

// A live move outruns the metrics: its column keeps the values of an earlier place, greyed as
// no longer current, until the pointer has rested a moment. True when it was not greyed yet.
bool TSystemWindow::ShowMetricsPending(int column)
{
    // Forgets which system the column shows. Otherwise a move that returned to its starting place
    // would find the same source again, and FillMetrics would skip the column and leave it grey.
    metricsShown_[metricColumns_[size_t(column)]].reset();
    pendingMetrics_.start();
    // Only the first step of a move finds cells to grey. Later steps return false, so the column
    // is not announced or fitted again for each of them.
    bool greyed = false;
    for (int r = 0; r < metricsTable_->rowCount(); ++r) {
        QTableWidgetItem* item = metricsTable_->item(r, column);
        if (item->foreground().color() != kPendingColour) {
            item->setForeground(kPendingColour);
            greyed = true;
        }
    }
    return greyed;
}

void TSystemWindow::LayOutMetrics(const std::vector<int>& shown)
{
    metricColumns_ = shown;
    // The new cells are empty, so no system may count as shown in them; FillMetrics then fills or
    // greys each column.
    for (std::optional<TSource>& column : metricsShown_)
        column.reset();
    const std::vector<TMetricRow>& rows = MetricRows();
    // clear() deletes the items and headers but keeps the table's size, which is therefore set
    // again below.
    metricsTable_->clear();
    metricsTable_->setRowCount(int(rows.size()));
    metricsTable_->setColumnCount(int(shown.size()));
    QStringList names;
    for (const TMetricRow& row : rows)
        names << QString::fromUtf8(row.name);
    metricsTable_->setVerticalHeaderLabels(names);
    for (int c = 0; c < int(shown.size()); ++c) {
        const int n = shown[size_t(c)];
        auto* header = new QTableWidgetItem(n == 0 ? QStringLiteral("Current")
                                                   : QStringLiteral("Slot %1").arg(n));
        header->setForeground(kSlotColor[n]);
        metricsTable_->setHorizontalHeaderItem(c, header);
        // Every cell gets its item here, since ShowMetricsPending uses them unchecked and in a
        // preview may reach a column before ShowMetrics does.
        for (int r = 0; r < int(rows.size()); ++r) {
            auto* item = new QTableWidgetItem;
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            metricsTable_->setItem(r, c, item);
        }
    }
}

void TSystemWindow::SelectRoot(bool pole, int index)
{
    for (int r = 0; r < int(rows_.size()); ++r) {
        const TRow& row = rows_[size_t(r)];
        // A pair's row answers for both members: the row of a pair at index 1 is found by 1 and by
        // 2. If no row matches, the selection stays as it is.
        if (row.pole == pole && (row.index == index || (row.pair && row.index + 1 == index))) {
            roots_->selectRow(r);
            roots_->scrollToItem(roots_->item(r, kRoot));
            return;
        }
    }
}

void TSystemWindow::OnCellEdited(int r, int column, const QString& text)
{
    // The call was queued, and the table may have become shorter since the edit.
    if (r >= int(rows_.size()))
        return;
    // A copy, not a reference: Place and the refusals below call FillRoots, which rebuilds rows_
    // while this row is still in use.
    const TRow row = rows_[size_t(r)];
    const std::optional<double> typed = TypedNumber(text);
    const char* const names[kRootColumns] = {"", "", "σ", "ω", "ζ", "ωn"};
    const QString axis = QString::fromUtf8(names[column]);
    if (!typed) {
        // The order matters: the hint is set first because MarkRefused copies its text, and the
        // refill comes before the mark because it clears tooltips.
        ShowHint(
            QStringLiteral("%1 %2 is not a number; nothing changed").arg(axis, QuotedTyped(text)));
        FillRoots();
        MarkRefused(r, column);
        return;
    }
    const TExactSystem& sys = document_.Exact();
    TComplex s = (row.pole ? sys.poles : sys.zeros)[size_t(row.index)];
    // Starts from the positive ω that the cell shows, so that editing σ alone keeps the pair as
    // displayed.
    if (row.pair)
        s.imag(std::abs(s.imag()));
    std::optional<TRefusal> refusal;
    // Only the typed number changes, and the other one comes from the exact root, not from the
    // rounded text in its cell. For the pair -3 ± 4i, ωn is 5; typing 0.8 for ζ asks for the pair
    // -4 ± 3i.
    if (column == kSigma)
        s.real(*typed);
    else if (column == kOmega)
        s.imag(*typed);
    else if (column == kDamping)
        refusal = PairOf(*typed, NaturalFrequency(s), s);
    else
        refusal = PairOf(DampingRatio(s), *typed, s);
    const QString quoted = axis + " " + QuotedTyped(text.trimmed(), "");
    if (refusal) {
        Refuse(quoted, *refusal);
        MarkRefused(r, column);
        return;
    }
    // On false Place has already given the hint and refilled the table, so only the mark is left
    // to do.
    if (!Place(row.pole, s, &row, quoted))
        MarkRefused(r, column);
}

// The refused cell keeps the reason at hand. A tooltip is a change of the item too, which must
// not count as an edit.
void TSystemWindow::MarkRefused(int row, int column)
{
    filling_ = true;
    roots_->item(row, column)->setToolTip(hint_->text());
    filling_ = false;
}

void TSystemWindow::OnAdd()
{
    const bool pair = addForm_->currentIndex() == 1;
    const QString first = addSigma_->text().trimmed();
    const QString second = addOmega_->text().trimmed();
    const std::optional<double> a = TypedNumber(first);
    // In the σ, ω form an empty second field stands for ω = 0, so a real root takes one number;
    // the ζ, ωn form needs both.
    const std::optional<double> b =
        second.isEmpty() && !pair ? std::optional<double>(0.0) : TypedNumber(second);
    if (!a || !b) {
        ShowHint(pair
                     ? QString::fromUtf8("Give the pair as two numbers, ζ and ωn; nothing changed")
                     : QString::fromUtf8("Give the root as two numbers, σ and ω; nothing changed"));
        return;
    }
    const QString typed = second.isEmpty()
                              ? QuotedTyped(first, "")
                              : QuotedTyped(first, "") + ", " + QuotedTyped(second, "");
    // Taken as σ + iω, which is right for the first form; for a pair PairOf works out the root in
    // its place.
    TComplex s(*a, *b);
    if (pair) {
        if (const std::optional<TRefusal> refusal = PairOf(*a, *b, s))
            return Refuse(typed, *refusal);
    }
    Place(addKind_->currentIndex() == 0, s, nullptr, typed);
}

void TSystemWindow::Refuse(const QString& typed, const TRefusal& refusal)
{
    ShowHint(QStringLiteral("%1: %2; nothing changed")
                 .arg(typed, QString::fromStdString(refusal.Text())));
    // FillRoots directly and not FillChangedRoots: the system is the same as before, but the cell
    // still holds the refused text.
    FillRoots();
}

bool TSystemWindow::Place(bool pole, TComplex s, const TRow* replacing, const QString& typed)
{
    // All steps work on a copy, so a refusal by AddRoot also leaves the replaced root where it was
    // in the document.
    TExactSystem sys = document_.Exact();
    // The old root goes before the new one is checked, so the new one is judged against the
    // remaining roots only. The index is valid only for the list before any other change.
    if (replacing)
        RemoveRootAt(sys, pole, size_t(replacing->index));
    // The new root's index, counted after the removal: replacing a single one of three poles gives
    // 2. SelectRoot looks for it there, which relies on AddRoot putting new roots at the end.
    const int first = int((pole ? sys.poles : sys.zeros).size());
    if (const std::optional<TRefusal> refusal = AddRoot(sys, pole, s)) {
        Refuse(typed, *refusal);
        return false;
    }
    ShowHint(QString());
    const QString kind = pole ? QStringLiteral("Pole") : QStringLiteral("Zero");
    document_.EditExact((replacing ? QStringLiteral("Move ") : QStringLiteral("Place ")) + kind,
                        sys);
    FillRoots();  // what was typed gives way to what is shown, also where nothing moved
    SelectRoot(pole, first);
    return true;
}

void TSystemWindow::OnRemove()
{
    const int r = roots_->currentRow();
    // currentRow is -1 when no row is current.
    if (r < 0 || r >= int(rows_.size()))
        return;
    const TRow row = rows_[size_t(r)];
    TExactSystem sys = document_.Exact();
    RemoveRootAt(sys, row.pole, size_t(row.index));
    ShowHint(QString());
    // No FillRoots here, unlike in Place: no typed text is waiting to be replaced, so the refill
    // is left to the document's signals.
    document_.EditExact(row.pole ? QStringLiteral("Delete Pole") : QStringLiteral("Delete Zero"),
                        sys);
}

void TSystemWindow::OnFromCoefficients()
{
    // The fields are children of this local dialog, so their text can still be read after it has
    // closed, until the function returns.
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("From coefficients - Zentrix"));
    auto* numerator = new QLineEdit(QStringLiteral("1"), &dialog);
    numerator->setObjectName(QStringLiteral("numerator"));
    auto* denominator = new QLineEdit(&dialog);
    denominator->setObjectName(QStringLiteral("denominator"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(
        new QLabel(QStringLiteral("Real coefficients, highest power first, as 1,2,3"), &dialog));
    form->addRow(QStringLiteral("&Numerator:"), numerator);
    form->addRow(QStringLiteral("&Denominator:"), denominator);
    form->addRow(buttons);
    if (ExecDialog(dialog) != IDOK)
        return;

    TPolynomial num, den;
    // Reading, building and the gain check each return at their first refusal, and EditExact comes
    // after all three: the system is replaced as a whole or not at all. If the numerator is
    // refused, the denominator is not read.
    std::optional<TRefusal> unread =
        ParseCoefficients(numerator->text().trimmed().toStdString(), num);
    if (!unread)
        unread = ParseCoefficients(denominator->text().trimmed().toStdString(), den);
    if (unread) {
        ShowHint(QString::fromStdString(unread->Text()) + QStringLiteral("; nothing changed"));
        return;
    }
    TExactFromCoefficients made = ExactSystemOf(num, den);
    if (made.refusal) {
        ShowHint(QString::fromStdString((made.inNumerator ? "numerator: " : "denominator: ") +
                                        made.refusal->Text()) +
                 QStringLiteral("; nothing changed"));
        return;
    }
    if (const std::optional<TRefusal> refusal = CheckGain(made.sys.gain)) {
        ShowHint(QString::fromStdString(refusal->Text()) + QStringLiteral("; nothing changed"));
        return;
    }
    ShowHint(QString());
    document_.EditExact(QStringLiteral("From Coefficients"), made.sys);
}

void TSystemWindow::OnGainEdited()
{
    const TTypedGain typed = TypedGain(gain_->text());
    if (!typed.gain) {
        ShowHint(typed.refusal);
        // Puts the kept gain back in place of the refused text.
        return ShowGain();
    }
    TExactSystem sys = document_.Exact();
    // editingFinished also comes when the field merely loses focus. The same gain must not become
    // an edit, but the text may be spelt differently, so it is written again.
    if (sys.gain == *typed.gain)
        return ShowGain();
    sys.gain = *typed.gain;
    ShowHint(QString());
    document_.EditExact(QStringLiteral("Set gain"), sys);
}

// The shortest text that reads back as the gain, so that what is shown is what is kept.
void TSystemWindow::ShowGain()
{
    const QString text = QString::fromStdString(ExactText(state_.Exact[0].gain));
    // setText moves the cursor to the end and drops the selection, so a text that is already right
    // is left alone.
    if (gain_->text() != text)
        gain_->setText(text);
}

void TSystemWindow::ShowHint(const QString& text)
{
    hint_->setText(text);
}

void TSystemWindow::showEvent(QShowEvent* event)
{
    // Qt marks a widget visible before it sends this event, so the visibility check in FillMetrics
    // passes and the columns are brought up to date.
    FillMetrics(false);
    TToolWindow::showEvent(event);
}
