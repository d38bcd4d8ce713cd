/*
 * Draws the mascot in a fixed design space and wraps that drawing in a widget that can pop it and
 * hand out a detached copy. draw fits either the whole figure or one item into the given size and
 * keeps painter_ set while it works. The curve functions turn curves into point lists, which fill
 * and stroke then paint through that painter, for the body as well as for the wardrobe. Layers go
 * from back to front: body, friend, neck, face, face item, head item. A change of that order
 * changes what covers what.
 */
#include "ui/figures/octopus.h"

#include "core/app.h"
#include "core/wear.h"
#include "ui/figures/wardrobe.h"
#include "ui/look.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

namespace Design {

// The outfit and skin are copied once, here. Nothing in this class reads the store again, so a
// later change there shows only after wear or skin is assigned and the widget updated.
Octopus::Octopus(const std::string& face_, QWidget* parent) : Painted(parent) {
    face = face_;
    wear = App.wearing;
    skin = App.skin;
}

// Slices off the figure part and stores that copy in the closure, so the drawing holds no pointer
// to the widget and keeps the face, outfit and pop of this moment. The copy's painter_ is mutable,
// so two threads must not draw the same copy at once.
Painted::Drawing Octopus::drawing() const {
    return [figure = OctopusFigure(*this)](QPainter& p, QSizeF size) { figure.draw(p, size); };
}

// Collects all the fields that draw depends on, apart from the size.
QByteArray Octopus::state() const {
    QByteArray out = QByteArray::fromStdString(face + '\n' + skin + '\n' + only + '\n');
    // Seventeen significant digits tell any two doubles apart, so two different steps of the pop
    // never give the same bytes.
    out += QByteArray::number(pop_, 'g', 17);
    for (const auto& [slot, item] : wear)
        out += QByteArray::fromStdString('\n' + slot + '=' + item);
    return out;
}

// The qualified call is needed because the member skin hides the function of the same name.
QColor OctopusFigure::main() const {
    return qcolor(Design::skin(skin).main);
}
QColor OctopusFigure::shade() const {
    return qcolor(Design::skin(skin).shade);
}
QColor OctopusFigure::light() const {
    return qcolor(Design::skin(skin).light);
}

void Octopus::set_face(const std::string& f) {
    face = f;
    update();
    // A hidden widget still takes the new face but plays no pop.
    if (f != "acertou" || !isVisible()) return;
    // Made at the first pop and kept, so valueChanged is connected once; the widget owns it as its
    // parent.
    if (!pop_anim_) {
        pop_anim_ = new QVariantAnimation(this);
        // Up to 1.12 in the first 0.12 s, back to rest over the next 0.18 s.
        pop_anim_->setDuration(300);
        pop_anim_->setStartValue(1.0);
        pop_anim_->setKeyValueAt(0.4, 1.12);
        pop_anim_->setEndValue(1.0);
        connect(pop_anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            pop_ = v.toDouble();
            update();
        });
    }
    // start does nothing on an animation already running, so stopping first makes a second right
    // answer pop from the beginning.
    pop_anim_->stop();
    pop_anim_->start();
}

// Gives n + 1 points with both ends included, so curves that follow on repeat their shared point
// and callers drop one of the two. n must be at least 1.
QPolygonF OctopusFigure::cubic(QPointF p0, QPointF c1, QPointF c2, QPointF p1, int n) {
    QPolygonF pts;
    for (int k = 0; k <= n; ++k) {
        double t = double(k) / n, u = 1 - t;
        pts << u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p1;
    }
    return pts;
}

// The curve bends towards c without touching it: the smile from (-16, -174) over (0, -162) to (16,
// -174) has its middle at (0, -168).
QPolygonF OctopusFigure::quad(QPointF p0, QPointF c, QPointF p1, int n) {
    QPolygonF pts;
    for (int k = 0; k <= n; ++k) {
        double t = double(k) / n, u = 1 - t;
        pts << u * u * p0 + 2 * u * t * c + t * t * p1;
    }
    return pts;
}

// The first point is not repeated at the end: fill closes the shape itself, but an outline drawn
// with stroke needs the point added.
QPolygonF OctopusFigure::ellipse(QPointF c, double rx, double ry) {
    QPolygonF pts;
    for (int k = 0; k < 32; ++k) {
        double a = 2 * M_PI * k / 32;
        pts << QPointF(c.x() + std::cos(a) * rx, c.y() + std::sin(a) * ry);
    }
    return pts;
}

