#include "app/phase_window.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

// The plot itself, answering the pointer with the hairline and the readout.
class TPhaseWindow::TPlot : public QWidget {
public:
    TPlot(QWidget* parent, const TZentrixState& state, TPhasePlotView& view)
        : QWidget(parent), state_(state), view_(view)
    {
        setMouseTracking(true);
        setObjectName(QStringLiteral("plot"));
        setMinimumSize(320, 200);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    // Where a pixel of the plot is a whole number of device pixels, its ground covers each of
    // them: the window's background under it would be painted for nothing. On a fractional
    // scale the edges blend over that background, so a move to such a screen paints once more
    // with it.
    void paintEvent(QPaintEvent*) override
    {
        const qreal ratio = devicePixelRatioF();
        const bool covers = ratio == std::floor(ratio);
        QPainter painter(this);
        layers_.Paint(painter, rect(), state_, view_);
        if (testAttribute(Qt::WA_OpaquePaintEvent) != covers) {
            setAttribute(Qt::WA_OpaquePaintEvent, covers);
            update();
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const TPhasePlotAxis axis = PhasePlotAxis(rect(), state_, view_);
        const double x = event->position().x();
        view_.hoverOmega.reset();
        if (x >= axis.plot.left() && x <= axis.plot.right())
            view_.hoverOmega = axis.OmegaAt(x);
        update();
    }
    void leaveEvent(QEvent*) override
    {
        view_.hoverOmega.reset();
        update();
    }

private:
    const TZentrixState& state_;
    TPhasePlotView& view_;
    TPhasePlotLayers layers_;
};

TPhaseWindow::TPhaseWindow(QWidget* parent, const TDocument& document)
    : TToolWindow(parent), plot_(new TPlot(this, document.State(), view_)),
      groupDelay_(new QCheckBox(QStringLiteral("&Group delay"), this)),
      previewPace_(this, [this] { plot_->update(); })
{
    setWindowTitle(QStringLiteral("Phase - Zentrix"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(groupDelay_);
    layout->addWidget(plot_, 1);
    connect(groupDelay_, &QCheckBox::toggled, this, [this](bool on) {
        view_.groupDelay = on;
        plot_->update();
    });
    resize(640, 420);
    auto repaint = [this] {
        previewPace_.Cancel();
        plot_->update();
    };
    for (const auto changed :
         {&TDocument::RootsChanged, &TDocument::OptionChanged, &TDocument::LoopChanged})
        connect(&document, changed, this, repaint);
    connect(&document, &TDocument::PreviewChanged, &previewPace_, &TFramePace::Ask);
    connect(&document, &TDocument::SlotChanged, this, repaint);
    connect(&document, &TDocument::SlotFlagged, this, repaint);
}
