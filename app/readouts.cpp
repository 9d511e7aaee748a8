/*
 * Follows the pointer over the panes and charts, and shows the values under it in the status bar
 * and as lines over the pictures. eventFilter() records the pane and position, then Show() updates
 * the overlays, the charts' hairlines and the status line, whose content Line() picks by pane. An
 * overlay paints the pane's finished picture and its own lines on top. The plots' pictures are
 * cached here, so Refresh() has to follow a change of state to drop them. A system flagged Classic
 * is read from its record in System, another from Exact, and small helpers hide that choice.
 */
#include "app/readouts.h"

#include "charts/plane_chart.h"
#include "charts/plane_locus.h"
#include "charts/plot_chart.h"
#include "model/exact_engine.h"
#include "model/geometry.h"
#include "model/readouts.h"
#include "model/stability.h"
#include "model/time_at.h"
#include "model/units.h"
#include "panes/paint.h"
#include "platform/dc.h"
#include "resources/palette.h"
#include "scopes/scope1.h"
#include "scopes/scope2.h"
#include "splane/locus_paint.h"
#include "splane/splane.h"

#include <QEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <cmath>

namespace {

const QColor kOverlayColour(0, 0, 192);

QString FromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

// Zero has no finite decibel value, so it is written as -inf without calling Decibels(). A
// magnitude of 0.5 reads 0.5000 (-6.02 dB).
QString MagnitudeValue(double magnitude)
{
    const QString decibels =
        magnitude > 0 ? FromStd(Fixed(Decibels(magnitude), 2)) : QStringLiteral("-inf");
    return FromStd(Fixed(magnitude, 4)) + QStringLiteral(" (") + decibels + QStringLiteral(" dB)");
}

// |H(jw)| of system n at any frequency: from its record's roots, or its exact system's with the
// gain.
double MagnitudeAt(const TZentrixState& state, int n, double w)
{
    if (state.Classic[n])
        return MagnitudeGeometry(state.System[n], w).magnitude;
    const TExactSystem& sys = state.Exact[n];
    // The roots alone leave out the gain, so it is multiplied in here. Its sign affects only the
    // phase: a gain of -2 with a root ratio of 0.3 gives 0.6.
    return std::abs(sys.gain) * MagnitudeGeometry(sys.zeros, sys.poles, w).magnitude;
}

// CalcTimeResponse() works on a list of times, so a list of one is passed and its single result
// taken.
double ExactResponseAt(const TExactSystem& sys, int16_t showStep, double t)
{
    TTimeResponse response;
    CalcTimeResponse(sys, showStep != 0, {t}, response);
    return response.value.front();
}

// The response of system n at any time, from its record's roots or its exact system; nothing
// before the input starts.
double ResponseAtTime(const TZentrixState& state, int n, double t)
{
    if (t < 0)
        return 0;
    return state.Classic[n] ? ResponseAt(state.System[n], state.ShowStep, t)
                            : ExactResponseAt(state.Exact[n], state.ShowStep, t);
}

// Index 0 is the current system and 1 to 4 are the comparison slots, so this does not depend on
// the pointer.
TStability CurrentStability(const TZentrixState& state)
{
    return state.Classic[0] ? StabilityOf(state.System[0])
                            : StabilityOf(state.Exact[0].poles, state.Exact[0].zeros);
}

// The grid sample drawn in a column of the magnitude pane, or -1.
int GridSampleIn(const TSystem& system, const TScope1Scale& scale, int column)
{
    // The first match wins: if samples 3 and 4 fall in one column, 3 is returned. Sample 0 is
    // placed at kLowestFrequency rather than at its FreqVector entry, and OmegaAt() makes the same
    // substitution.
    for (int i = 0; i < kSamples; ++i) {
        if (scale.FtoP(i == 0 ? float(kLowestFrequency) : system.FreqVector[i]) == column)
            return i;
    }
    return -1;
}

}  // namespace

// Drawn over a pane, taking no pointer events: shown only while it has something to draw.
class TReadouts::TOverlay : public QWidget {
public:
    // paint draws the pane's finished picture, then the overlay's lines over it, so the pane
    // itself need not paint again while the pointer moves.
    TOverlay(QWidget& pane, std::function<void(QPainter&)> paint)
        : QWidget(&pane), paint_(std::move(paint))
    {
        // Moves must reach the pane beneath, because the event filter sits there. An overlay that
        // took them would stop the readout as soon as it appeared.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Qt need not clear the background first, since the picture is drawn before the lines and
        // covers it.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(pane.rect());
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, false);
        paint_(painter);
    }

