/*
 * Shows the left halves of the pairs in order and the right halves shuffled, and links them as
 * they are tapped. Either side may be tapped first: tap_left and tap_right pass the tap to the
 * rules, which answer with a move, and follow carries out a wrong or a linked one. Left tiles are
 * numbered by pair and right tiles by position, and the rules translate between the two. Links
 * holds both columns and draws its lines on an overlay above them.
 */
#include "ui/boards/pairs.h"

#include "core/random.h"
#include "ui/look.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A separate child does the drawing because children are painted over their parent, so lines
// painted by Links itself would lie under the tiles.
class LinkLines : public Painted {
  public:
    explicit LinkLines(Links* links) : Painted(links), links_(links) {}
    void paint(QPainter& p, QSizeF) const override { links_->paint_lines(p); }

  private:
    Links* links_;
};

std::vector<int> partners(const std::vector<int>& order) {
    // order[j] is the pair shown at position j; a pair's partner is where it stands.
    std::vector<int> partner(order.size());
    // Turns the order inside out: {2, 0, 1} gives {1, 2, 0}, as pair 0 stands at position 1, pair
    // 1 at 2 and pair 2 at 0.
    for (std::size_t j = 0; j < order.size(); ++j) partner[std::size_t(order[j])] = int(j);
    return partner;
}

} // namespace

Links::Links(QWidget* parent) : QWidget(parent) {
    setObjectName("Links");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(64);
    left = new QVBoxLayout;
    right = new QVBoxLayout;
    for (QVBoxLayout* c : {left, right}) {
        c->setSpacing(20);
        c->setContentsMargins(0, 0, 0, 0);
        // Equal stretch gives both columns the same share of the width.
        row->addLayout(c, 1);
    }
    // The overlay is in no layout; resizeEvent gives it its size.
    overlay_ = new LinkLines(this);
}

int Links::heightForWidth(int width) const {
    return layout()->heightForWidth(width);
}

void Links::add(Tile* a, Tile* b) {
    links.emplace_back(a, b);
    overlay_->update();
}

