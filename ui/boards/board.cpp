/*
 * Builds and runs what the activity boards have in common: the column, the tiles with their
 * colours and flags, and the verdict. Boards::make checks a record and picks the concrete board.
 * Tiles made by tile() pass through dress(), after which wrong(), done() and pick_look() change
 * their look as play goes on. The result leaves through end() as the finished signal, while
 * solve() plays by repeating solve_step() until the tally is complete.
 */
#include "ui/boards/board.h"

#include "core/exercises.h"
#include "ui/boards/flow.h"
#include "ui/boards/gaps.h"
#include "ui/boards/order.h"
#include "ui/boards/pairs.h"
#include "ui/boards/sort.h"
#include "ui/boards/write.h"
#include "ui/host/timers.h"
#include "ui/kit/panel.h"
#include "ui/look.h"

#include <QVBoxLayout>

namespace {
constexpr int WRONG_MS = 600;
constexpr int MAX_STEPS = 50;
} // namespace

// timers is kept by reference, so it must outlive the board.
Board::Board(const Record& q_, int year_, const std::string& subject_, Timers& timers_)
    : q(q_), year(year_), subject(subject_), timers(timers_), font_size_(Boards::font_size(year_)),
      tile_height_(Boards::tile_height(year_)) {
    setObjectName("Board");
    column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Design::ESPACO);
}

bool Board::hasHeightForWidth() const {
    return true;
}

int Board::heightForWidth(int width) const {
    return column->heightForWidth(width);
}

void Board::later(int ms, QObject* context, std::function<void()> fn) {
    timers.after(ms, context, std::move(fn));
}

void Board::solve() {
    // A step that returns false stops the play at once; MAX_STEPS bounds a board whose steps keep
    // succeeding without completing it.
    for (int step = 0; step < MAX_STEPS && !complete(); ++step)
        if (!solve_step()) break;
}

QFont Board::tile_font() const {
    QFont f = Design::font(year <= 2, 800);
    f.setPixelSize(font_size_);
    return f;
}

QFont Board::body_font(int size) const {
    QFont f = Design::font(false, 800);
    f.setPixelSize(std::max(1, size));
    return f;
}

Tile* Board::tile(const Record& piece, int height) {
    return dress(new Tile(piece, tile_font(), height > 0 ? height : tile_height_));
}

Tile* Board::dress(Tile* t) {
    if (t->shown().isEmpty()) {
        t->pad_left = t->pad_right = 8;
    } else if (t->has_pic() && !t->stacked()) {
        // The text starts after the picture.
        t->pad_left =
            t->pic_box() == t->pic()->drawing.px ? t->height_hint + 4 : 16 + t->pic_box() + 12;
    }
    Boards::paint(t, Design::PAPEL);
    t->setMinimumWidth(t->fit_width());
    return t;
}

// Shrinks at most once: a font of 30 becomes 22 and stays there on later calls. tile() passes the
// font to the constructor, so call this before making the tiles; the tile height does not change.
void Board::fit_font(const std::vector<std::string>& texts) {
    if (fitted_ || !Boards::has_long_text(texts)) return;
    fitted_ = true;
    font_size_ -= 8;
}

void Board::touch(const Record& piece, bool english) {
    emit said(QString::fromStdString(Boards::say_of(piece)), english);
}

// Only the look changes here, not the mistake count. A tile that is not visible gets no timer and
// keeps the wrong colour.
void Board::wrong(Tile* t) {
    if (!t) return;
    Boards::paint(t, Design::ERRADO);
    if (!t->isVisible()) return;
    QPointer<Tile> guard(t);
    later(WRONG_MS, t, [guard] {
        // The flags are read when the timer fires, so a tile solved within the 600 ms keeps its
        // right colour and one picked meanwhile goes back to the picked colour.
        if (!guard || guard->done) return;
        Boards::paint(guard, guard->picked ? Design::SOL : Design::PAPEL);
    });
}

