// The closed loop's squares on the pane's root locus: dragged along their branches, or
// stepped with Up and Down, they set the loop gain K, which is the current system's gain.
#include "splane/splane.h"

#include "splane/locus_paint.h"

#include <QCoreApplication>
#include <QKeyEvent>

bool TSplaneWindow::PickUpSquare(int16_t x, int16_t y)
{
    if (!state_.Loop.locus)
        return false;
    squareMove_ = ::PickUpSquare(document_.Exact(), state_.Loop.negative, kPlaneReach,
                                 SplanePointer(QPoint(x, y)), SplaneScreen(state_.System[0]));
    if (!squareMove_)
        return false;
    QCoreApplication::instance()->installEventFilter(this);
    return true;
}

void TSplaneWindow::MoveSquare(QPoint pixel)
{
    document_.PreviewExact(
        SquareDropOf(*squareMove_, SplanePointer(pixel), SplaneScreen(state_.System[0])));
}

void TSplaneWindow::DropSquare(QPoint pixel)
{
    const TExactSystem dropped =
        SquareDropOf(*squareMove_, SplanePointer(pixel), SplaneScreen(state_.System[0]));
    CancelSquare();
    SetGain(document_, dropped);
}

void TSplaneWindow::CancelSquare()
{
    QCoreApplication::instance()->removeEventFilter(this);
    squareMove_.reset();
    document_.EndPreview();
}

bool TSplaneWindow::StepGain(const QKeyEvent& key)
{
    return state_.Loop.locus && !(selectionShown_ && Selected()) && !dragging_ && !squareMove_ &&
           ::StepGain(document_, key);
}