private:
    std::function<void(QPainter&)> paint_;
};

TReadouts::TReadouts(QMainWindow& window, const TZentrixState& state, TSplaneWindow& splane,
                     TScope1Window& magnitude, TScope2Window& time)
    : QObject(&window), window_(window), state_(state), splane_(splane), magnitude_(magnitude),
      time_(time)
{
    // The picture is captured by reference because Show() and Refresh() replace the member images
    // later. A copy taken here would stay the null image they hold at construction.
    auto hairline = [this](const QImage& picture) {
        return [this, &picture](QPainter& painter) {
            painter.drawImage(0, 0, picture);
            painter.setPen(QPen(kOverlayColour, 0));
            painter.drawLine(at_.x(), 0, at_.x(), picture.height() - 1);
        };
    };
    // This picture is asked of the pane at each paint, so unlike the two plots it needs no cached
    // copy here.
    splaneOverlay_ = new TOverlay(splane_, [this](QPainter& painter) {
        painter.drawImage(0, 0, splane_.Picture());
        PaintOmegaLines(painter);
    });
    magnitudeOverlay_ = new TOverlay(magnitude_, hairline(magnitudePicture_));
    timeOverlay_ = new TOverlay(time_, hairline(timePicture_));
}

// The three chart pointers are set together, so testing planeChart_ elsewhere stands for all
// three. The filters go on here only if readouts are already on; otherwise SetEnabled() installs
// them later through Watched().
void TReadouts::WatchCharts(TPlaneChart& plane, TMagnitudeChart& magnitude, TTimeChart& time)
{
    planeChart_ = &plane;
    magnitudeChart_ = &magnitude;
    timeChart_ = &time;
    // The charts track the pointer for their own use too: tracking is never taken from them.
    for (QWidget* chart : {static_cast<QWidget*>(&plane), static_cast<QWidget*>(&magnitude),
                           static_cast<QWidget*>(&time)}) {
        chart->setMouseTracking(true);
        if (enabled_)
            chart->installEventFilter(this);
    }
}

std::vector<QWidget*> TReadouts::Watched() const
{
    std::vector<QWidget*> panes = {&splane_, &magnitude_, &time_};
    if (planeChart_)
        panes.insert(panes.end(), {planeChart_, magnitudeChart_, timeChart_});
    return panes;
}

void TReadouts::SetEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    said_.clear();
    // Tracking makes moves arrive with no button held. It is switched for the classic panes alone,
    // while the filter is added to or removed from the charts as well.
    for (QWidget* pane : Watched()) {
        if (pane == &splane_ || pane == &magnitude_ || pane == &time_)
            pane->setMouseTracking(on);
        on ? pane->installEventFilter(this) : pane->removeEventFilter(this);
    }
    // The status line is made on first use and afterwards only hidden with its bar. Until then
    // line_ is null, which Show() and Text() allow for.
    if (on && !line_) {
        line_ = new TStatusLine(&window_);
        window_.statusBar()->addWidget(line_, 1);
    }
    if (line_)
        window_.statusBar()->setVisible(on);
    // Forgetting the pane makes Show() hide the overlays and clear the hairlines when switching
    // off, and keeps an old position from being read when switching on.
    pane_ = TPane::None;
    Show();
}

// A null picture marks a stale one. Show() paints it again only when the pointer is over that
// plot, so frequent updates cost little while it is elsewhere.
void TReadouts::Refresh()
{
    magnitudePicture_ = QImage();
    timePicture_ = QImage();
    if (enabled_)
        Show();
}

// The text outlasts later refreshes and the pointer leaving a pane; a mouse move or a switch in
// SetEnabled() clears it.
void TReadouts::Say(const QString& text)
{
    said_ = text;
    Refresh();
}

QString TReadouts::Text() const
{
    return line_ ? line_->Text() : QString();
}

