#include "platform/resource.h"

#include <QFile>
#include <QPixmap>
#include <QRegularExpression>

namespace {

// The path of a named resource of one kind, or an empty string if there is none.
QString ResourcePath(const char* kind, const QString& name)
{
    const QString path = QStringLiteral(":/%1/%2.xpm").arg(QLatin1String(kind), name.toLower());
    return QFile::exists(path) ? path : QString();
}

// The hot spot stored in an XPM values line ("width height colours chars x y").
QPoint XpmHotSpot(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QPoint(-1, -1);
    static const QRegularExpression values(
        QStringLiteral("\"\\s*\\d+\\s+\\d+\\s+\\d+\\s+\\d+\\s+(\\d+)\\s+(\\d+)\\s*\""));
    const QRegularExpressionMatch match = values.match(QString::fromLatin1(file.readAll()));
    return match.hasMatch() ? QPoint(match.captured(1).toInt(), match.captured(2).toInt())
                            : QPoint(-1, -1);
}

}  // namespace

QImage LoadBitmap(const QString& name)
{
    const QString path = ResourcePath("bitmaps", name);
    return path.isEmpty() ? QImage() : QImage(path).convertToFormat(QImage::Format_RGB32);
}

QCursor LoadCursor(const QString& name)
{
    const QString path = ResourcePath("cursors", name);
    if (path.isEmpty())
        return QCursor();
    const QPoint hotSpot = XpmHotSpot(path);
    return QCursor(QPixmap(path), hotSpot.x(), hotSpot.y());
}

QIcon LoadIcon(const QString& name)
{
    const QString path = ResourcePath("icons", name);
    return path.isEmpty() ? QIcon() : QIcon(path);
}
