#pragma once

#include "charts/plot_paint.h"
#include "model/view.h"
#include "state/document.h"

#include <QPointF>
#include <QWidget>
#include <optional>

// The two plots of the resizable layout at any size, numbered on both axes: the magnitude over
// a logarithmic frequency axis (rad/s or Hz, |H| linear or dB), and the time response (t in s)
// with its impulses at t = 0. The wheel zooms the horizontal axis about the pointer (with Shift,
// the vertical), the middle button (or the left with Space held) pans, and Fit shows the ranges
// in force. Until the user zooms or pans it, the vertical axis fits the curves shown; while a
// drag of the s-plane is held nothing moves.
class TPlotChart : public QWidget {
    Q_OBJECT
public:
    // F: the ranges in force across, the curves shown up the height.
    void Fit();
    // The value of the horizontal axis at x: ω in rad/s, or t in s.
    double ValueAtX(double x) const;
    // Readouts: a hairline at x, none for nullopt.
    void SetHairline(std::optional<double> x);
    // The spans shown: log10 of ω in rad/s, or t in s, across; the values up.
    TSpan Across() const;
    TSpan Up();

signals:
    void ViewChanged();

protected:
    TPlotChart(QWidget* parent, const TDocument& document, TPlotKind kind);
    const TDocument& document_;

    void paintEvent(QPaintEvent*) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // What the plot shows now, as painted: the current system as recorded unless a live move
    // shows another.
    TPlotScene Scene(TSpan across, TSpan up) const;
    double AcrossReach() const;

    const TPlotKind kind_;
    // Set once the user zoomed or panned that axis; until then it follows the ranges in force
    // (across) or the curves (up).
    std::optional<TSpan> across_, up_;
    // What the last paint showed, held while a live move is shown.
    std::optional<TSpan> shownAcross_, shownUp_;
    std::optional<double> hairline_;
    bool spaceHeld_ = false;
    struct TPan {
        QPointF from;
        TSpan across, up;
    };
    std::optional<TPan> pan_;
    TPlotLayers layers_;
};

class TMagnitudeChart : public TPlotChart {
    Q_OBJECT
public:
    TMagnitudeChart(QWidget* parent, const TDocument& document);
};

class TTimeChart : public TPlotChart {
    Q_OBJECT
public:
    TTimeChart(QWidget* parent, const TDocument& document);
};