bool TReadouts::eventFilter(QObject* watched, QEvent* event)
{
    // The last branch takes whatever is left to be the time chart, which holds because the filter
    // is installed only on the widgets Watched() lists. Chart pointers still null match no widget.
    const TPane pane = watched == &splane_                                 ? TPane::Splane
                       : watched == &magnitude_                            ? TPane::Magnitude
                       : watched == &time_                                 ? TPane::Time
                       : watched == static_cast<QObject*>(planeChart_)     ? TPane::PlaneChart
                       : watched == static_cast<QObject*>(magnitudeChart_) ? TPane::MagnitudeChart
                                                                           : TPane::TimeChart;
    if (event->type() == QEvent::MouseMove) {
        const QPointF position = static_cast<QMouseEvent*>(event)->position();
        pane_ = pane;
        chartAt_ = position;
        // Floor, not a plain cast, keeps positions just outside the edge outside: -0.4 becomes -1,
        // where a cast would give 0.
        at_ = QPoint(int(std::floor(position.x())), int(std::floor(position.y())));
        said_.clear();
        Show();
    } else if (event->type() == QEvent::Leave && pane_ == pane) {
        // A Leave counts only for the pane last moved over. If a move in the next pane arrives
        // first, the old pane's Leave must not wipe the new readout.
        pane_ = TPane::None;
        Show();
    }
    // The event is watched, not consumed, so the widget still handles it.
    return false;
}

void TReadouts::Show()
{
    const bool on = enabled_;
    // The picture has to exist before its overlay is shown, since the overlay draws it as its
    // background.
    if (on && pane_ == TPane::Magnitude && magnitudePicture_.isNull())
        magnitudePicture_ = PaintImage(
            magnitude_.size(), [this](TDC& dc) { PaintScope1(dc, state_, magnitude_.Scale()); });
    if (on && pane_ == TPane::Time && timePicture_.isNull())
        timePicture_ =
            PaintImage(time_.size(), [this](TDC& dc) { PaintScope2(dc, state_, time_.Scale()); });
    // The s-plane's overlay goes with the magnitude pane: it shows the distances for the frequency
    // under the pointer there.
    splaneOverlay_->setVisible(on && pane_ == TPane::Magnitude);
    magnitudeOverlay_->setVisible(on && pane_ == TPane::Magnitude);
    timeOverlay_->setVisible(on && pane_ == TPane::Time);
    for (QWidget* overlay : {splaneOverlay_, magnitudeOverlay_, timeOverlay_}) {
        // An overlay that is already visible is not repainted by setVisible(), so each move has to
        // ask for it.
        if (overlay->isVisible())
            overlay->update();
    }
    // Done before the early return below, so that switching off also clears the charts' lines.
    if (planeChart_)
        ShowChartLines();
    if (!on || !line_)
        return;
    TReadout readout = Line();
    // A said text replaces the values, while the stability at the end of the line stays.
    if (!said_.isEmpty())
        readout = {{{said_, Qt::black}}, {}};
    line_->SetLine(std::move(readout.values), std::move(readout.slotValues),
                   FromStd(CurrentStability(state_).Text()));
}

TReadouts::TReadout TReadouts::Line() const
{
    // The charts offer no drawn samples, so this answers nothing for each system and the value is
    // computed at the pointer's exact place.
    auto exactly = [](int) { return std::optional<double>(); };
    switch (pane_) {
    case TPane::Splane: return SplaneLine(at_);
    case TPane::Magnitude: return ClassicMagnitudeLine(at_.x());
    case TPane::Time: return ClassicTimeLine(at_.x());
    case TPane::PlaneChart: {
        const TPlaneMap map = planeChart_->Map();
        // With the locus on, its readout comes first; where it has nothing for this point, the
        // ordinary plane readout follows.
        if (state_.Loop.locus) {
            if (const std::optional<std::string> locus =
                    LocusReadoutAt(state_.Exact[0], state_.Loop.negative, ChartReach(map), chartAt_,
                                   ChartScreen(map)))
                return {{{FromStd(*locus), Qt::black}}, {}};
        }
        const std::string text =
            PlaneReadout(state_.Exact[0], planeChart_->Map(), {chartAt_.x(), chartAt_.y()},
                         planeChart_->PointerTolerance());
        return {{{FromStd(text), Qt::black}}, {}};
    }
    case TPane::MagnitudeChart:
        return MagnitudeLine(magnitudeChart_->ValueAtX(chartAt_.x()), exactly);
    case TPane::TimeChart: return TimeLine(timeChart_->ValueAtX(chartAt_.x()), exactly);
    case TPane::None: break;
    }
    return {};
}

