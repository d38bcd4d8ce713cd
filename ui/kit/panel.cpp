/*
 * Paints a box from its current fill and radius, its corners shrinking with it.
 */
#include "ui/kit/panel.h"

#include <QPainter>

Panel::Panel(const QColor& fill, int radius, QWidget* parent)
    : Painted(parent, true), fill(fill), radius(radius) {}

void Panel::paint(QPainter& p, QSizeF size) const {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // At most half the shorter side: radius 20 in a 100 x 30 box becomes 15.
    double r = std::min<double>(radius, std::min(size.width(), size.height()) / 2);
    p.drawRoundedRect(QRectF(QPointF(0, 0), size), r, r);
}
