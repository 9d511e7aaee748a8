#pragma once

#include "platform/dc.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

// Painting text and building widgets need an application, offscreen here. It is never
// destroyed: run from static destruction, after Qt's own globals are gone, its destructor
// would crash.
inline void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "zentrix_bench";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

// Paints onto a white image, as a pane's paint does on its erased background.
template <typename Paint>
void PaintOnto(QImage& image, Paint paint)
{
    image.fill(Qt::white);
    QPainter painter(&image);
    TDC dc(painter);
    paint(dc);
}
