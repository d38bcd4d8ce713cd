/*
 * Shows an item's glyphs as a pale shape and gathers the pointer's strokes over it. A new item or
 * a new size runs lay_out, which derives two things from one font size and origin: the cells in
 * layout_, which check and auto_trace use, and the painter path in shape_, which paint fills. The
 * mouse handlers build strokes_ in the widget's own pixels, the same space as the cells, and end
 * in touched, which repaints and emits changed.
 */
#include "ui/games/pad.h"

#include "core/design.h"
#include "platform/platform.h"
#include "ui/look.h"

#include <QMouseEvent>
#include <QPainter>

namespace Trace {

namespace {

constexpr double RULE_WIDTH = 3;
constexpr double INK_WIDTH = 14;
// A radius, half of INK_WIDTH, so the dot at a stroke's start matches the line's round cap.
constexpr double DOT = 7;
const QColor RULE(0xc9, 0xdc, 0xeb);

QPointF q(Point p) {
    return {p.x, p.y};
}

// A contour as stored (TrueType quadratics, or cubics) as the curve it
// describes: between two control points lies an implied point on the curve.
void add_contour(QPainterPath& path, const Contour& c) {
    const std::size_t n = c.points.size();
    std::size_t first = n;
    for (std::size_t i = 0; i < n; ++i)
        if (c.on[i]) {
            // The path has to begin on the curve, so the walk starts at the first on-curve point
            // and wraps round to it again at k = n, which draws the closing piece.
            first = i;
            break;
        }
    if (first == n) {
        // Control points only: the curve starts halfway between the first two.
        QPointF start = (q(c.points[0]) + q(c.points[1])) / 2;
        path.moveTo(start);
        for (std::size_t k = 1; k <= n; ++k) {
            QPointF ctl = q(c.points[k % n]);
            QPointF to = (ctl + q(c.points[(k + 1) % n])) / 2;
            path.quadTo(ctl, to);
        }
        path.closeSubpath();
        return;
    }
    path.moveTo(q(c.points[first]));
    std::vector<std::size_t> pending;
    for (std::size_t k = 1; k <= n; ++k) {
        std::size_t i = (first + k) % n;
        QPointF p = q(c.points[i]);
        if (!c.on[i]) {
            pending.push_back(i);
            if (c.cubic[i]) continue;
            // Two quadratic controls in a row: the curve ends at their midpoint, as with (0,0) and
            // (10,0) at (5,0), and the second control stays pending for the next piece. Cubic
            // controls skip this and wait in pairs for their end point.
            if (pending.size() == 2 && !c.cubic[pending[0]]) {
                QPointF a = q(c.points[pending[0]]);
                path.quadTo(a, (a + p) / 2);
                pending.erase(pending.begin());
            }
            continue;
        }
        if (pending.empty()) {
            path.lineTo(p);
        } else if (pending.size() == 2 && c.cubic[pending[0]]) {
            path.cubicTo(q(c.points[pending[0]]), q(c.points[pending[1]]), p);
        } else {
            path.quadTo(q(c.points[pending.back()]), p);
        }
        pending.clear();
    }
    path.closeSubpath();
}

} // namespace

void use_app_font() {
    static bool done = false;
    if (done) return;
    // Set before the folder is looked up, so an empty folder name is not tried again.
    done = true;
    QString dir = Platform::fonts_dir();
    if (!dir.isEmpty()) set_font_file((dir + "/PlaywritePT.ttf").toStdString());
}

Pad::Pad(const QString& item, QWidget* parent) : Painted(parent, true) {
    // Comes before set_item, whose layout reads the glyphs from this font.
    use_app_font();
    setObjectName("Pad");
    // The gestures leave a press that begins here alone: it is ink.
    setProperty("own_drag", true);
    set_item(item);
}

void Pad::set_item(const QString& item) {
    item_ = item;
    strokes_.clear();
    setAccessibleName(QString::fromStdString(say(item.toStdString())));
    lay_out();
}

void Pad::lay_out() {
    if (width() <= 0 || item_.isEmpty()) {
        layout_ = Layout{};
        shape_ = QPainterPath();
        update();
        return;
    }
    layout_ = Trace::lay_out(item_.toStdString(), width(), height());
    shape_ = QPainterPath();
    // With the default odd-even rule, places where two contours of a glyph overlap would show as
    // holes.
    shape_.setFillRule(Qt::WindingFill);
    for (const Contour& c : contours(item_.toStdString(), layout_.font_size, layout_.origin))
        add_contour(shape_, c);
    update();
}

void Pad::touched() {
    update();
    emit changed();
}

void Pad::clear() {
    strokes_.clear();
    touched();
}

void Pad::add_stroke(const Stroke& stroke) {
    strokes_.push_back(stroke);
    touched();
}

void Pad::auto_trace() {
    // One stroke of a single point for each cell, added to the strokes already there; column 2
    // gives x = 2.5 * CELL.
    for (const Cell& c : layout_.cells)
        strokes_.push_back({{(c.col + 0.5) * CELL, (c.row + 0.5) * CELL}});
    touched();
}

Result Pad::check() const {
    return Trace::check(layout_.cells, strokes_);
}

void Pad::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    strokes_.push_back({{event->position().x(), event->position().y()}});
    event->accept();
    touched();
}

void Pad::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    // clear() may empty the list while the button is still down; the rest of that drag then
    // becomes a new stroke.
    if (strokes_.empty()) strokes_.emplace_back();
    strokes_.back().push_back({event->position().x(), event->position().y()});
    event->accept();
    touched();
}

void Pad::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The press and the moves have stored the points already, so the release adds none and just
    // signals once more.
    event->accept();
    touched();
}

void Pad::resizeEvent(QResizeEvent*) {
    lay_out();
}

void Pad::paint(QPainter& p, QSizeF size) const {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Design::qcolor(Design::PAPEL));
    p.drawRoundedRect(QRectF(QPointF(0, 0), size), Design::RAIO, Design::RAIO);
    if (available() && !item_.isEmpty()) {
        double base = layout_.origin.y;
        // y grows downwards, so the upper guide lies above the base: with base 200 and an ascent
        // of 100 it is drawn at 158.
        double x_height = base - 0.42 * ascent(layout_.font_size);
        p.setPen(QPen(RULE, RULE_WIDTH));
        p.drawLine(QPointF(20, base), QPointF(size.width() - 20, base));
        p.drawLine(QPointF(20, x_height), QPointF(size.width() - 20, x_height));
        p.setPen(Qt::NoPen);
        p.setBrush(Design::with_alpha(Design::qcolor(Design::MAR_CLARO), 0.9));
        p.drawPath(shape_);
    }
    QColor ink = Design::qcolor(Design::MAR);
    QPen pen(ink, INK_WIDTH, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (const Stroke& s : strokes_) {
        if (s.empty()) continue;
        if (s.size() >= 2) {
            QPolygonF line;
            for (const Point& pt : s) line << q(pt);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(line);
        }
        // A stroke of one point has no line to draw, so this dot is what makes a mere tap visible.
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(q(s.front()), DOT, DOT);
    }
}

} // namespace Trace
