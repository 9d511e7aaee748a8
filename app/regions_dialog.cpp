/*
 * Edits the optional design limits and the grid switch, and keeps the result for the caller to
 * collect through Chosen(). One table, kFields, serves both directions: the constructor builds and
 * fills a field per entry, and Typed() reads them back by the same index. Typed() itself checks
 * that each text is a finite number, then leaves the limits as a whole to RegionsRefusal().
 * accept() closes the dialog only if both pass.
 */
#include "app/regions_dialog.h"

#include "app/typed.h"
#include "model/export.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

namespace {

// The fields in the order the dialog shows and checks them.
struct TField {
    const char* name;   // the field's object name
    const char* label;  // its name in the form and in messages
    const char* title;
    // A pointer to member lets one loop read or write whichever limit the entry stands for.
    std::optional<double> TDesignRegions::*value;
};
// The edits arrays in the constructor and in Typed() follow this order. An entry moved here alone
// would tie a field to another limit.
const TField kFields[] = {
    {"zetaMin", "ζ min", "&ζ min (0 to 1):", &TDesignRegions::zetaMin},
    {"settlingTime", "Ts", "Settling &time Ts (s):", &TDesignRegions::settlingTime},
    {"omegaNMin", "ωn min", "ωn m&in (rad/s):", &TDesignRegions::omegaNMin},
    {"omegaNMax", "ωn max", "ωn m&ax (rad/s):", &TDesignRegions::omegaNMax},
};

}  // namespace

TRegionsDialog::TRegionsDialog(QWidget* parent, const TDesignRegions& set) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Design regions - Zentrix"));
    auto* form = new QFormLayout(this);
    form->addRow(new QLabel(QStringLiteral("Leave a value empty to leave it unset."), this));
    QLineEdit** edits[] = {&zetaMin_, &settlingTime_, &omegaNMin_, &omegaNMax_};
    for (size_t k = 0; k < std::size(kFields); ++k) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(kFields[k].name));
        if (const std::optional<double>& value = set.*kFields[k].value)
            edit->setText(QString::fromStdString(ExactText(*value)));
        form->addRow(QString::fromUtf8(kFields[k].title), edit);
        *edits[k] = edit;
    }
    grid_ = new QCheckBox(QString::fromUtf8("&Grid of constant ζ and ωn"), this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setChecked(set.grid);
    form->addRow(grid_);

    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("problem"));
    problem_->setStyleSheet(QStringLiteral("color: #b00000"));
    form->addRow(problem_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The call is virtual, so OK runs the accept() below with its checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

std::optional<TDesignRegions> TRegionsDialog::Typed(QString& problem) const
{
    TDesignRegions regions;
    const QLineEdit* edits[] = {zetaMin_, settlingTime_, omegaNMin_, omegaNMax_};
    for (size_t k = 0; k < std::size(kFields); ++k) {
        const QString text = edits[k]->text().trimmed();
        // Skipping leaves the optional empty, which means unset; a typed 0 is a value and goes on
        // to the checks.
        if (text.isEmpty())
            continue;
        const std::optional<double> typed = TypedNumber(text);
        if (!typed || !std::isfinite(*typed)) {
            problem = QString::fromUtf8(kFields[k].label) + QStringLiteral(" ") +
                      QuotedTyped(text) + QStringLiteral(" is not a finite number");
            return std::nullopt;
        }
        regions.*kFields[k].value = typed;
    }
    regions.grid = grid_->isChecked();
    // Run after the loop, because it needs all the limits and the grid switch in place. Its text
    // is shown as it stands.
    if (const std::optional<std::string> refused = RegionsRefusal(regions)) {
        problem = QString::fromStdString(*refused);
        return std::nullopt;
    }
    return regions;
}

// A failed attempt also empties chosen_, so no earlier result survives it. On success the problem
// is empty and blanks the label.
void TRegionsDialog::accept()
{
    QString problem;
    chosen_ = Typed(problem);
    problem_->setText(problem);
    if (chosen_)
        QDialog::accept();
}
