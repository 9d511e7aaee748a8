/*
 * Shows the loop gain as text and turns typed text into an edit of the document. Document signals
 * lead to Show, which writes the field; the end of an edit leads to OnEdited, which checks the
 * text with TypedGain and either edits the document or emits Refused. Both ways end in Show, so
 * the field goes back to the document's gain.
 */
#include "app/gain_field.h"

#include "app/typed.h"
#include "model/exact_edit.h"
#include "model/export.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

TTypedGain TypedGain(const QString& typed)
{
    const QString text = typed.trimmed();
    const std::optional<double> gain = TypedNumber(text);
    if (!gain)
        return {std::nullopt,
                QStringLiteral("K %1 is not a number; nothing changed").arg(QuotedTyped(text))};
    // Text that reads as a number can still be refused as a gain; the reason then comes from the
    // model's own check.
    if (const std::optional<TRefusal> refusal = CheckGain(*gain))
        return {std::nullopt,
                QStringLiteral("K %1: %2; nothing changed")
                    .arg(QuotedTyped(text, ""), QString::fromStdString(refusal->Text()))};
    return {gain, QString()};
}

TGainField::TGainField(QWidget* parent, TDocument& document)
    : QWidget(parent), document_(document), field_(new QLineEdit(this))
{
    field_->setObjectName(QStringLiteral("loopGain"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("&K:"), this);
    label->setBuddy(field_);
    layout->addWidget(label);
    layout->addWidget(field_, 1);
    connect(field_, &QLineEdit::editingFinished, this, &TGainField::OnEdited);
    connect(&document_, &TDocument::RootsChanged, this, &TGainField::Show);
    connect(&document_, &TDocument::PreviewChanged, this, &TGainField::Show);
    connect(&document_, &TDocument::LoopChanged, this,
            [this] { setVisible(document_.State().Loop.locus); });
    // LoopChanged tells of later changes alone, so the first state is set here.
    setVisible(document_.State().Loop.locus);
    Show();
}

TGainField::~TGainField()
{
    field_->disconnect(this);
}

// The shortest text that reads back as the gain, so that what is shown is what is kept.
void TGainField::Show()
{
    const QString text = QString::fromStdString(ExactText(document_.State().Exact[0].gain));
    // setText moves the cursor and drops the selection, so an unchanged text is left alone.
    if (field_->text() != text)
        field_->setText(text);
}

void TGainField::OnEdited()
{
    const TTypedGain typed = TypedGain(field_->text());
    if (!typed.gain) {
        emit Refused(typed.refusal);
        return Show();
    }
    TExactSystem sys = document_.Exact();
    sys.gain = *typed.gain;
    // editingFinished also comes when the field loses the focus with nothing changed; an equal
    // gain must not become an undo step.
    if (sys.gain != document_.Exact().gain)
        document_.EditExact(QStringLiteral("Set gain"), sys);
    // Needed even without an edit: "2.00" typed over a gain of 2 gives way to the shortest text.
    Show();
}
