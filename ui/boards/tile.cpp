/*
 * Measures and paints what boards are built from: wrapped text, rows of pictures, and tiles that
 * combine the two. Measuring and drawing break lines through the same routine, so for an equal
 * font and width the height promised to a layout is the height painted later. A tile paints its
 * own face and text, while its picture is a child widget that paints itself and is placed again on
 * each resize. Text, pads and picture together decide the size a tile asks for.
 */
#include "ui/boards/tile.h"

#include "core/design.h"
#include "ui/look.h"
#include "ui/pics.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace Boards {

namespace {

// Lays text out in lines of the given width; gives the total height.
double lay_out(QTextLayout& layout, double width) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // A tile narrower than its two pads passes a negative width, so one pixel is the floor for
        // a line.
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

} // namespace

int wrapped_height(const QFont& font, const QString& text, double width) {
    QTextLayout layout(text, font);
    return int(std::ceil(lay_out(layout, width)));
}

void draw_wrapped(QPainter& p, const QRectF& rect, const QFont& font, const QString& text,
                  Qt::Alignment align) {
    QTextLayout layout(text, font);
    // The text is laid out again at the rect's width because its total height decides where it
    // starts: 60 high in a rect of 100 starts 20 down when centred. A text taller than the rect
    // spills over equally above and below.
    double h = lay_out(layout, rect.width());
    double top = rect.top();
    if (align & Qt::AlignVCenter)
        top += (rect.height() - h) / 2;
    else if (align & Qt::AlignBottom)
        top += rect.height() - h;
    for (int i = 0; i < layout.lineCount(); ++i) {
        QTextLine line = layout.lineAt(i);
        double x = rect.left();
        if (align & Qt::AlignHCenter)
            x += (rect.width() - line.naturalTextWidth()) / 2;
        else if (align & Qt::AlignRight)
            x += rect.width() - line.naturalTextWidth();
        // The line already carries its own y from lay_out, so the same top serves each line and
        // only x changes.
        line.draw(&p, QPointF(x, top));
    }
}

double line_width(const QFont& font, const QString& text) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

void draw_face(QPainter& p, QSizeF size, const QColor& colour, bool pressed) {
    const Design::ButtonStyle style = Design::button_style(colour);
    Design::draw_face(p, QRectF(QPointF(0, 0), size), pressed ? style.pressed : style.normal);
}

} // namespace Boards

// ---- TextBox ------------------------------------------------------------------------

TextBox::TextBox(const QString& text, const QFont& font, const QColor& colour, Qt::Alignment align,
                 QWidget* parent)
    : Painted(parent), text(text), font(font), colour(colour), align(align) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void TextBox::set_text(const QString& t) {
    text = t;
    updateGeometry();
    update();
}

QSize TextBox::sizeHint() const {
    double w = Boards::line_width(font, text);
    // Two spare pixels keep rounding from wrapping the single line: a text 100.3 wide asks for
    // 103. The height is measured at that same width.
    return QSize(int(std::ceil(w)) + 2, heightForWidth(int(std::ceil(w)) + 2));
}

QSize TextBox::minimumSizeHint() const {
    return QSize(std::min(sizeHint().width(), 40), QFontMetricsF(font).height());
}

int TextBox::heightForWidth(int width) const {
    return std::max(Boards::wrapped_height(font, text, width), int(QFontMetricsF(font).height()));
}

void TextBox::paint(QPainter& p, QSizeF size) const {
    p.setPen(colour);
    // draw_wrapped tests for vertical centring first, so a top or bottom flag in align has no
    // effect here.
    Boards::draw_wrapped(p, QRectF(QPointF(0, 0), size), font, text, align | Qt::AlignVCenter);
}

// ---- PicRow -------------------------------------------------------------------------

PicRow::PicRow(const std::string& ref, int px, QWidget* parent)
    : Painted(parent), drawing(Boards::drawing_of(ref, px)) {
    // Twice the size, so the picture stays sharp on dense screens.
    image_ = Pics::texture(drawing.emoji, 2 * drawing.px);
    setMinimumSize(drawing.px, drawing.px);
}

QSize PicRow::sizeHint() const {
    return QSize(Boards::row_width(drawing), drawing.px);
}

void PicRow::paint(QPainter& p, QSizeF size) const {
    int n = Boards::shown_count(drawing, size.width());
    double px = drawing.px;
    // The pictures that fit are centred as one block: three of 40 in a width of 200 start at x =
    // 40.
    double x = (size.width() - n * px) / 2, y = (size.height() - px) / 2;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont f = font();
    f.setPixelSize(std::max(1, int(0.73 * px)));
    p.setFont(f);
    for (int k = 0; k < n; ++k) {
        QRectF cell(x + k * px, y, px, px);
        if (!image_.isNull())
            p.drawImage(cell, image_);
        else
            p.drawText(cell, Qt::AlignCenter, QString::fromStdString(drawing.emoji));
    }
}

// ---- Tile ---------------------------------------------------------------------------

namespace {
// Room above and below a text that wraps onto several lines.
constexpr int TEXT_PAD_Y = 12;
} // namespace

Tile::Tile(const Record& piece_, const QFont& font, int height, QWidget* parent)
    : QPushButton(parent), piece(piece_), height_hint(height) {
    setFont(font);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(height);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The text comes before the picture, because place_pic picks the picture's position by whether
    // there is a text.
    set_shown(QString::fromStdString(Boards::text_of(piece)));
    setAccessibleName(QString::fromStdString(Boards::say_of(piece)));
    std::string ref = Boards::pic_of(piece);
    if (!ref.empty()) {
        int px = height - 24;
        pic_ = new PicRow(ref, px, this);
        place_pic();
    }
}

