/*
 * Builds the About box for a caller that asks for it by name. One table gives each control's place
 * in dialog units; the dialog's constructor scales the rows by the metrics of the system font and
 * turns each into a child widget that carries its id in kIdProperty. The background, the bevels
 * and the check mark are painted in paintEvent overrides instead of being left to the desktop's
 * style. Clicking OK ends the dialog through QDialog::accept.
 */
#include "resources/resources.h"

#include "platform/dc.h"
#include "platform/dialogs.h"
#include "platform/resource.h"
#include "resources/commands.h"
#include "resources/palette.h"
#include "zentrix/version.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

namespace {

const QColor kShadow(128, 128, 128);
const QColor kHighlight(255, 255, 255);
const QColor kCheckGreen(0, 128, 0);

struct TControl {
    enum Kind { Text, Icon, DipLine, Panel, OkButton } kind;
    int id;
    // The caption of a Text, the resource name of an Icon, null for the kinds that paint
    // themselves.
    const char* text;
    QRect units;  // position and size in dialog units
    Qt::Alignment alignment;
};

const QRect kAboutUnits(81, 48, 151, 105);

// Rows become children in this order, and later siblings stack above earlier ones. The panel comes
// after the texts it surrounds, so it relies on lower() in AddControl to end up behind them. 102
// and 103 are menu command numbers too, so look these ids up within the dialog.
const TControl kAboutControls[] = {
    {TControl::Text, -1, "Zentrix", {60, 5, 30, 8}, Qt::AlignHCenter},
    {TControl::Text, -1, "Zentrix developers", {40, 36, 70, 8}, Qt::AlignHCenter},
    {TControl::Text, -1, "Zentrix Systems Laboratory", {10, 51, 131, 8}, Qt::AlignLeft},
    {TControl::Text, -1, "Version " ZENTRIX_VERSION, {54, 15, 42, 8}, Qt::AlignHCenter},
    {TControl::Text, -1, "Dec 2026", {97, 5, 44, 8}, Qt::AlignLeft},
    {TControl::Icon, -1, "ZentrixIcon", {12, 9, 16, 16}, {}},
    {TControl::DipLine, 102, nullptr, {-1, 74, 153, 1}, {}},
    {TControl::Panel, 103, nullptr, {5, 4, 140, 60}, {}},
    {TControl::OkButton, IDOK, nullptr, {61, 80, 25, 16}, {}},  // shows its own OK picture
};

// Dialog units: a quarter of the average character width, an eighth of the character height.
QRect ToPixels(const QRect& units, const QFontMetrics& metrics)
{
    const int width = metrics.averageCharWidth();
    const int height = metrics.height();
    // Multiplying before dividing keeps the fraction until the end. With characters 6 wide and 13
    // high, {60, 5, 30, 8} becomes x 90, y 8, width 45, height 13. Division truncates toward zero,
    // so the dip line's x of -1 becomes -1 and its height of 1 becomes 1.
    return QRect(units.x() * width / 4, units.y() * height / 8, units.width() * width / 4,
                 units.height() * height / 8);
}

// A small dark notch over a light one, repeated, gives the chiselled steel background.
QPixmap ChiselTile()
{
    QImage tile(4, 4, QImage::Format_RGB32);
    tile.fill(kWindowGrey);
    tile.setPixelColor(0, 0, kShadow);
    tile.setPixelColor(1, 1, kHighlight);
    return QPixmap::fromImage(tile);
}

// One-pixel edges inside rect: top and left in one colour, bottom and right in the other.
void DrawBevel(QPainter& painter, const QRect& rect, const QColor& topLeft,
               const QColor& bottomRight)
{
    painter.fillRect(rect.left(), rect.top(), rect.width(), 1, topLeft);
    painter.fillRect(rect.left(), rect.top(), 1, rect.height(), topLeft);
    // Painted last, so the top right and bottom left corner pixels take the bottomRight colour.
    painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, bottomRight);
    painter.fillRect(rect.right(), rect.top(), 1, rect.height(), bottomRight);
}

// The horizontal dip line (dark over light) or the recessed group panel.
class TShade : public QWidget {
public:
    TShade(bool dipLine, QWidget* parent) : QWidget(parent), dipLine_(dipLine) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (dipLine_) {
            // Needs a widget two pixels high: at a height of 1 the light row would be cut off.
            // AddControl sees to that.
            painter.fillRect(0, 0, width(), 1, kShadow);
            painter.fillRect(0, 1, width(), 1, kHighlight);
            return;
        }
        painter.fillRect(rect(), kWindowGrey);
        DrawBevel(painter, rect(), kShadow, kHighlight);
    }

private:
    bool dipLine_;
};

