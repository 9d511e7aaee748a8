#include "scopes/scope1.h"

TScope1Window::TScope1Window(QWidget* parent, const TZentrixState& state)
    : QWidget(parent), state_(state)
{
    setGeometry(kScope1Rect);
    setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}
