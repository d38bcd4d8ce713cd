#include "ui/look.h"

#include "platform/platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

Q_DECLARE_METATYPE(Design::ButtonLook)

namespace Design {

QColor qcolor(const std::string& hex) {
    return qcolor(Design::hex(hex));
}

QColor qcolor(const Colour& c) {
    return QColor::fromRgbF(float(c.r), float(c.g), float(c.b), float(c.a));
}

// Through the core operations so that a darkened palette colour is the same
// eight-bit value everywhere (PAPEL darkened by 0.18 is #d1d1d1).
QColor darken(const QColor& c, double k) {
    Colour d = Design::darken(Colour{c.redF(), c.greenF(), c.blueF(), c.alphaF()}, k);
    QColor out = qcolor(Design::hex(to_hex(d)));
    out.setAlphaF(c.alphaF());
    return out;
}

QColor lighten(const QColor& c, double k) {
    Colour l = Design::lighten(Colour{c.redF(), c.greenF(), c.blueF(), c.alphaF()}, k);
    QColor out = qcolor(Design::hex(to_hex(l)));
    out.setAlphaF(c.alphaF());
    return out;
}

QColor with_alpha(const QColor& c, double a) {
    QColor out = c;
    out.setAlphaF(float(a));
    return out;
}

const QFont& font(bool title, int weight) {
    static std::map<std::string, QFont> cache;
    std::string key = (title ? "b" : "n") + std::to_string(weight);
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    Platform::load_fonts();
    QFont f;
    QStringList families;
    QString family = title ? Platform::title_family() : Platform::body_family();
    if (!family.isEmpty()) families << family;
    if (!Platform::emoji_family().isEmpty()) families << Platform::emoji_family();
    if (!families.isEmpty()) f.setFamilies(families);
    f.setWeight(QFont::Weight(weight));
    f.setStyleStrategy(QFont::PreferAntialias);
    return cache.emplace(key, f).first->second;
}

void Theme::install() const {
    QApplication::setFont(font);
    QApplication::setPalette(palette);
}

Theme theme() {
    Theme t;
    t.font = Design::font(false, 800);
    t.font.setPixelSize(fs(36));
    QColor ink = qcolor(TINTA);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            t.palette.setColor(group, role, ink);
    t.palette.setColor(QPalette::Base, qcolor(PAPEL));
    t.palette.setColor(QPalette::Button, qcolor(PAPEL));
    return t;
}

ButtonStyle button_style(const QColor& colour) {
    ButtonFace base;
    base.fill = colour;
    base.border = darken(colour, 0.18);
    base.bottom_border = SOMBRA;
    base.text = qcolor(TINTA);
    ButtonStyle s{base, base, base, base, base};
    s.pressed.top_border = SOMBRA;
    s.pressed.bottom_border = 0;
    s.focus.fill = Qt::transparent;
    s.focus.bottom_border = 0;
    return s;
}

namespace {
// The sheet a widget waits to be given at its polish.
const char* const WAITING_SHEET = "_waiting_sheet";

class SheetAtPolish : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Polish) return false;
        auto* widget = static_cast<QWidget*>(watched);
        widget->removeEventFilter(this);
        const QString sheet = widget->property(WAITING_SHEET).toString();
        widget->setProperty(WAITING_SHEET, QVariant());
        // The widget's own polish first: a sheet set on a polished widget is
        // read once, as it is set.
        watched->event(event);
        widget->setStyleSheet(sheet);
        return true;
    }
};

SheetAtPolish& sheet_at_polish() {
    static auto* filter = new SheetAtPolish; // lives as long as the widgets it watches
    return *filter;
}
} // namespace

void set_sheet(QWidget* widget, const QString& sheet) {
    if (!widget) return;
    if (widget->testAttribute(Qt::WA_WState_Polished) || !widget->styleSheet().isEmpty()) {
        widget->setStyleSheet(sheet);
        return;
    }
    if (!widget->property(WAITING_SHEET).isValid()) widget->installEventFilter(&sheet_at_polish());
    widget->setProperty(WAITING_SHEET, sheet);
}

void add_to_sheet(QWidget* widget, const QString& rules) {
    if (widget) set_sheet(widget, sheet_of(widget) + rules);
}

