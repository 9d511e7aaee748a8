#include "charts/plot_chart.h"

TPlotChart::TPlotChart(QWidget* parent, const TDocument& document)
    : QWidget(parent), document_(document)
{
}
void TPlotChart::Fit() {}
double TPlotChart::ValueAtX(double) const
{
    return 0;
}
void TPlotChart::SetHairline(std::optional<double>) {}

TMagnitudeChart::TMagnitudeChart(QWidget* parent, const TDocument& document)
    : TPlotChart(parent, document)
{
}
TTimeChart::TTimeChart(QWidget* parent, const TDocument& document) : TPlotChart(parent, document) {}
