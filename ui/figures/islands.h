#pragma once
// Widgets of the subject map and of goals: the meter of how well a topic is
// known and the path the octopus swims towards the goal's prize (the sand
// island under a topic is Design::Sand). None takes pointer input.
#include "ui/kit/painted.h"
#include <QImage>
#include <QSizeF>

#include <QWidget>

class QPainter;

namespace Design {
class Octopus;
}

namespace Islands {

// Share of right answers in a topic, 0 to 1; negative when there is no data.
class Meter : public Painted {
    Q_OBJECT
  public:
    explicit Meter(double share = -1, QWidget* parent = nullptr);
    double share = -1;
    // The fill colour for a share: right from 0.8, yellow from 0.6, else wrong.
    static QColor colour_for(double share);
    void paint(QPainter& p, QSizeF size) const override;
};

class GoalPath : public Painted {
    Q_OBJECT
  public:
    explicit GoalPath(double share = 0, const QImage& photo = QImage(), QWidget* parent = nullptr);

    double share() const { return share_; }
    // Clamped to 0..1; the swimmer moves along with it.
    void set_share(double share);
    const QImage& photo() const { return photo_; }
    void set_photo(const QImage& photo);

    // The octopus swimming along the path, named "Swimmer".
    Design::Octopus* swimmer() const { return swimmer_; }

    void paint(QPainter& p, QSizeF size) const override;

  protected:
    void resizeEvent(QResizeEvent*) override;

  private:
    void place_swimmer();

    double share_ = 0;
    QImage photo_;
    Design::Octopus* swimmer_ = nullptr;
};

} // namespace Islands
