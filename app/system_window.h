#pragma once

#include "app/frame_pace.h"
#include "app/tool_window.h"
#include "model/polynomial.h"
#include "state/derived.h"
#include "state/document.h"

#include <QString>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QComboBox;
class QTableWidget;
class QTableWidgetItem;
class TFittedColumns;

// "System - Zentrix": the gain and the roots of the current system as numbers, kept exactly as
// typed, and the metrics of the current system and of each shown slot.
class TSystemWindow : public TToolWindow {
    Q_OBJECT
public:
    // Its edits are steps of the document, and it shows each change the document announces.
    TSystemWindow(QWidget* parent, TDocument& document);
    // Selects the row of pole (or zero) entry index, the partner of a pair included.
    void SelectRoot(bool pole, int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Refresh();
    // A live move's view of the current system: its metrics may follow a moment later.
    void ShowPreview();

    struct TRow {
        bool pole;
        int index;  // the entry, the first of a pair
        bool pair;
    };

    void FillRoots();
    // Fills the roots table when the current system is not the one it shows.
    void FillChangedRoots();
    void FillMetrics(bool preview);
    void ShowMetrics(int column, int n, const TMetrics& metrics);
    bool ShowMetricsPending(int column);
    // Makes the metrics table's columns, one for each system in shown, with empty cells.
    void LayOutMetrics(const std::vector<int>& shown);
    void OnCellEdited(int row, int column, const QString& text);
    void OnAdd();
    void OnRemove();
    void OnFromCoefficients();
    void OnGainEdited();
    void ShowGain();
    // Adds s as it is, after taking out the entry of row (if any); says why nothing changed
    // (then false).
    bool Place(bool pole, TComplex s, const TRow* replacing, const QString& typed);
    // Says why what was typed changed nothing, and shows the roots as they are.
    void Refuse(const QString& typed, const TRefusal& refusal);
    void ShowHint(const QString& text);
    void MarkRefused(int row, int column);

    TDocument& document_;
    const TZentrixState& state_;
    std::vector<TRow> rows_;
    QTableWidget* roots_;
    QTableWidget* metricsTable_;
    TFittedColumns* rootsColumns_;
    TFittedColumns* metricsColumns_;
    // What the tables show now: the system the roots are of, the systems of the metrics'
    // columns and, for each system, the one its column was filled from.
    std::optional<TExactSystem> filledRoots_;
    std::vector<int> metricColumns_;
    std::optional<TSource> metricsShown_[5];
    bool metricsHertz_ = false;  // the unit of the frequencies shown
    TMetricsCache metrics_;
    QTimer pendingMetrics_;
    TFramePace previewPace_{this, [this] { FillChangedRoots(); }};
    QLabel* notLoaded_;  // the shown slots that hold no system, so have no metrics
    QLabel* hint_;
    QLineEdit* gain_;
    QComboBox* addKind_;
    QComboBox* addForm_;  // the two numbers as sigma and omega, or as zeta and wn of a pair
    QLineEdit* addSigma_;
    QLineEdit* addOmega_;
    bool filling_ = false;
};
