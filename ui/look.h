#pragma once
// The drawing half of the visual vocabulary: colours as Qt colours, the two
// font families, the app theme, the one button style, the star and shell
// shapes, and the Icon and Stars widgets. Palette, measures and year looks
// come from core/design.h.
#include "core/design.h"

#include "ui/kit/painted.h"
#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPalette>
#include <QPointF>
#include <QPolygonF>
#include <QSizeF>
#include <QString>

#include <QWidget>

#include <optional>
#include <string>

class QAbstractButton;
class QPainter;

namespace Design {

// A palette value ("#rrggbb") or a core colour as a Qt colour.
QColor qcolor(const std::string& hex);
QColor qcolor(const Colour& c);
// Darken multiplies red, green and blue by (1 - k); lighten moves each
// towards 1 by k; both keep alpha.
QColor darken(const QColor& c, double k);
QColor lighten(const QColor& c, double k);
QColor with_alpha(const QColor& c, double a);

// The title (rounded display) or body font at weight 700 or 800, with the
// colour emoji font behind it. Built once per key ("b800", "n700") and kept
// for the life of the process.
const QFont& font(bool title, int weight = 800);

// The app-wide theme: default font font(false, 800) at fs(36) pixels, ink
// text. It captures text_scale when built; rebuild after apply_access.
struct Theme {
    QFont font;
    QPalette palette;
    // Makes this the application's default font and palette.
    void install() const;
};
Theme theme();

// The look of one state of a styled button, in reference pixels.
struct ButtonFace {
    QColor fill;        // transparent when the state draws no box
    QColor border;      // colour of the lower (or sunk upper) edge
    int top_border = 0; // transparent edge that sinks the face
    int bottom_border = 0;
    int radius = RAIO;
    int padding_x = 40;
    QColor text;
    // A line round the face's left, top and right sides, of this width.
    int outline = 0;
    QColor outline_colour;
    bool operator==(const ButtonFace&) const = default;
};
struct ButtonStyle {
    ButtonFace normal, hover, pressed, focus, disabled;
    bool operator==(const ButtonStyle&) const = default;
};
// The five states of the app's button look in the given colour.
ButtonStyle button_style(const QColor& colour);

// What a styled button shows: the face of each state, the inner margins its
// text keeps from the face's sides, and the side the text keeps to.
struct ButtonLook {
    ButtonStyle style;
    int padding_left = 40;
    int padding_right = 40;
    Qt::Alignment align = Qt::AlignHCenter;
    // No face at all: what the button holds draws the whole button.
    bool bare = false;
    bool operator==(const ButtonLook&) const = default;
};
// Gives one button the app's look in a colour, replacing its faces, margins,
// text side and text colours. The app's own style draws the faces: a button
// styled so takes no style sheet to parse, match and draw.
void style_button(QAbstractButton* button, const QColor& colour);
inline void style_button(QAbstractButton* button, const std::string& hex) {
    style_button(button, qcolor(hex));
}
// The look a button was given, if any.
std::optional<ButtonLook> look_of(const QWidget* widget);
void set_look(QAbstractButton* button, const ButtonLook& look);
// Changes to a styled button's look, in all its states: its text's inner
// margins, and the side its text keeps to, with these margins when they are
// not negative (one change, measured once).
void pad_button(QAbstractButton* button, int left, int right);
void align_button(QAbstractButton* button, Qt::Alignment side, int left = -1, int right = -1);
// A button with no face, its margins 0: its contents are all it shows.
void bare_button(QAbstractButton* button);
// One state's face filling a rectangle: the fill, rounded at every corner,
// above its darker lower edge, or sunk into the edge's place while pressed;
// with its outline, when it has one.
void draw_face(QPainter& p, const QRectF& rect, const ButtonFace& face);

// A widget's style sheet, set (or appended to) as a screen is built. Qt parses
// a sheet again each time it is set, each time the widget gets a new parent and
// when the widget is polished after its style was used: three times for a
// widget made, styled and then laid out. Until the widget is first polished,
// the sheet waits and is set right after that polish, with the final parent,
// and is parsed once.
void set_sheet(QWidget* widget, const QString& sheet);
void add_to_sheet(QWidget* widget, const QString& rules);
// The sheet a widget holds, or the one waiting for its polish.
QString sheet_of(const QWidget* widget);

// A closed polygon together with its outline stroked at the given width (round
// joins), as one area: what a fill with a smoothing edge covers, for
// see-through colours that must not be laid twice.
QPainterPath with_edge(const QPolygonF& poly, double width);

// An ellipse about c as a closed polygon of the given points, the first at
// angle 0.
QPolygonF oval(QPointF c, double rx, double ry, int points);
// A five-pointed star, first tip straight up; inner points at 0.48 r.
void draw_star(QPainter& p, QPointF c, double r, const QColor& colour);
// A scallop shell, hinge down, with three faint ribs.
void draw_shell(QPainter& p, QPointF c, double r, const QColor& colour);

// One icon filling its rectangle: "back", "speaker", "mute", "check",
// "cross", "star", "shell" (always shell pink) or "play"; any other kind is
// blank. Touches pass through.
class Icon : public Painted {
    Q_OBJECT
  public:
    explicit Icon(const QString& kind = "back", const QColor& color = qcolor(TINTA),
                  QWidget* parent = nullptr);
    QString kind;
    QColor color;
    void paint(QPainter& p, QSizeF size) const override;
};

// Three stars in a row, the first `count` earned (yellow), the rest pale.
// A caller that changes count asks for update().
class Stars : public Painted {
    Q_OBJECT
  public:
    explicit Stars(int count = 0, QWidget* parent = nullptr);
    int count = 0;
    // The opaque colour under the stars, when it is one colour: a pale star
    // is then painted as the colour its see-through tint makes over it, the
    // same pixels at a quarter of the cost (a see-through fill with soft
    // edges is the slow case of Qt's painter).
    QColor ground;
    void paint(QPainter& p, QSizeF size) const override;
    static void draw(QPainter& p, QSizeF size, int count, const QColor& ground);
    Drawing drawing() const override;
    QByteArray state() const override;
    // The pale star's colour: the see-through tint, or what it makes over
    // an opaque ground.
    static QColor pale(const QColor& ground = QColor());
};

} // namespace Design
