#pragma once
// The mascot: an octopus drawn from vector shapes in a design space 460 wide
// and 480 high (tentacles resting on y = 0, head top near y = -350), scaled to
// fit any rectangle. It wears the child's wardrobe items and can also draw one
// item alone as its preview.
#include "ui/kit/painted.h"
#include <QColor>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>

#include <QWidget>

#include <map>
#include <string>

class QPainter;
class QVariantAnimation;

namespace Design {

// The figure itself: what it shows and wears, and its drawing in design
// space, apart from any widget, so that a copy draws the same on any thread.
class OctopusFigure {
  public:
    std::string face = "feliz";              // feliz, pensar, acertou, forca
    std::map<std::string, std::string> wear; // slot -> item id
    std::string skin;                        // key into SKINS; unknown draws coral
    std::string only;                        // when set, only this item is drawn

    // The figure fitted into a rectangle of that size at the painter's origin.
    void draw(QPainter& p, QSizeF size) const;

    // The skin's colours (coral for an unknown skin).
    QColor main() const;
    QColor shade() const;
    QColor light() const;

    // Shape operations in design space; they draw on the painter of the
    // drawing in progress.
    static QPolygonF cubic(QPointF p0, QPointF c1, QPointF c2, QPointF p1, int n = 20);
    static QPolygonF quad(QPointF p0, QPointF c, QPointF p1, int n = 12);
    static QPolygonF ellipse(QPointF c, double rx, double ry);
    // Fills a closed point list, its edge smoothed by a thin outline.
    void fill(const QPolygonF& points, const QColor& colour) const;
    // An open point list with round ends.
    void stroke(const QPolygonF& points, double width, const QColor& colour) const;
    // The painter of the drawing in progress, already in design space.
    QPainter* painter() const { return painter_; }

    // The part of design space fitted into the widget: the figure with room
    // for the tallest hat and the widest friend, since a widget cannot paint
    // outside its own rectangle.
    static constexpr QRectF BOX{-240, -480, 480, 510};

  protected:
    // The size of the pop, 1 at rest.
    double pop_ = 1.0;

  private:
    void draw_body() const;
    void draw_eyes(QPointF gaze) const;
    void draw_face() const;
    void draw_slot(const char* slot) const;
    bool wears_head() const;

    // Set only while a drawing is in progress.
    mutable QPainter* painter_ = nullptr;
};

class Octopus : public Painted, public OctopusFigure {
    Q_OBJECT
  public:
    // Takes its worn items and skin from the progress store.
    explicit Octopus(const std::string& face = "feliz", QWidget* parent = nullptr);

    // Sets the face and redraws; "acertou" on screen also plays the pop.
    void set_face(const std::string& f);

    void paint(QPainter& p, QSizeF size) const override { draw(p, size); }

    // Current size of the pop, 1 at rest.
    double pop_scale() const { return pop_; }

    Drawing drawing() const override;
    QByteArray state() const override;

  private:
    QVariantAnimation* pop_anim_ = nullptr;
};

} // namespace Design
