#pragma once

#include "app/tool_window.h"
#include "model/polynomial.h"
#include "state/state.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QComboBox;
class QTableWidget;
class QTableWidgetItem;

// "System - Zentrix": the roots of the current system as numbers, edited through the same
// operations as the mouse, and the metrics of the current system and of each shown slot.
class TSystemWindow : public TToolWindow {
    Q_OBJECT
public:
    // edited runs after each change of System[0], with the name of its undo step.
    TSystemWindow(QWidget* parent, TZentrixState& state,
                  std::function<void(const QString& step)> edited);

    // Shows the state again, as every update of the main window does.
    void Refresh();
    // Selects the row of pole (or zero) entry index, the partner of a pair included.
    void SelectRoot(bool pole, int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct TRow {
        bool pole;
        int index;  // the entry, the first of a pair
        bool pair;
    };

    void FillRoots();
    void FillMetrics();
    void OnCellEdited(int row, int column, const QString& text);
    void OnAdd();
    void OnRemove();
    void OnFromCoefficients();
    // Places s as the mouse would, after taking out the entry of row (if any); shows what was
    // stored, or why nothing changed (then false).
    bool Place(bool pole, TComplex s, const TRow* replacing, const QString& typed);
    void ShowHint(const QString& text);
    void MarkRefused(int row, int column);

    TZentrixState& state_;
    std::function<void(const QString&)> edited_;
    std::vector<TRow> rows_;
    QTableWidget* roots_;
    QTableWidget* metrics_;
    QLabel* notLoaded_;  // the shown slots that hold no system, so have no metrics
    QLabel* hint_;
    QComboBox* addKind_;
    QLineEdit* addSigma_;
    QLineEdit* addOmega_;
    bool filling_ = false;
};
