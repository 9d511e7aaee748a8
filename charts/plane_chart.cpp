#include "charts/plane_chart.h"

TPlaneChart::TPlaneChart(QWidget* parent, TDocument&) : QWidget(parent) {}

void TPlaneChart::DoPole() {}
void TPlaneChart::DoZero() {}
void TPlaneChart::Cancel() {}
void TPlaneChart::SetLiveDrag(bool) {}
void TPlaneChart::Fit() {}
bool TPlaneChart::Dragging() const
{
    return false;
}
bool TPlaneChart::Armed() const
{
    return false;
}
TPlaneMap TPlaneChart::Map() const
{
    return {ViewOfReach(kPlaneReach, width(), height()), double(width()), double(height())};
}
void TPlaneChart::SetHoverOmega(std::optional<double>) {}
