/*
 * Keeps the part of the plane the chart shows, repaints it and answers the wheel. View() gives the
 * view the user chose or, until there is one, a view worked out afresh from the state and the
 * widget's size, so it follows both. Fit, the wheel and a pan all end in SetView, which repaints
 * and then calls AnnounceView; resizing and a change of the roots call AnnounceView too, and it
 * emits ViewChanged only if the map really differs. A paint gathers the state, the map, a move in
 * progress and the keyboard's mark into one TPlaneScene for PaintPlaneChart.
 */
#include "charts/plane_chart.h"

#include "charts/axes.h"
#include "charts/plane_edit_support.h"
#include "charts/plane_paint.h"
#include "platform/resource.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace {

// A wheel notch of 120 zooms in to 0.8 of the view, or out to 1.25 of it.
constexpr double kNotch = 120;
constexpr double kZoomPerNotch = 0.8;

bool SameMap(const TPlaneMap& a, const TPlaneMap& b)
{
    return a.view == b.view && a.width == b.width && a.height == b.height && a.left == b.left &&
           a.top == b.top;
}

}  // namespace

// The chart holds the document and its state by reference, so the document has to outlive it.
TPlaneChart::TPlaneChart(QWidget* parent, TDocument& document)
    : QWidget(parent), document_(document), state_(document.State()),
      poleCursor_(LoadCursor(QStringLiteral("POLE_CURSOR"))),
      zeroCursor_(LoadCursor(QStringLiteral("ZERO_CURSOR")))
{
    // A click gives the chart the keyboard, so that Tab, the arrows and Space reach it.
    setFocusPolicy(Qt::ClickFocus);
    // Qt then does not clear the widget before a paint, so a pixel the paint leaves out keeps its
    // old content.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const auto repaint = [this] { update(); };
    connect(&document_, &TDocument::RootsChanged, this, [this] {
        update();
        AnnounceView();  // the reach in force may have changed with the system
    });
    connect(&document_, &TDocument::PreviewChanged, this, repaint);
    connect(&document_, &TDocument::SlotChanged, this, repaint);
    connect(&document_, &TDocument::SlotFlagged, this, repaint);
    connect(&document_, &TDocument::OptionChanged, this, repaint);
    connect(&document_, &TDocument::LoopChanged, this, repaint);
}

void TPlaneChart::SetLiveDrag(bool on)
{
    // Read at the pick-up and at each mouse move, so switching it on during a drag takes effect at
    // the next move.
    liveDrag_ = on;
}

bool TPlaneChart::Dragging() const
{
    return move_.has_value();
}

bool TPlaneChart::Armed() const
{
    return armed_.has_value();
}

TPlaneMap TPlaneChart::Map() const
{
    return MapOn(View(), size());
}

void TPlaneChart::SetHoverOmega(std::optional<double> omega)
{
    hoverOmega_ = omega;
    update();
}

TPlaneView TPlaneChart::View() const
{
    return chosenView_ ? *chosenView_ : ViewInForce(state_, size());
}

void TPlaneChart::SetView(const TPlaneView& view)
{
    chosenView_ = view;
    update();
    AnnounceView();
}

void TPlaneChart::AnnounceView()
{
    const TPlaneMap map = Map();
    if (announced_ && SameMap(*announced_, map))
        return;
    // Stored before the signal, so that a handler that leads back here finds the same map and the
    // calls end.
    announced_ = map;
    emit ViewChanged();
}

void TPlaneChart::Fit()
{
    if (move_)
        return;
    std::vector<TComplex> roots;
    for (int n = 0; n < 5; ++n) {
        if (!state_.Shown(n) || !state_.HoldsSystem(n))
            continue;
        const TExactSystem& sys = state_.Exact[n];
        roots.insert(roots.end(), sys.poles.begin(), sys.poles.end());
        roots.insert(roots.end(), sys.zeros.begin(), sys.zeros.end());
    }
    const QRectF plot = PlotArea(size());
    SetView(FitToRoots(roots, plot.width(), plot.height(), ReachInForce(state_)));
}

void TPlaneChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    std::optional<TComplex> marked;
    // No mark during a move: the entry counts in Exact[0], while the picture shows shownDrop_,
    // whose entries may be in another order. Selected() has checked the index against Exact[0].
    if (const std::optional<THit> selection = Selected(); selection && selectionShown_ && !move_)
        marked = RootsOf(state_.Exact[0], selection->pole)[size_t(selection->index)];
    const TPlaneScene scene{size(),      Map(), &state_, shownDrop_ ? &*shownDrop_ : nullptr,
                            hoverOmega_, marked};
    PaintPlaneChart(painter, scene);
}

void TPlaneChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    AnnounceView();
}

void TPlaneChart::wheelEvent(QWheelEvent* event)
{
    event->accept();
    if (move_ || event->angleDelta().y() == 0)
        return;
    const QPointF at = event->position();
    // Part notches multiply up to whole ones: a delta of 240 gives 0.8 * 0.8 = 0.64, one of -120
    // gives 1 / 0.8 = 1.25.
    const double factor = std::pow(kZoomPerNotch, event->angleDelta().y() / kNotch);
    SetView(ZoomedAbout(Map(), {at.x(), at.y()}, factor));
}

void TPlaneChart::keyReleaseEvent(QKeyEvent* event)
{
    // A held key repeats as pairs of release and press; only the real release may end the panning.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        spaceHeld_ = false;
    QWidget::keyReleaseEvent(event);
}

// Space released elsewhere never reaches the chart.
void TPlaneChart::focusOutEvent(QFocusEvent* event)
{
    spaceHeld_ = false;
    QWidget::focusOutEvent(event);
}
