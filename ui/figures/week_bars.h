#pragma once
// The parents' bar chart of play time: one bar a day, today's in octopus
// coral, the longest days labelled with their time. Takes no pointer input.
#include "ui/kit/painted.h"
#include <QSizeF>
#include <QStringList>

#include <QWidget>

#include <vector>

class QPainter;

namespace Parents {

class WeekBars : public Painted {
    Q_OBJECT
  public:
    // Seconds per day and a label per day, oldest first.
    WeekBars(std::vector<double> secs, QStringList labels, QWidget* parent = nullptr);
    std::vector<double> secs;
    QStringList labels;

    // The bar of day i (empty when it has no height) in a widget of this size.
    QRectF bar_rect(int i, QSizeF size) const;
    void paint(QPainter& p, QSizeF size) const override;
};

} // namespace Parents
