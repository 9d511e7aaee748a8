#include "platform/pointer.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

namespace {

// The pointer's place in device pixels relative to the window, from the X server.
std::optional<QPoint> XPointer(const QWidget& window)
{
    // The offscreen platform answers for X11 too, without a connection of its own.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !window.windowHandle())
        return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    if (!connection)
        return std::nullopt;
    const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
        xcb_query_pointer_reply(
            connection, xcb_query_pointer(connection, xcb_window_t(window.winId())), nullptr),
        &std::free);
    if (!reply || !reply->same_screen)
        return std::nullopt;
    return QPoint(reply->win_x, reply->win_y);
}

}  // namespace

// Qt's raster engine samples a scaled picture at each device pixel's centre, and a centre on
// the border between two pixels takes the one before.
QPoint ClassicPixel(QPoint devicePixel, double scale, QPoint offset)
{
    return QPoint(int(std::ceil((devicePixel.x() + 0.5) / scale)) - 1,
                  int(std::ceil((devicePixel.y() + 0.5) / scale)) - 1) -
           offset;
}

QPoint PointerPixel(const QWidget& widget, const QMouseEvent& event)
{
    const QPointF logical = event.position();
    const QWidget& window = *widget.window();
    const double scale = window.devicePixelRatioF();
    if (scale != 1.0) {
        if (const std::optional<QPoint> device = XPointer(window)) {
            const QPointF inWindow = event.scenePosition();
            const bool sameEvent = std::abs(device->x() / scale - inWindow.x()) < 1.0 &&
                                   std::abs(device->y() / scale - inWindow.y()) < 1.0;
            if (sameEvent)
                return ClassicPixel(*device, scale, widget.mapTo(&window, QPoint(0, 0)));
        }
    }
    return QPoint(int(std::floor(logical.x())), int(std::floor(logical.y())));
}
