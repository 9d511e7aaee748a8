#include "splane/splane.h"
#include "splane/locus_paint.h"

#include "panes/background.h"
#include "panes/move_guard.h"
#include "panes/paint.h"
#include "platform/dc.h"
#include "platform/dialogs.h"
#include "platform/pointer.h"
#include "platform/resource.h"
#include "resources/palette.h"
#include "splane/regions_paint.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Arming stops one short of the entries a record holds, so that a conjugate pair always fits.
constexpr int kArmLimit = kMaxRoots - 1;
constexpr int kDivisions = 4;
constexpr int kGlyphAnchor = 10;  // glyph pixel (10, 10) lies on the root's pixel
constexpr int kBlankShift = 2;

// Where a glyph's top-left pixel goes, in 16-bit pane coordinates.
QPoint GlyphCorner(TPoint root)
{
    return QPoint(int16_t(root.x - kGlyphAnchor), int16_t(root.y - kGlyphAnchor));
}

// Draws the glyphs of the shown systems first..last - 1, each system's poles before its zeros.
template <typename DrawGlyph>
void ForEachGlyph(const TZentrixState& state, int first, int last, DrawGlyph draw)
{
    for (int n = first; n < last; ++n) {
        if (!state.Shown(n) || !state.PlaneShows(n))
            continue;
        const TSystem& system = state.System[n];
        for (int i = 0; i < system.NumPoles; ++i)
            draw(GlyphCorner(system.ReturnPole(i)), state.PoleBitmap(n));
        for (int i = 0; i < system.NumZeros; ++i)
            draw(GlyphCorner(system.ReturnZero(i)), state.ZeroBitmap(n));
    }
}

// What the slots' glyphs depend on: which slots are shown, their roots and their pictures.
std::vector<int> SlotGlyphsKey(const TZentrixState& state)
{
    std::vector<int> key;
    for (int n = 1; n < 5; ++n) {
        key.push_back(state.Shown(n) && state.PlaneShows(n));
        if (!key.back())
            continue;
        const TSystem& system = state.System[n];
        for (const qint64 picture :
             {state.PoleBitmap(n).cacheKey(), state.ZeroBitmap(n).cacheKey()})
            key.insert(key.end(), {int(picture >> 32), int(picture)});
        key.insert(key.end(), {system.NumPoles, system.NumZeros});
        for (int i = 0; i < system.NumPoles; ++i)
            key.insert(key.end(), {system.ReturnPole(i).x, system.ReturnPole(i).y});
        for (int i = 0; i < system.NumZeros; ++i)
            key.insert(key.end(), {system.ReturnZero(i).x, system.ReturnZero(i).y});
    }
    return key;
}

void AndCopy(TDC& dc, QPoint corner, const QImage& glyph)
{
    dc.BitBltAnd(int16_t(corner.x()), int16_t(corner.y()), glyph);
}

// The AND copy of TDC::BitBltAnd, pixel by pixel into an image of the pane: opaque pixels, so
// the AND of the colours is the AND of the words.
void AndInto(QImage& pane, QPoint corner, const QImage& glyph)
{
    const QImage source = glyph.convertToFormat(QImage::Format_RGB32);
    const QRect area = QRect(corner, source.size()) & pane.rect();
    if (area.isEmpty())
        return;
    const qsizetype paneStride = pane.bytesPerLine() / 4;
    const qsizetype glyphStride = source.bytesPerLine() / 4;
    QRgb* row = reinterpret_cast<QRgb*>(pane.bits()) + area.top() * paneStride;
    const QRgb* from = reinterpret_cast<const QRgb*>(source.constBits()) +
                       (area.top() - corner.y()) * glyphStride - corner.x();
    for (int y = area.top(); y <= area.bottom(); ++y, row += paneStride, from += glyphStride) {
        for (int x = area.left(); x <= area.right(); ++x)
            row[x] &= from[x];
    }
}