QString sheet_of(const QWidget* widget) {
    if (!widget) return {};
    const QVariant waiting = widget->property(WAITING_SHEET);
    return waiting.isValid() ? waiting.toString() : widget->styleSheet();
}

// The property a styled button keeps its look in.
const char* const LOOK = "_button_look";

std::optional<ButtonLook> look_of(const QWidget* widget) {
    if (!widget) return std::nullopt;
    const QVariant v = widget->property(LOOK);
    if (!v.isValid()) return std::nullopt;
    return v.value<ButtonLook>();
}

namespace {

// The face a button shows in a state. Hovered and disabled faces are their
// own (the same as normal but for what is given to the normal face alone);
// a press shows through a hover, and focus shows nothing of its own.
const ButtonFace& face_in(const ButtonStyle& style, QStyle::State state) {
    if (!(state & QStyle::State_Enabled)) return style.disabled;
    if (state & QStyle::State_Sunken) return style.pressed;
    if (state & QStyle::State_MouseOver) return style.hover;
    return style.normal;
}

// The application's style, but for the push buttons given a look, whose
// faces and text it draws and measures itself.
class ButtonPainter : public QProxyStyle {
  public:
    ButtonPainter() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* p,
                     const QWidget* widget) const override {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        const std::optional<ButtonLook> look =
            element == CE_PushButton && button ? look_of(widget) : std::nullopt;
        if (!look) {
            QProxyStyle::drawControl(element, option, p, widget);
            return;
        }
        const ButtonFace& face = face_in(look->style, option->state);
        if (!look->bare) draw_face(*p, QRectF(option->rect), face);
        if (button->text.isEmpty()) return;
        // The text in the face, within its inner margins, centred on the
        // face's height: it sinks with a pressed face.
        const QRect room =
            option->rect.adjusted(face.outline + look->padding_left, face.outline + face.top_border,
                                  -(face.outline + look->padding_right), -face.bottom_border);
        int flags =
            int(look->align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextShowMnemonic;
        if (!proxy()->styleHint(SH_UnderlineShortcut, button, widget))
            flags |= Qt::TextHideMnemonic;
        p->save();
        p->setPen(face.text.isValid() ? face.text : option->palette.color(QPalette::ButtonText));
        p->drawText(room, flags, button->text);
        p->restore();
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        if (type == CT_PushButton)
            if (const std::optional<ButtonLook> look = look_of(widget)) {
                // The text, its inner margins and the normal face's edges.
                const ButtonFace& f = look->style.normal;
                return size + QSize(look->padding_left + look->padding_right + 2 * f.outline,
                                    f.outline + f.top_border + f.bottom_border);
            }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
};

ButtonPainter& button_painter() {
    static auto* painter = new ButtonPainter; // lives as long as the buttons it draws
    return *painter;
}

// A look changed on a button: its text's size and its face are measured and
// drawn again.
void restyle(QAbstractButton* button) {
    QEvent change(QEvent::StyleChange);
    QCoreApplication::sendEvent(button, &change);
}

template <typename Change> void change_look(QAbstractButton* button, Change change) {
    if (!button) return;
    std::optional<ButtonLook> look = look_of(button);
    if (!look) return;
    change(*look);
    set_look(button, *look);
}
} // namespace

void set_look(QAbstractButton* button, const ButtonLook& look) {
    if (!button) return;
    button->setProperty(LOOK, QVariant::fromValue(look));
    if (button->style() != &button_painter())
        button->setStyle(&button_painter());
    else
        restyle(button);
}

void style_button(QAbstractButton* button, const QColor& colour) {
    if (!button) return;
    ButtonLook look;
    look.style = button_style(colour);
    look.padding_left = look.padding_right = look.style.normal.padding_x;
    set_look(button, look);
    QPalette pal = button->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::ButtonText, look.style.normal.text);
    button->setPalette(pal);
}

void pad_button(QAbstractButton* button, int left, int right) {
    change_look(button, [&](ButtonLook& look) {
        look.padding_left = left;
        look.padding_right = right;
    });
}

void align_button(QAbstractButton* button, Qt::Alignment side, int left, int right) {
    change_look(button, [&](ButtonLook& look) {
        look.align = side & Qt::AlignHorizontal_Mask;
        if (left >= 0 && right >= 0) {
            look.padding_left = left;
            look.padding_right = right;
        }
    });
}

