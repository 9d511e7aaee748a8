#pragma once

#include "panes/paint.h"
#include "platform/dc.h"
#include "resources/palette.h"
#include "splane/splane.h"
#include "state/state.h"
#include "support/case_name.h"
#include "support/pixels.h"
#include "support/records.h"
#include "support/scripted_dialogs.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

inline const QRgb kWhite = qRgb(255, 255, 255);
inline const QRgb kBlack = qRgb(0, 0, 0);
inline const QRgb kNearBlackRgb = qRgb(7, 0, 0);

inline QImage PaintPane(const TZentrixState& state)
{
    return PaintImage(kSplaneRect.size(), [&](TDC& dc) { PaintSplane(dc, state); });
}

inline int CountInGlyphBox(const QImage& image, QRgb colour, int x, int y)
{
    return CountIn(image, colour, x - 10, x + 9, y - 10, y + 9);
}

// The reference for one glyph: every pane pixel under the glyph, placed with its pixel
// (10, 10) on (x, y), becomes the bitwise AND of both; the rest of the pane stays.
inline QImage AndGlyph(QImage pane, const QImage& glyph, int x, int y)
{
    for (int gy = 0; gy < glyph.height(); ++gy) {
        for (int gx = 0; gx < glyph.width(); ++gx) {
            const int px = x - 10 + gx;
            const int py = y - 10 + gy;
            if (px >= 0 && px < pane.width() && py >= 0 && py < pane.height())
                pane.setPixel(px, py, Pixel(pane, px, py) & Pixel(glyph, gx, gy));
        }
    }
    return pane;
}

// A state with the ten glyphs loaded and the given current system.
inline void LoadState(TZentrixState& state, const TSystem& current)
{
    state.LoadBitmaps();
    state.System[0] = current;
}

// The pane's editing mode as its number: 0 idle, 1 pole, 2 zero.
inline int Mode(const TSplaneWindow& pane)
{
    return static_cast<int>(pane.EditMode());
}

// A pane in a parent of the main window's client size, editing a document of its own; the
// document's announcements of edits and of previews are counted.
struct TPaneRig {
    TDocument document;
    const TZentrixState& state = document.State();
    TScriptedDialogs dialogs;
    QWidget parent;
    TSplaneWindow pane{&parent, document};
    int updates = 0;
    int previews = 0;

    explicit TPaneRig(const TSystem& current)
    {
        document.LoadBitmaps();
        Set(current);
        parent.resize(kClientWidth, kClientHeight);
        QObject::connect(&document, &TDocument::RootsChanged, [this] {
            ++updates;
            pane.update();
        });
        QObject::connect(&document, &TDocument::PreviewChanged, [this] {
            ++previews;
            pane.update();
        });
    }
    // Makes current the current system without counting it as an edit.
    void Set(const TSystem& current)
    {
        const int counted = updates;
        document.Edit(QStringLiteral("Set up"), RootsOf(current));
        updates = counted;
    }
    // A case that ends in the middle of a move leaves no pick-up cursor behind.
    ~TPaneRig()
    {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
};

// What the pane's own paint shows, overlays included.
inline QImage Grab(QWidget& pane)
{
    return pane.grab().toImage().convertToFormat(QImage::Format_RGB32);
}