void Board::done(Tile* t) {
    if (!t) return;
    t->done = true;
    t->picked = false;
    Boards::paint(t, Design::CERTO);
}

void Board::pick_look(Tile* t, bool on) {
    if (!t) return;
    t->picked = on;
    Boards::paint(t, on ? Design::SOL : Design::PAPEL);
}

void Board::end() {
    // finished is emitted only when the tally accepts the end, so a false return leaves listeners
    // unnotified.
    if (!tally.end()) return;
    emit finished(tally.ok());
}

// Adding inner to the layout makes the panel its parent. The panel itself has none yet, so the
// caller must place it.
QWidget* Board::card(QWidget* inner) {
    auto* panel = new Panel(Design::qcolor(Design::PAPEL), Design::RAIO);
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(24, 24, 24, 24);
    box->addWidget(inner);
    return panel;
}

TextBox* Board::label(const QString& text, int size, bool wrap) {
    QFont f = Design::font(year <= 2, 800);
    f.setPixelSize(std::max(1, size));
    // One line is what the label asks for; given less width it still wraps
    // rather than clip.
    auto* l = new TextBox(text, f, Design::qcolor(Design::TINTA));
    // Maximum makes the hinted width an upper limit: the label does not stretch, yet can still
    // shrink.
    if (!wrap) l->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    return l;
}

Flow* Board::flow(int h_space, int v_space) {
    // The holder starts without a parent, so the caller must put flow->parentWidget() somewhere
    // that owns it.
    auto* holder = new QWidget;
    return new Flow(h_space, v_space, holder);
}

Record Board::describe(const QWidget* in) const {
    Record tiles = Record::array(), targets = Record::array();
    for (const Part& p : parts()) {
        if (!p.widget) continue;
        // A given widget must be an ancestor of the part, as mapTo requires; with null the
        // position is relative to the part's own parent.
        QPoint at = in ? p.widget->mapTo(in, QPoint(0, 0)) : p.widget->pos();
        Record r{{"name", p.widget->objectName().toStdString()},
                 {"text", p.text.toStdString()},
                 {"state", p.state.toStdString()},
                 {"shown", p.widget->isVisible()},
                 {"rect",
                  {{"x", at.x()},
                   {"y", at.y()},
                   {"width", p.widget->width()},
                   {"height", p.widget->height()}}}};
        (p.role == "tile" ? tiles : targets).push_back(r);
    }
    return Record{{"kind", kind().toStdString()},
                  {"complete", complete()},
                  {"mistakes", mistakes()},
                  {"tiles", tiles},
                  {"targets", targets}};
}

namespace Boards {

// The board comes back without a parent, so the caller takes it over, and must expect null for a
// refused record or an unlisted kind.
Board* make(const Record& q, int year, const std::string& subject, Timers& timers) {
    // A record that is not shaped as its kind expects (an old review copy, a
    // hand-made file) gets no board rather than a half-built one.
    if (!Exercises::check(q).empty()) return nullptr;
    const std::string kind = Rec::text_at(q, "kind");
    if (kind == "pairs") return new Pairs(q, year, subject, timers);
    if (kind == "gaps") return new Gaps(q, year, subject, timers);
    if (kind == "order") return new Order(q, year, subject, timers);
    if (kind == "sort") return new Sort(q, year, subject, timers);
    if (kind == "write") return new Write(q, year, subject, timers);
    return nullptr;
}

Board* make(const Record& q, int year, const std::string& subject) {
    return make(q, year, subject, Timers::real());
}

QWidget* drawing(const std::string& ref, int px) {
    return new PicRow(ref, px);
}

void paint(Tile* tile, const QColor& colour) {
    if (!tile) return;
    tile->colour = colour;
    // update() only schedules the repaint, so several colour changes in one pass of the event loop
    // show just the last.
    tile->update();
}

void paint(Tile* tile, const std::string& hex) {
    paint(tile, Design::qcolor(hex));
}

} // namespace Boards
