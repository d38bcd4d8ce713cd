#pragma once
// What boards are made of: a text that wraps rather than clip, a row of
// pictures, and the tile, a button that remembers its piece and shows its
// text wrapped beside or under its picture.
#include "core/boards.h"
#include "core/record.h"
#include "ui/kit/painted.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPushButton>
#include <QString>

// A text in one font and colour. It asks for one line; given less width it
// wraps at word boundaries, and inside a word that is wider than the line.
class TextBox : public Painted {
    Q_OBJECT
  public:
    TextBox(const QString& text, const QFont& font, const QColor& colour,
            Qt::Alignment align = Qt::AlignCenter, QWidget* parent = nullptr);
    QString text;
    QFont font;
    QColor colour;
    Qt::Alignment align;
    void set_text(const QString& t);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void paint(QPainter& p, QSizeF size) const override;
};

namespace Boards {
// Height of a text wrapped to width, and drawing it so inside rect.
int wrapped_height(const QFont& font, const QString& text, double width);
void draw_wrapped(QPainter& p, const QRectF& rect, const QFont& font, const QString& text,
                  Qt::Alignment align);
// Width of a text on one line.
double line_width(const QFont& font, const QString& text);
// The app's button face in a colour (the look style_button gives a button):
// the coloured face over its darker lower edge, or sunk into the edge while
// pressed.
void draw_face(QPainter& p, QSizeF size, const QColor& colour, bool pressed);
} // namespace Boards

// A picture reference drawn: one picture, or a centred row of copies without
// space between them, as many as fit its width up to the row cap. Drawings
// come from the picture catalogue; an emoji without one is drawn as itself.
class PicRow : public Painted {
    Q_OBJECT
  public:
    PicRow(const std::string& ref, int px, QWidget* parent = nullptr);
    Boards::Drawing drawing;
    QSize sizeHint() const override;
    // Pictures shown at the current width.
    int shown() const { return Boards::shown_count(drawing, width()); }
    void paint(QPainter& p, QSizeF size) const override;

  private:
    QImage image_;
};

// A tile asks for its text on one line (up to MAX_TILE_WIDTH) and, given
// less width, wraps it rather than clip it.
class Tile : public QPushButton {
    Q_OBJECT
  public:
    Tile(const Record& piece, const QFont& font, int height, QWidget* parent = nullptr);

    Record piece;
    bool picked = false;
    bool done = false;
    QColor colour;
    // Inner margins kept through every restyling.
    int pad_left = 40, pad_right = 40;
    int height_hint;

    QString shown() const { return shown_; }
    void set_shown(const QString& text);
    bool has_pic() const { return pic_ != nullptr; }
    PicRow* pic() const { return pic_; }
    // Width of the picture box beside the text (0 without a picture).
    int pic_box() const;
    // A row of several pictures with a text stands above the text, so the
    // text keeps the tile's width however long the row.
    bool stacked() const;
    // The width the tile needs for its text on one line, or for its picture.
    int fit_width() const;
    // "ordinary", "picked", "wrong" or "done".
    QString state() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The tile's font, made smaller (to no less than 70 %) until its longest
    // word fits the text's width, so a word is never broken in a narrow tile.
    QFont text_font(int text_width) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void place_pic();
    QString shown_;
    PicRow* pic_ = nullptr;
};
