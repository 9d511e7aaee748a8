#pragma once

#include "state/document.h"

#include <QString>
#include <QWidget>
#include <optional>

class QLineEdit;

// K as typed: the gain, or why it cannot be one ("K 'x' is not a number; nothing changed").
struct TTypedGain {
    std::optional<double> gain;
    QString refusal;
};
TTypedGain TypedGain(const QString& text);

// "K:" and a field beside the root locus, shown while the locus is: it shows the loop gain K,
// the current system's gain, as the shortest text that reads back as it, live during a drag,
// and sets what is typed as the step "Set gain".
class TGainField : public QWidget {
    Q_OBJECT
public:
    TGainField(QWidget* parent, TDocument& document);
    // The field loses the focus as it goes, and would report an edit to a field half gone.
    ~TGainField() override;
    QLineEdit& Field() const { return *field_; }

signals:
    // What was typed is no gain: nothing changed, for this reason.
    void Refused(const QString& reason);

private:
    void Show();
    void OnEdited();

    TDocument& document_;
    QLineEdit* field_;
};