void OctopusFigure::fill(const QPolygonF& points, const QColor& colour) const {
    if (!painter_) return;
    QPolygonF poly;
    for (QPointF pt : points)
        if (poly.isEmpty() || poly.last() != pt) poly << pt;
    // drawPolygon joins the last point to the first, so a repeated closing point would only add an
    // edge of no length.
    if (poly.size() > 1 && poly.last() == poly.first()) poly.removeLast();
    if (poly.size() < 3) return;
    if (colour.alpha() < 255) {
        // Filling and then stroking a see-through colour would lay it twice
        // along the edge and ring the shape with a darker rim; the fill and
        // its smoothing edge are painted as one area instead.
        painter_->fillPath(with_edge(poly, 1.5), colour);
        return;
    }
    // The pen lies centred on the edge, so the shape grows by 0.75 design units all round.
    painter_->setBrush(colour);
    painter_->setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter_->drawPolygon(poly);
}

namespace {
// Whether a line turns less than MAX_TURN_DEGREES at each of its points.
bool turns_gently(const QPolygonF& points) {
    constexpr double MAX_TURN_DEGREES = 45;
    // Cosines are compared to spare an arc cosine: steps (2, 0) and (2, 1) give 0.89, above 0.71,
    // and pass; a right angle gives 0 and fails.
    static const double min_cos = std::cos(MAX_TURN_DEGREES * M_PI / 180);
    for (qsizetype i = 1; i + 1 < points.size(); ++i) {
        const QPointF a = points[i] - points[i - 1], b = points[i + 1] - points[i];
        const double la = std::hypot(a.x(), a.y()), lb = std::hypot(b.x(), b.y());
        // A step of no length has no direction and would divide by zero.
        if (la == 0 || lb == 0) continue;
        if ((a.x() * b.x() + a.y() * b.y()) / (la * lb) < min_cos) return false;
    }
    return true;
}
} // namespace

void OctopusFigure::stroke(const QPolygonF& points, double width, const QColor& colour) const {
    if (!painter_ || points.isEmpty()) return;
    painter_->setBrush(Qt::NoBrush);
    // A round join is an arc the stroker works out at every point: on the
    // curves, lines of short steps, that was a third of the figure's drawing.
    // Where no step turns more than 45° a bevelled join falls short of the
    // round one by at most 4% of the line's width, less than the steps
    // themselves cut off the curve; lines with sharper corners keep it round.
    const Qt::PenJoinStyle join = turns_gently(points) ? Qt::BevelJoin : Qt::RoundJoin;
    painter_->setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, join));
    // A polyline needs two points; a single one becomes a dot as wide as the line, thanks to the
    // round cap.
    if (points.size() == 1)
        painter_->drawPoint(points.first());
    else
        painter_->drawPolyline(points);
}

void OctopusFigure::draw(QPainter& p, QSizeF size) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The origin goes to the middle before the pop is applied, so the figure swells about its
    // centre and not from a corner.
    p.translate(size.width() / 2, size.height() / 2);
    if (pop_ != 1.0) p.scale(pop_, pop_);
    painter_ = &p;
    if (!only.empty()) {
        QRectF r = Wear::rect_of(only);
        if (r.width() > 0 && r.height() > 0) {
            // The factor leaves a margin of 5% on either side: an item 120 square in a 240 square
            // gets k = 1.8 and covers 216, with 12 free at each edge.
            double k = 0.9 * std::min(size.width() / r.width(), size.height() / r.height());
            p.scale(k, k);
            p.translate(-r.center());
            Wear::draw(*this, only);
        }
    } else {
        double s = std::min(size.width() / BOX.width(), size.height() / BOX.height());
        p.scale(s, s);
        p.translate(-BOX.center());
        draw_body();
        draw_slot("friend");
        draw_slot("neck");
        draw_face();
        draw_slot("face");
        draw_slot("head");
    }
    // Clearing it makes fill and stroke do nothing outside a drawing, where the painter may
    // already be gone.
    painter_ = nullptr;
    p.restore();
}

void OctopusFigure::draw_slot(const char* slot) const {
    auto it = wear.find(slot);
    if (it != wear.end()) Wear::draw(*this, it->second);
}

// True only for a filled slot with a known item. draw_face uses it to leave out the two stars on
// the right, where a hat may reach.
bool OctopusFigure::wears_head() const {
    auto it = wear.find("head");
    return it != wear.end() && Wear::is_item(it->second);
}

