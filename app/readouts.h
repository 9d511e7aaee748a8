#pragma once

#include "app/status_line.h"
#include "state/state.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QMainWindow;
class QPainter;
class QWidget;
class TMagnitudeChart;
class TPlaneChart;
class TScope1Window;
class TScope2Window;
class TSplaneWindow;
class TTimeChart;

// View > Readouts: a status bar under the client area with the values at the pointer, the
// hairlines in the plots and the distances from jw to the roots in the s-plane. They are drawn
// over the panes, never into them, so that leaving a pane restores every pixel. The charts of
// the resizable layout draw their own hairlines and lines when told.
class TReadouts : public QObject {
    Q_OBJECT
public:
    TReadouts(QMainWindow& window, const TZentrixState& state, TSplaneWindow& splane,
              TScope1Window& magnitude, TScope2Window& time);

    // The resizable layout's charts are read out too, from their own values at the pointer.
    void WatchCharts(TPlaneChart& plane, TMagnitudeChart& magnitude, TTimeChart& time);

    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }
    // Shows the readout again for the current state, as every update does.
    void Refresh();
    // A line the classic window keeps to itself, shown until the pointer moves on.
    void Say(const QString& text);
    // The status bar's text, as plain text.
    QString Text() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class TOverlay;
    enum class TPane { None, Splane, Magnitude, Time, PlaneChart, MagnitudeChart, TimeChart };
    // The values at the pointer: the current system's, then the shown slots'.
    struct TReadout {
        TLine values, slotValues;
    };
    // The value a pane draws for system n at the pointer, where it draws a sample there.
    using TDrawn = std::function<std::optional<double>(int)>;

    std::vector<QWidget*> Watched() const;
    void Show();
    TReadout Line() const;
    TReadout SplaneLine(QPoint at) const;
    TReadout MagnitudeLine(double omega, const TDrawn& drawn) const;
    TReadout TimeLine(double t, const TDrawn& drawn) const;
    TReadout ClassicMagnitudeLine(int column) const;
    TReadout ClassicTimeLine(int column) const;
    // value(n) of each shown system n.
    void AddValues(TReadout& readout, const std::function<QString(int)>& value) const;
    void PaintOmegaLines(QPainter& painter) const;
    double OmegaAt(int column) const;
    void ShowChartLines();

    QMainWindow& window_;
    const TZentrixState& state_;
    TSplaneWindow& splane_;
    TScope1Window& magnitude_;
    TScope2Window& time_;
    TOverlay* splaneOverlay_;
    TOverlay* magnitudeOverlay_;
    TOverlay* timeOverlay_;
    TPlaneChart* planeChart_ = nullptr;
    TMagnitudeChart* magnitudeChart_ = nullptr;
    TTimeChart* timeChart_ = nullptr;
    // The plots' finished pictures while the pointer is over them.
    QImage magnitudePicture_, timePicture_;
    TStatusLine* line_ = nullptr;
    bool enabled_ = false;
    TPane pane_ = TPane::None;
    QPoint at_;                         // the pointer's pixel in a classic pane
    QPointF chartAt_;                   // and its place on a chart
    std::optional<double> chartOmega_;  // the jω the plane chart shows
    QString said_;
};
