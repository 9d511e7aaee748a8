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

enum class TEditMode : int16_t { Idle = 0, Pole = 1, Zero = 2 };

// The s-plane pane: shows the current system and the shown slots, and edits System[0] with
// the mouse and the Pole and Zero buttons.
class TSplaneWindow : public QWidget {
    Q_OBJECT
public:
    TSplaneWindow(QWidget* parent, TZentrixState& state);

    // Arm the placement of a pole (zero); refused while 7 are in use.
    void DoPole();
    void DoZero();
    // The left button at a pane pixel; beyond the pane while a move holds the mouse.
    void WMLButtonDown(int16_t x, int16_t y);
    void WMButtonUp(int16_t x, int16_t y);

    // What the pane shows: its last full paint, with the picked-up glyph blanked during a move.
    const QImage& Picture() const { return picture_; }

    // Which kind the next placement or the pending drop creates.
    TEditMode EditMode() const { return editMode_; }
    // From the press that picks up a root until its release.
    bool Dragging() const { return dragging_; }
    const QCursor& PaneCursor() const { return paneCursor_; }
    // Puts the pane into an editing state directly, as if its transitions had led there.
    void SetState(TEditMode mode, bool dragging);

signals:
    // Sent at the end of every edit; the main window recomputes and repaints.
    void UpdateMessage();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Arm(int16_t count, const QString& limitText, const QString& cursorName, TEditMode mode);
    void PickUp(int16_t x, int16_t y, TEditMode mode);
    void Blank(int16_t x, int16_t y, const QImage& glyph);
    void PutBack();
    void ReleaseMouse();
    void CancelMove();
    void ShowIdle();
    void EndEdit();
    void ShowError(const QString& text);
    void RenderPicture();

    TZentrixState& state_;
    QCursor paneCursor_;
    TEditMode editMode_ = TEditMode::Idle;
    bool dragging_ = false;
    QImage picture_;
    // The picture holds a blanking that the next paint must show rather than repaint.
    bool showBlanking_ = false;
    // System[0] as it was before the press of the move in progress.
    std::optional<TSystem> beforeMove_;
};