void bare_button(QAbstractButton* button) {
    if (!button) return;
    ButtonLook look;
    look.style = ButtonStyle{};
    look.padding_left = look.padding_right = 0;
    look.bare = true;
    set_look(button, look);
}

namespace {
// The corner sizes QPainterPath::addRoundedRect works out for a box: the
// radius, no more than half the box, as a share of it and back.
QSizeF corner_size(const QRectF& box, double radius) {
    const double w = box.width() / 2, h = box.height() / 2;
    const double x = w == 0 ? 0 : 100 * std::min(radius, w) / w;
    const double y = h == 0 ? 0 : 100 * std::min(radius, h) / h;
    return {box.width() * x / 100, box.height() * y / 100};
}

double corner_height(const QRectF& box, double radius) {
    const QSizeF corner = corner_size(box, radius);
    return corner.width() > 0 && corner.height() > 0 ? corner.height() / 2 : 0;
}

// A rounded box from the line at `top` down, closed along that line: its
// lower corners are the very curves addRoundedRect gives the whole box.
void add_lower_part(QPainterPath& path, const QRectF& box, double radius, double top) {
    const QSizeF corner = corner_size(box, radius);
    const double x = box.x(), y = box.y(), w = box.width(), h = box.height();
    path.moveTo(x, top);
    path.lineTo(x + w, top);
    if (corner.width() > 0 && corner.height() > 0) {
        const double cw = corner.width(), ch = corner.height();
        path.arcTo(x + w - cw, y + h - ch, cw, ch, 0, -90);
        path.arcTo(x, y + h - ch, cw, ch, 270, -90);
    } else {
        path.lineTo(x + w, y + h);
        path.lineTo(x, y + h);
    }
    path.closeSubpath();
}
} // namespace

