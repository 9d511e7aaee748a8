#pragma once

#include "model/regions.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;

// View > Design regions...: ζ min, the settling time and the natural frequency's band, each a
// value or, left empty, unset; and the ζ/ωn grid. OK takes them only when every value holds;
// otherwise the dialog says why and stays open.
class TRegionsDialog : public QDialog {
    Q_OBJECT
public:
    TRegionsDialog(QWidget* parent, const TDesignRegions& set);

    // The regions OK took; none until it has.
    const std::optional<TDesignRegions>& Chosen() const { return chosen_; }

    void accept() override;

private:
    std::optional<TDesignRegions> Typed(QString& problem) const;

    QLineEdit* zetaMin_;
    QLineEdit* settlingTime_;
    QLineEdit* omegaNMin_;
    QLineEdit* omegaNMax_;
    QCheckBox* grid_;
    QLabel* problem_;
    std::optional<TDesignRegions> chosen_;
};
