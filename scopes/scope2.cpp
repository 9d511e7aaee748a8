#include "scopes/scope2.h"

TScope2Window::TScope2Window(QWidget* parent, const TZentrixState& state)
    : QWidget(parent), state_(state)
{
    setGeometry(kScope2Rect);
    setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}
