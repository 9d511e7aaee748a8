#pragma once

#include "state/state.h"

#include <QCursor>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <optional>

class TDC;

// Draws the whole pane onto a white surface: the axes, the four unit lines, then the glyphs of
// the current system and of every shown slot, each system's poles before its zeros.
void PaintSplane(TDC& dc, const TZentrixState& state);

// The s-plane pane: shows the current system and the shown slots, and edits System[0] with
// the mouse and the Pole and Zero buttons.
class TSplaneWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int16_t kIdle = 0;
    static constexpr int16_t kPoleMode = 1;
    static constexpr int16_t kZeroMode = 2;

    TSplaneWindow(QWidget* parent, TZentrixState& state);

    static QString GetClassName() { return QStringLiteral("Splane"); }

    // Arm the placement of a pole (zero); refused while 7 are in use.
    void DoPole();
    void DoZero();
    // The left button at a pane pixel; beyond the pane while a move holds the mouse.
    void WMLButtonDown(int16_t x, int16_t y);
    void WMButtonUp(int16_t x, int16_t y);

    // What the pane shows: its last full paint, with the picked-up glyph blanked during a move.
    const QImage& Picture() const { return picture_; }

    QCursor PaneCursor;
    int16_t EditMode = kIdle;  // which kind the next placement or the pending drop creates
    int16_t Dragging = 0;      // 1 from the press that picks up a root until its release

signals:
    // Sent at the end of every edit; the main window recomputes and repaints.
    void UpdateMessage();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Arm(int16_t count, const QString& limitText, const QString& cursorName, int16_t mode);
    void PickUp(int16_t x, int16_t y, int16_t mode);
    void Blank(int16_t x, int16_t y, const QImage& glyph);
    void PutBack();
    void ReleaseMouse();
    void CancelMove();
    void ShowIdle();
    void EndEdit();
    void ShowError(const QString& text);
    void RenderPicture();

    TZentrixState& state_;
    QImage picture_;
    // The picture holds a blanking that the next paint must show rather than repaint.
    bool showBlanking_ = false;
    // System[0] as it was before the press of the move in progress.
    std::optional<TSystem> beforeMove_;
};
