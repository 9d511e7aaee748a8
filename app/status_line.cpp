/*
 * Paints a two-line coloured readout from positions worked out beforehand. LayOutStatus turns the
 * pieces into placed ones using only font metrics and a width; the widget keeps its latest result,
 * which painting replays and the tooltip depends on. Changed pieces, a new width and a new font
 * therefore each have to pass through LayOut before they can show.
 */
#include "app/status_line.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kMargin = 2;
const QString kGap = QStringLiteral("    ");

}  // namespace

TStatusLayout LayOutStatus(const TLine& values, const TLine& slotValues, const QString& stability,
                           const QFontMetrics& metrics, int width)
{
    TStatusLayout layout;
    const int right = width - kMargin;
    const QString last = metrics.elidedText(stability, Qt::ElideRight, right - kMargin);
    const int lastWidth = metrics.horizontalAdvance(last);
    const int baselines[2] = {kMargin + metrics.ascent(),
                              kMargin + metrics.ascent() + metrics.height()};
    const int limits[2] = {right - lastWidth - metrics.horizontalAdvance(kGap), right};
    layout.pieces.push_back({last, Qt::black, QPoint(right - lastWidth, baselines[0])});
    layout.whole = last == stability;

    int line = 0, x = kMargin;
    bool full = false;
    // Each piece is measured once where it fits: a readout lays out at every move of the pointer.
    auto place = [&](QString text, const QColor& colour) {
        if (full) {
            layout.whole = false;
            return;
        }
        // An empty piece leaves x at the margin, so the next one still counts as the first of its
        // line.
        if (x == kMargin)
            text = text.trimmed();
        int advance = metrics.horizontalAdvance(text);
        if (line == 0 && x + advance > limits[0]) {
            line = 1;
            if (x != kMargin) {
                x = kMargin;
                text = text.trimmed();
                advance = metrics.horizontalAdvance(text);
            }
        }
        // Only the second line can overflow here, as a piece too wide for the first has just moved
        // down. The elided piece ends the readout: full drops whatever follows.
        if (x + advance > limits[line]) {
            text = metrics.elidedText(text, Qt::ElideRight, limits[line] - x);
            advance = metrics.horizontalAdvance(text);
            full = true;
            layout.whole = false;
        }
        layout.pieces.push_back({text, colour, QPoint(x, baselines[line])});
        x += advance;
    };
    for (const auto& [text, colour] : values)
        place(text, colour);
    // The slots start the second line even where the first has room; if the values have already
    // run on, they follow behind them.
    if (!slotValues.empty() && line == 0) {
        line = 1;
        x = kMargin;
    }
    for (const auto& [text, colour] : slotValues)
        place(text, colour);
    return layout;
}

TStatusLine::TStatusLine(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setFixedHeight(2 * fontMetrics().height() + 2 * kMargin);
}

void TStatusLine::SetLine(TLine values, TLine slotValues, QString stability)
{
    if (values == values_ && slotValues == slotValues_ && stability == stability_)
        return;
    values_ = std::move(values);
    slotValues_ = std::move(slotValues);
    stability_ = std::move(stability);
    LayOut();
    update();
}

QString TStatusLine::Text() const
{
    QString text;
    // The pieces are joined without a separator, so any space between them has to be part of their
    // text.
    for (const TLine* line : {&values_, &slotValues_}) {
        for (const auto& [piece, colour] : *line)
            text += piece;
    }
    return text + (text.isEmpty() ? QString() : kGap) + stability_;
}

void TStatusLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (const TPlacedPiece& piece : placed_.pieces) {
        painter.setPen(piece.colour);
        painter.drawText(piece.at, piece.text);
    }
}

void TStatusLine::resizeEvent(QResizeEvent*)
{
    LayOut();
}

void TStatusLine::changeEvent(QEvent* event)
{
    // A new font changes the measured widths without any resize event.
    if (event->type() == QEvent::FontChange)
        LayOut();
    QWidget::changeEvent(event);
}

void TStatusLine::LayOut()
{
    placed_ = LayOutStatus(values_, slotValues_, stability_, fontMetrics(), width());
    setToolTip(placed_.whole ? QString() : Text());
}
