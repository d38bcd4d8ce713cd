/*
 * Lets the child sort tiles into boxes, either by tapping a tile and then a box or by dragging the
 * tile onto one. Both ways end in Sort::put, which compares the box with the tile's group and
 * either flashes an error or replaces the tile with a small copy inside the box. SortItem turns
 * mouse events into a drag and asks the board which box lies under the finger; Sort keeps the
 * picked tile, the hovered box and the number placed. Drag positions are in window coordinates,
 * since tile, preview and boxes have different parents.
 */
#include "ui/boards/sort.h"

#include "core/random.h"
#include "ui/boards/flow.h"
#include "ui/kit/kit.h"
#include "ui/look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int ITEM_HEIGHT = 100;
// Limits how much of the row one item takes; a longer text has to make do with this width.
constexpr int ITEM_MAX_WIDTH = 310;
constexpr int BOX_HEIGHT = 280;
constexpr int SMALL_PIC = 64;
// How long a box keeps its error colour, in milliseconds.
constexpr int WRONG_MS = 600;
constexpr double PREVIEW_OPACITY = 0.85;

} // namespace

// ---- SortBox ------------------------------------------------------------------------

SortBox::SortBox(QWidget* parent) : QPushButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setMinimumHeight(BOX_HEIGHT);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Tells the layout around the box that its height depends on its width, as its contents wrap.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize SortBox::sizeHint() const {
    return QSize(200, heightForWidth(200));
}

QSize SortBox::minimumSizeHint() const {
    return QSize(120, BOX_HEIGHT);
}

void SortBox::set_colour(const QColor& c) {
    colour = c;
    update();
}

void SortBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Boards::draw_face(p, QSizeF(size()), colour, isDown());
}

int SortBox::heightForWidth(int width) const {
    // Before the board gives the box a layout the answer is the plain 280. Contents that need 150
    // also give 280, and contents that need 340 give 340.
    return std::max(BOX_HEIGHT, layout() ? layout()->heightForWidth(width) : 0);
}

// ---- SortItem -----------------------------------------------------------------------

SortItem::SortItem(Sort* board, int index_, const Record& piece, const QFont& font, int height)
    : Tile(piece, font, height), index(index_), board_(board) {
    setProperty("own_drag", true);
}

SortItem::~SortItem() {
    // The preview is a child of the window and not of this tile, so it would stay behind if the
    // tile went away during a drag.
    delete preview_.data();
}

void SortItem::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        pressing_ = true;
        // Kept in the tile's own coordinates, like the positions it is compared with in
        // mouseMoveEvent.
        press_at_ = e->position().toPoint();
    }
    Tile::mousePressEvent(e);
}

void SortItem::mouseMoveEvent(QMouseEvent* e) {
    QPoint at = e->position().toPoint();
    // The distance is the sum of both directions, so 6 across and 8 down count as 14. Smaller
    // moves still end as a tap.
    if (pressing_ && !preview_ && (at - press_at_).manhattanLength() >= Sort::DRAG_START) {
        // Cleared even if the board refuses, so that it is asked once per press and not on every
        // move.
        pressing_ = false;
        if (board_->start_drag(index)) {
            // A copy of the tile, at 85 % opacity, centred under the finger.
            QPixmap face = grab();
            QPixmap faded(face.size());
            faded.fill(Qt::transparent);
            {
                QPainter p(&faded);
                p.setOpacity(PREVIEW_OPACITY);
                p.drawPixmap(0, 0, face);
            }
            // As a child of the window the preview can leave the tile's row and pass over the
            // boxes.
            preview_ = new QLabel(window());
            preview_->setObjectName("DragPreview");
            preview_->setPixmap(faded);
            preview_->resize(face.size());
            preview_->setAttribute(Qt::WA_TransparentForMouseEvents);
            preview_->show();
            preview_->raise();
            // The release must not tap the tile as well.
            setDown(false);
        }
    }
    if (preview_) {
        follow(mapTo(window(), at));
        // The base class isn't told of moves during a drag, as a button follows the pointer and
        // could go down again.
        return;
    }
    Tile::mouseMoveEvent(e);
}

void SortItem::mouseReleaseEvent(QMouseEvent* e) {
    pressing_ = false;
    if (preview_) {
        QPoint at = mapTo(window(), e->position().toPoint());
        // Must come before the drop: it ends the hover, which paints the hovered box EMPTY and
        // would wipe out the error colour of a wrong drop.
        finish_drag();
        int g = board_->box_at(at);
        if (g >= 0) board_->drop(g, Record{{"sort_item", index}});
        // With the button up, the release passed on below makes no click, so a drag doesn't also
        // pick the tile.
        setDown(false);
    }
    Tile::mouseReleaseEvent(e);
}