// The charts' hairlines and the jω lines in the plane while the pointer is over a plot.
void TReadouts::ShowChartLines()
{
    const bool on = enabled_;
    // Gives the pointer's x only for the chart it is over. The empty value for the others removes
    // their hairline.
    auto at = [&](TPane pane) {
        return on && pane_ == pane ? std::optional<double>(chartAt_.x()) : std::nullopt;
    };
    const std::optional<double> magnitudeAt = at(TPane::MagnitudeChart);
    magnitudeChart_->SetHairline(magnitudeAt);
    timeChart_->SetHairline(at(TPane::TimeChart));
    const std::optional<double> omega =
        magnitudeAt ? std::optional<double>(magnitudeChart_->ValueAtX(*magnitudeAt)) : std::nullopt;
    // The plane paints again whenever told, so it is told only of a change.
    if (omega != chartOmega_) {
        chartOmega_ = omega;
        planeChart_->SetHoverOmega(omega);
    }
}

TReadouts::TReadout TReadouts::SplaneLine(QPoint at) const
{
    if (state_.Loop.locus && state_.PlaneShows(0)) {
        if (const std::optional<std::string> locus =
                LocusReadoutAt(state_.Exact[0], state_.Loop.negative, kPlaneReach,
                               SplanePointer(at), SplaneScreen(state_.System[0])))
            return {{{FromStd(*locus), Qt::black}}, {}};
    }
    // An exact system is read at the pointer only if the plane shows it; otherwise a text says
    // that it lies outside.
    const QString text =
        state_.Classic[0] ? FromStd(PlaneReadout(state_.System[0], at.x(), at.y()))
        : state_.PlaneShows(0)
            ? FromStd(PlaneReadout(state_.System[0], state_.Exact[0], at.x(), at.y()))
            : OutsidePlaneText(0);
    return {{{text, Qt::black}}, {}};
}

// Where the current system has a sample in the column, its own frequency is used, so the readout
// agrees with the curve drawn. Other columns are converted back through the scale.
double TReadouts::OmegaAt(int column) const
{
    const TSystem& current = state_.System[0];
    const int sample = GridSampleIn(current, magnitude_.Scale(), column);
    if (sample >= 0)
        return sample == 0 ? kLowestFrequency : double(current.FreqVector[sample]);
    return magnitude_.Scale().PtoF(column);
}

// Each shown system's value in its colour, the current system's first; a slot that holds no
// system says so rather than give the values of its empty record.
void TReadouts::AddValues(TReadout& readout, const std::function<QString(int)>& value) const
{
    // The current system goes to values without a number, a slot to slotValues with one, such as
    // "2: " before its value.
    for (int n = 0; n < 5; ++n) {
        if (!state_.Shown(n))
            continue;
        const QString text = !state_.HoldsSystem(n) ? NotLoadedText(n)
                             : n ? QString::number(n) + QStringLiteral(": ") + value(n)
                                 : value(n);
        (n ? readout.slotValues : readout.values)
            .push_back({QStringLiteral("   ") + text, n ? kSlotColor[n] : QColor(Qt::black)});
    }
}

TReadouts::TReadout TReadouts::ClassicMagnitudeLine(int column) const
{
    // Each system has its own frequency grid, so the sample is looked up per system. One with none
    // in this column is computed at the current system's frequency instead.
    return MagnitudeLine(OmegaAt(column), [&](int n) {
        const TSystem& system = state_.System[n];
        const int sample = GridSampleIn(system, magnitude_.Scale(), column);
        return sample >= 0 ? std::optional<double>(system.MagVector[sample]) : std::nullopt;
    });
}