void Links::paint_lines(QPainter& p) const {
    QColor c = Design::darken(Design::qcolor(Design::CERTO), 0.25);
    p.setRenderHint(QPainter::Antialiasing);
    for (const auto& [a, b] : links) {
        // The tiles are held by QPointer, so a link whose tile has been deleted is passed over.
        if (!a || !b) continue;
        // Lifts the line by half of SOMBRA, to the middle of the tile's face without the strip
        // along its bottom.
        double raise = Design::SOMBRA / 2.0;
        QRect ra(a->mapTo(this, QPoint(0, 0)), a->size());
        QRect rb(b->mapTo(this, QPoint(0, 0)), b->size());
        // QRect::right() is one less than the true edge, so the 1 corrects it and the 6 moves the
        // point inside the tile. A tile from 0 with width 300 gives 299 + 1 - 6 = 294.
        QPointF from(ra.right() + 1 - 6, ra.center().y() - raise);
        QPointF to(rb.left() + 6, rb.center().y() - raise);
        p.setPen(QPen(c, 12, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(from, to);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // The discs are 20 across against a line of 12, so they cover its flat ends.
        p.drawEllipse(from, 10, 10);
        p.drawEllipse(to, 10, 10);
    }
}

bool Links::event(QEvent* e) {
    bool r = QWidget::event(e);
    // Tiles can move within the columns while this widget keeps its size, so no resize event would
    // tell the lines to follow.
    if (e->type() == QEvent::LayoutRequest) overlay_->update();
    return r;
}

void Links::resizeEvent(QResizeEvent*) {
    overlay_->setGeometry(rect());
    // Tiles are added after the overlay was made and so stack above it; raising it brings the
    // lines back on top.
    overlay_->raise();
}

Pairs::Pairs(const Record& q, int year, const std::string& subject, Timers& timers)
    : Board(q, year, subject, timers),
      rules_(partners(Boards::deranged(int(Rec::at(q, "pairs").size()), Random::rng()))) {
    const Record& pairs = Rec::at(q, "pairs");
    std::vector<int> order(pairs.size());
    // Recovers the shuffled order from the rules, which keep just its inverse: partners {1, 2, 0}
    // give {2, 0, 1} again.
    for (int i = 0; i < rules_.size(); ++i) order[std::size_t(rules_.partner(i))] = i;

    links = new Links;
    column->addWidget(links);
    std::vector<std::string> texts;
    for (const Record& p : pairs) {
        texts.push_back(Boards::text_of(p[0]));
        texts.push_back(Boards::text_of(p[1]));
    }
    // Both columns go into one list so that they share a font size.
    fit_font(texts);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        Tile* t = tile(pairs[i][0]);
        t->setObjectName(QString("Left_%1").arg(i));
        // Without a minimum of its own a wide tile can't upset the equal split of the columns.
        t->setMinimumWidth(0);
        links->left->addWidget(t);
        left_tiles.push_back(t);
        connect(t, &QPushButton::clicked, this, [this, i] { tap_left(int(i)); });
    }
    for (std::size_t j = 0; j < pairs.size(); ++j) {
        // The tile at position j shows pair order[j], but its name and its tap carry j, which is
        // what the rules expect for the right side.
        Tile* t = tile(pairs[std::size_t(order[j])][1]);
        t->setObjectName(QString("Right_%1").arg(j));
        t->setMinimumWidth(0);
        links->right->addWidget(t);
        right_tiles.push_back(t);
        connect(t, &QPushButton::clicked, this, [this, j] { tap_right(int(j)); });
    }
    // The stretch takes up spare height below, so the tiles stay together at the top.
    links->left->addStretch(1);
    links->right->addStretch(1);
}

void Pairs::tap_left(int i) {
    if (complete() || rules_.left_linked(i)) return;
    touch(left_tiles[std::size_t(i)]->piece, Rec::bool_at(q, "en_left"));
    // Read before the tap is passed on, because the rules may change the selection and the old
    // tile still has to lose its picked look.
    int before = rules_.selected_left();
    auto move = rules_.tap_left(i);
    if (move == Boards::PairRules::Move::Selected) {
        if (before >= 0 && before != i) pick_look(left_tiles[std::size_t(before)], false);
        pick_look(left_tiles[std::size_t(i)], true);
    }
    follow(move);
}

void Pairs::tap_right(int j) {
    if (complete() || rules_.right_linked(j)) return;
    // The record's en_left flag is for the left column; right tiles pass false.
    touch(right_tiles[std::size_t(j)]->piece, false);
    int before = rules_.selected_right();
    auto move = rules_.tap_right(j);
    if (move == Boards::PairRules::Move::Selected) {
        if (before >= 0 && before != j) pick_look(right_tiles[std::size_t(before)], false);
        pick_look(right_tiles[std::size_t(j)], true);
    }
    follow(move);
}

void Pairs::follow(Boards::PairRules::Move move) {
    if (move != Boards::PairRules::Move::Wrong && move != Boards::PairRules::Move::Linked) return;
    Tile* a = left_tiles[std::size_t(rules_.last_left)];
    Tile* b = right_tiles[std::size_t(rules_.last_right)];
    // The picked look comes off both tiles before wrong or done sets theirs, so that it can't
    // cover the new one.
    pick_look(a, false);
    pick_look(b, false);
    if (move == Boards::PairRules::Move::Wrong) {
        // A wrong link is one mistake, though both tiles flash.
        ++tally.mistakes;
        wrong(a);
        wrong(b);
        return;
    }
    done(a);
    done(b);
    links->add(a, b);
    if (rules_.all_linked()) end();
}

bool Pairs::solve_step() {
    int i = rules_.first_open();
    if (complete() || i < 0) return false;
    // A right tile the child left selected is tried by the next left tap:
    // give it its own partner, so the step stays a right move.
    if (int r = rules_.selected_right(); r >= 0) {
        // Each position belongs to one pair, so a single k matches and one left tap is made.
        for (int k = 0; k < rules_.size(); ++k)
            if (rules_.partner(k) == r) tap_left(k);
        return true;
    }
    tap_left(i);
    // The rules count the right side by position, so the pair number has to be translated first.
    tap_right(rules_.partner(i));
    return true;
}

void Pairs::wrong_step() {
    int i = rules_.first_open();
    if (complete() || i < 0) return;
    if (int r = rules_.selected_right(); r >= 0) {
        for (int k = 0; k < rules_.size(); ++k)
            if (!rules_.left_linked(k) && rules_.partner(k) != r) return tap_left(k);
        return;
    }
    int j = rules_.wrong_for(i);
    // A negative answer means there is no wrong partner to offer; the board stays as it is.
    if (j < 0) return;
    tap_left(i);
    tap_right(j);
}

std::vector<Board::Part> Pairs::parts() const {
    std::vector<Part> out;
    for (Tile* t : left_tiles) out.push_back({t, "tile", t->shown(), t->state()});
    for (Tile* t : right_tiles) out.push_back({t, "tile", t->shown(), t->state()});
    return out;
}