// In place of each shown system the pane cannot draw truly, a line that says so.
void PaintOutsideNotes(TDC& dc, const TZentrixState& state)
{
    const int lineHeight = QFontMetrics(SystemFont()).height();
    int line = 0;
    for (int n = 0; n < 5; ++n) {
        if (state.Shown(n) && !state.PlaneShows(n))
            dc.TextOut(2, int16_t(2 + lineHeight * line++), OutsidePlaneText(n));
    }
}

}  // namespace

void PaintSplaneAxes(TDC& dc)
{
    const int W = kSplaneRect.width();
    const int H = kSplaneRect.height();

    const TPen previous = dc.SelectPen(TPen{TPen::Solid, 2, kNearBlack});
    dc.MoveTo(0, int16_t(H / 2));
    dc.LineTo(int16_t(W), int16_t(H / 2));
    dc.MoveTo(int16_t(W / 2), 0);
    dc.LineTo(int16_t(W / 2), int16_t(H));

    // With an even number of divisions the middle line lies on the axis.
    dc.SelectPen(TPen{TPen::Dot, 1, kNearBlack});
    for (int i = 1; i < kDivisions; ++i) {
        if (2 * i == kDivisions)
            continue;
        dc.MoveTo(0, int16_t(i * H / kDivisions));
        dc.LineTo(int16_t(W), int16_t(i * H / kDivisions));
    }
    for (int i = 1; i < kDivisions; ++i) {
        if (2 * i == kDivisions)
            continue;
        dc.MoveTo(int16_t(i * W / kDivisions), 0);
        dc.LineTo(int16_t(i * W / kDivisions), int16_t(H));
    }
    dc.SelectPen(previous);
}

void PaintSplaneGlyphs(TDC& dc, const TZentrixState& state)
{
    ForEachGlyph(state, 0, 5,
                 [&](QPoint corner, const QImage& glyph) { AndCopy(dc, corner, glyph); });
}

// Where a pane pixel is a device pixel, the pane is put together in an image and copied
// whole: one drawing call instead of one for each glyph. The slots' glyphs come with the axes
// from a picture made once for them; the AND of the glyphs does not depend on their order.
void PaintSplane(TDC& dc, const TZentrixState& state)
{
    static TBackground background;
    if (!dc.PixelExact()) {
        PaintSplaneAxes(dc);
        PaintSplaneLocus(dc, state);
        PaintSplaneGlyphs(dc, state);
        PaintOutsideNotes(dc, state);
        PaintSplaneRegions(dc, state);
        return;
    }
    QImage pane = background.Picture(kSplaneRect.size(), SlotGlyphsKey(state), [&](TDC& onWhite) {
        PaintSplaneAxes(onWhite);
        ForEachGlyph(state, 1, 5,
                     [&](QPoint corner, const QImage& glyph) { AndCopy(onWhite, corner, glyph); });
    });
    PaintSplaneLocus(pane, state);
    ForEachGlyph(state, 0, 1,
                 [&](QPoint corner, const QImage& glyph) { AndInto(pane, corner, glyph); });
    dc.Copy(0, 0, pane);
    PaintOutsideNotes(dc, state);
    PaintSplaneRegions(dc, state);
}

TSplaneWindow::TSplaneWindow(QWidget* parent, TDocument& document)
    : QWidget(parent), document_(document), state_(document.State()),
      poleCursor_(LoadCursor(QStringLiteral("POLE_CURSOR"))),
      zeroCursor_(LoadCursor(QStringLiteral("ZERO_CURSOR"))),
      picture_(kSplaneRect.size(), QImage::Format_RGB32)
{
    setGeometry(kSplaneRect);
    // A click gives the pane the keyboard, so that Tab and the arrows reach its roots.
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    picture_.fill(Qt::white);
}

void TSplaneWindow::DoPole()
{
    Arm(state_.System[0].NumPoles, QStringLiteral("Limit of number of poles exceeded"), poleCursor_,
        TEditMode::Pole);
}

void TSplaneWindow::DoZero()
{
    Arm(state_.System[0].NumZeros, QStringLiteral("Limit of number of zeros exceeded"), zeroCursor_,
        TEditMode::Zero);
}

