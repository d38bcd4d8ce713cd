#pragma once
// Widgets of rewards: a medal with its picture, won or not yet; the level
// number in a star; and the last days of play, a sun on each day played. None
// takes pointer input.
#include "ui/kit/painted.h"
#include <QSizeF>
#include <QStringList>

#include <QWidget>

#include <string>
#include <vector>

class QImage;
class QPainter;

namespace Medals {

class Medal : public Painted {
    Q_OBJECT
  public:
    explicit Medal(const std::string& pic = "", bool won = false, QWidget* parent = nullptr);
    std::string pic; // the medal's emoji
    bool won = false;
    void paint(QPainter& p, QSizeF size) const override;
};

class Badge : public Painted {
    Q_OBJECT
  public:
    explicit Badge(int level = 1, QWidget* parent = nullptr);
    int level = 1;
    // Pixel size of the number: 0.8 r below level 10, 0.62 r from 10 on.
    static int number_size(int level, double r);
    void paint(QPainter& p, QSizeF size) const override;
};

class Week : public Painted {
    Q_OBJECT
  public:
    explicit Week(std::vector<bool> played = {}, QStringList names = {}, QWidget* parent = nullptr);
    std::vector<bool> played; // one flag per day, oldest first
    QStringList names;        // the label under each day, may be shorter
    void paint(QPainter& p, QSizeF size) const override;
};

} // namespace Medals