void draw_face(QPainter& p, const QRectF& rect, const ButtonFace& face) {
    const double w = rect.width(), h = rect.height();
    const double r =
        std::max(0.0, std::min<double>(face.radius,
                                       std::min(w, h - face.top_border - face.bottom_border) / 2));
    // Between two rounded boxes, the outer holding the inner.
    auto ring = [](const QRectF& outer, double r_out, const QRectF& inner, double r_in) {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        path.addRoundedRect(outer, r_out, r_out);
        path.addRoundedRect(inner, r_in, r_in);
        return path;
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The fill lies under the edges, as a box's background does; a sunk
    // face leaves its transparent upper edge bare.
    const QRectF box = rect.adjusted(0, face.top_border, 0, 0);
    if (face.fill.alpha() > 0) {
        p.setBrush(face.fill);
        p.drawRoundedRect(box, r, r);
    }
    const QRectF above_edge = box.adjusted(0, 0, 0, -face.bottom_border);
    if (face.bottom_border > 0 && face.border.alpha() > 0) {
        // The lower edge lies between the box and the face above it, which
        // meet along the sides above their lower corners: the ring of the two
        // is drawn from there down, not over the button's whole height.
        QPainterPath edge;
        edge.setFillRule(Qt::OddEvenFill);
        const double top = std::min(above_edge.bottom() - corner_height(above_edge, r),
                                    box.bottom() - corner_height(box, r));
        add_lower_part(edge, box, r, top);
        add_lower_part(edge, above_edge, r, top);
        p.setBrush(face.border);
        p.drawPath(edge);
    }
    if (face.outline > 0 && face.outline_colour.alpha() > 0) {
        const double o = face.outline;
        p.setBrush(face.outline_colour);
        p.drawPath(ring(above_edge, r, above_edge.adjusted(o, o, -o, 0), std::max(0.0, r - o)));
    }
    p.restore();
}

void draw_star(QPainter& p, QPointF c, double r, const QColor& colour) {
    QPolygonF poly;
    for (int i = 0; i < 10; ++i) {
        double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        double d = (i % 2 == 0) ? r : 0.48 * r;
        poly << QPointF(std::cos(a) * d, std::sin(a) * d);
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The star and its rounded edge as one area: a pale star has no brighter
    // rim where an edge stroke would overlap the fill, and an opaque one is
    // the same shape at a fifth of the cost of stroking its sharp corners.
    p.fillPath(with_edge(poly, 2).translated(c), colour);
    p.restore();
}

QPolygonF oval(QPointF c, double rx, double ry, int points) {
    QPolygonF poly;
    for (int k = 0; k < points; ++k) {
        double a = 2 * M_PI * k / points;
        poly << QPointF(c.x() + std::cos(a) * rx, c.y() + std::sin(a) * ry);
    }
    return poly;
}

QPainterPath with_edge(const QPolygonF& poly, double width) {
    // Every point within half the width of the shape: the shape grown by that
    // much, with round corners where it turns outwards. Built here point by
    // point rather than as the union of the shape and its stroke, which costs
    // hundreds of times more to work out and is drawn the same.
    QPainterPath area;
    const qsizetype n = poly.size();
    if (n < 3 || !(width > 0)) {
        area.addPolygon(poly);
        area.closeSubpath();
        return area;
    }
    double twice_area = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF a = poly[i], b = poly[(i + 1) % n];
        twice_area += a.x() * b.y() - b.x() * a.y();
    }
    // The outward side of each edge, whichever way the points run.
    const double side = twice_area >= 0 ? 1.0 : -1.0;
    const double r = width / 2;
    auto normal = [&](QPointF a, QPointF b) {
        QPointF e = b - a;
        double len = std::hypot(e.x(), e.y());
        return len > 0 ? QPointF(side * e.y() / len, -side * e.x() / len) : QPointF();
    };
    QPolygonF grown;
    grown.reserve(n * 3);
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF prev = poly[(i + n - 1) % n], at = poly[i], next = poly[(i + 1) % n];
        const QPointF n1 = normal(prev, at), n2 = normal(at, next);
        const double turn = side * ((at.x() - prev.x()) * (next.y() - at.y()) -
                                    (at.y() - prev.y()) * (next.x() - at.x()));
        const double cos_turn = std::clamp(n1.x() * n2.x() + n1.y() * n2.y(), -1.0, 1.0);
        if (turn >= 0) {
            // Turning outwards: an arc about the corner, a point every 22.5°.
            const double from = std::atan2(n1.y(), n1.x());
            const double sweep = std::acos(cos_turn);
            const int steps = std::max(1, int(std::ceil(sweep / (std::numbers::pi / 8))));
            for (int k = 0; k <= steps; ++k) {
                double a = from + side * sweep * k / steps;
                grown << at + r * QPointF(std::cos(a), std::sin(a));
            }
        } else {
            // Turning inwards: where the two grown edges meet.
            QPointF m = n1 + n2;
            double len = std::hypot(m.x(), m.y());
            double half_cos = std::sqrt((1 + cos_turn) / 2);
            if (len > 0 && half_cos > 0.2)
                grown << at + m * (r / (len * half_cos));
            else
                grown << at + r * n1 << at + r * n2;
        }
    }
    area.addPolygon(grown);
    area.closeSubpath();
    return area;
}

void draw_shell(QPainter& p, QPointF c, double r, const QColor& colour) {
    QPolygonF poly;
    for (int k = 0; k <= 16; ++k) {
        double a = std::numbers::pi + std::numbers::pi * k / 16;
        poly << QPointF(c.x() + std::cos(a) * r, c.y() + std::sin(a) * 1.05 * r + 0.35 * r);
    }
    poly << QPointF(c.x() + 0.55 * r, c.y() + 0.75 * r)
         << QPointF(c.x() - 0.55 * r, c.y() + 0.75 * r);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(poly);
    p.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.18f), 0.1 * r, Qt::SolidLine, Qt::FlatCap));
    for (double dx : {-0.45, 0.0, 0.45})
        p.drawLine(QPointF(c.x() + dx * 0.6 * r, c.y() - 0.55 * r),
                   QPointF(c.x() + dx * r, c.y() + 0.7 * r));
    p.restore();
}

Icon::Icon(const QString& kind_, const QColor& color_, QWidget* parent)
    : Painted(parent), kind(kind_), color(color_) {}

namespace {
// Arc about c from angle a0 to a1 as a polyline of the given segments.
QPolygonF arc(QPointF c, double r, double a0, double a1, int segments) {
    QPolygonF pts;
    for (int k = 0; k <= segments; ++k) {
        double a = a0 + (a1 - a0) * k / segments;
        pts << QPointF(c.x() + std::cos(a) * r, c.y() + std::sin(a) * r);
    }
    return pts;
}

void fill_poly(QPainter& p, const QPolygonF& poly, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(poly);
}

// A line with a disc of radius `cap` at each end.
void capped_line(QPainter& p, QPointF a, QPointF b, double width, double cap,
                 const QColor& colour) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a, b);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(a, cap, cap);
    p.drawEllipse(b, cap, cap);
}
} // namespace

