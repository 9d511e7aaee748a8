// The closed loop's squares on the chart's root locus: dragged along their branches, or
// stepped with Up and Down, they set the loop gain K, which is the current system's gain.
#include "charts/plane_chart.h"

#include "charts/plane_locus.h"

#include <QCoreApplication>
#include <QKeyEvent>

bool TPlaneChart::PickUpSquare(QPointF at)
{
    if (!state_.Loop.locus)
        return false;
    const TPlaneMap map = Map();
    squareMove_ = ::PickUpSquare(document_.Exact(), state_.Loop.negative, ChartReach(map), at,
                                 ChartScreen(map));
    if (!squareMove_)
        return false;
    QCoreApplication::instance()->installEventFilter(this);
    return true;
}

void TPlaneChart::MoveSquare(QPointF at)
{
    document_.PreviewExact(SquareDropOf(*squareMove_, at, ChartScreen(Map())));
}

void TPlaneChart::DropSquare(QPointF at)
{
    const TExactSystem dropped = SquareDropOf(*squareMove_, at, ChartScreen(Map()));
    CancelSquare();
    SetGain(document_, dropped);
}

void TPlaneChart::CancelSquare()
{
    QCoreApplication::instance()->removeEventFilter(this);
    squareMove_.reset();
    document_.EndPreview();
}

bool TPlaneChart::StepGain(const QKeyEvent& key)
{
    return state_.Loop.locus && !(selectionShown_ && Selected()) && !move_ && !squareMove_ &&
           ::StepGain(document_, key);
}
