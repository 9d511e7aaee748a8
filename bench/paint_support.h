#pragma once

#include "bench_folder.h"
#include "panes/paint.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

// Painting text and building widgets need an application, offscreen unless the first call
// asks for another platform. It is never destroyed: run from static destruction, after Qt's
// own globals are gone, its destructor would crash.
inline void EnsureApplication(const char* platform = "offscreen")
{
    static int argc = 1;
    static char name[] = "zentrix_bench";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", platform);
        // The window reads its options; the benchmarks run with the defaults, and whatever
        // is written goes to their own folder.
        qputenv("XDG_CONFIG_HOME", (BenchFolder() + "/config").c_str());
        new QApplication(argc, argv);
    }
}

// Paints into an existing image, as the window paints a pane on its erased background.
inline void PaintOnto(QImage& image, const TPanePaint& paint)
{
    QPainter painter(&image);
    PaintOnWhite(painter, image.rect(), paint);
}

// The pointer moved to at over widget with the left button held, as a drag moves it.
inline void SendDragMove(QWidget& widget, QPointF at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &move);
}
