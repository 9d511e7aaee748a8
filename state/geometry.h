#pragma once

#include <QRect>

// Panes in the main window's client area.
inline const QRect kSplaneRect(7, 25, 288, 288);
inline const QRect kScope1Rect(327, 25, 390, 172);
inline const QRect kScope2Rect(327, 231, 390, 172);
inline constexpr int kClientWidth = 733;
inline constexpr int kClientHeight = 475;
