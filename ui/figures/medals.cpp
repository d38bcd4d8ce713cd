/*
 * Paints medals, level badges and a row of days played, each scaled from the size it is given. The
 * widgets hold plain values set at construction and paint() derives everything else from them.
 * Layers go from back to front, so later shapes cover the rough ends of earlier ones. Medals and
 * weeks share one helper that fits a picture into a square.
 */
#include "ui/figures/medals.h"

#include "ui/look.h"
#include "ui/pics.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace Medals {

using Design::qcolor;

namespace {
// The picture scaled to fit a square, aspect kept, centred on c.
void draw_fitted(QPainter& p, const QImage& img, QPointF c, double side) {
    // A null image has no size to divide by, so nothing is drawn.
    if (img.isNull()) return;
    // The longer side decides the scale, up or down: 160 by 80 into a side of 78 gives 78 by 39.
    double k = side / std::max(img.width(), img.height());
    QSizeF s(img.width() * k, img.height() * k);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(QRectF(c.x() - s.width() / 2, c.y() - s.height() / 2, s.width(), s.height()), img);
}
} // namespace

Medal::Medal(const std::string& pic_, bool won_, QWidget* parent)
    : Painted(parent), pic(pic_), won(won_) {}

void Medal::paint(QPainter& p, QSizeF size) const {
    const double W = size.width(), H = size.height();
    const double d = std::min(W, H), r = 0.36 * d;
    // The disc sits below the middle to leave room for the ribbons above it.
    const QPointF c(W / 2, 0.58 * H);
    QColor sun = qcolor(Design::SOL);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    if (won) {
        // Two ribbons slant from the top edge in towards the centre. Their lower ends stop half a
        // radius above the centre, inside the disc, which is drawn after them and hides the ends.
        for (double side : {-1.0, 1.0}) {
            double t = c.x() + side * 0.75 * r, b = c.x() + side * 0.15 * r;
            double bottom = c.y() - 0.5 * r;
            p.setBrush(side < 0 ? qcolor(Design::POLVO)
                                : qcolor(Design::subject_colour("english")));
            p.drawPolygon(QPolygonF({{t - 0.24 * r, 0},
                                     {t + 0.24 * r, 0},
                                     {b + 0.24 * r, bottom},
                                     {b - 0.24 * r, bottom}}));
        }
    }
    p.setBrush(QColor::fromRgbF(0, 0, 0, 0.12f));
    p.drawEllipse(c + QPointF(0, 0.1 * r), r, r);
    p.setBrush(won ? sun : QColor("#e6edf3"));
    p.drawEllipse(c, r, r);
    p.setBrush(won ? Design::lighten(sun, 0.35) : QColor("#f4f7fa"));
    p.drawEllipse(c, 0.82 * r, 0.82 * r);
    if (!pic.empty()) {
        // A medal not won shows its picture faintly; the restore below brings the opacity back for
        // the caller.
        p.setOpacity(won ? 1.0 : 0.3);
        draw_fitted(p, Pics::texture(pic, 160), c, 0.52 * d);
    }
    p.restore();
}

Badge::Badge(int level_, QWidget* parent) : Painted(parent), level(level_) {}

int Badge::number_size(int level, double r) {
    // From 10 on the digits are smaller, to leave room for a second one. Rounding down can give 0
    // for a very small badge.
    return int(std::floor((level < 10 ? 0.8 : 0.62) * r));
}

void Badge::paint(QPainter& p, QSizeF size) const {
    QPointF c(size.width() / 2, size.height() / 2);
    double r = std::min(size.width(), size.height()) / 2;
    QColor sun = qcolor(Design::SOL);
    p.save();
    Design::draw_star(p, c + QPointF(0, 0.06 * r), 0.98 * r, Design::darken(sun, 0.12));
    Design::draw_star(p, c, 0.95 * r, sun);
    int px = number_size(level, r);
    // A font's pixel size must be above 0, so a tiny badge is just the star.
    if (px > 0) {
        QFont f = Design::font(true, 800);
        f.setPixelSize(px);
        QString text = QString::number(level);
        double w = QFontMetricsF(f).horizontalAdvance(text);
        p.setFont(f);
        p.setPen(qcolor(Design::TINTA));
        // The point given is the left end of the baseline, so the text moves left by half its
        // width and down by about a third of its size to look centred.
        p.drawText(QPointF(c.x() - w / 2, c.y() + 0.36 * px), text);
    }
    p.restore();
}

Week::Week(std::vector<bool> played_, QStringList names_, QWidget* parent)
    : Painted(parent), played(std::move(played_)), names(std::move(names_)) {}

void Week::paint(QPainter& p, QSizeF size) const {
    // Without days the column width below would be a division by zero.
    if (played.empty()) return;
    const double n = double(played.size());
    // At 880 by 120 with seven days the height decides: the radius is 36, not the 50 the column
    // would allow.
    const double w = size.width() / n, r = std::min(0.4 * w, 0.3 * size.height());
    QFont f = Design::font(false, 800);
    f.setPixelSize(24);
    QFontMetricsF metrics(f);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setFont(f);
    for (size_t i = 0; i < played.size(); ++i) {
        QPointF c(w * (double(i) + 0.5), r + 4);
        p.setPen(Qt::NoPen);
        p.setBrush(played[i] ? QColor("#fff4c2") : QColor("#e6edf3"));
        p.drawEllipse(c, r, r);
        if (played[i]) draw_fitted(p, Pics::texture("☀", 128), c, 1.9 * r);
        // The list of names may be shorter than the days, or hold empty entries; those days get no
        // label.
        if (int(i) < names.size() && !names[int(i)].isEmpty()) {
            double tw = metrics.horizontalAdvance(names[int(i)]);
            p.setPen(QColor("#3d4a63"));
            p.drawText(QPointF(c.x() - tw / 2, size.height() - 6), names[int(i)]);
        }
    }
    p.restore();
}

} // namespace Medals
