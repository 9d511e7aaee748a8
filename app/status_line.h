#pragma once

#include <QColor>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

class QFontMetrics;

// Pieces of a readout in their colours.
using TLine = std::vector<std::pair<QString, QColor>>;

struct TPlacedPiece {
    QString text;  // elided with "…" where the rest did not fit
    QColor colour;
    QPoint at;  // the start of its baseline
};

struct TStatusLayout {
    std::vector<TPlacedPiece> pieces;
    bool whole = true;  // nothing elided or left out
};

// Two lines of the given width: the stability whole at the right of the first; the values at
// the pointer before it, a piece that does not fit there running on into the second, where
// the slots' values follow. A piece starts a line without its leading spaces; what the second
// line cannot hold is elided.
TStatusLayout LayOutStatus(const TLine& values, const TLine& slotValues, const QString& stability,
                           const QFontMetrics& metrics, int width);

// The status bar's readout, painted directly, so that a readout costs no layout of rich text.
// The window keeps the classic width: the whole text is the tooltip when some of it is elided.
class TStatusLine : public QWidget {
    Q_OBJECT
public:
    explicit TStatusLine(QWidget* parent);

    void SetLine(TLine values, TLine slotValues, QString stability);
    // Everything, shown or not, as plain text.
    QString Text() const;
    // The pieces as they are painted at the present width.
    const TStatusLayout& Placed() const { return placed_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent* event) override;

private:
    // Places the pieces once for each change of them, the width or the font, not at each paint.
    void LayOut();

    TLine values_, slotValues_;
    QString stability_;
    TStatusLayout placed_;
};
