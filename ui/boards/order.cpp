/*
 * Builds a row or column of places and the shuffled tiles that fill them from first to last. The
 * texts of the pieces, in their given order, are the answer kept by the sequence; the tiles show
 * the same pieces in another order. A right tap fills the next place and moves the highlight on, a
 * wrong one counts a mistake and changes no place.
 */
#include "ui/boards/order.h"

#include "core/random.h"
#include "ui/boards/flow.h"
#include "ui/look.h"

#include <QVBoxLayout>

namespace {

constexpr int SHORT_WIDTH = 120;
constexpr int SLOT_HEIGHT = 80;

std::vector<std::string> shown_texts(const Record& pieces) {
    std::vector<std::string> out;
    for (const Record& p : Rec::list_of(pieces)) out.push_back(Boards::text_of(p));
    return out;
}

} // namespace

Order::Order(const Record& q, int year, const std::string& subject, Timers& timers)
    : SequenceBoard(q, year, subject, timers, shown_texts(Rec::at(q, "pieces"))) {
    const Record& pieces = Rec::at(q, "pieces");
    fit_font(wanted());
    // One long piece is enough to switch both places and tiles from wrapping rows to columns, so
    // it must be known before either is built.
    long_ = Boards::has_long_text(wanted(), Boards::ORDER_LONG);

    if (std::string pic = Rec::text_at(q, "pic"); !pic.empty()) {
        QWidget* d = Boards::drawing(pic, 180);
        d->setFixedHeight(180);
        column->addWidget(d);
    }

    QWidget* holder = new QWidget;
    QLayout* slot_box;
    if (long_) {
        auto* col = new QVBoxLayout(holder);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(12);
        slot_box = col;
    } else {
        slot_box = new Flow(16, 16, holder);
    }
    for (std::size_t k = 0; k < wanted().size(); ++k) {
        // In a column the places are numbered "1.", "2." and so on; in a row each shows a question
        // mark until it is filled.
        QString shown = long_ ? QString("%1.").arg(k + 1) : "?";
        auto* slot = new Tile(Record(shown.toStdString()), body_font(font_size()), SLOT_HEIGHT);
        slot->setObjectName(QString("Slot_%1").arg(k));
        slot->setAccessibleName(QString("Lugar %1").arg(k + 1));
        if (!long_) slot->setMinimumWidth(SHORT_WIDTH);
        slot->setAttribute(Qt::WA_TransparentForMouseEvents);
        Boards::paint(slot, Boards::EMPTY);
        slot_box->addWidget(slot);
        places.push_back(slot);
    }
    column->addWidget(card(holder));

    // Holds positions in pieces, in the order the tiles are shown. With {2, 0, 1} the first tile
    // shows the third piece.
    std::vector<int> order = Boards::unsolved(wanted(), Random::rng());
    QWidget* tile_holder = new QWidget;
    QLayout* tile_box;
    if (long_) {
        auto* col = new QVBoxLayout(tile_holder);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(16);
        tile_box = col;
    } else {
        tile_box = new Flow(16, 16, tile_holder);
    }
    for (int k : order) {
        Tile* t = tile(pieces[std::size_t(k)]);
        if (long_)
            t->setMinimumWidth(0);
        else
            t->setMinimumWidth(std::max(t->minimumWidth(), SHORT_WIDTH));
        t->setObjectName(QString("Tile_%1").arg(tiles.size()));
        int i = int(tiles.size());
        connect(t, &QPushButton::clicked, this, [this, i] { tap(i); });
        tile_box->addWidget(t);
        tiles.push_back(t);
    }
    column->addWidget(tile_holder);
    // A record without pieces has no first place to highlight.
    if (!places.empty()) Boards::paint(places[0], Design::SOL);
}

void Order::tap(int i) {
    Tile* t = tiles[std::size_t(i)];
    if (complete() || t->done) return;
    touch(t->piece, Rec::bool_at(q, "en"));
    // The tap is judged by text and not by which piece the tile came from, so of two tiles with
    // the same text either one fits.
    std::string text = t->shown().toStdString();
    if (!sequence_.fits(text)) {
        ++tally.mistakes;
        wrong(t);
        return;
    }
    done(t);
    t->hide();
    // The place to fill has to be fetched while next() still points at it; place below moves it
    // on.
    Tile* slot = places[sequence_.next()];
    slot->set_shown(t->shown());
    slot->setAccessibleName(t->shown());
    Boards::paint(slot, Design::CERTO);
    // In a column the layout sets the width, so just the places in a row grow with their text.
    if (!long_) slot->setMinimumWidth(std::max(SHORT_WIDTH, slot->fit_width()));
    sequence_.place(text);
    if (sequence_.full())
        end();
    else
        Boards::paint(places[sequence_.next()], Design::SOL);
}

QString Order::solution() const {
    // A join that is missing or isn't a string falls back to a space: "a" and "b" give "a b", and
    // with a join of "-" they give "a-b".
    const Record& join = Rec::at(q, "join");
    return QString::fromStdString(
        Boards::joined(wanted(), join.is_string() ? join.get<std::string>() : " "));
}
