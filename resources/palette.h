#pragma once

#include <QColor>

// The current system's curves and axes are near-black, not black.
inline const QColor kNearBlack(7, 0, 0);
// Index 0 is the current system, 1..4 the comparison slots.
inline const QColor kSlotColor[5] = {
    QColor(7, 0, 0), QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 0, 255),
};
// The root locus and the closed loop's poles on it.
inline const QColor kLocusColor(139, 0, 139);
inline const QColor kWindowGrey(192, 192, 192);
// The closed loop's response and the loop's marks: apart from every slot's colour.
inline const QColor kLoopColor(224, 112, 0);