// The About box's OK button: a raised grey face with a green check mark.
class TOkButton : public QPushButton {
public:
    explicit TOkButton(QWidget* parent) : QPushButton(QStringLiteral("OK"), parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), kWindowGrey);
        DrawBevel(painter, rect(), Qt::black, Qt::black);
        const bool down = isDown();
        // Two nested rings inside the black frame, at insets 1 and 2. Pressing swaps the light
        // edge for a dark one, so the face looks sunken.
        for (int inset = 1; inset <= 2; ++inset)
            DrawBevel(painter, rect().adjusted(inset, inset, -inset, -inset),
                      down ? kShadow : kHighlight, down ? kWindowGrey : kShadow);

        const QPoint shift = down ? QPoint(1, 1) : QPoint(0, 0);
        const int middle = height() / 2;
        painter.setPen(QPen(kCheckGreen, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // At a height of 26 the middle is 13 and the mark runs (6, 13), (9, 16), (15, 9); pressed,
        // each point moves by (1, 1) along with the label and the focus frame.
        const QPoint check[] = {QPoint(6, middle) + shift, QPoint(9, middle + 3) + shift,
                                QPoint(15, middle - 4) + shift};
        painter.drawPolyline(check, 3);

        const QRect label = QRect(18, 0, width() - 21, height()).translated(shift);
        painter.setPen(Qt::black);
        painter.drawText(label, Qt::AlignVCenter | Qt::AlignLeft, text());
        if (hasFocus()) {
            painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
            // drawRect with a one-pixel pen covers one column and row more than the rectangle's
            // size, so -5 on the far sides leaves the same 4 pixel margin as on the near ones.
            painter.drawRect(rect().adjusted(4, 4, -5, -5).translated(shift));
        }
    }
};

class TAboutBox : public QDialog {
public:
    explicit TAboutBox(QWidget* parent) : QDialog(parent), chisel_(ChiselTile())
    {
        // CustomizeWindowHint turns off the default title bar hints, so just the ones listed here
        // apply.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        setWindowTitle(QStringLiteral("About Zentrix"));
        // Set before the metrics are read and the controls are made: the scaling depends on this
        // font, and the labels inherit it, so the widths measured in AddControl are those they
        // draw with.
        setFont(SystemFont());
        const QFontMetrics metrics(font());
        const QRect box = ToPixels(kAboutUnits, metrics);
        setFixedSize(box.size());
        // The box's top left is an offset from the parent's own corner; without a parent the
        // position is left to the window system.
        if (parent)
            move(parent->mapToGlobal(box.topLeft()));
        for (const TControl& control : kAboutControls)
            AddControl(control, ToPixels(control.units, metrics), metrics);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), chisel_); }

private:
    void AddControl(const TControl& control, const QRect& pixels, const QFontMetrics& metrics)
    {
        QWidget* widget = nullptr;
        QRect geometry = pixels;
        switch (control.kind) {
        case TControl::Text: {
            auto* label = new QLabel(QString::fromLatin1(control.text), this);
            label->setAlignment(control.alignment | Qt::AlignTop);
            // A box laid out in dialog units may be too narrow for its text: widen it,
            // about its centre for centred text.
            const int overflow = metrics.horizontalAdvance(label->text()) - geometry.width();
            if (overflow > 0) {
                // A centred text 5 pixels too wide gets 2 on the left and 3 on the right; the
                // remainder goes right, so no pixel is lost to the halving. Left-aligned text
                // grows to the right alone and keeps its start.
                const int left = control.alignment & Qt::AlignHCenter ? overflow / 2 : 0;
                geometry.adjust(-left, 0, overflow - left, 0);
            }
            widget = label;
            break;
        }
        case TControl::Icon: {
            auto* label = new QLabel(this);
            // A name that is not found gives a null icon, which leaves the label empty.
            label->setPixmap(LoadIcon(QString::fromLatin1(control.text)).pixmap(32, 32));
            geometry.setSize(QSize(32, 32));  // an icon control takes the icon's own size
            widget = label;
            break;
        }
        case TControl::DipLine:
        case TControl::Panel:
            widget = new TShade(control.kind == TControl::DipLine, this);
            if (control.kind == TControl::DipLine)
                geometry.setHeight(std::max(geometry.height(), 2));
            // Puts the shade beneath its siblings; the panel fills its whole area and would
            // otherwise hide the texts and the icon.
            widget->lower();
            break;
        case TControl::OkButton: {
            auto* button = new TOkButton(this);
            button->setDefault(true);
            // exec() then returns QDialog::Accepted, which has the same value as IDOK.
            connect(button, &QPushButton::clicked, this, &QDialog::accept);
            widget = button;
            break;
        }
        }
        widget->setGeometry(geometry);
        widget->setProperty(kIdProperty, control.id);
    }

    // Made with the dialog and not as a global, since a QPixmap needs a running QGuiApplication.
    QBrush chisel_;
};

}  // namespace

std::unique_ptr<QDialog> LoadDialog(const QString& name, QWidget* parent)
{
    if (name.compare(QLatin1String("Help_About"), Qt::CaseInsensitive) != 0)
        return nullptr;
    // The caller owns the box and has to destroy it before parent, which deletes its remaining
    // children itself.
    return std::make_unique<TAboutBox>(parent);
}