void TSplaneWindow::Arm(int16_t count, const QString& limitText, const QCursor& cursor,
                        TEditMode mode)
{
    if (count >= kArmLimit) {
        ShowError(limitText);
        return;
    }
    paneCursor_ = cursor;
    setCursor(paneCursor_);
    editMode_ = mode;
}

void TSplaneWindow::WMLButtonDown(int16_t x, int16_t y)
{
    // A press while moving means the release of that move went elsewhere.
    if (dragging_)
        CancelMove();
    if (squareMove_)
        CancelSquare();
    // The pane does not show such a system: an edit here would act on roots unseen.
    if (!state_.PlaneShows(0))
        return;
    selectionShown_ = false;

    TSystem system = document_.Current();
    int newX = x;
    int newY = y;
    switch (editMode_) {
    case TEditMode::Pole:
        if (const int16_t first = system.NumPoles; system.CreatePole(newX, newY))
            Select(true, first);
        EndEdit("Place", true, system);
        break;
    case TEditMode::Zero:
        if (const int16_t first = system.NumZeros; system.CreateZero(newX, newY))
            Select(false, first);
        EndEdit("Place", false, system);
        break;
    case TEditMode::Idle:
        if (PickUpSquare(x, y))
            break;
        if (system.IsPole(x, y))
            PickUp(x, y, TEditMode::Pole);
        else if (system.IsZero(x, y))
            PickUp(x, y, TEditMode::Zero);
        break;
    default: ShowError(QStringLiteral("Internal Program Fault - module splane WM_LBUTTONDOWN"));
    }
}

// The plots keep showing the system as it was until the release sends the update.
void TSplaneWindow::PickUp(int16_t x, int16_t y, TEditMode mode)
{
    RenderPicture();  // what the press was made on, before the roots leave the pane
    TSystem system = document_.Current();
    beforeMove_ = system;
    dragging_ = true;
    const bool pole = mode == TEditMode::Pole;
    if (pole)
        system.DeletePole(x, y);
    else
        system.DeleteZero(x, y);
    pickedUp_ = system;
    document_.Preview(system, false);
    if (!liveDrag_)
        Blank(x, y, pole ? state_.hPoleBitmap : state_.hZeroBitmap);
    paneCursor_ = pole ? poleCursor_ : zeroCursor_;
    QGuiApplication::setOverrideCursor(paneCursor_);
    editMode_ = mode;
    QCoreApplication::instance()->installEventFilter(this);
    if (liveDrag_)
        ShowDrop(x, y);
}

// Four OR copies shifted two pixels down, up, right and left: a pixel keeps its colour only
// where all four have a shape pixel, so the glyph under the pointer disappears.
void TSplaneWindow::Blank(int16_t x, int16_t y, const QImage& glyph)
{
    QPainter painter(&picture_);
    TDC dc(painter);
    const int left = x - kGlyphAnchor;
    const int top = y - kGlyphAnchor;
    dc.BitBltOr(int16_t(left), int16_t(top + kBlankShift), glyph);
    dc.BitBltOr(int16_t(left), int16_t(top - kBlankShift), glyph);
    dc.BitBltOr(int16_t(left + kBlankShift), int16_t(top), glyph);
    dc.BitBltOr(int16_t(left - kBlankShift), int16_t(top), glyph);
    showBlanking_ = true;
    update();
}

void TSplaneWindow::WMButtonUp(int16_t x, int16_t y)
{
    if (squareMove_)
        return DropSquare(QPoint(x, y));
    if (!dragging_)
        return;
    dragging_ = false;

    // The drop starts from the record of the pick-up, whatever the live view showed.
    TSystem system = pickedUp_ ? *pickedUp_ : document_.Current();
    int newX = x;
    int newY = y;
    const bool pole = editMode_ == TEditMode::Pole;
    const bool inside = system.AreaOK(x, y);
    const int16_t first = pole ? system.NumPoles : system.NumZeros;
    bool refused = false;
    selected_.reset();
    switch (editMode_) {
    case TEditMode::Pole:
    case TEditMode::Zero:
        if (!inside)
            break;
        if (pole ? system.CreatePole(newX, newY) : system.CreateZero(newX, newY)) {
            Select(pole, first);
        } else {
            system = beforeMove_.value_or(system);
            refused = true;
        }
        break;
    default: ShowError(QStringLiteral("Internal Program Fault - module splane WM_LBUTTONUP"));
    }
    ReleaseMouse();
    EndEdit(inside ? "Move" : "Delete", pole, system);
    if (refused)
        emit PairRefused(pole);
}

