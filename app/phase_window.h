#pragma once

#include "app/frame_pace.h"
#include "app/tool_window.h"
#include "panes/phase_plot.h"
#include "state/document.h"

class QCheckBox;

// "Phase - Zentrix": the phase (and the group delay) of the current system and the shown
// slots over frequency, repainted on every change of what it shows, at most once a frame
// during a live move. Closing it hides it.
class TPhaseWindow : public TToolWindow {
    Q_OBJECT
public:
    TPhaseWindow(QWidget* parent, const TDocument& document);

    const TPhasePlotView& View() const { return view_; }

private:
    class TPlot;
    TPlot* plot_;
    QCheckBox* groupDelay_;
    TPhasePlotView view_;
    TFramePace previewPace_;
};
