#pragma once

#include <QColor>

// How both s-planes draw the design regions: what violates them tinted lightly over the
// ground, so that the good region stays white; the ζ/ωn grid thin and grey; a ring about each
// pole that violates them.
inline const QColor kViolatedTint(255, 0, 0, 36);
inline const QColor kRegionGridColour(170, 170, 170);
inline const QColor kViolationRingColour(255, 0, 0);
inline constexpr int kViolationRingRadius = 8;  // pixels