void OctopusFigure::draw_body() const {
    fill(ellipse({0, 12}, 180, 18), QColor::fromRgbF(0, 0, 0, 0.12f));
    const double xs[] = {-170, -120, -70, 70, 120, 170};
    for (int i = 0; i < 6; ++i) {
        double x = xs[i];
        double g = x > 0 ? 1 : -1;
        // Tips stand at two heights in turn, -10 and -2, and g turns the curl outwards: x = 170 is
        // the sixth arm, with its tip at (195.5, -2).
        QPointF tip(1.15 * x, -10 + 8 * (i % 2));
        QPolygonF arm = cubic({0.45 * x, -120}, {0.8 * x, -60}, {x, -40}, tip);
        QPolygonF curl = quad(tip, tip + QPointF(18 * g, 12), tip + QPointF(30 * g, -6));
        curl.removeFirst();
        stroke(arm + curl, 30, main());
    }
    for (double m : {1.0, -1.0})
        stroke(cubic({-40 * m, -110}, {-50 * m, -40}, {-40 * m, -10}, {-20 * m, 0}), 30, shade());

    QPolygonF head = cubic({-120, -230}, {-120, -390}, {120, -390}, {120, -230});
    head += cubic({120, -230}, {120, -150}, {80, -110}, {0, -110}).mid(1);
    head += cubic({0, -110}, {-80, -110}, {-120, -150}, {-120, -230}).mid(1);
    fill(head, main());

    // A sickle of light: up the head's left edge to the top, down again on an inner line, then
    // back along the edge.
    QPolygonF lit = cubic({-120, -230}, {-120, -330}, {-60, -372}, {0, -375});
    lit += cubic({0, -375}, {-70, -340}, {-95, -280}, {-90, -200}).mid(1);
    lit += cubic({-90, -200}, {-88, -160}, {-70, -130}, {-40, -116}).mid(1);
    lit += cubic({-40, -116}, {-90, -120}, {-120, -160}, {-120, -230}).mid(1);
    fill(lit, light());

    QColor cheek = with_alpha(qcolor(BOCHECHA), 0.6);
    fill(ellipse({-80, -178}, 16, 9), cheek);
    fill(ellipse({80, -178}, 16, 9), cheek);
    QColor shine = lighten(light(), 0.3);
    fill(ellipse({-62, -320}, 8, 8), shine);
    fill(ellipse({-38, -338}, 5, 5), shine);
}

// d moves pupils and glints but not the whites. At {8, -12} the pupil's right side is 6 + 8 + 16 =
// 30 from the eye's centre, the half width of the white, so there is no room to look further
// right.
void OctopusFigure::draw_eyes(QPointF d) const {
    QColor paper = qcolor(PAPEL), ink = qcolor(TINTA);
    for (double x : {-42.0, 42.0}) {
        fill(ellipse({x, -232}, 30, 34), paper);
        fill(ellipse(QPointF(x + 6, -226) + d, 16, 16), ink);
        fill(ellipse(QPointF(x + 12, -233) + d, 5, 5), paper);
    }
}

// A name matching none of the cases gets the plain smile of the last branch. It needs painter_
// set, since the stars use it unchecked.
void OctopusFigure::draw_face() const {
    QColor ink = qcolor(TINTA);
    if (face == "pensar") {
        draw_eyes({8, -12});
        fill(ellipse({14, -172}, 9, 9), ink);
        stroke(quad({-70, -290}, {-46, -304}, {-22, -294}), 7, ink);
    } else if (face == "forca") {
        draw_eyes({0, 0});
        stroke(quad({-70, -284}, {-48, -294}, {-24, -282}), 7, ink);
        stroke(quad({24, -282}, {46, -294}, {70, -284}), 7, ink);
        stroke(quad({-16, -174}, {0, -162}, {16, -174}), 7, ink);
        stroke(quad({120, -150}, {150, -190}, {180, -160}), 28, main());
    } else if (face == "acertou") {
        stroke(quad({-68, -228}, {-42, -258}, {-16, -228}), 10, ink);
        stroke(quad({16, -228}, {42, -258}, {68, -228}), 10, ink);
        // fill closes the curve with a straight line between its ends, which makes an open mouth
        // with a flat top.
        fill(quad({-34, -186}, {0, -140}, {34, -186}), ink);
        fill(quad({-16, -168}, {0, -156}, {16, -168}), qcolor(BOCHECHA));
        QColor sun = qcolor(SOL);
        draw_star(*painter_, {-150, -330}, 32, sun);
        if (!wears_head()) {
            draw_star(*painter_, {150, -350}, 26, sun);
            draw_star(*painter_, {110, -420}, 18, sun);
        }
    } else {
        draw_eyes({0, 0});
        stroke(quad({-22, -175}, {0, -153}, {22, -175}), 7, ink);
    }
}

} // namespace Design
