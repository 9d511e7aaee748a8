#pragma once

#include "model/view.h"
#include "state/document.h"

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

signals:
    void ViewChanged();

protected:
    TPlotChart(QWidget* parent, const TDocument& document);
    const TDocument& document_;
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