void Tile::set_shown(const QString& text) {
    shown_ = text;
    QString escaped = text;
    // A button reads a single & as a shortcut mark, so "A & B" is handed over as "A && B". shown_
    // keeps the plain text, which is what gets measured and painted.
    escaped.replace("&", "&&");
    setText(escaped);
    updateGeometry();
    update();
}

int Tile::pic_box() const {
    if (!pic_) return 0;
    return pic_->drawing.row ? Boards::row_width(pic_->drawing) : pic_->drawing.px;
}

bool Tile::stacked() const {
    return pic_ && pic_->drawing.row && pic_->drawing.count > 1 && !shown_.isEmpty();
}

int Tile::fit_width() const {
    if (shown_.isEmpty()) {
        // Without text the tile is at least 1.3 times as wide as high, 130 for a height of 100,
        // and grows further for a long picture row. MAX_TILE_WIDTH does not limit this case.
        int need = int(std::ceil(1.3 * height_hint));
        if (pic_) need = std::max(need, Boards::row_width(pic_->drawing) + pad_left + pad_right);
        return need;
    }
    double w = Boards::line_width(font(), shown_);
    if (stacked()) w = std::max(w, double(Boards::row_width(pic_->drawing)));
    // A picture beside the text is not added here, so only pad_left can make room for it. A
    // stacked row was already counted above as an alternative to the text's width.
    w += pad_left + pad_right + 4;
    return std::min(int(std::ceil(w)), Boards::MAX_TILE_WIDTH);
}

QString Tile::state() const {
    // The order is the priority: done hides a wrong colour, and wrong hides picked. Wrong is read
    // from the colour itself, so repainting a tile also changes the state it reports.
    if (done) return "done";
    if (colour == Design::qcolor(Design::ERRADO)) return "wrong";
    if (picked) return "picked";
    return "ordinary";
}

QSize Tile::sizeHint() const {
    // A minimum width set from outside counts too, and the height is then worked out for the width
    // really asked for.
    int w = std::max(minimumWidth(), fit_width());
    return QSize(w, heightForWidth(w));
}

QSize Tile::minimumSizeHint() const {
    return QSize(std::min(fit_width(), pad_left + pad_right + 40), height_hint);
}

QFont Tile::text_font(int text_width) const {
    QFont f = font();
    int base = f.pixelSize();
    double widest = 0;
    for (const QString& word : shown_.split(' ', Qt::SkipEmptyParts))
        widest = std::max(widest, Boards::line_width(f, word));
    // A font sized in points reports a pixel size of -1 and is returned unscaled.
    if (widest <= text_width || base <= 0) return f;
    // With a base of 40 and a longest word of 200, a width of 160 gives 32. A width of 100 would
    // give 20, so the 70 % floor of 28 applies and the word may still break.
    int size = std::max(int(std::floor(base * text_width / widest)), int(std::ceil(base * 0.7)));
    f.setPixelSize(std::max(1, std::min(size, base)));
    return f;
}

int Tile::heightForWidth(int width) const {
    if (shown_.isEmpty()) return height_hint;
    int text_w = width - pad_left - pad_right;
    // Uses the same shrunken font as paintEvent; measuring with the full font would reserve a
    // different height from the one painted.
    int text_h = Boards::wrapped_height(text_font(text_w), shown_, text_w);
    // A stacked row adds its height and one gap: text 100 and pictures 60 make 172, before the
    // outer padding and the lower edge.
    if (stacked()) text_h += pic_->drawing.px + TEXT_PAD_Y;
    return std::max(height_hint, text_h + 2 * TEXT_PAD_Y + Design::SOMBRA);
}

void Tile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Boards::draw_face(p, QSizeF(size()), colour, isDown());
    // A tile with only a picture is finished here, since the PicRow child draws itself.
    if (shown_.isEmpty()) return;
    // The face sinks by the lower edge while pressed.
    int sink = isDown() ? Design::SOMBRA : 0;
    QRectF face(pad_left, sink, width() - pad_left - pad_right, height() - Design::SOMBRA);
    // Only the top edge moves, so the text is centred in what remains below the row: pictures of
    // 60 put it 84 below the face's top.
    if (stacked()) face.setTop(sink + TEXT_PAD_Y + pic_->drawing.px + TEXT_PAD_Y);
    p.setPen(Design::qcolor(Design::TINTA));
    Qt::Alignment align =
        (pic_ && !stacked() ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
    Boards::draw_wrapped(p, face, text_font(int(face.width())), shown_, align);
}

void Tile::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    place_pic();
}

void Tile::place_pic() {
    if (!pic_) return;
    int face = height() - Design::SOMBRA;
    int px = pic_->drawing.px;
    if (stacked()) {
        // The width never drops below one picture, even when the pads leave less room.
        pic_->setGeometry(pad_left, TEXT_PAD_Y, std::max(px, width() - pad_left - pad_right), px);
    } else if (shown_.isEmpty()) {
        pic_->setGeometry(pad_left, 0, std::max(px, width() - pad_left - pad_right), face);
    } else {
        // Beside the text, centred on the face when a long text makes the tile taller.
        int h = std::max(px, face);
        pic_->setGeometry(16, 0, pic_box(), h);
    }
}
