/*
 * Renders an icon description either as SVG text or as a raster picture. Both routes paint the
 * same layers in the same order: the shaded rounded square first, then the shapes from first to
 * last, each filled and outlined with round joins. They share the constants for inset, radius and
 * outline but not the drawing steps, so a change of style has to be made in both.
 */
#include "packaging/icons/icon_writers.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace icons {

namespace {

// The rounded square behind the shapes, and the outline of every shape.
constexpr double kInset = 12, kRadius = 44, kOutline = 2.5;
constexpr unsigned kOutlineColour = 0x101418;

// Zero-padded to six digits, so 0x1418 gives "#001418".
QString hex(unsigned rgb) { return QString("#%1").arg(rgb, 6, 16, QChar('0')); }

// Coordinates with two decimals and a "." in every locale.
QString num(double v) { return QString::number(v, 'f', 2); }

QString svgPoints(const Shape& s) {
    QStringList points;
    for (const Point& p : s.corners) points << num(p.x) + "," + num(p.y);
    return points.join(' ');
}

}  // namespace

QString iconSvg(const Icon& icon) {
    const QString side = num(kCanvas - 2 * kInset);
    // The canvas size is written out here as 256, so a change to kCanvas must be repeated in this
    // header.
    QString svg = QString(
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                      "viewBox=\"0 0 256 256\">\n"
                      "  <defs>\n"
                      "    <linearGradient id=\"ground\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
                      "      <stop offset=\"0\" stop-color=\"%1\"/>\n"
                      "      <stop offset=\"1\" stop-color=\"%2\"/>\n"
                      "    </linearGradient>\n"
                      "  </defs>\n"
                      "  <rect x=\"%3\" y=\"%3\" width=\"%4\" height=\"%4\" rx=\"%5\" "
                      "fill=\"url(#ground)\"/>\n"
                      "  <g stroke=\"%6\" stroke-width=\"%7\" stroke-linejoin=\"round\">\n")
                      .arg(hex(icon.top), hex(icon.bottom), num(kInset), side, num(kRadius),
                           hex(kOutlineColour), num(kOutline));
    for (const Shape& s : icon.shapes)
        svg += QString("    <polygon points=\"%1\" fill=\"%2\"/>\n").arg(svgPoints(s), hex(s.fill));
    return svg + "  </g>\n</svg>\n";
}

QImage iconImage(const Icon& icon, int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with uninitialised pixels.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawing stays in canvas units: at size 64 the factor is 0.25, and the 2.5 outline becomes
    // 0.625 pixels wide.
    p.scale(size / kCanvas, size / kCanvas);
    // Runs from 12 to 244, the square's own height, as the SVG gradient spans its rect.
    QLinearGradient ground(0, kInset, 0, kCanvas - kInset);
    ground.setColorAt(0, QColor::fromRgb(icon.top));
    ground.setColorAt(1, QColor::fromRgb(icon.bottom));
    QPainterPath square;
    square.addRoundedRect(kInset, kInset, kCanvas - 2 * kInset, kCanvas - 2 * kInset, kRadius,
                          kRadius);
    p.fillPath(square, ground);
    QPen pen(QColor::fromRgb(kOutlineColour), kOutline);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    for (const Shape& s : icon.shapes) {
        QPolygonF poly;
        for (const Point& c : s.corners) poly << QPointF(c.x, c.y);
        p.setBrush(QColor::fromRgb(s.fill));
        p.drawPolygon(poly);
    }
    // Ends painting before the return, which may copy or move the image.
    p.end();
    return img;
}

}  // namespace icons
