#pragma once
// A rounded box filled with one colour: cards and the caption overlay.
#include "ui/kit/painted.h"
#include <QColor>

#include <QWidget>

class Panel : public Painted {
  public:
    Panel(const QColor& fill, int radius, QWidget* parent = nullptr);
    QColor fill;
    int radius;
    void paint(QPainter& p, QSizeF size) const override;
};
