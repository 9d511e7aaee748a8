#pragma once

#include <QColor>
#include <QRect>

// Menu command identifiers.
enum TCommandId {
    CM_FILENEW = 101,
    CM_FILEOPEN = 102,
    CM_FILESAVE = 103,
    CM_FILESAVEAS = 104,
    CM_FILEEXIT = 108,
    CM_INPUTIMPULSE = 111,
    CM_INPUTSTEP = 112,
    CM_SCALELINEAR = 701,
    CM_SCALEDB = 702,
    CM_HELPABOUT = 999,
};

// Button identifiers; they share numbers with menu commands but are a different kind.
enum TButtonId {
    ID_STORE1 = 101,   // .. ID_STORE1 + 3
    ID_RECALL1 = 105,  // .. ID_RECALL1 + 3
    ID_CLEAR1 = 109,   // .. ID_CLEAR1 + 3
    ID_POLE = 113,
    ID_ZERO = 114,
};

// Actions and buttons carry their identifier in this property, so tests can find them.
inline constexpr char kIdProperty[] = "zentrixId";

// The current system's curves and axes are near-black, not black.
inline const QColor kNearBlack(7, 0, 0);
inline const QColor kSlotColor[5] = {
    QColor(7, 0, 0), QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 0, 255),
};
inline const QColor kWindowGrey(192, 192, 192);

// Panes in the main window's client area.
inline const QRect kSplaneRect(7, 25, 288, 288);
inline const QRect kScope1Rect(327, 25, 390, 172);
inline const QRect kScope2Rect(327, 231, 390, 172);
inline constexpr int kClientWidth = 733;
inline constexpr int kClientHeight = 475;
