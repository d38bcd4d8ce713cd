/*
 * Builds the two panels that can stand above a question. Each card is a bordered frame holding a
 * column: the story stacks a title row and its text, the chart a title, rows of pictures and
 * sometimes a note on what one picture is worth. The words and counts are read from the record
 * while the card is built, so a later change to the record does not reach it. The frame and the
 * story text paint themselves from values set at construction, and the text also measures itself
 * so that the column can give it the right height.
 */
#include "ui/screens/question_cards.h"

#include "core/design.h"
#include "ui/kit/kit.h"
#include "ui/kit/painted.h"
#include "ui/look.h"
#include "ui/pics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace QuestionCards {

namespace {

// A rounded panel with a border of its own, drawn inside its rectangle.
class Framed : public Painted {
  public:
    // The second argument to Painted is passed on as it stands; fill, border, width and radius
    // stay fixed for the panel's life, so another look means another panel.
    Framed(const QColor& fill, const QColor& border, int width, int radius)
        : Painted(nullptr, true), fill_(fill), border_(border), width_(width), radius_(radius) {}
    void paint(QPainter& p, QSizeF size) const override {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(border_, width_));
        p.setBrush(fill_);
        // A pen is centred on the path it draws, so the rectangle moves in by half the border and
        // shrinks by a whole one. With a border of 6 it starts at 3 and is 6 smaller each way;
        // without this the outer half of the border would fall outside the widget and be cut off.
        const double half = width_ / 2.0;
        QRectF r(half, half, size.width() - width_, size.height() - width_);
        // The radius is capped at half the shorter side. A panel 60 high with a border of 6 leaves
        // 54, so a radius of 40 becomes 27.
        const double rad = std::min<double>(radius_, std::min(r.width(), r.height()) / 2);
        p.drawRoundedRect(r, rad, rad);
    }

  private:
    QColor fill_, border_;
    int width_, radius_;
};

// Plain text wrapped at word boundaries with extra room between its lines,
// which a label cannot give to plain text.
class Leaded : public QWidget {
  public:
    Leaded(const QString& text, const QFont& font, const QColor& colour, int leading)
        : text_(text), colour_(colour), leading_(leading) {
        // The font is kept on the widget because lay() reads it back through font(). The
        // accessible name carries the text, since painted text is not otherwise exposed to a
        // screen reader, and presses fall through to whatever lies beneath.
        setFont(font);
        setAccessibleName(text);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    // Measuring and painting both go through lay(), so they break the lines at the same places.
    // The sum is rounded up because a fraction of a pixel lost here would clip the last line.
    int heightForWidth(int width) const override { return std::ceil(lay(width, nullptr)); }
    // 400 is only a nominal width; the height is measured at that same width so that the two
    // belong together.
    QSize sizeHint() const override { return QSize(400, heightForWidth(400)); }
    // The minimum height is taken at the present width, which keeps a column from squeezing the
    // text below the lines it needs.
    QSize minimumSizeHint() const override { return QSize(100, heightForWidth(width())); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(colour_);
        lay(width(), &p);
    }
    // The minimum height depends on the width, so the parent layout has to ask again after each
    // resize; otherwise it would keep the height of the old width.
    void resizeEvent(QResizeEvent*) override { updateGeometry(); }

  private:
    // Lays the text out at width; draws it when given a painter. Gives the height.
    double lay(int width, QPainter* p) const {
        // Lines may only be created between beginLayout and endLayout, and drawing needs the
        // finished layout. The width is held to at least 1 because a widget can be measured before
        // it has any size.
        QTextLayout layout(text_, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        double y = 0;
        bool first = true;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(1, width));
            // The extra room goes before each line but the first, so none is left over at the
            // foot. Three lines of 50 with a leading of 8 give 50 + 58 + 58 = 166.
            if (!first) y += leading_;
            line.setPosition(QPointF(0, y));
            y += line.height();
            first = false;
        }
        layout.endLayout();
        if (p) layout.draw(p, QPointF(0, 0));
        return y;
    }
    QString text_;
    QColor colour_;
    int leading_;
};

QString text_of(const Record& r, const char* key) {
    return QString::fromStdString(Rec::text_at(r, key));
}

// Both cards take their border from here, whatever the subject of the question, as neither is told
// the subject.
const QColor maths_colour() {
    return Design::qcolor(Design::subject_colour("math"));
}

} // namespace

QWidget* story(const Record& story, std::function<void()> listen) {
    auto* card = new Framed(QColor("#fff8e1"), maths_colour(), 6, 40);
    card->setObjectName("Story");
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(20);

    auto* head = new QHBoxLayout;
    head->setSpacing(16);
    QLabel* title = Kit::_label(text_of(story, "title"), 40, true, Design::qcolor(Design::TINTA));
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    head->addWidget(title, 1);
    // An empty function means no button at all, since calling one would throw. The handler keeps
    // its own copy of listen, and the card as context ends the connection when the card goes.
    if (listen) {
        QPushButton* button = Kit::_text_icon_button("Ouvir história", "speaker",
                                                     Design::qcolor(Design::SOL), 30, 90);
        button->setObjectName("ListenStory");
        button->setAccessibleName("Ouvir história");
        QObject::connect(button, &QPushButton::clicked, card, [listen] { listen(); });
        head->addWidget(button, 0, Qt::AlignVCenter);
    }
    column->addLayout(head);

    QFont font = Design::font(false, 700);
    font.setPixelSize(Design::fs(40));
    column->addWidget(new Leaded(text_of(story, "text"), font, Design::qcolor(Design::TINTA), 8));
    return card;
}

QWidget* chart(const Record& grafico) {
    auto* card = new Framed(Design::qcolor(Design::PAPEL), maths_colour(), 6, 32);
    card->setObjectName("Chart");
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(6);
    column->addWidget(
        Kit::_label(text_of(grafico, "titulo"), 32, true, Design::qcolor(Design::TINTA)));
    // Each entry is expected to be an array of a picture and its count. Anything else, or an array
    // shorter than two, is passed over and the other entries are still drawn.
    for (const auto& line : Rec::list_of(Rec::at(grafico, "linhas"))) {
        if (!line.is_array() || line.size() < 2) continue;
        const std::string pic = Rec::text_of(line[0]);
        // A negative count draws nothing, and 75 is cut to 60, which fills four rows of 15.
        const long long count = std::clamp<long long>(Rec::int_of(line[1]), 0, CHART_MAX);
        // Each pass lays one row and stops at the count or at the row's end, whichever comes
        // first. A count of 20 gives a row of 15 from 0 and a row of 5 from 15; the stretches at
        // both ends keep the short row centred.
        for (long long from = 0; from < count; from += CHART_ROW) {
            auto* row = new QHBoxLayout;
            row->setSpacing(4);
            row->addStretch(1);
            for (long long k = from; k < std::min(count, from + CHART_ROW); ++k)
                row->addWidget(Pics::node(pic, 52));
            row->addStretch(1);
            column->addLayout(row);
        }
    }
    // A chart that gives no worth counts as 1, and the note appears only above that, where
    // counting the pictures alone would not give the amount.
    const long long worth = Rec::int_at(grafico, "vale", 1);
    if (worth > 1)
        column->addWidget(Kit::_label(QString("Cada desenho vale %1.").arg(worth), 28, false,
                                      Design::qcolor(Design::TINTA)));
    return card;
}

} // namespace QuestionCards
