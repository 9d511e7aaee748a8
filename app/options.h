#pragma once

#include <QSettings>

// The options remembered between runs.
inline QSettings Options()
{
    return QSettings(QStringLiteral("Zentrix"), QStringLiteral("Zentrix"));
}