void TSplaneWindow::ReleaseMouse()
{
    QCoreApplication::instance()->removeEventFilter(this);
    QGuiApplication::restoreOverrideCursor();
    dragging_ = false;
    beforeMove_.reset();
    pickedUp_.reset();
}

// The record is as it was before the press, so the plots need no update unless the live
// view changed them.
void TSplaneWindow::CancelMove()
{
    ReleaseMouse();
    document_.EndPreview();
    ShowIdle();
}

void TSplaneWindow::Cancel()
{
    if (squareMove_)
        CancelSquare();
    else if (dragging_)
        CancelMove();
    else if (editMode_ != TEditMode::Idle)
        ShowIdle();
}

// The system as the drop at (x, y) would leave it: outside the pane without the root, and
// put back where it does not fit.
void TSplaneWindow::ShowDrop(int16_t x, int16_t y)
{
    TSystem preview = *pickedUp_;
    int newX = x;
    int newY = y;
    if (preview.AreaOK(x, y)) {
        const bool fits = editMode_ == TEditMode::Pole   ? preview.CreatePole(newX, newY)
                          : editMode_ == TEditMode::Zero ? preview.CreateZero(newX, newY)
                                                         : true;
        if (!fits)
            preview = *beforeMove_;
    }
    document_.Preview(preview, true);
}

void TSplaneWindow::ShowIdle()
{
    paneCursor_ = QCursor(Qt::ArrowCursor);
    setCursor(paneCursor_);
    editMode_ = TEditMode::Idle;
    showBlanking_ = false;
    update();
}

void TSplaneWindow::EndEdit(const char* verb, bool pole, const TSystem& edited)
{
    ShowIdle();
    document_.Edit(StepName(verb, pole), RootsOf(edited));
}

QString TSplaneWindow::StepName(const char* verb, bool pole)
{
    return QStringLiteral("%1 %2").arg(QLatin1String(verb),
                                       pole ? QStringLiteral("Pole") : QStringLiteral("Zero"));
}

void TSplaneWindow::ShowError(const QString& text)
{
    MessageBox(this, text, QStringLiteral("Error"), MB_ICONEXCLAMATION, MB_OK);
}

void TSplaneWindow::RenderPicture()
{
    QPainter painter(&picture_);
    PaintOnWhite(painter, picture_.rect(), [this](TDC& dc) { PaintSplane(dc, state_); });
}

void TSplaneWindow::paintEvent(QPaintEvent*)
{
    if (!showBlanking_)
        RenderPicture();
    showBlanking_ = false;
    QPainter painter(this);
    ShowPicture(painter, picture_);
    PaintSelectionMark(painter);
}

// Every button is taken here, so that no press or release of the pane reaches its parent.
void TSplaneWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint pixel = PointerPixel(*this, *event);
        WMLButtonDown(int16_t(pixel.x()), int16_t(pixel.y()));
    }
}

void TSplaneWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint pixel = PointerPixel(*this, *event);
        WMButtonUp(int16_t(pixel.x()), int16_t(pixel.y()));
    }
}

void TSplaneWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (squareMove_)
        MoveSquare(PointerPixel(*this, *event));
    if (dragging_ && liveDrag_) {
        const QPoint pixel = PointerPixel(*this, *event);
        ShowDrop(int16_t(pixel.x()), int16_t(pixel.y()));
    }
}

bool TSplaneWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (dragging_ && EndsTheMove(this, watched, event))
        CancelMove();
    if (squareMove_ && EndsTheMove(this, watched, event))
        CancelSquare();
    return QWidget::eventFilter(watched, event);
}

void TSplaneWindow::SetState(TEditMode mode, bool dragging)
{
    editMode_ = mode;
    dragging_ = dragging;
}
