/*
 * Draws a meter for a topic and a path along which an octopus swims towards a prize. The meter is
 * painted whole from its share. The path is split: paint() draws the track, shells and prize,
 * while the octopus is a child widget that place_swimmer() moves whenever the share or the size
 * changes. Both parts use the same clamped share, which keeps the swimmer in step with the filled
 * track.
 */
#include "ui/figures/islands.h"

#include "ui/figures/octopus.h"
#include "ui/look.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace Islands {

using Design::oval;
using Design::qcolor;

namespace {
// Half the shorter side as radius gives round ends. The pen is left as it is, so callers turn it
// off first.
void pill(QPainter& p, const QRectF& r, const QColor& colour) {
    p.setBrush(colour);
    double rad = std::min(r.height(), r.width()) / 2;
    p.drawRoundedRect(r, rad, rad);
}

const QColor TRACK("#e6edf3");
} // namespace

Meter::Meter(double share_, QWidget* parent) : Painted(parent), share(share_) {}

QColor Meter::colour_for(double share) {
    // The limits belong to the better colour and are tested from the top down: exactly 0.8 is
    // right, and 0.79 is yellow.
    if (share >= 0.8) return qcolor(Design::CERTO);
    if (share >= 0.6) return qcolor(Design::SOL);
    return qcolor(Design::ERRADO);
}

void Meter::paint(QPainter& p, QSizeF size) const {
    double h = std::min(size.height(), 20.0);
    double top = (size.height() - h) / 2;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    pill(p, QRectF(0, top, size.width(), h), TRACK);
    if (share >= 0) {
        // The fill is at least as wide as it is high, so a tiny share still shows a full dot: 0.05
        // of 150 would be 7.5 but becomes 20. It also stops at the track's end for shares above 1.
        double w = std::min(size.width(), std::max(h, size.width() * share));
        pill(p, QRectF(0, top, w, h), colour_for(share));
    }
    p.restore();
}

GoalPath::GoalPath(double share, const QImage& photo, QWidget* parent)
    : Painted(parent), photo_(photo) {
    swimmer_ = new Design::Octopus("feliz", this);
    swimmer_->setObjectName("Swimmer");
    // Comes after the swimmer is created, because setting the share moves it.
    set_share(share);
}

void GoalPath::set_share(double share) {
    // NaN is handled first because clamp would let it through into the swimmer's position.
    share_ = std::isnan(share) ? 0 : std::clamp(share, 0.0, 1.0);
    place_swimmer();
    update();
}

void GoalPath::set_photo(const QImage& photo) {
    photo_ = photo;
    update();
}

void GoalPath::resizeEvent(QResizeEvent*) {
    place_swimmer();
}

void GoalPath::place_swimmer() {
    double H = height(), W = width();
    double p = H, s = 0.9 * H;
    // At 880 by 130 the side is 117, and a share of 1 gives a left edge of 679.8. A share of 0
    // gives -11.7, which the clamp below turns into 0.
    double left = (W - p - 0.5 * s) * share_ - 0.1 * s;
    double top = H / 2 - 0.62 * s;
    // A child widget is cut off at its parent's edges: kept inside, the
    // swimmer shows its whole tentacles at the start and a tall hat whole.
    left = std::clamp(left, 0.0, std::max(0.0, W - s));
    top = std::clamp(top, 0.0, std::max(0.0, H - s));
    swimmer_->setGeometry(QRectF(left, top, s, s).toRect());
}

void GoalPath::paint(QPainter& p, QSizeF size) const {
    const double W = size.width(), H = size.height();
    // The track runs a tenth of the prize's width beneath the prize, which is drawn later and
    // hides the joint.
    const double prize = H, y = H / 2 + 0.12 * H, h = 0.22 * H, end = W - 0.9 * prize;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    if (end > 0) {
        pill(p, QRectF(0, y - h / 2, end, h), TRACK);
        if (share_ > 0)
            pill(p, QRectF(0, y - h / 2, std::max(h, end * share_), h), qcolor(Design::SOL));
        QColor shell = Design::with_alpha(qcolor(Design::CONCHA), 0.8);
        for (int i = 1; i <= 9; ++i) {
            double x = end * i / 10;
            // Shells remain just ahead of the fill: at 0.35 the first three of the nine are gone.
            if (x > end * share_) Design::draw_shell(p, QPointF(x, y - 0.1 * h), 0.42 * h, shell);
        }
    }
    QPointF c(W - prize / 2, H / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(qcolor(Design::SOL));
    p.drawEllipse(c, prize / 2, prize / 2);
    if (!photo_.isNull()) {
        // Leaves a yellow ring 6 pixels wide around the photo.
        double r = prize / 2 - 6;
        QPainterPath circle;
        circle.addPolygon(oval(c, r, r, 40));
        circle.closeSubpath();
        // The largest centred square avoids stretching: a photo of 300 by 200 is cut to 200 by 200
        // from x = 50.
        int side = std::min(photo_.width(), photo_.height());
        QRect square((photo_.width() - side) / 2, (photo_.height() - side) / 2, side, side);
        p.setClipPath(circle);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), photo_, square);
        p.setClipping(false);
    } else {
        Design::draw_star(p, c, 0.32 * prize, qcolor(Design::PAPEL));
    }
    p.restore();
}

} // namespace Islands
