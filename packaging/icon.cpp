// Draws the program's icon, the picture of resources/icons at 32 units to the side, as an SVG
// and as PNGs of the given sizes, each drawn at its size on the pixel grid.
//   zentrix-icon OUT_DIR SIZE...  writes OUT_DIR/zentrix.svg and OUT_DIR/SIZExSIZE/zentrix.png
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <cmath>
#include <cstdio>

namespace {

struct TShape {
    enum Kind { Box, Line, Ring } kind;
    QColor color;
    double a, b, c, d;  // box: x, y, w, h; line: x1, y1, x2, y2 (pixel centres); ring: cx, cy, r, 0
};

const QColor kFace(192, 192, 192), kShadow(128, 128, 128), kRed(255, 0, 0), kBlue(0, 0, 255);

// A light-grey square with its shadow, a small s-plane's axes, two poles and two zeros.
const TShape kIcon[] = {
    {TShape::Box, kShadow, 4, 4, 27, 27},       {TShape::Box, kFace, 1, 1, 27, 27},
    {TShape::Box, Qt::black, 13, 3, 1, 23},     {TShape::Box, Qt::white, 14, 3, 1, 23},
    {TShape::Box, Qt::black, 2, 14, 23, 1},     {TShape::Box, Qt::white, 2, 15, 23, 1},
    {TShape::Line, kRed, 3.5, 4.5, 9.5, 10.5},  {TShape::Line, kRed, 9.5, 4.5, 3.5, 10.5},
    {TShape::Line, kRed, 3.5, 18.5, 9.5, 24.5}, {TShape::Line, kRed, 9.5, 18.5, 3.5, 24.5},
    {TShape::Ring, kBlue, 20.5, 7.5, 3, 0},     {TShape::Ring, kBlue, 20.5, 21.5, 3, 0},
};

constexpr double kUnits = 32;

QString Svg()
{
    QString svg;
    QTextStream out(&svg);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
           "viewBox=\"0 0 32 32\">\n";
    for (const TShape& s : kIcon) {
        const QString color = s.color.name();
        if (s.kind == TShape::Box)
            out << QString("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
                       .arg(s.a)
                       .arg(s.b)
                       .arg(s.c)
                       .arg(s.d)
                       .arg(color);
        else if (s.kind == TShape::Line)
            out << QString("  <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" "
                           "stroke-width=\"1\" stroke-linecap=\"square\"/>\n")
                       .arg(s.a)
                       .arg(s.b)
                       .arg(s.c)
                       .arg(s.d)
                       .arg(color);
        else
            out << QString("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"none\" stroke=\"%4\" "
                           "stroke-width=\"1\"/>\n")
                       .arg(s.a)
                       .arg(s.b)
                       .arg(s.c)
                       .arg(color);
    }
    out << "</svg>\n";
    return svg;
}

// Boxes land on whole pixels and strokes are whole pixels wide, so that the small sizes stay
// sharp; the crosses and rings are smoothed.
QImage Png(int size)
{
    const double k = size / kUnits;
    const int stroke = std::max(1, int(std::lround(k)));
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    auto at = [&](double units) { return int(std::lround(units * k)); };
    for (const TShape& s : kIcon) {
        if (s.kind == TShape::Box) {
            const int x = at(s.a), y = at(s.b);
            painter.fillRect(x, y, std::max(stroke, at(s.a + s.c) - x),
                             std::max(stroke, at(s.b + s.d) - y), s.color);
            continue;
        }
        painter.setPen(QPen(s.color, stroke, Qt::SolidLine, Qt::SquareCap));
        painter.setBrush(Qt::NoBrush);
        if (s.kind == TShape::Line)
            painter.drawLine(QPointF(s.a * k, s.b * k), QPointF(s.c * k, s.d * k));
        else
            painter.drawEllipse(QPointF(s.a * k, s.b * k), s.c * k, s.c * k);
    }
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: zentrix-icon OUT_DIR SIZE...\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QFile svg(out.filePath("zentrix.svg"));
    if (!out.mkpath(".") || !svg.open(QIODevice::WriteOnly) || svg.write(Svg().toUtf8()) < 0)
        return 1;
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QString folder = QString("%1x%1").arg(size);
        if (size <= 0 || !out.mkpath(folder) ||
            !Png(size).save(out.filePath(folder + "/zentrix.png")))
            return 1;
    }
    return 0;
}
