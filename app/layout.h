#pragma once

#include "state/document.h"

#include <QWidget>
#include <functional>

class TGainField;
class TMagnitudeChart;
class TPlaneChart;
class TTimeChart;

// The resizable layout's client: the s-plane on the left, the magnitude over the time response
// on the right, each under its title, and below them the Pole and Zero buttons and the slots'.
// Everything grows with the window; the buttons carry the classic ids and report them to
// onButton.
class TResizableClient : public QWidget {
public:
    TResizableClient(QWidget* parent, TDocument& document,
                     const std::function<void(int)>& onButton);

    TPlaneChart& Plane() const { return *plane_; }
    TMagnitudeChart& Magnitude() const { return *magnitude_; }
    TTimeChart& Time() const { return *time_; }
    // K, beside the locus while it is shown.
    TGainField& Gain() const { return *gain_; }
    // F: every chart fits what it shows.
    void Fit();

private:
    TPlaneChart* plane_;
    TMagnitudeChart* magnitude_;
    TTimeChart* time_;
    TGainField* gain_;
};