void Icon::paint(QPainter& p, QSizeF size) const {
    QPointF c(size.width() / 2, size.height() / 2);
    double u = std::min(size.width(), size.height()) / 10;
    auto at = [&](double x, double y) { return QPointF(c.x() + x * u, c.y() + y * u); };
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    if (kind == "back") {
        fill_poly(p, QPolygonF{at(-2.2, 0), at(1.8, -2.6), at(1.8, 2.6)}, color);
    } else if (kind == "speaker" || kind == "mute") {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRect(QRectF(at(-3.2, -1.2), QSizeF(1.6 * u, 2.4 * u)));
        fill_poly(p, QPolygonF{at(-1.8, -1.2), at(0.2, -3.0), at(0.2, 3.0), at(-1.8, 1.2)}, color);
        p.setBrush(Qt::NoBrush);
        if (kind == "speaker") {
            p.setPen(QPen(color, 0.5 * u, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
            p.drawPolyline(arc(at(0.4, 0), 1.6 * u, -0.9, 0.9, 12));
            p.drawPolyline(arc(at(0.4, 0), 2.9 * u, -0.9, 0.9, 16));
        } else {
            p.setPen(QPen(color, 0.6 * u, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(at(1.2, -1.6), at(4.2, 1.6));
            p.drawLine(at(4.2, -1.6), at(1.2, 1.6));
        }
    } else if (kind == "check") {
        QPolygonF line{at(-3, 0.2), at(-0.8, 2.4), at(3.2, -2.4)};
        p.setPen(QPen(color, 1.1 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(line);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        for (QPointF pt : line) p.drawEllipse(pt, 0.55 * u, 0.55 * u);
    } else if (kind == "cross") {
        capped_line(p, at(-2.4, -2.4), at(2.4, 2.4), 1.1 * u, 0.55 * u, color);
        capped_line(p, at(2.4, -2.4), at(-2.4, 2.4), 1.1 * u, 0.55 * u, color);
    } else if (kind == "star") {
        draw_star(p, c, 4.6 * u, color);
    } else if (kind == "shell") {
        draw_shell(p, at(0, -0.6), 4.2 * u, qcolor(CONCHA));
    } else if (kind == "play") {
        fill_poly(p, QPolygonF{at(-2.0, -3.0), at(3.0, 0), at(-2.0, 3.0)}, color);
    }
    p.restore();
}

Stars::Stars(int count_, QWidget* parent) : Painted(parent), count(count_) {}

QColor Stars::pale(const QColor& ground) {
    const QColor tint = with_alpha(qcolor(MAR_CLARO), 0.55);
    if (!ground.isValid() || ground.alpha() != 255) return tint;
    // Laid over the ground as the painter lays it: eight-bit alpha.
    const int a = tint.alpha();
    auto over = [a](int top, int under) { return (top * a + under * (255 - a) + 127) / 255; };
    return QColor(over(tint.red(), ground.red()), over(tint.green(), ground.green()),
                  over(tint.blue(), ground.blue()));
}

void Stars::paint(QPainter& p, QSizeF size) const {
    draw(p, size, count, ground);
}

Painted::Drawing Stars::drawing() const {
    return [count = count, ground = ground](QPainter& p, QSizeF size) {
        draw(p, size, count, ground);
    };
}

QByteArray Stars::state() const {
    return QByteArray::number(count) + ' ' + QByteArray::number(ground.isValid()) + ' ' +
           QByteArray::number(ground.rgba64());
}

void Stars::draw(QPainter& p, QSizeF size, int count, const QColor& ground) {
    double r = std::min(size.height() / 2, size.width() / 6.6);
    QPointF mid(size.width() / 2, size.height() / 2);
    QColor earned = qcolor(SOL);
    QColor dim = pale(ground);
    for (int i = 0; i < 3; ++i)
        draw_star(p, QPointF(mid.x() + (i - 1) * 2.2 * r, mid.y()), r, i < count ? earned : dim);
}

} // namespace Design
