#pragma once

#include "app/tool_window.h"
#include "panes/phase_plot.h"
#include "state/state.h"

class QCheckBox;

// "Phase - Zentrix": the phase (and the group delay) of the current system and the shown
// slots over frequency, repainted on every update of the main window. Closing it hides it.
class TPhaseWindow : public TToolWindow {
    Q_OBJECT
public:
    TPhaseWindow(QWidget* parent, const TZentrixState& state);

    const TPhasePlotView& View() const { return view_; }
    // Repaints from the state, as every update of the main window does.
    void Refresh();

private:
    class TPlot;
    TPlot* plot_;
    QCheckBox* groupDelay_;
    TPhasePlotView view_;
};
