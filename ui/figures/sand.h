#pragma once
// Sand, in the two shapes the sea shows: the beach strip along the foot of
// the screen in the year-1 look, and the island under a topic on the map.
#include "ui/kit/painted.h"

namespace Design {

class Sand : public Painted {
    Q_OBJECT
  public:
    // The strip is a low mound filling its widget; the island is three ovals
    // (a shadow, the sand and its lit top).
    enum Shape { STRIP, ISLAND };
    explicit Sand(Shape shape = STRIP, QWidget* parent = nullptr);
    Shape shape = STRIP;
    void paint(QPainter& p, QSizeF size) const override;
    static void draw(QPainter& p, QSizeF size, Shape shape);
    Drawing drawing() const override;
    QByteArray state() const override;
};

} // namespace Design