TReadouts::TReadout TReadouts::MagnitudeLine(double omega, const TDrawn& drawn) const
{
    // In rad/s the hertz are given beside, as ever; in Hz alone.
    const QString frequency =
        state_.Ranges.hertz
            ? FromStd(FrequencyReadout(omega, true))
            : QStringLiteral("ω %1 rad/s (%2 Hz)")
                  .arg(FromStd(Fixed(omega, 3)), FromStd(Fixed(ShownFrequency(omega, true), 4)));
    TReadout readout = {{{frequency, Qt::black}}, {}};
    AddValues(readout, [&](int n) {
        const std::optional<double> sample = drawn(n);
        return QStringLiteral("|H| ") +
               MagnitudeValue(sample ? *sample : MagnitudeAt(state_, n, omega));
    });
    const TExactSystem& exact = state_.Exact[0];
    // The breakdown is for the current system and ends in the computed magnitude, not a drawn
    // sample, so that the factors match the result. A gain of -2 with distance products 3 and 4
    // shows 2, 3 and 4, and then 1.5.
    const TMagnitudeGeometry geometry = state_.Classic[0]
                                            ? MagnitudeGeometry(state_.System[0], omega)
                                            : MagnitudeGeometry(exact.zeros, exact.poles, omega);
    const QString gain =
        state_.Classic[0]
            ? QString()
            : QStringLiteral("|K| %1 · ").arg(FromStd(Fixed(std::abs(exact.gain), 4)));
    readout.values.push_back({QStringLiteral("   %1∏|jω−z| %2 / ∏|jω−p| %3 = %4")
                                  .arg(gain, FromStd(Fixed(geometry.zeroDistances, 4)),
                                       FromStd(Fixed(geometry.poleDistances, 4)),
                                       FromStd(Fixed(MagnitudeAt(state_, 0, omega), 4))),
                              Qt::black});
    return readout;
}

// At a column where a sample is drawn, the samples; between them the current system's exact
// response there and the slots' last sample before it, as a slot keeps no input kind.
TReadouts::TReadout TReadouts::ClassicTimeLine(int column) const
{
    const TScope2Scale& scale = time_.Scale();
    // Finds the last sample at or left of the column, which needs TtoP() not to decrease. Left of
    // the first sample it stays at 0, and drawnHere is then false.
    int sample = 0;
    while (sample + 1 < kSamples && scale.TtoP(float(sample + 1)) <= column)
        ++sample;
    const bool drawnHere = scale.TtoP(float(sample)) == column;
    // The scale counts in samples, so both cases multiply by kSampleTime to get seconds.
    const double t = drawnHere ? sample * double(kSampleTime) : scale.PtoT(column) * kSampleTime;
    return TimeLine(t, [&](int n) {
        // An empty answer makes TimeLine() compute the current system's response at t.
        return n == 0 && !drawnHere ? std::nullopt
                                    : std::optional<double>(state_.System[n].OutputVector[sample]);
    });
}

TReadouts::TReadout TReadouts::TimeLine(double t, const TDrawn& drawn) const
{
    TReadout readout = {{{QStringLiteral("t %1 s").arg(FromStd(Fixed(t, 3))), Qt::black}}, {}};
    AddValues(readout, [&](int n) {
        const std::optional<double> sample = drawn(n);
        const double value = sample ? *sample : ResponseAtTime(state_, n, t);
        return QStringLiteral("y ") + FromStd(Fixed(value, 4));
    });
    return readout;
}

// The point jw on the imaginary axis and a line from it to every root of the current system:
// solid to the zeros, dashed to the poles.
void TReadouts::PaintOmegaLines(QPainter& painter) const
{
    const TSystem& current = state_.System[0];
    // at_ is a column of the magnitude pane here, as this overlay is shown only while the pointer
    // is there.
    const double omega = OmegaAt(at_.x());
    // Half a pixel moves the point from the pixel's corner to its centre, as for the roots below.
    const QPointF point(kPlaneOrigin + 0.5, RowAtOmega(current, omega) + 0.5);
    auto lines = [&](TRootPixels roots, Qt::PenStyle style) {
        painter.setPen(QPen(kOverlayColour, 0, style));
        for (int i = 0; i < roots.count; ++i)
            painter.drawLine(point, QPointF(roots.at[i].x + 0.5, roots.at[i].y + 0.5));
    };
    if (state_.PlaneShows(0)) {
        lines(RootPixels(current, false), Qt::SolidLine);
        lines(RootPixels(current, true), Qt::DashLine);
    }
    // The pen is set again because the pole lines leave it dashed. The circle is drawn even when
    // the plane cannot show the roots.
    painter.setPen(QPen(kOverlayColour, 0));
    painter.drawEllipse(point, 3, 3);
}
