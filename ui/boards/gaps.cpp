/*
 * Builds a sentence with a slot at each gap and a shuffled row of word tiles below it. A tap is
 * checked against the next open slot by text: a wrong word counts as a mistake, a right one moves
 * into the slot and the sequence goes one step on. places holds the slots in sentence order and
 * tiles the words in shuffled order, so an index into one means nothing in the other.
 */
#include "ui/boards/gaps.h"

#include "core/random.h"
#include "ui/boards/flow.h"
#include "ui/look.h"

#include <QVBoxLayout>

namespace {

std::vector<std::string> texts(const Record& list) {
    std::vector<std::string> out;
    for (const Record& v : Rec::list_of(list)) out.push_back(Rec::text_of(v));
    return out;
}

constexpr int GAP_WIDTH = 150;

} // namespace

Gaps::Gaps(const Record& q, int year, const std::string& subject, Timers& timers)
    : SequenceBoard(q, year, subject, timers, texts(Rec::at(q, "fills"))) {
    // The extra words are tiles without a slot. They join the list before fit_font so that the
    // font suits them too.
    std::vector<std::string> words = wanted();
    for (const std::string& e : texts(Rec::at(q, "extra"))) words.push_back(e);
    fit_font(words);

    Flow* sentence = flow(12, 16);
    std::vector<std::string> parts = Boards::gap_parts(Rec::text_at(q, "text"));
    for (std::size_t k = 0; k < parts.size(); ++k) {
        // Each word is its own label, so the sentence can wrap between words and around slots.
        for (const std::string& w : Boards::words_of(parts[k]))
            sentence->addWidget(label(QString::fromStdString(w), font_size() + 4, false));
        // A slot stands between two parts, so three parts make two slots and nothing follows the
        // last part.
        if (k + 1 == parts.size()) break;
        auto* slot = new Tile(Record("?"), body_font(font_size()), 84);
        slot->setObjectName(QString("Gap_%1").arg(places.size()));
        slot->setAccessibleName(QString("Espaço %1").arg(places.size() + 1));
        slot->setMinimumWidth(GAP_WIDTH);
        // Slots are filled by tapping tiles; a touch on a slot passes through it.
        slot->setAttribute(Qt::WA_TransparentForMouseEvents);
        Boards::paint(slot, Boards::EMPTY);
        sentence->addWidget(slot);
        places.push_back(slot);
    }
    column->addWidget(card(sentence->parentWidget()));

    Random::rng().shuffle(words);
    const Record& pics = Rec::at(q, "pics");
    Flow* row = flow();
    for (const std::string& w : words) {
        std::string pic = Rec::text_at(pics, w);
        // A word with an entry in pics becomes a pair of text and picture; the others stay plain
        // text.
        Record piece = pic.empty() ? Record(w) : Record::array({w, pic});
        Tile* t = tile(piece);
        t->setMinimumWidth(std::max(t->minimumWidth(), GAP_WIDTH));
        t->setObjectName(QString("Tile_%1").arg(tiles.size()));
        // Taken before push_back, so it is the index this tile is about to get; the lambda keeps
        // its own copy.
        int i = int(tiles.size());
        connect(t, &QPushButton::clicked, this, [this, i] { tap(i); });
        row->addWidget(t);
        tiles.push_back(t);
    }
    column->addWidget(row->parentWidget());
    mark_next();
}

void Gaps::mark_next() {
    // Starts at the next slot, so filled ones before it keep their colour. With every slot filled
    // the loop does nothing.
    for (std::size_t k = sequence_.next(); k < places.size(); ++k)
        Boards::paint(places[k], k == sequence_.next() ? Design::SOL : Boards::EMPTY);
}

void Gaps::tap(int i) {
    Tile* t = tiles[std::size_t(i)];
    if (complete() || t->done) return;
    touch(t->piece, Rec::bool_at(q, "en"));
    std::string word = t->shown().toStdString();
    if (!sequence_.fits(word)) {
        ++tally.mistakes;
        wrong(t);
        return;
    }
    done(t);
    t->hide();
    // Must be read before place below, which moves next() on to the following slot.
    Tile* slot = places[sequence_.next()];
    slot->set_shown(t->shown());
    slot->setAccessibleName(t->shown());
    Boards::paint(slot, Design::CERTO);
    // Measured after the word is in; a long word widens the slot and a short one leaves it at 150.
    slot->setMinimumWidth(std::max(GAP_WIDTH, slot->fit_width()));
    sequence_.place(word);
    if (sequence_.full())
        end();
    else
        mark_next();
}

QString Gaps::solution() const {
    return QString::fromStdString(Boards::gap_solution(Rec::text_at(q, "text"), wanted()));
}
