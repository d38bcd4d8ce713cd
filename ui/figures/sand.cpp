/*
 * Paints sand as a mound or as an island of ovals, with all measures taken as shares of the given
 * size. The widget and its detached drawing go through the same static draw, so they look alike,
 * and state needs nothing but the shape.
 */
#include "ui/figures/sand.h"

#include "ui/look.h"

#include <QPolygonF>

#include <cmath>

namespace Design {

namespace {

void strip(QPainter& p, QSizeF size) {
    const double W = size.width(), H = size.height();
    QPolygonF poly;
    for (int k = 0; k <= 32; ++k) {
        double t = k / 32.0;
        // The crest is half a sine wave: in the middle y is 0, the widget's top, and at both sides
        // it is 0.35 H, or 35 for a height of 100.
        poly << QPointF(t * W, 0.35 * H * (1 - std::sin(t * M_PI)));
    }
    poly << QPointF(W, H) << QPointF(0, H);
    p.setBrush(qcolor(AREIA));
    p.drawPolygon(poly);
}

void island(QPainter& p, QSizeF size) {
    QPointF c(size.width() / 2, 0.62 * size.height());
    double rx = 0.46 * size.width(), ry = 0.3 * size.height();
    QColor sand = qcolor(AREIA);
    p.setBrush(with_alpha(qcolor(MAR_FUNDO), 0.18));
    p.drawPolygon(oval(c + QPointF(0, 0.35 * ry), 1.04 * rx, 1.05 * ry, 48));
    p.setBrush(sand);
    p.drawPolygon(oval(c, rx, ry, 48));
    p.setBrush(lighten(sand, 0.25));
    p.drawPolygon(oval(c - QPointF(0, 0.18 * ry), 0.78 * rx, 0.62 * ry, 48));
}

} // namespace

Sand::Sand(Shape shape_, QWidget* parent) : Painted(parent), shape(shape_) {}

void Sand::draw(QPainter& p, QSizeF size, Shape shape) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    if (shape == ISLAND)
        island(p, size);
    else
        strip(p, size);
    p.restore();
}

void Sand::paint(QPainter& p, QSizeF size) const {
    draw(p, size, shape);
}

Painted::Drawing Sand::drawing() const {
    return [shape = shape](QPainter& p, QSizeF size) { draw(p, size, shape); };
}

QByteArray Sand::state() const {
    return QByteArray::number(int(shape));
}

} // namespace Design
