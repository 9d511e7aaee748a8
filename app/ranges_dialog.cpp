/*
 * Lets the user fix the view's ranges by hand or leave them to the roots, and passes the result to
 * the document. The constructor puts values already set into the fields as text and the roots'
 * values behind them as placeholders. OK runs accept(), which has Typed() turn the text back into
 * a TRanges and closes the dialog only if that succeeds. An empty field stands for an empty
 * optional in both directions, so clearing a field gives that range back to the roots.
 * DoViewRanges() changes the document only after OK, so Cancel leaves it as it was.
 */
#include "app/ranges_dialog.h"

#include "app/mainwin.h"
#include "app/typed.h"
#include "model/exact_file.h"
#include "model/export.h"
#include "model/ranges.h"
#include "model/units.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <cmath>

namespace {

QString FromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

QString Shown(double value)
{
    return FromStd(ExactText(value));
}

// What the roots give is a hint, so it is shown short; a value set is shown exactly.
QLineEdit* Field(QDialog& dialog, const char* name, double fromRoots)
{
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(QLatin1String(name));
    // The hint is a placeholder, so text() stays empty and Typed() still reads the field as unset.
    // As real text, it would turn the roots' value into a fixed one on the next OK. Six digits
    // show 12.3456789 as 12.3457.
    edit->setPlaceholderText(QStringLiteral("from the roots: ") +
                             QString::number(fromRoots, 'g', 6));
    return edit;
}

// A value set, or empty for what the roots give; else why it is no positive finite number.
std::optional<QString> ReadPositive(const QLineEdit& edit, const QString& name,
                                    std::optional<double>& value)
{
    const QString text = edit.text().trimmed();
    // Cleared first, so an empty or refused field leaves no earlier value behind.
    value.reset();
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<double> typed = TypedNumber(text);
    if (!typed || !std::isfinite(*typed))
        return name + QStringLiteral(" ") + QuotedTyped(text) +
               QStringLiteral(" is not a finite number");
    if (!(*typed > 0))
        return name + QStringLiteral(" ") + Shown(*typed) + QStringLiteral(": must be above 0");
    value = typed;
    return std::nullopt;
}

}  // namespace

TRangesDialog::TRangesDialog(QWidget* parent, const TExactSystem& sys, const TRanges& set)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Ranges - Zentrix"));
    // An empty TRanges asks for what the roots alone give. Passing the set ranges here would show
    // the user's own values as hints.
    const TViewRanges roots = RangesOf(sys, TRanges{});
    plane_ = Field(*this, "plane", roots.planeReach);
    omegaMin_ = Field(*this, "omegaMin", roots.omegaMin);
    omegaMax_ = Field(*this, "omegaMax", roots.omegaMax);
    tMax_ = Field(*this, "tMax", roots.tMax);
    samples_ = Field(*this, "samples", roots.samples);
    const std::pair<QLineEdit*, const std::optional<double>*> reals[] = {{plane_, &set.planeReach},
                                                                         {omegaMin_, &set.omegaMin},
                                                                         {omegaMax_, &set.omegaMax},
                                                                         {tMax_, &set.tMax}};
    for (const auto& [edit, value] : reals)
        if (*value)
            edit->setText(Shown(**value));
    if (set.samples)
        samples_->setText(QString::number(*set.samples));

    unit_ = new QComboBox(this);
    unit_->setObjectName(QStringLiteral("unit"));
    unit_->addItems({QLatin1String(FrequencyUnit(false)), QLatin1String(FrequencyUnit(true))});
    // The item order is the encoding: index 1 means hertz, and Typed() reads it back the same way.
    unit_->setCurrentIndex(set.hertz ? 1 : 0);

    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("problem"));
    problem_->setStyleSheet(QStringLiteral("color: #b00000"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept() is virtual, so this connection reaches the override below, and OK cannot skip the
    // checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(
        new QLabel(QStringLiteral("Leave a value empty to take it from the roots."), this));
    form->addRow(QString::fromUtf8("S-&plane reach ±:"), plane_);
    form->addRow(QString::fromUtf8("ω m&in (rad/s):"), omegaMin_);
    form->addRow(QString::fromUtf8("ω m&ax (rad/s):"), omegaMax_);
    form->addRow(QStringLiteral("&t max (s):"), tMax_);
    form->addRow(QStringLiteral("&Samples:"), samples_);
    form->addRow(QStringLiteral("&Frequencies in:"), unit_);
    form->addRow(problem_);
    form->addRow(buttons);
}

// Checks the fields in form order and stops at the first that fails, so the message names one
// problem. On success the problem text is left untouched, which accept() relies on to blank the
// label.
std::optional<TRanges> TRangesDialog::Typed(QString& problem) const
{
    TRanges ranges;
    const std::pair<QLineEdit*, std::optional<double> TRanges::*> reals[] = {
        {plane_, &TRanges::planeReach},
        {omegaMin_, &TRanges::omegaMin},
        {omegaMax_, &TRanges::omegaMax},
        {tMax_, &TRanges::tMax}};
    // Matched to reals by index, so both lists must keep the same order.
    const QString names[] = {QStringLiteral("S-plane reach"), QString::fromUtf8("ω min"),
                             QString::fromUtf8("ω max"), QStringLiteral("t max")};
    for (size_t k = 0; k < std::size(reals); ++k) {
        if (std::optional<QString> wrong =
                ReadPositive(*reals[k].first, names[k], ranges.*reals[k].second)) {
            problem = *wrong;
            return std::nullopt;
        }
    }
    // Compared only when both bounds are typed. Equal bounds are refused too: 10 and 10 span no
    // band.
    if (ranges.omegaMin && ranges.omegaMax && !(*ranges.omegaMin < *ranges.omegaMax)) {
        problem = QString::fromUtf8("ω min %1 is not below ω max %2")
                      .arg(Shown(*ranges.omegaMin), Shown(*ranges.omegaMax));
        return std::nullopt;
    }
    const QString samples = samples_->text().trimmed();
    if (!samples.isEmpty()) {
        bool ok = false;
        // Parsed as a whole number in the C locale, whatever the user's locale is. Text such as
        // 2.5, or a number too large for an int, clears ok.
        const int count = QLocale::c().toInt(samples, &ok);
        if (!ok || count < kMinGridSamples || count > kMaxGridSamples) {
            problem = QStringLiteral("Samples %1 is not a whole number from %2 to %3")
                          .arg(QuotedTyped(samples))
                          .arg(kMinGridSamples)
                          .arg(kMaxGridSamples);
            return std::nullopt;
        }
        ranges.samples = count;
    }
    // A choice of display unit only: the ω fields are read in rad/s either way.
    ranges.hertz = unit_->currentIndex() == 1;
    return ranges;
}

// Each attempt overwrites chosen_ and the message, so a failed OK leaves no earlier result and a
// successful one clears the complaint.
void TRangesDialog::accept()
{
    QString problem;
    chosen_ = Typed(problem);
    problem_->setText(problem);
    if (chosen_)
        QDialog::accept();
}

void TZentrixWindow::DoViewRanges()
{
    TRangesDialog dialog(this, document_.Exact(), document_.Ranges());
    if (ExecDialog(dialog) == IDOK && dialog.Chosen())
        document_.SetRanges(*dialog.Chosen());
}
