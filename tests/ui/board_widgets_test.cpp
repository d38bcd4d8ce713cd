/*
 * Builds activity boards from records inside the test process and checks their layout, their
 * moves, what they say and how they finish. Boards are worked either through the interface they
 * share (parts, solve, wrong_step) or, after a cast, through the tiles, boxes and keys of one
 * kind. Time stands still until a test advances its ManualTimers, so a flash can be checked just
 * before and just after it ends. Signal spies count the finished and said signals, and finished
 * carries true only for a board solved without a mistake. The timers are declared before the
 * boards that use them and so outlive them.
 */
#include "core/design.h"
#include "core/emoji.h"
#include "core/exercises.h"
#include "core/random.h"
#include "core/rounds.h"
#include "tests/support/manual_timers.h"
#include "tests/support/temp_store.h"
#include "ui/boards/board.h"
#include "ui/boards/board_sheets.h"
#include "ui/boards/gaps.h"
#include "ui/boards/order.h"
#include "ui/boards/pairs.h"
#include "ui/boards/sort.h"
#include "ui/boards/write.h"
#include "ui/host/main.h"
#include "ui/look.h"

#include <QFile>
#include <QLayout>
#include <QPointingDevice>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

const int WIDTH = 1016;

// Takes ownership of the raw pointer from make. A null result means the record was refused, and
// the board is neither sized nor shown, which is enough for tests that don't look at geometry.
std::unique_ptr<Board> made(const Record& q, int year, Timers& timers) {
    return std::unique_ptr<Board>(Boards::make(q, year, "portuguese", timers));
}

// A board on screen at the width of the question screen's column.
std::unique_ptr<Board> shown(const Record& q, int year, Timers& timers) {
    auto b = made(q, year, timers);
    // A refused record is passed on as null, so the caller's own check reports it.
    if (!b) return b;
    b->resize(WIDTH, b->heightForWidth(WIDTH));
    b->show();
    QApplication::processEvents();
    // The height is asked for again once the show and layout events have run, in case the first
    // answer was given before the layout had settled.
    b->resize(WIDTH, b->heightForWidth(WIDTH));
    QApplication::processEvents();
    return b;
}

// Compared as a #rrggbb name, so a failed check prints a colour that can be read.
QString colour_of(Tile* t) {
    return t->colour.name();
}

// Every touch a finished board could get: taps on its tiles, keys and
// targets, and the automatic moves.
void touch_everything(Board& b) {
    // Parts whose widget is not a button are passed over here.
    for (const Board::Part& p : b.parts())
        if (auto* button = qobject_cast<QAbstractButton*>(p.widget)) button->click();
    if (auto* s = dynamic_cast<Sort*>(&b))
        for (int i = 0; i < int(s->items.size()); ++i) {
            // The same data a real drag would carry, dropped on box 0 whichever box the item
            // belongs to.
            s->drop(0, Record{{"sort_item", i}});
            s->start_drag(i);
        }
    if (auto* w = dynamic_cast<Write*>(&b)) QTest::keyClick(w, Qt::Key_A);
    // On a finished board there is no step left to solve. A failed QVERIFY leaves only this
    // helper, so the caller carries on with its own checks.
    QVERIFY(!b.solve_step());
    // Must not count either: the caller checks afterwards that mistakes() is still 0.
    b.wrong_step();
}

