/*
 * Lays values out in equal slots across the widget and draws a bar for each one with a height,
 * scaled so that the largest finite value fills the space between a 40 margin above and another
 * below. The geometry lives in bar_rect, which paint asks for each bar. The scale is worked out
 * afresh on each call, so nothing cached can fall out of step with the values.
 */
#include "ui/figures/week_bars.h"

#include "core/parents.h"
#include "ui/look.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Parents {

using Design::qcolor;

WeekBars::WeekBars(std::vector<double> secs_, QStringList labels_, QWidget* parent)
    : Painted(parent), secs(std::move(secs_)), labels(std::move(labels_)) {}

namespace {
// Starting from 0 means an empty, all-negative or non-finite list gives 0, which bar_rect takes as
// no bars instead of dividing by it.
double top_of(const std::vector<double>& secs) {
    double top = 0;
    for (double s : secs)
        if (std::isfinite(s)) top = std::max(top, s);
    return top;
}
} // namespace

QRectF WeekBars::bar_rect(int i, QSizeF size) const {
    if (secs.empty() || i < 0 || i >= int(secs.size())) return {};
    double slot = size.width() / double(secs.size());
    double base = size.height() - 40, top = top_of(secs);
    double v = std::isfinite(secs[size_t(i)]) ? std::max(0.0, secs[size_t(i)]) : 0;
    // At height 280 the base is 240 and a full bar 200, so 900 against a top of 3600 gives 50. A
    // height of 80 or less leaves no bar.
    double h = top > 0 ? (base - 40) * v / top : 0;
    if (h <= 0) return {};
    // Raised after the zero test, so a tiny value still shows while a zero one has no bar.
    h = std::max(h, 8.0);
    double bw = 0.56 * slot;
    return QRectF(slot * (i + 0.5) - bw / 2, base - h, bw, h);
}

void WeekBars::paint(QPainter& p, QSizeF size) const {
    if (secs.empty()) return;
    const double slot = size.width() / double(secs.size()), top = top_of(secs);
    QFont label_font = Design::font(false, 800), time_font = label_font;
    label_font.setPixelSize(24);
    time_font.setPixelSize(22);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < int(secs.size()); ++i) {
        QRectF bar = bar_rect(i, size);
        if (!bar.isEmpty()) {
            // A bar shorter than its corners stays a bar, not an oval.
            double rad = std::min({10.0, bar.width() / 2, bar.height() / 2});
            p.setPen(Qt::NoPen);
            p.setBrush(i + 1 == int(secs.size()) ? qcolor(Design::POLVO) : qcolor(Design::MAR));
            p.drawRoundedRect(bar, rad, rad);
        }
        p.setPen(qcolor(Design::TINTA));
        // Fewer labels than values is allowed; the later bars go without.
        if (i < labels.size()) {
            p.setFont(label_font);
            double w = QFontMetricsF(label_font).horizontalAdvance(labels[i]);
            p.drawText(QPointF(slot * (i + 0.5) - w / 2, size.height() - 8), labels[i]);
        }
        // Exact equality holds because top is a copy of one of the values; days that tie are each
        // labelled.
        if (top > 0 && secs[size_t(i)] == top && !bar.isEmpty()) {
            QString text = QString::fromStdString(duration(top));
            p.setFont(time_font);
            double w = QFontMetricsF(time_font).horizontalAdvance(text);
            // Centred over the slot widened by 20 on each side.
            double centre = (slot * i - 20 + slot * (i + 1) + 20) / 2;
            p.drawText(QPointF(centre - w / 2, bar.top() - 10), text);
        }
    }
    p.restore();
}

} // namespace Parents