void SortItem::follow(QPoint in_window) {
    // Centres the preview on the finger: at (500, 300) a preview of 200 by 100 goes to (400, 250).
    preview_->move(in_window - QPoint(preview_->width() / 2, preview_->height() / 2));
    board_->hover(board_->box_at(in_window));
}

void SortItem::finish_drag() {
    if (preview_) preview_->deleteLater();
    // deleteLater frees the label later, so the pointer is cleared now and the next event sees no
    // drag.
    preview_ = nullptr;
    board_->hover(-1);
}

// ---- Sort ---------------------------------------------------------------------------

Sort::Sort(const Record& q, int year, const std::string& subject, Timers& timers)
    : Board(q, year, subject, timers) {
    Record list = Rec::list_of(Rec::at(q, "items"));
    // The shuffle works on this copy, which leaves the record in its own order.
    std::vector<Record> things(list.begin(), list.end());
    Random::rng().shuffle(things);
    std::vector<std::string> texts;
    for (const Record& t : things) texts.push_back(Boards::text_of(t[0]));
    fit_font(texts);

    Flow* row = flow();
    for (const Record& thing : things) {
        // The index after the shuffle; items, the tile's name and the calls to tap_item and
        // start_drag all use it.
        int i = int(items.size());
        auto* item = new SortItem(this, i, thing[0], tile_font(), ITEM_HEIGHT);
        dress(item);
        // The position in groups of the box this item belongs to, which put compares with the box
        // chosen.
        item->group = int(Rec::int_of(thing[1]));
        // An item that needs 240 gets at least 240; one that needs 400 is held to 310.
        item->setMinimumWidth(std::min(item->fit_width(), ITEM_MAX_WIDTH));
        item->setMaximumWidth(ITEM_MAX_WIDTH);
        item->setObjectName(QString("Tile_%1").arg(i));
        connect(item, &QPushButton::clicked, this, [this, i] { tap_item(i); });
        row->addWidget(item);
        items.push_back(item);
    }
    column->addWidget(row->parentWidget());

    auto* box_row = new QWidget;
    auto* boxes_line = new QHBoxLayout(box_row);
    boxes_line->setContentsMargins(0, 0, 0, 0);
    boxes_line->setSpacing(16);
    const Record& groups = Rec::at(q, "groups");
    for (std::size_t g = 0; g < groups.size(); ++g) {
        auto* box = new SortBox;
        box->setObjectName(QString("Box_%1").arg(g));
        box->setAccessibleName(QString::fromStdString(Boards::say_of(groups[g])));
        set_box(box, Design::qcolor(Boards::EMPTY));
        auto* inside = new QVBoxLayout(box);
        // The extra space at the bottom keeps the contents off the strip of height SOMBRA.
        inside->setContentsMargins(12, 12, 12, 12 + Design::SOMBRA);
        inside->setSpacing(8);
        auto* header = new QHBoxLayout;
        header->setSpacing(8);
        header->setAlignment(Qt::AlignHCenter);
        if (std::string pic = Boards::pic_of(groups[g]); !pic.empty()) {
            QWidget* d = Boards::drawing(pic, SMALL_PIC);
            d->setFixedSize(SMALL_PIC, SMALL_PIC);
            header->addWidget(d);
        }
        header->addWidget(
            label(QString::fromStdString(Boards::text_of(groups[g])), font_size() - 6), 1);
        inside->addLayout(header);
        auto* area = new QWidget;
        // Starts empty; put adds a small copy here for every item sorted into this box.
        box->placed = new Flow(8, 8, area);
        inside->addWidget(area);
        inside->addStretch(1);
        Kit::_pass_through(box);
        // Touches should fall through the contents but not through the box, so its own flag is set
        // back after the call above.
        box->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        connect(box, &QPushButton::clicked, this, [this, g] { tap_box(int(g)); });
        boxes_line->addWidget(box, 1);
        boxes.push_back(box);
    }
    column->addWidget(box_row);
}

void Sort::tap_item(int i) {
    SortItem* item = items[std::size_t(i)];
    if (complete() || item->done) return;
    touch(item->piece, Rec::bool_at(q, "en"));
    // The earlier pick loses its look. Tapping the same tile again leaves it picked.
    if (picked_ >= 0 && picked_ != i && !items[std::size_t(picked_)]->done)
        pick_look(items[std::size_t(picked_)], false);
    pick_look(item, true);
    picked_ = i;
}

void Sort::tap_box(int g) {
    // A tap on a box with nothing picked isn't a mistake.
    if (picked_ < 0) return;
    put(picked_, g);
}

// Says whether the tile may be dragged, and if so counts as a touch on it. It doesn't pick the
// tile, so another one picked before stays picked.
bool Sort::start_drag(int i) {
    SortItem* item = items[std::size_t(i)];
    if (complete() || item->done) return false;
    touch(item->piece, Rec::bool_at(q, "en"));
    return true;
}

