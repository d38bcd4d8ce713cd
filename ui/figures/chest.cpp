/*
 * Draws a treasure chest from one number, the lid's position, and plays the opening that reveals a
 * won item. open() builds a fresh preview as a child widget and runs three animations in parallel:
 * one drives the lid property, one moves the preview up and one fades it in. The lid setter and
 * place_preview are the points where these animations reach the widget, so paint() itself keeps no
 * animation state and can be called directly for any lid value.
 */
#include "ui/figures/chest.h"

#include "ui/figures/wardrobe.h"
#include "ui/look.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>

#include <cmath>

namespace Wear {

using Design::qcolor;

ItemPreview::ItemPreview(const std::string& id, QWidget* parent)
    : Design::Octopus("feliz", parent) {
    only = id;
}

Chest::Chest(QWidget* parent) : Painted(parent) {}

void Chest::set_lid(double v) {
    lid_ = v;
    update();
}

void Chest::paint(QPainter& p, QSizeF size) const {
    const double W = size.width(), H = size.height();
    const double w = std::min(0.7 * W, 1.1 * H), h = 0.42 * w;
    const QRectF base((W - w) / 2, H - 20 - h, w, h);
    const QColor wood = qcolor("#a8551b"), dark = qcolor("#7a3c12"), gold = qcolor(GOLD);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);

    p.setBrush(QColor::fromRgbF(0, 0, 0, 0.15f));
    p.drawEllipse(QPointF(W / 2, H - 18), 0.55 * w, 18);

    // The glow is drawn before the wood so that the chest covers its lower edge. Its height grows
    // with the lid, up to 2.6 times the base's height at 1.
    if (lid_ > 0) {
        double rise = 2.6 * h * lid_;
        QPolygonF glow{{base.left() + 0.1 * w, base.top()},
                       {base.left() + 0.9 * w, base.top()},
                       {W / 2 + 0.7 * w, base.top() - rise},
                       {W / 2 - 0.7 * w, base.top() - rise}};
        p.setBrush(Design::with_alpha(gold, std::min(1.0, 0.35 * lid_)));
        p.drawPolygon(glow);
    }

    p.setBrush(wood);
    p.drawRoundedRect(base, 18, 18);
    p.setBrush(dark);
    for (double at : {0.12, 0.88})
        p.drawRect(QRectF(base.left() + at * w - 14, base.top(), 28, base.height()));

    // The lid: a half-ellipse on the base's top edge, squashed and lifted as
    // it opens.
    double lid_h = 0.75 * h * (1 - 0.55 * lid_);
    // Closed, the lid is 0.75 h tall and not lifted; at 1 it is about 0.34 h tall and lifted by
    // about 0.24 h.
    double lift = 0.7 * lid_h * lid_;
    QPolygonF lid;
    // The angle runs from pi to 2 pi, where the sine is zero or negative, so the 21 points arch
    // upwards from the left edge to the right.
    for (int k = 0; k <= 20; ++k) {
        double a = M_PI + M_PI * k / 20;
        lid << QPointF(W / 2 + std::cos(a) * w / 2, base.top() - lift + std::sin(a) * lid_h);
    }
    p.setBrush(lid_ < 0.5 ? Design::lighten(wood, 0.12) : dark);
    p.drawPolygon(lid);
    p.setBrush(dark);
    p.drawRect(QRectF(base.left(), base.top(), w, 16));

    // The lock and stars need a lid of exactly 0; the first step of the opening removes them.
    if (lid_ == 0) {
        QRectF lock(W / 2 - 26, base.top() - 18, 52, 56);
        p.setBrush(gold);
        p.drawRoundedRect(lock, 10, 10);
        p.setBrush(dark);
        p.drawEllipse(QPointF(W / 2, lock.center().y() - 4), 8, 8);
        QPointF mid(W / 2, base.top());
        Design::draw_star(p, mid + QPointF(-0.42 * w, -0.9 * h), 22, gold);
        Design::draw_star(p, mid + QPointF(0.45 * w, -1.2 * h), 16, gold);
        Design::draw_star(p, mid + QPointF(0.1 * w, -1.6 * h), 12, gold);
    }
    p.restore();
}

// In a chest of 440 by 420 the side is 210, so a share of 0.55 puts the preview's top at 126 and
// 0.25 puts it at 0.
void Chest::place_preview(double centre_y_share) {
    if (!preview_) return;
    double side = 0.5 * std::min(width(), height());
    preview_->setGeometry(
        QRectF(width() / 2.0 - side / 2, centre_y_share * height() - side / 2, side, side)
            .toRect());
}

void Chest::open(const std::string& item_id) {
    // The old group is stopped before the preview it moves and fades is deleted.
    if (opening_) opening_->stop();
    delete preview_;
    preview_ = new ItemPreview(item_id, this);
    auto* fade = new QGraphicsOpacityEffect(preview_);
    fade->setOpacity(0);
    preview_->setGraphicsEffect(fade);
    // Placed by hand because the move starts only after its pause of 150 ms.
    place_preview(0.55);
    preview_->show();

    opening_ = new QParallelAnimationGroup(this);
    auto* lid = new QPropertyAnimation(this, "lid");
    lid->setStartValue(0.0);
    lid->setEndValue(1.0);
    lid->setDuration(450);
    lid->setEasingCurve(QEasingCurve::OutBack);
    opening_->addAnimation(lid);

    auto* rise = new QSequentialAnimationGroup;
    rise->addPause(150);
    auto* move = new QVariantAnimation;
    move->setStartValue(0.55);
    move->setEndValue(0.25);
    move->setDuration(600);
    connect(move, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { place_preview(v.toDouble()); });
    rise->addAnimation(move);
    opening_->addAnimation(rise);

    auto* appear = new QSequentialAnimationGroup;
    appear->addPause(150);
    auto* alpha = new QPropertyAnimation(fade, "opacity");
    alpha->setStartValue(0.0);
    alpha->setEndValue(1.0);
    alpha->setDuration(300);
    appear->addAnimation(alpha);
    // Fully shown, the preview no longer needs to be drawn through an effect.
    connect(alpha, &QAbstractAnimation::finished, this, [this] {
        // Passing null also deletes the effect, which is acceptable here because the fade that
        // targets it has ended.
        if (preview_) preview_->setGraphicsEffect(nullptr);
    });
    opening_->addAnimation(appear);

    set_lid(0.0);
    opening_->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace Wear
