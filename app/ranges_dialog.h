#pragma once

#include "model/exact.h"

#include <QDialog>
#include <QString>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

// View > Ranges...: the s-plane's reach, the frequency band, the time span and the samples,
// each a value or, left empty, what the roots give; and the unit frequencies are shown in. OK
// takes them only when every value holds; otherwise the dialog says why and stays open.
class TRangesDialog : public QDialog {
    Q_OBJECT
public:
    TRangesDialog(QWidget* parent, const TExactSystem& sys, const TRanges& set);

    // The ranges OK took; none until it has.
    const std::optional<TRanges>& Chosen() const { return chosen_; }

    void accept() override;

private:
    // The ranges typed, or why they cannot be taken.
    std::optional<TRanges> Typed(QString& problem) const;

    QLineEdit* plane_;
    QLineEdit* omegaMin_;
    QLineEdit* omegaMax_;
    QLineEdit* tMax_;
    QLineEdit* samples_;
    QComboBox* unit_;
    QLabel* problem_;
    std::optional<TRanges> chosen_;
};
