#include "splane/splane.h"

TSplaneWindow::TSplaneWindow(QWidget* parent, TZentrixState& state)
    : QWidget(parent), state_(state)
{
    setGeometry(kSplaneRect);
    setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

void TSplaneWindow::DoPole() {}
void TSplaneWindow::DoZero() {}
