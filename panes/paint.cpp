#include "panes/paint.h"

#include "platform/dc.h"

#include <QPainter>

void PaintOnWhite(QPainter& painter, const QRect& area, const TPanePaint& paint)
{
    painter.save();
    painter.translate(area.topLeft());
    painter.setClipRect(0, 0, area.width(), area.height());
    painter.fillRect(0, 0, area.width(), area.height(), Qt::white);
    {
        TDC dc(painter);
        paint(dc);
    }
    painter.restore();
}

QImage PaintImage(const QSize& size, const TPanePaint& paint)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    PaintOnWhite(painter, QRect(QPoint(0, 0), size), paint);
    return image;
}

QImage PaintLayer(const QSize& size, const TPanePaint& paint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setClipRect(0, 0, size.width(), size.height());
    TDC dc(painter);
    paint(dc);
    return image;
}

void ShowPicture(QPainter& painter, const QImage& picture)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(0, 0, picture);
    painter.restore();
}
