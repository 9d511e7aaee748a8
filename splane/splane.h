#pragma once

#include "panes/locus_view.h"
#include "panes/root_keys.h"
#include "state/document.h"
#include "state/state.h"

#include <QCursor>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <optional>

class QPainter;
class TDC;

// Draws the whole pane onto a white surface: the axes, the four unit lines, then the glyphs of
// the current system and of every shown slot, each system's poles before its zeros. The axes
// and lines are copied from a picture of them made once.
void PaintSplane(TDC& dc, const TZentrixState& state);
// The two layers of the pane, drawn directly.
void PaintSplaneAxes(TDC& dc);
void PaintSplaneGlyphs(TDC& dc, const TZentrixState& state);

enum class TEditMode : int16_t { Idle = 0, Pole = 1, Zero = 2 };

// The s-plane pane: shows the current system and the shown slots, and edits the current system
// with the mouse and the Pole and Zero buttons, each edit a step of the document.
class TSplaneWindow : public QWidget {
    Q_OBJECT
public:
    TSplaneWindow(QWidget* parent, TDocument& document);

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

    // Escape: an armed placement is dropped, a move in progress puts the root back.
    void Cancel();
    // While on, a move shows the system as it would be if dropped at the pointer.
    void SetLiveDrag(bool on) { liveDrag_ = on; }
    // The selected root: the one last placed, moved or chosen with Tab; none once gone.
    using TSelection = TRootChoice;
    std::optional<TSelection> Selected() const;
    // The dotted mark around the selected root shows once the keyboard has chosen it.
    bool SelectionShown() const { return selectionShown_; }
    // From the press on a closed-loop square of the root locus until its release.
    bool SquareHeld() const { return squareMove_.has_value(); }

signals:
    // A drop with no room for the conjugate pair: the roots went back.
    void PairRefused(bool pole);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Arm(int16_t count, const QString& limitText, const QCursor& cursor, TEditMode mode);
    void PickUp(int16_t x, int16_t y, TEditMode mode);
    void Blank(int16_t x, int16_t y, const QImage& glyph);
    void ReleaseMouse();
    void CancelMove();
    void ShowIdle();
    // Ends an edit with the current system's new roots as the step name: verb and kind.
    void EndEdit(const char* verb, bool pole, const TSystem& edited);
    // "Move Pole", "Delete Zero", ...: what the history calls a step.
    static QString StepName(const char* verb, bool pole);
    void ShowError(const QString& text);
    void RenderPicture();
    void ShowDrop(int16_t x, int16_t y);
    void Select(bool pole, int index);
    void CycleSelection(int step);
    void MoveSelected(int dx, int dy);
    void DeleteSelected();
    void PaintSelectionMark(QPainter& painter) const;
    // The closed loop's squares on the root locus: a drag slides one along its branch and
    // sets K; Up and Down step K while no root is chosen with Tab.
    bool PickUpSquare(int16_t x, int16_t y);
    void MoveSquare(QPoint pixel);
    void DropSquare(QPoint pixel);
    void CancelSquare();
    bool StepGain(const QKeyEvent& key);

    TDocument& document_;
    const TZentrixState& state_;
    // Decoded once: a pick-up must not wait for the pictures.
    const QCursor poleCursor_;
    const QCursor zeroCursor_;
    QCursor paneCursor_;
    TEditMode editMode_ = TEditMode::Idle;
    bool dragging_ = false;
    QImage picture_;
    // The picture holds a blanking that the next paint must show rather than repaint.
    bool showBlanking_ = false;
    // The current system as it was before the press of the move in progress, and after its
    // pick-up; the document shows the latter, or a live view of the drop, until the release.
    std::optional<TSystem> beforeMove_;
    std::optional<TSystem> pickedUp_;
    bool liveDrag_ = false;
    std::optional<TSelection> selected_;
    int keyRun_ = 0;  // counts the choices of a root; the key moves in between share it
    bool selectionShown_ = false;
    std::optional<TSquareMove> squareMove_;
};
