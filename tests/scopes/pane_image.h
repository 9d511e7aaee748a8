/*
 * Fills a state with five empty systems and paints either scope pane from it into an image; tests
 * alter records and show slots between the two steps, since a painted image no longer follows the
 * state.
 */
#pragma once

#include "panes/paint.h"
#include "platform/dc.h"
#include "scopes/scope1.h"
#include "scopes/scope2.h"
#include "state/state.h"

#include "support/case_name.h"
#include "support/pixels.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <string>

// Both panes are 390 x 172.
inline constexpr int kPaneWidth = 390;
inline constexpr int kPaneHeight = 172;

inline const QRgb kWhite = qRgb(255, 255, 255);
inline const QRgb kGrey = qRgb(127, 127, 127);
// Index 0 is the current system, 1 to 4 are the slots. Index 0 is not quite black, so exact pixel
// matches tell it from text in Qt::black.
inline const QRgb kCurve[5] = {qRgb(7, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                               qRgb(255, 0, 255)};

// A state whose five records hold the responses of the empty system for the given input.
inline void MakeEmpty(TZentrixState& state, int16_t showStep, int16_t scaleLinear)
{
    state.ShowStep = showStep;
    state.ScaleLinear = scaleLinear;
    for (TSystem& system : state.System) {
        system.CalcGetOutput(showStep);
    }
}

inline QImage PaintPane1(const TZentrixState& state)
{
    return PaintImage(kScope1Rect.size(), [&](TDC& dc) { PaintScope1(dc, state); });
}

inline QImage PaintPane2(const TZentrixState& state)
{
    return PaintImage(kScope2Rect.size(), [&](TDC& dc) { PaintScope2(dc, state); });
}