bool Sort::drop(int g, const Record& data) {
    int i = Boards::sort_item_of(data, int(items.size()));
    if (i < 0 || g < 0 || g >= int(boxes.size())) return false;
    put(i, g);
    // True means the drop was taken, even when put finds the box to be the wrong one.
    return true;
}

void Sort::put(int i, int g) {
    SortItem* item = items[std::size_t(i)];
    if (complete() || item->done) return;
    // The pick ends whether the box is right or wrong, so after a mistake the child picks again.
    // Dragging a tile that wasn't picked leaves the pick alone.
    if (i == picked_) {
        picked_ = -1;
        pick_look(item, false);
    }
    SortBox* box = boxes[std::size_t(g)];
    if (g != item->group) {
        ++tally.mistakes;
        wrong(item);
        set_box(box, Design::qcolor(Design::ERRADO));
        // The box may be gone by the time the delay is over; the guard is then null.
        QPointer<SortBox> guard(box);
        later(WRONG_MS, box, [this, guard] {
            // If the board was completed meanwhile, the boxes have their final colour, which this
            // must not undo.
            if (guard && !complete()) set_box(guard, Design::qcolor(Boards::EMPTY));
        });
        return;
    }
    done(item);
    item->hide();
    QWidget* copy = small_copy(item->piece);
    box->placed->addWidget(copy);
    // A widget added to a parent already on show stays hidden until it is shown.
    copy->show();
    // Another copy can need another line, so the row has to ask the box for its height again.
    box->updateGeometry();
    ++placed_;
    // Only right placements are counted, so reaching the number of items means the board is
    // complete.
    if (placed_ == int(items.size())) {
        for (SortBox* b : boxes) set_box(b, Design::qcolor(Design::CERTO));
        end();
    }
}

QWidget* Sort::small_copy(const Record& piece) {
    QWidget* copy;
    // A picture stands in for the text when there is one; the spoken text goes into the accessible
    // name either way.
    if (std::string pic = Boards::pic_of(piece); !pic.empty()) {
        copy = Boards::drawing(pic, SMALL_PIC);
        copy->setFixedHeight(SMALL_PIC);
    } else {
        copy = label(QString::fromStdString(Boards::text_of(piece)), font_size() - 12, false);
    }
    copy->setAccessibleName(QString::fromStdString(Boards::say_of(piece)));
    // The copy comes after the box's contents were made to let touches through, so it needs the
    // flag itself.
    copy->setAttribute(Qt::WA_TransparentForMouseEvents);
    return copy;
}

void Sort::set_box(SortBox* box, const QColor& colour) {
    if (box) box->set_colour(colour);
}

int Sort::box_at(QPoint in_window) const {
    for (std::size_t g = 0; g < boxes.size(); ++g) {
        SortBox* b = boxes[g];
        if (!b->isVisible()) continue;
        // Brought into window coordinates to match the point from the drag.
        QRect r(b->mapTo(b->window(), QPoint(0, 0)), b->size());
        if (r.contains(in_window)) return int(g);
    }
    return -1;
}

void Sort::hover(int g) {
    // A drag calls this on each move, so staying over the same box repaints nothing.
    if (g == hover_) return;
    // On a complete board the boxes keep their final colour, but hover_ is still updated.
    if (hover_ >= 0 && !complete())
        set_box(boxes[std::size_t(hover_)], Design::qcolor(Boards::EMPTY));
    hover_ = g;
    if (hover_ >= 0 && !complete())
        set_box(boxes[std::size_t(hover_)], Design::lighten(Design::qcolor(Design::SOL), 0.45));
}

bool Sort::solve_step() {
    if (complete()) return false;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!items[i]->done) {
            tap_item(int(i));
            // Calls put with the item's own group, so the step can't miss; the tap before it gives
            // the same touch as a child's.
            put(int(i), items[i]->group);
            return true;
        }
    return false;
}

void Sort::wrong_step() {
    if (complete()) return;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!items[i]->done) {
            tap_item(int(i));
            // Takes the box after the right one and wraps round: of three boxes, group 2 goes to
            // box 0.
            put(int(i), (items[i]->group + 1) % int(boxes.size()));
            return;
        }
}

std::vector<Board::Part> Sort::parts() const {
    std::vector<Part> out;
    // Sorted items are hidden but still listed, so positions here stay equal to item indexes.
    for (SortItem* t : items) out.push_back({t, "tile", t->shown(), t->state()});
    for (SortBox* b : boxes) {
        // Counts the copies inside, so a box with two sorted items reads "holds 2".
        int n = b->placed ? b->placed->count() : 0;
        out.push_back({b, "target", b->accessibleName(), QString("holds %1").arg(n)});
    }
    return out;
}
