#pragma once

#include "xsession.h"

#include <QImage>
#include <cstdlib>
#include <functional>
#include <string>

// Drives the main window's client area with xdotool in client coordinates, and waits for what
// the client then shows.
class TClientDriver {
public:
    TClientDriver(const TXSession& x, const std::string& window) : x_(x), window_(window)
    {
        // Client coordinates lie under the menu bar, whose height the font decides.
        menu_ = std::atoi(x.Run("xdotool getwindowgeometry --shell " + window +
                                " | grep HEIGHT | cut -d= -f2")
                              .c_str()) -
                475;
    }

    int MenuHeight() const { return menu_; }

    void Click(int cx, int cy) const { Pointer(cx, cy, " click 1"); }
    void ClickPane(int px, int py) const { Click(7 + px, 25 + py); }
    // The pointer to a client point, then an xdotool action there ("mousedown 1", ...).
    void Pointer(int cx, int cy, const std::string& then = "") const
    {
        x_.Run("xdotool mousemove --window " + window_ + " " + std::to_string(cx) + " " +
               std::to_string(cy + menu_) + then);
    }
    void Keys(const std::string& keys) const { x_.Run("xdotool key --clearmodifiers " + keys); }

    // Waits until the client area, as the screen shows it, satisfies seen.
    bool Shows(const std::function<bool(const QImage&)>& seen)
    {
        return Eventually([&] {
            shot_ = x_.Screenshot(window_);
            client_ = shot_.copy(0, menu_, 733, 475);
            return shot_.height() >= menu_ + 475 && seen(client_);
        });
    }
    const QImage& Shot() const { return shot_; }
    const QImage& Client() const { return client_; }

    // Waits until the s-plane pane's pixel (px, py) shows colour.
    bool PaneShows(int px, int py, QRgb colour)
    {
        return Shows([&](const QImage& c) { return PanePixel(c, px, py) == colour; });
    }

    static QRgb PanePixel(const QImage& client, int px, int py)
    {
        return client.pixel(7 + px, 25 + py);
    }

private:
    const TXSession& x_;
    std::string window_;
    int menu_ = 0;
    QImage shot_, client_;
};
