/*
 * Paints the window's panes to raster images or SVG and encodes them as bytes. The whole client
 * area goes through the same painting code for both forms, whereas a pane asked for by name is
 * painted alone at its own size.
 */
#include "picture/picture.h"

#include "panes/frame.h"
#include "panes/paint.h"
#include "panes/phase_plot.h"
#include "platform/dc.h"
#include "resources/palette.h"
#include "scopes/scope1.h"
#include "scopes/scope2.h"
#include "splane/splane.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <vector>

namespace {

struct TPanePlace {
    const char* name;
    QRect place;
    TPanePaint paint;
};

// The paint functions refer to state, so the list must be used while state lives.
std::vector<TPanePlace> Panes(const TZentrixState& state)
{
    return {
        {"splane", kSplaneRect, [&](TDC& dc) { PaintSplane(dc, state); }},
        {"magnitude", kScope1Rect, [&](TDC& dc) { PaintScope1(dc, state); }},
        {"time", kScope2Rect, [&](TDC& dc) { PaintScope2(dc, state); }},
    };
}

void PaintClientArea(QPainter& painter, const TZentrixState& state)
{
    painter.fillRect(0, 0, kClientWidth, kClientHeight, kWindowGrey);
    {
        TDC dc(painter);
        PaintFrames(dc);
    }
    for (const TPanePlace& p : Panes(state))
        PaintOnWhite(painter, p.place, p.paint);
}

}  // namespace

QImage PanesImage(const TZentrixState& state, const std::string& pane)
{
    for (const TPanePlace& p : Panes(state)) {
        if (pane == p.name)
            return PaintImage(p.place.size(), p.paint);
    }
    if (pane == "phase") {
        QImage image(kPhasePictureSize, QImage::Format_RGB32);
        QPainter painter(&image);
        PaintPhasePlot(painter, image.rect(), state, {});
        return image;
    }
    // A name that matched nothing above, "all" among them, gets the whole client area.
    QImage image(kClientWidth, kClientHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    PaintClientArea(painter, state);
    return image;
}

QImage Enlarged(const QImage& image, int scale)
{
    // Fast transformation picks the nearest source pixel without smoothing, which keeps the
    // blocks' edges sharp.
    return image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

std::string PngBytes(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return "";
    return png.toStdString();
}

std::string PanesSvg(const TZentrixState& state)
{
    QByteArray svg;
    QBuffer buffer(&svg);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(kClientWidth, kClientHeight));
    generator.setViewBox(QRect(0, 0, kClientWidth, kClientHeight));
    generator.setTitle(QStringLiteral("Zentrix"));
    {
        // The painter must end before svg is read, since QSvgGenerator writes its document out
        // when painting ends; the inner block ensures that order.
        QPainter painter(&generator);
        PaintClientArea(painter, state);
    }
    return svg.toStdString();
}

std::string PanesBytes(const TZentrixState& state, TExportFormat format)
{
    switch (format) {
    case TExportFormat::Png2x: return PngBytes(Enlarged(PanesImage(state), 2));
    case TExportFormat::Svg: return PanesSvg(state);
    // Formats without a case of their own come out as PNG at single size, so a new one needs a
    // case here.
    default: return PngBytes(PanesImage(state));
    }
}
