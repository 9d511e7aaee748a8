/*
 * Shows one plot as a widget and turns the wheel, the mouse and the Space key into the spans of
 * its two axes. Each axis has an optional span of the user's, set by zooming or panning and
 * cleared by Fit; without it, the span comes from the ranges in force or from a fit to the curves.
 * The event handlers read values through a TPlotMap of the spans shown and store a new span only
 * if it passes Usable. Each paint records its spans, and these hold the axes still while the
 * document previews a change.
 */
#include "charts/plot_chart.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kZoomPerNotch = 0.8;  // of the span, for each notch of the wheel forward
// A pan moves the vertical axis once the pointer has left its row by this much, so that a pan
// across does not stop the vertical fit for a jitter of the hand.
constexpr double kVerticalPanSlack = 3;

// How far a view may go: in decades of ω about 1 rad/s, in seconds, in the values up.
constexpr double kFrequencyReach = 15, kTimeReach = 1e9, kValueReach = 1e300;

// A span a plot can show: finite ends within limit, and wide enough for its values to differ.
bool Usable(TSpan span, double limit)
{
    const double extent = std::max(std::abs(span.lo), std::abs(span.hi));
    // A span reaching to 1e6 must be wider than 1e-3. The floor of 1e-290 keeps the least width
    // above zero for spans at or near 0.
    return std::isfinite(span.lo) && std::isfinite(span.hi) && extent <= limit &&
           span.hi - span.lo > 1e-9 * std::max(extent, 1e-290);
}

}  // namespace

TPlotChart::TPlotChart(QWidget* parent, const TDocument& document, TPlotKind kind)
    : QWidget(parent), document_(document), kind_(kind)
{
    setFocusPolicy(Qt::WheelFocus);
    // Qt then leaves the background uncleared, so each paint must cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const auto repaint = [this] { update(); };
    connect(&document_, &TDocument::RootsChanged, this, repaint);
    connect(&document_, &TDocument::PreviewChanged, this, repaint);
    connect(&document_, &TDocument::SlotChanged, this, repaint);
    connect(&document_, &TDocument::SlotFlagged, this, repaint);
    connect(&document_, &TDocument::OptionChanged, this, repaint);
    connect(&document_, &TDocument::LoopChanged, this, repaint);
}

TPlotScene TPlotChart::Scene(TSpan across, TSpan up) const
{
    TPlotScene scene = SceneOf(kind_, document_.State(), size(), across, up);
    // A root picked up but not yet dropped leaves the record's responses on show.
    if (!document_.Previewing())
        scene.systems[0] = &document_.Exact();
    return scene;
}

TSpan TPlotChart::Across() const
{
    if (across_)
        return *across_;
    // Before the first paint no span is held yet, so a preview falls through to the ranges in
    // force.
    if (document_.Previewing() && shownAcross_)
        return *shownAcross_;
    return AcrossInForce(kind_, document_.State());
}

TSpan TPlotChart::Up()
{
    if (up_)
        return *up_;
    if (document_.Previewing() && shownUp_)
        return *shownUp_;
    // The span {0, 1} only fills the scene: neither the sampling nor the key of its cache reads
    // the vertical span. The curves cached here serve the paint that follows as well.
    return FittedUp(Scene(Across(), {0, 1}), devicePixelRatioF(), &layers_.curves);
}

double TPlotChart::AcrossReach() const
{
    return kind_ == TPlotKind::Magnitude ? kFrequencyReach : kTimeReach;
}

void TPlotChart::Fit()
{
    across_.reset();
    up_.reset();
    update();
    emit ViewChanged();
}

double TPlotChart::ValueAtX(double x) const
{
    // The magnitude's axis holds log10 of ω, so 2 on it is returned as 100 rad/s.
    const double value = TPlotMap(Scene(Across(), {0, 1})).AcrossAt(x);
    return kind_ == TPlotKind::Magnitude ? std::pow(10.0, value) : value;
}

void TPlotChart::SetHairline(std::optional<double> x)
{
    if (x == hairline_)
        return;
    hairline_ = x;
    update();
}

void TPlotChart::paintEvent(QPaintEvent*)
{
    const TSpan across = Across();
    const TSpan up = Up();
    shownAcross_ = across;
    shownUp_ = up;
    TPlotScene scene = Scene(across, up);
    scene.hairline = hairline_;
    QPainter painter(this);
    PaintPlotChart(painter, scene, &layers_);
}

void TPlotChart::wheelEvent(QWheelEvent* event)
{
    const QPoint angle = event->angleDelta();
    const int notches = angle.y() != 0 ? angle.y() : angle.x();
    if (notches == 0)
        return;
    // A notch is 120 units: two forward leave 0.8 * 0.8 = 0.64 of the span, one back makes it 1.25
    // times as wide.
    const double factor = std::pow(kZoomPerNotch, notches / 120.0);
    const TPlotMap map(Scene(Across(), Up()));
    const QPointF at = event->position();
    if (event->modifiers() & Qt::ShiftModifier) {
        const TSpan up = ZoomedAbout(map.up, map.UpAt(at.y()), factor);
        if (!Usable(up, kValueReach))
            return;
        up_ = up;
    } else {
        const TSpan across = ZoomedAbout(map.across, map.AcrossAt(at.x()), factor);
        if (!Usable(across, AcrossReach()))
            return;
        across_ = across;
    }
    event->accept();
    update();
    emit ViewChanged();
}

void TPlotChart::mousePressEvent(QMouseEvent* event)
{
    const bool panning =
        event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && spaceHeld_);
    if (!panning)
        return QWidget::mousePressEvent(event);
    pan_ = TPan{event->position(), Across(), Up()};
}

void TPlotChart::mouseMoveEvent(QMouseEvent* event)
{
    if (!pan_)
        return QWidget::mouseMoveEvent(event);
    // Both points are read on the map as it was at the press, so each move is worked out afresh:
    // no rounding adds up, and a refused span leaves nothing to undo.
    const TPlotMap map(Scene(pan_->across, pan_->up));
    const QPointF from = pan_->from, to = event->position();
    // Pressed at 3 and now over 5, a span of 0 to 10 shifts by -2 to run from -2 to 8, which puts
    // 3 under the pointer again.
    const TSpan across = Shifted(pan_->across, map.AcrossAt(from.x()) - map.AcrossAt(to.x()));
    if (Usable(across, AcrossReach()))
        across_ = across;
    const TSpan up = Shifted(pan_->up, map.UpAt(from.y()) - map.UpAt(to.y()));
    if ((up_ || std::abs(to.y() - from.y()) > kVerticalPanSlack) && Usable(up, kValueReach))
        up_ = up;
    update();
    emit ViewChanged();
}

void TPlotChart::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pan_)
        return QWidget::mouseReleaseEvent(event);
    // While another button is still down, the pan goes on.
    if (event->buttons() == Qt::NoButton)
        pan_.reset();
}

void TPlotChart::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space)
        return QWidget::keyPressEvent(event);
    spaceHeld_ = true;
}

void TPlotChart::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space)
        return QWidget::keyReleaseEvent(event);
    // A held key can repeat as pairs of release and press; only the true release ends the panning
    // by the left button.
    if (!event->isAutoRepeat())
        spaceHeld_ = false;
}

TMagnitudeChart::TMagnitudeChart(QWidget* parent, const TDocument& document)
    : TPlotChart(parent, document, TPlotKind::Magnitude)
{
}

TTimeChart::TTimeChart(QWidget* parent, const TDocument& document)
    : TPlotChart(parent, document, TPlotKind::Time)
{
}
