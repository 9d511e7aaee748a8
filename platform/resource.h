#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QString>

// Resources by name, matched without regard to case ("Pole_Bitmap" finds "POLE_BITMAP").
// A name that is not found gives a null image or icon, or the arrow cursor.
QImage LoadBitmap(const QString& name);   // Format_RGB32
QCursor LoadCursor(const QString& name);  // hot spot as stored
QIcon LoadIcon(const QString& name);