// Visible tiles and targets neither overlap nor need more room than they have.
void laid_out_cleanly(Board& b) {
    // Rectangles accepted so far, in the board's own coordinates.
    std::vector<std::pair<QRect, Tile*>> seen;
    for (const Board::Part& p : b.parts()) {
        if (!p.widget->isVisible()) continue;
        // Parts can sit in nested widgets, so their corners are mapped to the board before they
        // are compared.
        QRect r(p.widget->mapTo(&b, QPoint(0, 0)), p.widget->size());
        QVERIFY2(QRect(0, 0, b.width(), b.height()).contains(r),
                 qPrintable(p.text + " leaves the board"));
        if (auto* t = qobject_cast<Tile*>(p.widget)) {
            // The text gets the tile's width less both pads. Its wrapped height must then fit
            // above the strip of SOMBRA at the tile's foot.
            int text_w = t->width() - t->pad_left - t->pad_right;
            int need = Boards::wrapped_height(t->text_font(text_w), t->shown(), text_w);
            QVERIFY2(text_w > 0 && need <= t->height() - Design::SOMBRA,
                     qPrintable(p.text + " clips its text"));
            // The pictures stand in one row: 5 of them at 96 pixels need a width of 480.
            if (PicRow* pic = t->pic()) QVERIFY(pic->shown() * pic->drawing.px <= pic->width());
        }
        // Checked against the parts before it, so every visible pair is compared once. Rectangles
        // that only touch at an edge do not intersect.
        for (const auto& other : seen)
            QVERIFY2(!other.first.intersects(r), qPrintable(p.text + " overlaps"));
        seen.push_back({r, qobject_cast<Tile*>(p.widget)});
    }
    // Labels are not among the tiles checked above, so their wrapped height is measured on its
    // own.
    for (TextBox* label : b.findChildren<TextBox*>())
        if (label->isVisible())
            QVERIFY2(Boards::wrapped_height(label->font, label->text, label->width()) <=
                         label->height(),
                     qPrintable(label->text + " is cut off"));
}

// Characters as a keyboard sends them, accented ones composed into one event.
void type(QWidget* w, const QString& text) {
    for (QChar c : text) {
        // Key code 0: the character travels in the event's text alone, which is where a board has
        // to read it from. sendEvent delivers at once, so an event on the stack is enough.
        QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &down);
        QKeyEvent up(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &up);
    }
}

// One gap, marked by three underscores, with one right word and three wrong ones.
Record gaps_record() {
    return Record{{"kind", "gaps"},
                  {"q", "Completa."},
                  {"text", "2 + ___ = 6"},
                  {"fills", {"4"}},
                  {"extra", {"3", "5", "6"}}};
}

// An item pairs a piece with the index of its group: gato and cão go to box 0, maçã and pera to
// box 1. A group or a piece may be plain text or a text with its picture, and both forms are used
// here.
Record sort_record() {
    return Record{{"kind", "sort"},
                  {"q", "Separa."},
                  {"groups", {"animais", Record::array({"frutos", "🍎"})}},
                  {"items", Record::array({Record::array({"gato", 0}), Record::array({"cão", 0}),
                                           Record::array({Record::array({"maçã", "🍎"}), 1}),
                                           Record::array({"pera", 1})})}};
}

// Null when the board is missing or of another kind.
Sort* as_sort(Board* b) {
    return dynamic_cast<Sort*>(b);
}

// Gives the item's own index, which the tests use both as sort_item and as a subscript of items.
// It is -1 if no item shows the text, so a caller must name one that exists.
int item_of(Sort* s, const std::string& text) {
    for (SortItem* it : s->items)
        if (it->shown().toStdString() == text) return it->index;
    return -1;
}

} // namespace

class BoardWidgetsTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt runs this before each test and each data row, so every one starts from the same random
    // sequence whatever ran before it.
    void init() { Random::seed(11); }
    // Runs after a failed test too, so the access setting changed by the tile font test can't leak
    // into the next one.
    void cleanup() { Design::apply_access(0, false); }

    // ---- every built-in activity ------------------------------------------------------

    void every_builtin_activity_is_solved_once_and_then_ignores_touches_data() {
        // The record goes through the table as dumped text and is parsed again in the test.
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("year");
        int count = 0;
        for (const std::string& subject : Exercises::SUBJECTS) {
            int n = 0;
            for (const Record& e : Exercises::activities(subject)) {
                Record q = Exercises::activity(e);
                // Takes the two entries of "y" in turn: row 0 uses the first, row 1 the second. It
                // has to be read before n++ in the row's name below.
                int year = int(Rec::int_of(e["y"][n % 2]));
                QTest::newRow(QString("%1 %2 %3")
                                  .arg(subject.c_str())
                                  .arg(n++)
                                  .arg(Rec::text_at(q, "kind").c_str())
                                  .toUtf8()
                                  .constData())
                    << QByteArray::fromStdString(Rec::dump(q)) << year;
                ++count;
            }
        }
        // Pins the total, so an activity that drops out of the list is noticed. Adding or removing
        // one means changing this number too.
        QCOMPARE(count, 145);
    }
    void every_builtin_activity_is_solved_once_and_then_ignores_touches() {
        QFETCH(QByteArray, record);
        QFETCH(int, year);
        Record q = Rec::parse(record.toStdString());
        ManualTimers timers;
        {
            // First round, without a mistake. The inner block destroys this board before the
            // second one is made on the same timers.
            auto b = shown(q, year, timers);
            QVERIFY(b);
            laid_out_cleanly(*b);
            QSignalSpy finished(b.get(), &Board::finished);
            b->solve();
            QCOMPARE(finished.count(), 1);
            QCOMPARE(finished.at(0).at(0).toBool(), true);
            QVERIFY(b->complete());
            // Attached after solving, so it counts only what the touches below cause.
            QSignalSpy said(b.get(), &Board::said);
            touch_everything(*b);
            // Longer than the 600 and 700 of the flashes tested further down, so anything a touch
            // had started would have run out by now.
            timers.advance(1000);
            QCOMPARE(finished.count(), 1);
            QCOMPARE(said.count(), 0);
            QCOMPARE(b->mistakes(), 0);
        }
        // Second round, on a board that is not shown: one wrong step first, so the board still
        // finishes once but reports false.
        auto b = made(q, year, timers);
        QSignalSpy finished(b.get(), &Board::finished);
        b->wrong_step();
        QCOMPARE(b->mistakes(), 1);
        b->solve();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
    }

    // Three ways to be refused: a kind that has no board, pairs that are not a list, and three
    // equal pieces, which have no wrong order.
    void a_record_of_another_kind_or_badly_shaped_makes_no_board() {
        ManualTimers timers;
        QVERIFY(!made(Record{{"kind", "quiz"}, {"q", "?"}}, 1, timers));
        QVERIFY(!made(Record{{"kind", "pairs"}, {"q", "Liga."}, {"pairs", "x"}}, 1, timers));
        QVERIFY(!made(Record{{"kind", "order"}, {"q", "Ordena."}, {"pieces", {"a", "a", "a"}}}, 1,
                      timers));
    }

    // ---- awkward downloaded activities --------------------------------------------------

    void awkward_downloaded_activities_still_lay_out() {
        QFile file(TEST_DATA_DIR "/boards_awkward.json");
        QVERIFY(file.open(QIODevice::ReadOnly));
        Record list = Rec::parse(file.readAll().toStdString());
        // Without a lower limit an emptied file would pass, because the loop would have nothing to
        // check.
        QVERIFY(list.is_array() && list.size() >= 5);
        ManualTimers timers;
        for (const Record& q : list) {
            // An empty result from check means no complaint. The record must be valid, or a layout
            // failure would say nothing about the board.
            QVERIFY2(Exercises::check(q).empty(), Rec::dump(q).c_str());
            // Text size and keyboard can depend on the year, so each record is laid out for all
            // four.
            for (int year = 1; year <= 4; ++year) {
                auto b = shown(q, year, timers);
                QVERIFY(b);
                laid_out_cleanly(*b);
                for (PicRow* row : b->findChildren<PicRow*>()) {
                    QVERIFY(row->shown() <= Boards::ROW_CAP);
                    // One picture may be wider than its row: 1 picture of 96 in a row of 80
                    // passes, since the limit is then 96, but 2 would need 192 and fail.
                    QVERIFY(row->shown() * row->drawing.px <=
                            std::max(row->width(), row->drawing.px));
                }
                QSignalSpy finished(b.get(), &Board::finished);
                b->solve();
                QCOMPARE(finished.count(), 1);
            }
        }
    }

    // ---- the framework ----------------------------------------------------------------------

    void tile_fonts_widths_and_pictures() {
        ManualTimers timers;
        // Put back by cleanup(). The sizes below hold for this setting.
        Design::apply_access(1, false);
        Record pairs{
            {"kind", "pairs"},
            {"q", "Liga."},
            {"pairs",
             Record::array({Record::array({Record::array({"", "🐱", "gato"}), "gato"}),
                            Record::array({"cão", "dog"}), Record::array({"rato", "mouse"})})}};
        auto b = made(pairs, 1, timers);
        QCOMPARE(b->font_size(), 53);
        // The test owns the tiles it asks for. They are declared after the board and so destroyed
        // before it.
        std::unique_ptr<Tile> pic_only(b->tile(Record::array({"", "🐱", "gato"})));
        // At least 156 wide, even with no text to show.
        QVERIFY(pic_only->minimumWidth() >= qCeil(1.3 * 120));
        QCOMPARE(pic_only->pic()->drawing.px, 96);
        std::unique_ptr<Tile> text(b->tile(Record(std::string(80, 'm'))));
        // Eighty wide letters on one line would go far beyond this, so 620 is where the width
        // stops growing.
        QCOMPARE(text->fit_width(), 620);
        std::unique_ptr<Tile> both(b->tile(Record::array({"gato", "🐱"})));
        // The wide left pad keeps the text clear of the picture beside it.
        QCOMPARE(both->pad_left, 124);
        // Fifteen characters in a single piece bring the size of the whole board down from 53 to
        // 45.
        pairs["pairs"][1][0] = "quinze letras!!";
        QCOMPARE(made(pairs, 1, timers)->font_size(), 45);
    }

    void a_wrong_flash_fades_back_to_the_tile_state() {
        ManualTimers timers;
        Record q{{"kind", "pairs"},
                 {"q", "Liga."},
                 {"pairs", Record::array({Record::array({"a", "1"}), Record::array({"b", "2"}),
                                          Record::array({"c", "3"})})}};
        auto b = shown(q, 2, timers);
        auto* p = dynamic_cast<Pairs*>(b.get());
        QSignalSpy said(b.get(), &Board::said);
        p->tap_left(1);
        p->tap_left(0); // the second left tap replaces the first
        QCOMPARE(p->left_tiles[1]->state(), QString("ordinary"));
        QCOMPARE(p->left_tiles[0]->state(), QString("picked"));
        // The right side may stand in any order, so this takes tile 0 unless that is the match for
        // "a", and tile 1 then.
        int wrong_j = p->right_tiles[0]->shown() == "1" ? 1 : 0;
        p->tap_right(wrong_j);
        QCOMPARE(b->mistakes(), 1);
        QCOMPARE(colour_of(p->left_tiles[0]), Design::qcolor(Design::ERRADO).name());
        QCOMPARE(colour_of(p->right_tiles[std::size_t(wrong_j)]),
                 Design::qcolor(Design::ERRADO).name());
        // The flash lasts 600: still wrong at 599, back to ordinary one step later.
        timers.advance(599);
        QCOMPARE(p->left_tiles[0]->state(), QString("wrong"));
        timers.advance(1);
        QCOMPARE(p->left_tiles[0]->state(), QString("ordinary"));
        // Right first, then left: a link; a linked tile then says nothing.
        int right_of_a = 0;
        while (p->right_tiles[std::size_t(right_of_a)]->shown() != "1") ++right_of_a;
        // A side can be picked first on the right as well. The tile is found by its text because
        // its place is not fixed.
        p->tap_right(right_of_a);
        p->tap_left(0);
        QCOMPARE(p->left_tiles[0]->state(), QString("done"));
        QCOMPARE(p->links->links.size(), std::size_t(1));
        // Counted after the link is made, so the check covers only the tap on the linked tile.
        int before = said.count();
        p->tap_left(0);
        QCOMPARE(said.count(), before);
        // The very first tap was on left tile 1, whose text is "b".
        QCOMPARE(said.at(0).at(0).toString(), QString("b"));
    }

    // ---- gaps and order -------------------------------------------------------------------

    void gaps_fill_in_turn() {
        ManualTimers timers;
        auto b = shown(gaps_record(), 3, timers);
        auto* g = dynamic_cast<Gaps*>(b.get());
        QSignalSpy finished(b.get(), &Board::finished);
        // Taps by word, because the order of the tiles is not fixed.
        auto tap = [&](const QString& word) {
            for (std::size_t i = 0; i < g->tiles.size(); ++i)
                if (g->tiles[i]->shown() == word) g->tap(int(i));
        };
        // The gap that is to be filled next carries the SOL colour.
        QCOMPARE(g->places[0]->colour.name(), Design::qcolor(Design::SOL).name());
        tap("5");
        QCOMPARE(b->mistakes(), 1);
        // A wrong word counts a mistake and leaves the gap open, so the next tap still goes to the
        // same gap.
        QCOMPARE(g->places[0]->shown(), QString("?"));
        tap("4");
        QCOMPARE(finished.count(), 1);
        // Complete, but false because of the "5" before it.
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QCOMPARE(g->places[0]->shown(), QString("4"));
        QCOMPARE(b->solution(), QString("2 + 4 = 6"));

        // A sentence that begins with a gap starts with the slot.
        Record first = gaps_record();
        first["text"] = "___ + 2 = 6";
        auto c = shown(first, 3, timers);
        auto* cg = dynamic_cast<Gaps*>(c.get());
        QWidget* sentence = cg->places[0]->parentWidget();
        // The first thing in the sentence's layout must be the slot itself, with no empty piece of
        // text in front of it.
        QCOMPARE(sentence->layout()->itemAt(0)->widget(), static_cast<QWidget*>(cg->places[0]));
    }

    void order_tiles_go_into_the_slots_in_turn() {
        ManualTimers timers;
        Record q{{"kind", "order"}, {"q", "Ordena."}, {"pieces", {"2", "4", "5", "8"}}};
        // Four pieces have 24 orders, so a plain shuffle would deal the solved one at least once
        // in 30 tries about 72 times in 100. A board must not start out solved.
        for (int k = 0; k < 30; ++k) {
            auto b = made(q, 1, timers);
            auto* o = dynamic_cast<Order*>(b.get());
            QStringList texts;
            for (Tile* t : o->tiles) texts << t->shown();
            QVERIFY(texts != QStringList({"2", "4", "5", "8"}));
        }
        auto b = shown(q, 1, timers);
        auto* o = dynamic_cast<Order*>(b.get());
        // The first slot wants "2", so starting with "4" is a mistake and the slot stays open and
        // current.
        for (std::size_t i = 0; i < o->tiles.size(); ++i)
            if (o->tiles[i]->shown() == "4") o->tap(int(i));
        QCOMPARE(b->mistakes(), 1);
        QCOMPARE(o->places[0]->shown(), QString("?"));
        QCOMPARE(o->places[0]->colour.name(), Design::qcolor(Design::SOL).name());
        QVERIFY(!o->long_layout());
        QCOMPARE(b->solution(), QString("2 4 5 8"));

        // The first piece has thirteen characters, and that one piece is enough to change the
        // whole board to the long layout.
        Record longer{{"kind", "order"},
                      {"q", "Ordena."},
                      {"pieces", {"treze letras.", "b", "c"}},
                      {"join", ", "}};
        auto l = shown(longer, 3, timers);
        auto* lo = dynamic_cast<Order*>(l.get());
        QVERIFY(lo->long_layout());
        // In the long layout an empty slot shows its number in place of the question mark.
        QCOMPARE(lo->places[2]->shown(), QString("3."));
        QCOMPARE(lo->tiles[0]->width(), lo->tiles[1]->width());
        // The pieces are put together with the record's "join". The short board above has none and
        // gets spaces.
        QCOMPARE(l->solution(), QString("treze letras., b, c"));
    }

    // ---- sort --------------------------------------------------------------------------------

    void sort_drops_and_taps() {
        ManualTimers timers;
        auto b = shown(sort_record(), 2, timers);
        Sort* s = as_sort(b.get());
        QSignalSpy finished(b.get(), &Board::finished);
        int gato = item_of(s, "gato"), cao = item_of(s, "cão");
        // A box tapped with nothing picked does nothing.
        s->boxes[0]->click();
        QCOMPARE(s->placed_count(), 0);
        // A wrong drop: one mistake, the item and the box flash, the item stays.
        s->tap_item(gato);
        // True means that the data was understood, not that the box was right. The refusals below
        // return false and place nothing.
        QVERIFY(s->drop(1, Record{{"sort_item", gato}}));
        QCOMPARE(b->mistakes(), 1);
        QCOMPARE(s->items[std::size_t(gato)]->state(), QString("wrong"));
        QVERIFY(s->items[std::size_t(gato)]->isVisible());
        // The wrong drop also gave up the pick made just before it.
        QCOMPARE(s->picked(), -1);
        QCOMPARE(s->boxes[1]->colour, Design::qcolor(Design::ERRADO));
        timers.advance(600);
        QCOMPARE(s->items[std::size_t(gato)]->state(), QString("ordinary"));
        QCOMPARE(s->boxes[1]->colour, Design::qcolor(Boards::EMPTY));
        // Anything but a map naming an item is refused.
        for (const Record& data : {Record("gato"), Record{{"item", 0}}, Record{{"sort_item", 9}}})
            QVERIFY(!s->drop(0, data));
        // Picking one item and dragging another places the dragged one only.
        s->tap_item(gato);
        QVERIFY(s->start_drag(cao));
        QVERIFY(s->drop(0, Record{{"sort_item", cao}}));
        QVERIFY(s->items[std::size_t(cao)]->done);
        // The pick on gato outlasts the drag of cão, so the click on box 0 that follows places
        // gato as the second item.
        QCOMPARE(s->picked(), gato);
        s->boxes[0]->click();
        QCOMPARE(s->placed_count(), 2);
        b->solve();
        QCOMPARE(finished.count(), 1);
        // Solving the rest does not wipe out the wrong drop from the start.
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        for (SortBox* box : s->boxes) QCOMPARE(box->colour, Design::qcolor(Design::CERTO));
    }

    void a_sort_item_drags_with_a_preview_under_the_pointer() {
        ManualTimers timers;
        auto b = shown(sort_record(), 3, timers);
        Sort* s = as_sort(b.get());
        QSignalSpy said(b.get(), &Board::said);
        SortItem* item = s->items[std::size_t(item_of(s, "pera"))];
        QVERIFY(item->property("own_drag").toBool());
        QPoint from = item->rect().center();
        // The box's centre in the item's coordinates, because the press, the moves and the release
        // are all sent to the item, even when the pointer is over the box.
        QPoint to = item->mapFromGlobal(s->boxes[1]->mapToGlobal(s->boxes[1]->rect().center()));
        QTest::mousePress(item, Qt::LeftButton, {}, from);
        // Far enough from the press to start a drag rather than count as a tap.
        QTest::mouseMove(item, from + QPoint(30, 30));
        QVERIFY(item->preview());
        QCOMPARE(item->preview()->size(), item->size());
        QPoint centre = item->preview()->geometry().center();
        // The preview's centre follows the pointer. Two pixels are allowed because a centre is
        // rounded to whole pixels.
        QVERIFY((centre - item->mapTo(item->window(), from + QPoint(30, 30))).manhattanLength() <=
                2);
        // The piece is said when the drag starts, before any drop.
        QCOMPARE(said.count(), 1);
        QTest::mouseMove(item, to);
        QTest::mouseRelease(item, Qt::LeftButton, {}, to);
        QVERIFY(!item->preview());
        QVERIFY(item->done);
        QCOMPARE(b->mistakes(), 0);
        QCOMPARE(s->picked(), -1); // the drag neither picked nor tapped it
    }

    void a_finger_drags_a_sort_item_on_the_host_without_scrolling_it() {
        // A touch screen's finger, through the window and the host's gestures.
        TempStore store;
        // Declared before the window, which uses them, so they are destroyed after it.
        ManualTimers timers;
        Main main(timers);
        main.resize(Main::WIDTH, 480); // short, so the screen could scroll
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        main.show_board(sort_record(), 3, "science");
        QApplication::processEvents();
        Sort* s = as_sort(qobject_cast<Board*>(main.board()));
        QVERIFY(s);
        QTRY_VERIFY(s->isVisible());
        QScrollBar* bar = main._scroll()->verticalScrollBar();
        // The scroll range appears only after the layout has run, so it is waited for rather than
        // read once.
        QTRY_VERIFY(bar->maximum() > 0);
        // Part way down, so a scroll either way would show.
        bar->setValue(bar->maximum() / 2);
        int scrolled = bar->value();
        // Half of a range of 1 would round to 0 and leave no room to scroll up, so the start
        // position is checked too.
        QVERIFY(scrolled > 0);
        SortItem* item = s->items[std::size_t(item_of(s, "gato"))];
        QPoint from = item->mapTo(&main, item->rect().center());
        // Onto the part of the box that shows above the window's foot.
        QPoint to = s->boxes[0]->mapTo(&main, QPoint(s->boxes[0]->width() / 2, 20));
        // Guards the test itself: a drop point below the window's foot would not reach the box.
        QVERIFY(to.y() < main.height());
        // Static, so one touch device is registered and kept for the rest of the process.
        static QPointingDevice* finger = QTest::createTouchDevice();
        QTest::touchEvent(&main, finger).press(0, from, &main);
        // Ten even steps: over 200 pixels each is 20, and step 10 lands exactly on the box. Each
        // event is sent when its statement ends, so the host sees a slow finger that it could take
        // for a scroll.
        for (int k = 1; k <= 10; ++k)
            QTest::touchEvent(&main, finger).move(0, from + (to - from) * k / 10, &main);
        QVERIFY(item->preview());
        QTest::touchEvent(&main, finger).release(0, to, &main);
        QVERIFY(item->done);
        // The drag belonged to the item alone, so the page must not have moved.
        QCOMPARE(bar->value(), scrolled);
        QCOMPARE(s->mistakes(), 0);
    }

    // ---- write --------------------------------------------------------------------------------

    void write_keyboards_by_year_and_answer() {
        ManualTimers timers;
        Record word{{"kind", "write"}, {"q", "Escreve."}, {"write", "mãe"}};
        auto young = made(word, 2, timers);
        QVERIFY(young->findChild<QPushButton*>("Key_ã"));
        // Year 2 gets a short keyboard of six letters and two further keys, with the accented
        // letter of the answer among them.
        QCOMPARE(dynamic_cast<Write*>(young.get())->keys.size(), std::size_t(6 + 2));
        auto old = made(word, 4, timers);
        // Year 4 gets the full keyboard, which has õ although the answer does not use it.
        QCOMPARE(dynamic_cast<Write*>(old.get())->keys.size(), std::size_t(38 + 2));
        QVERIFY(old->findChild<QPushButton*>("Key_õ"));
        QCOMPARE(old->findChild<QPushButton*>("Key_q")->minimumWidth(), 58);

        Record number{{"kind", "write"}, {"q", "Quanto é 3 + 4?"}, {"write", "7"}};
        auto pad = made(number, 1, timers);
        QSignalSpy said(pad.get(), &Board::said);
        // An answer in digits brings up the number pad, whatever the letters in the question.
        QCOMPARE(dynamic_cast<Write*>(pad.get())->keys.size(), std::size_t(12));
        QVERIFY(!pad->findChild<QPushButton*>("Key_a"));
        pad->findChild<QPushButton*>("Key_7")->click();
        // Digits are typed in silence, unlike the letters in the next test.
        QCOMPARE(said.count(), 0);
        pad->findChild<QPushButton*>("Key_OK")->click();
        QVERIFY(pad->complete());
    }

    void write_tries_and_the_physical_keyboard() {
        ManualTimers timers;
        Record q{{"kind", "write"}, {"q", "Escreve."}, {"write", "Maçã"}, {"en", false}};
        auto b = shown(q, 3, timers);
        auto* w = dynamic_cast<Write*>(b.get());
        QSignalSpy finished(b.get(), &Board::finished);
        QSignalSpy said(b.get(), &Board::said);
        auto* field = b->findChild<QWidget*>("Field");
        QVERIFY(field);
        // Shown in small letters, and the X is taken back, which leaves "m" with the underscore
        // after it.
        QTest::keyClicks(w, "MX");
        QTest::keyClick(w, Qt::Key_Backspace);
        QCOMPARE(w->shown(), QString("m_"));
        QTest::keyClick(w, Qt::Key_Return);
        QCOMPARE(b->mistakes(), 1);
        // A wrong try stays in view until its 700 have passed, and then the field is emptied for
        // the next one.
        QCOMPARE(w->shown(), QString("m_"));
        timers.advance(700);
        QCOMPARE(w->shown(), QString("_"));
        // Letters with a cedilla and an accent, typed as their key events.
        type(w, "maçã");
        QTest::keyClick(w, Qt::Key_1); // not on a letter keyboard
        QTest::keyClick(w, Qt::Key_Enter);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        // Typed in small letters and accepted. The finished board shows the answer in its own
        // spelling, with the capital.
        QCOMPARE(w->shown(), QString("Maçã"));
        // Two letters in the first try and four in the second. Backspace, Return, Enter and the
        // refused 1 say nothing.
        QCOMPARE(said.count(), 2 + 4);
        // Index 2 is the first letter of the second try, after the m and x of the first.
        QCOMPARE(said.at(2).at(0).toString(), QString("m"));
    }

    // ---- accessible names ----------------------------------------------------------------------

    void every_tile_key_and_target_has_an_accessible_name() {
        ManualTimers timers;
        for (const std::string& kind : Exercises::KINDS) {
            auto b = made(Boards::longest(kind), 2, timers);
            QVERIFY(b);
            for (const Board::Part& p : b->parts()) {
                QVERIFY2(!p.widget->accessibleName().isEmpty(), qPrintable(p.text));
                // A target can be a Tile as well, and only parts with the role "tile" are held to
                // the spoken form of their piece.
                if (auto* t = qobject_cast<Tile*>(p.widget); t && p.role == "tile")
                    QCOMPARE(t->accessibleName().toStdString(), Boards::say_of(t->piece));
            }
            // A key's object name is "Key_" and its character, so cutting four characters turns
            // "Key_ã" into "ã".
            if (kind == "write")
                for (QPushButton* k : dynamic_cast<Write*>(b.get())->keys)
                    QCOMPARE(k->accessibleName(), k->objectName().mid(4));
        }
    }
};

QTEST_MAIN(BoardWidgetsTest)
#include "board_widgets_test.moc"
