/*
 * Tests the tracing pad, the tracing screen and the bubbles game, first as widgets and screens in
 * this process and then by driving the real program as a child process. For each test init
 * prepares a fresh state and shows the window, and cleanup leaves it. A typical test opens a
 * screen through main, acts on the pad, the game or a button, and then reads the labels, the
 * spoken parts and App. In this process game time is moved by hand with frame() and
 * timers.advance(); the driven tests send text commands, read JSON answers and wait for the child.
 */
#include "core/app.h"
#include "core/clock.h"
#include "core/speech.h"
#include "core/trace.h"
#include "tests/support/child_app.h"
#include "tests/support/fake_speech.h"
#include "tests/support/manual_timers.h"
#include "tests/support/on_screen.h"
#include "tests/support/temp_store.h"
#include "tests/ui/painted.h"
#include "ui/figures/octopus.h"
#include "ui/games/bubbles.h"
#include "ui/games/pad.h"
#include "ui/host/main.h"
#include "ui/look.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <QVector3D>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The real app in drive mode, one command and one answer at a time.
struct Child : ChildApp {
    // The tests call ask() with one command line and read the JSON object it returns.
    explicit Child(const QString& home) : ChildApp(home, {"--drive", "--fake-speech"}) {}
};

// Writes the points as one drag command with one decimal each. The points (1, 2) and (3, 4) with
// close set give "drag 1.0 2.0 3.0 4.0 1.0 2.0 0".
QByteArray drag_through(const QJsonArray& points, bool close) {
    QByteArray line = "drag";
    QJsonArray all = points;
    // Repeating the first point brings the finger back to where it began, so the last edge of an
    // outline is traced too. An empty list has no first point to repeat.
    if (close && !points.isEmpty()) all.append(points.first());
    for (const QJsonValue& p : all)
        line += " " + QByteArray::number(p[0].toDouble(), 'f', 1) + " " +
                QByteArray::number(p[1].toDouble(), 'f', 1);
    return line + " 0";
}

// A point of circle `own` that no circle after it in `circles` covers (bubbles
// made later are hit first), as far from their edges as the grid finds; none
// when every point of it is covered. Circles are (x, y, r), hit within 1.1 r.
std::optional<QPointF> uncovered(const std::vector<QVector3D>& circles, std::size_t own) {
    const QVector3D c = circles[own];
    std::optional<QPointF> best;
    // Starting at zero means a point must have positive room to be taken, so points that are
    // covered or outside the circle never win and best stays empty if there is no other.
    double clearance = 0;
    for (int i = -8; i <= 8; ++i)
        for (int j = -8; j <= 8; ++j) {
            // The grid steps by a tenth of the radius, up to 0.8 r each way. Its corners lie about
            // 1.13 r from the centre, outside the circle, and drop out through negative room.
            QPointF p(c.x() + c.z() * i / 10.0, c.y() + c.z() * j / 10.0);
            // Distance to the circle's own edge, which the loop below lowers to the distance from
            // the nearest later circle's hit edge. For own circle (0, 0, 100) and a later one
            // (100, 0, 50), the centre has min(100, 100 - 55) = 45, while (-30, 0) has min(70, 130
            // - 55) = 70 and is chosen.
            double room = c.z() - std::hypot(p.x() - c.x(), p.y() - c.y());
            for (std::size_t k = own + 1; k < circles.size(); ++k)
                room = std::min(room, std::hypot(p.x() - circles[k].x(), p.y() - circles[k].y()) -
                                          1.1 * circles[k].z());
            if (room > clearance) {
                clearance = room;
                best = p;
            }
        }
    return best;
}

} // namespace

// The helpers below find widgets by object name inside the main window, so renaming a widget in
// the interface breaks the tests that look it up.
class GamesTest : public QObject, public OnScreen {
    Q_OBJECT

    template <class W = QWidget> W* named(const char* name) { return main->findChild<W*>(name); }
    // A missing label gives "(no name)" with its name filled in, so a comparison fails with a
    // readable message, and a missing label is not mistaken for an empty one.
    QString text(const char* name) {
        auto* l = named<QLabel>(name);
        return l ? l->text() : QString("(no %1)").arg(name);
    }
    QStringList tabs() {
        QStringList out;
        for (QPushButton* b : main->findChildren<QPushButton*>("TraceTab")) out << b->text();
        return out;
    }
    // Handling one event can post another, so the queue is run several times.
    void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    // Pending events are handled first, so the pad has its size and layout before a test traces on
    // it.
    Trace::Pad* pad() {
        settle();
        Trace::Pad* p = main->trace_pad();
        return p;
    }
    // The pad's own trace, and `off` taps far from the letter for every ten
    // letter cells: a full cover whose stay falls as `off` grows.
    void trace_with_strays(Trace::Pad* p, int off) {
        p->auto_trace();
        // Whole-number division rounds down: 25 cells with off = 1 give 2 taps, and with off = 10
        // they give 25.
        int n = static_cast<int>(p->letter_cells().size()) * off / 10;
        for (int i = 0; i < n; ++i) p->add_stroke({{5, 5}});
    }
    // Opening the screen does not start the game. The 20 ms on the hand-moved timers do, so tests
    // that need a running game fetch it through here.
    Bubbles* game() {
        settle();
        timers.advance(20);
        return main->bubbles();
    }
    // Taps by index, not by position, so it works for a bubble that is covered or still below the
    // view. Each call costs a thousandth of a second of game time, so many pops barely move the
    // clock.
    static void pop(Bubbles* b) {
        b->frame(0.001);
        QVERIFY(b->tap(b->find(b->current())));
    }

  private slots:
    void initTestCase() {
        // Sends standard paths to Qt's test locations, so the tests do not touch the user's own
        // data. It comes before any window is made.
        QStandardPaths::setTestModeEnabled(true);
        Trace::use_app_font();
    }

    // When a check in init fails, Qt Test skips the test itself.
    void init() {
        QVERIFY(fresh());
        QVERIFY(show(Main::HEIGHT));
    }

    void cleanup() { leave(); }

    // ---- the tracing pad -------------------------------------------------------------

    void the_pad_inks_with_the_pointer_and_rates_the_trace() {
        // The pad has no letter to rate without the handwriting font, so the test is skipped, not
        // failed.
        if (!Trace::available()) QSKIP("no handwriting font");
        Trace::Pad p("gato");
        p.resize(1016, 560);
        QCOMPARE(p.property("own_drag").toBool(), true);
        QCOMPARE(p.accessibleName(), QString("gato."));
        QVERIFY(p.letter_cells().size() >= 8);
        QSignalSpy changed(&p, &Trace::Pad::changed);

        // A single tap is one sample: no star.
        QTest::mousePress(&p, Qt::LeftButton, {}, QPoint(300, 300));
        QTest::mouseRelease(&p, Qt::LeftButton, {}, QPoint(300, 300));
        QCOMPARE(p.strokes().size(), std::size_t(1));
        QCOMPARE(p.check().stars, 0);
        // A drag with the button held adds to the stroke; a right button does nothing.
        QMouseEvent move(QEvent::MouseMove, QPointF(320, 310), QPointF(320, 310), Qt::NoButton,
                         Qt::LeftButton, {});
        // The button was already released above, so the pad goes by the buttons held in the move
        // event itself and extends the last stroke from one sample to two.
        QApplication::sendEvent(&p, &move);
        QCOMPARE(p.strokes().back().size(), std::size_t(2));
        // The count is taken before the right press, so the check below shows that the press
        // neither starts a stroke nor signals a change.
        int before = static_cast<int>(changed.count());
        QTest::mousePress(&p, Qt::RightButton, {}, QPoint(10, 10));
        QCOMPARE(p.strokes().size(), std::size_t(1));
        QCOMPARE(static_cast<int>(changed.count()), before);

        p.auto_trace();
        Trace::Result r = p.check();
        QCOMPARE(r.stars, 3);
        // Tracing the pad's own path must reach every part of the letter, even with the earlier
        // stray stroke made by hand.
        QCOMPARE(r.cover, 1.0);
        p.clear();
        QVERIFY(p.strokes().empty());
        QCOMPARE(p.check().stars, 0);

        // The item in pale ink with its guide lines; the child's ink in sea blue.
        p.add_stroke({{100, 100}, {200, 100}});
        QImage img = painted(p, p.size());
        // The point lies halfway along the stroke just added.
        QCOMPARE(img.pixelColor(150, 100).rgb(), Design::qcolor(Design::MAR).rgb());
        const Trace::Cell c = *p.letter_cells().begin();
        // Samples near the middle of the first letter cell. The check asks for more blue than red
        // and not for one exact colour.
        QColor letter = img.pixelColor(int((c.col + 0.5) * Trace::CELL), int((c.row + 0.5) * 6));
        QVERIFY2(letter.blue() > letter.red() && letter.red() < 250, "the letter shows pale blue");
        QCOMPARE(img.pixelColor(30, int(p.layout().origin.y)).rgb(), QColor("#c9dceb").rgb());

        // A new item clears the strokes and lays out again.
        p.set_item("o");
        QVERIFY(p.strokes().empty());
        QCOMPARE(p.accessibleName(), QString("A letra ó."));
    }

    void without_the_font_the_pad_is_blank_and_gives_no_star() {
        // The font path is shared by the whole process, so it is kept here and put back at the end
        // for the tests that follow.
        std::string font = Trace::font_file();
        Trace::set_font_file("/nonexistent/PlaywritePT.ttf");
        Trace::Pad p("a");
        p.resize(600, 560);
        p.auto_trace();
        // Real ink is added so that the zero stars below are not merely the result of an empty
        // pad.
        p.add_stroke({{10, 10}, {500, 500}});
        QCOMPARE(p.check().stars, 0);
        // The stroke runs along the diagonal, close to the first point sampled below, so it has to
        // go before the white check.
        p.clear();
        QImage img = painted(p, p.size());
        for (QPoint at : {QPoint(300, 280), QPoint(100, 400), QPoint(30, 280)})
            QCOMPARE(img.pixelColor(at).rgb(), QColor(Qt::white).rgb());
        Trace::set_font_file(font);
    }

    // ---- the tracing screen -----------------------------------------------------------

    void the_tabs_follow_the_year_and_seguinte_goes_round() {
        App.year = 1;
        main->show_trace("letras", 0);
        QCOMPARE(main->screen_name, QString("trace"));
        QCOMPARE(tabs(), (QStringList{"Letras", "Algarismos"}));
        // Opening the screen speaks the item at once.
        QCOMPARE(fake.parts(), (Speech::Parts{{"A letra á.", "pt"}}));
        App.year = 2;
        // The digits run from 0 to 9, so index 9 is the last one and the next button has to wrap
        // to "0".
        main->show_trace("algarismos", 9);
        QCOMPARE(tabs(), (QStringList{"Letras", "Algarismos", "Palavras"}));
        QCOMPARE(pad()->item(), QString("9"));
        QTest::mouseClick(named<QPushButton>("TraceNext"), Qt::LeftButton);
        QCOMPARE(pad()->item(), QString("0"));
        QCOMPARE(fake.parts(), (Speech::Parts{{"O algarismo zero.", "pt"}}));
        // An index below the start wraps as well: -1 becomes the last item.
        main->show_trace("algarismos", -1);
        QCOMPARE(pad()->item(), QString("9"));
        // A tab opens its set at the first item.
        for (QPushButton* b : main->findChildren<QPushButton*>("TraceTab"))
            if (b->text() == "Palavras") QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(pad()->item(), QString("pai"));
        // A set the year does not offer opens letters.
        App.year = 1;
        // The index is kept when the set is replaced: "i" is the letter at index 2, not the first
        // letter.
        main->show_trace("palavras", 2);
        QCOMPARE(pad()->item(), QString("i"));
    }

    void pronto_rates_with_stars_words_and_a_shell() {
        if (!Trace::available()) QSKIP("no handwriting font");
        QFETCH(int, strays);
        QFETCH(int, stars);
        QFETCH(QString, reply);
        QFETCH(QString, said);
        QFETCH(int, shells);
        main->show_trace("letras", 3);
        // The number of strays alone decides the rating here, because the letter itself is fully
        // covered in each row.
        trace_with_strays(pad(), strays);
        // Confirms the rating on the pad first, so a failure further down points to the screen and
        // not to the tracing.
        QCOMPARE(pad()->check().stars, stars);
        // Drops what was spoken when the screen opened, leaving only the reply to the button.
        fake.said.clear();
        QTest::mouseClick(named<QPushButton>("TraceDone"), Qt::LeftButton);
        QCOMPARE(text("TraceReply"), reply);
        QCOMPARE(fake.parts(), (Speech::Parts{{said.toStdString(), "pt"}}));
        QCOMPARE(App.shells, (long long)shells);
        auto* shown = named<Design::Stars>("TraceStars");
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->count, stars);
        // The result is checked before it is read, since a button without a look would give
        // nothing to read.
        const auto next = Design::look_of(named<QPushButton>("TraceNext"));
        QVERIFY(next);
        // Both sides are true or false: the next button has the sun colour exactly when at least
        // one star was earned.
        QCOMPARE(next->style.normal.fill == Design::qcolor(Design::SOL), stars > 0);
    }
    void pronto_rates_with_stars_words_and_a_shell_data() {
        QTest::addColumn<int>("strays");
        QTest::addColumn<int>("stars");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("said");
        QTest::addColumn<int>("shells");
        // The written reply mentions the shell and the spoken one does not, which is why they have
        // separate columns.
        QTest::newRow("3 stars") << 0 << 3 << "Muito bem! +1 concha"
                                 << "Muito bem!" << 1;
        // One stray tap for every ten cells costs a star but still earns the shell.
        QTest::newRow("2 stars") << 1 << 2 << "Boa! Ainda podes fazer melhor. +1 concha"
                                 << "Boa! Ainda podes fazer melhor." << 1;
        // A single star gets the same words as two, but no shell.
        QTest::newRow("1 star, no shell") << 3 << 1 << "Boa! Ainda podes fazer melhor."
                                          << "Boa! Ainda podes fazer melhor." << 0;
        QTest::newRow("no star") << 10 << 0
                                 << "Quase! Apaga e tenta outra vez, por cima do caminho."
                                 << "Quase! Tenta outra vez." << 0;
    }

    void tracing_shells_stop_at_ten_a_day_and_apagar_keeps_the_stars() {
        if (!Trace::available()) QSKIP("no handwriting font");
        main->show_trace("letras", 0);
        pad()->auto_trace();
        auto* done = named<QPushButton>("TraceDone");
        // The same trace is rated eleven times. The first ten presses earn a shell each and the
        // eleventh earns none, so its reply has no "+1 concha".
        for (int i = 0; i < 11; ++i) QTest::mouseClick(done, Qt::LeftButton);
        QCOMPARE(App.shells, 10LL);
        QCOMPARE(text("TraceReply"), QString("Muito bem!"));
        QTest::mouseClick(named<QPushButton>("TraceClear"), Qt::LeftButton);
        QVERIFY(pad()->strokes().empty());
        QCOMPARE(text("TraceReply"), QString());
        // Clearing removes the ink and the reply but leaves the last rating in view until the next
        // press replaces it.
        QVERIFY(named<Design::Stars>("TraceStars")->isVisible());
        // The pad is empty now, so this rating is zero stars.
        QTest::mouseClick(done, Qt::LeftButton);
        QCOMPARE(named<Design::Stars>("TraceStars")->count, 0);
    }

    void tracing_after_the_day_s_time_shows_the_time_up_screen() {
        App.time_limit = 15;
        // 900 seconds are exactly the 15 minutes allowed, so reaching the limit is enough to
        // block. The entry is filed under today's local date, where the app looks for it.
        App._day(Clock::local_date(Clock::now()))["secs"] = 900;
        main->show_trace("letras", 0);
        QCOMPARE(main->screen_name, QString("time_up"));
        // Asks main directly, because there is no pad to settle for when the screen was refused.
        QVERIFY(!main->trace_pad());
        main->show_bubbles();
        QCOMPARE(main->screen_name, QString("time_up"));
        // A game turned away by the time limit must not use up one of the day's games.
        QCOMPARE(App.games_today(), 0);
    }

    // ---- the bubbles game --------------------------------------------------------------

    void the_bubbles_screen_counts_a_game_and_shows_the_rule_and_the_next_number() {
        // Year 3 counts in fives, so a row runs from 5 to 50 and holds ten bubbles.
        App.year = 3;
        main->show_bubbles();
        QCOMPARE(main->screen_name, QString("bubbles"));
        QCOMPARE(App.games_today(), 1);
        QCOMPARE(text("BubblesRule"), QString("Rebenta por ordem: 5, 10, 15…"));
        QCOMPARE(text("BubblesClock"), QString("60"));
        // The game is open but has not started, so there is no next number yet; game() below
        // starts it.
        QCOMPARE(text("BubblesHint"), QString());
        Bubbles* b = game();
        QVERIFY(b && b->playing());
        QCOMPARE(b->height(), 960);
        QVERIFY(b->ticking());
        QCOMPARE(text("BubblesHint"), QString("Próxima: 5 · filas: 0"));
        QCOMPARE(fake.parts(), (Speech::Parts{{"Rebenta as bolhas por ordem!", "pt"}}));
        // Ten pops go from 5 to 50, which completes a row and brings the next number back to 5.
        for (int i = 0; i < 10; ++i) pop(b);
        QCOMPARE(text("BubblesHint"), QString("Próxima: 5 · filas: 1"));
        // The eleventh pop takes the 5 of the second row, so the next number moves on while the
        // row count stays at 1.
        pop(b);
        QCOMPARE(text("BubblesHint"), QString("Próxima: 10 · filas: 1"));
        // With the eleven small steps from pop, about 20.3 of the 60 seconds are gone. The 39.7
        // left show as 40 once the timers have let the label catch up.
        b->frame(20.3);
        timers.advance(250);
        QCOMPARE(text("BubblesClock"), QString("40"));
    }

    void a_tap_on_a_bubble_pops_it_through_the_pointer() {
        main->show_bubbles();
        Bubbles* b = game();
        // Let the first bubbles rise into view.
        for (int i = 0; i < 30; ++i) b->frame(0.1);
        int at = b->find(b->current());
        QRectF r = b->bubble_rect(at);
        // Bubbles come up from below, so the whole bubble must be above the lower edge before it
        // can be tapped.
        QVERIFY(r.bottom() < b->height());
        // Where the bubble shows, not under one made after it.
        std::vector<QVector3D> circles;
        for (int i = 0; i < static_cast<int>(b->game().bubbles.size()); ++i) {
            QRectF c = b->bubble_rect(i);
            // The circles keep the order of the game's own list, so the index found above also
            // picks the right circle here, and those after it are the ones hit first.
            circles.emplace_back(c.center().x(), c.center().y(), c.width() / 2);
        }
        std::optional<QPointF> point = uncovered(circles, static_cast<std::size_t>(at));
        QVERIFY(point);
        QSignalSpy popped(b, &Bubbles::popped);
        // The press alone pops the bubble; no release is needed.
        QTest::mousePress(b, Qt::LeftButton, {}, point->toPoint());
        QCOMPARE(popped.count(), 1);
        // next() is the place in the counting order starting from 0, not the number on the bubble.
        QCOMPARE(b->next(), 1);
        // Each bubble is announced by its number.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(b);
        QVERIFY(face);
        // There is one accessible child for each bubble, so a screen reader can reach them singly.
        QCOMPARE(face->childCount(), static_cast<int>(b->game().bubbles.size()));
        QStringList said;
        for (int i = 0; i < face->childCount(); ++i)
            said << face->child(i)->text(QAccessible::Name);
        // Looks for the next number to pop among the names, without relying on their order.
        QVERIFY2(said.contains(QString::number(b->current())), qPrintable(said.join(",")));
    }

    void a_bubble_is_drawn_where_it_is_hit_at_any_scale() {
        QFETCH(double, scale);
        Bubbles b(1);
        b.resize(600, 600);
        b.start();
        // One bubble at (300, 300) with radius 80 replaces the game's own, so each sample below
        // has a known distance from its edge.
        b.game().bubbles = {{7, 300, 300, 80, 100, 0, 0}};
        b.tap(0);                                                // the wrong number: it shakes
        // Sixty times this value is pi, where a sine is zero, so the bubble stands at its true
        // place. The value itself is above zero, so the red ring still shows.
        b.game().bubbles[0].shake = 1.0 / 60 * 3.14159265358979; // no sideways shake now
        QSize size(int(600 * scale), int(600 * scale));
        QImage img(size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::black);
        QPainter p(&img);
        // The painter carries the scale while paint() still gets the 600 by 600 size, so the
        // drawing stays in reference units.
        p.scale(scale, scale);
        b.paint(p, QSizeF(600, 600));
        p.end();
        // Takes a point in reference units and reads the scaled pixel: x = 378 is pixel 189 at
        // scale 0.5 and 567 at 1.5.
        auto at = [&](double x, double y) {
            return img.pixelColor(int(x * scale), int(y * scale));
        };
        // The samples lie 78 and 84 units right of the centre, either side of the radius of 80,
        // and 60 units above it, inside the disc but clear of the number.
        QColor ring = at(300 + 78, 300), shake = at(300 + 84, 300), inside = at(300, 240);
        QVERIFY2(ring.red() > 180 && ring.green() > 180, "the white ring at r - 2");
        QColor wrong = Design::qcolor(Design::ERRADO);
        QVERIFY2(std::abs(shake.red() - wrong.red()) < 40 && shake.green() < 140,
                 "the red ring of a shaking bubble at r + 4");
        QVERIFY2(inside.blue() > 40 && inside.red() < 90, "a faint beach-blue disc");
        // A hundred units out is beyond both rings, so the black ground must be untouched.
        QCOMPARE(at(300 + 100, 300).rgb(), QColor(Qt::black).rgb());
        // The number's paper fill and deep outline sit at the centre.
        bool paper = false, deep = false;
        // The exact shape of the digit depends on the font, so one pixel of each colour anywhere
        // around the centre is enough.
        for (int dx = -20; dx <= 20; ++dx)
            for (int dy = -30; dy <= 30; ++dy) {
                QColor c = at(300 + dx, 300 + dy);
                paper |= c.red() > 240 && c.green() > 240 && c.blue() > 240;
                deep |= c.red() < 30 && c.green() < 80 && c.blue() > 80;
            }
        QVERIFY(paper);
        QVERIFY(deep);
    }
    void a_bubble_is_drawn_where_it_is_hit_at_any_scale_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("reference pixels") << 1.0;
        QTest::newRow("a small window") << 0.5;
        QTest::newRow("a large screen") << 1.5;
    }

    void the_game_s_end_shows_the_result_with_rows_and_bubbles() {
        App.year = 3;
        main->show_bubbles();
        Bubbles* b = game();
        // Twenty-four pops make two full rows of ten and four more, hence 2 rows and 24 bubbles in
        // the texts below.
        for (int i = 0; i < 24; ++i) pop(b);
        // One step longer than the whole 60 seconds ends the game at once, and the screen changes
        // within this call.
        b->frame(61);
        QCOMPARE(main->screen_name, QString("bubbles_end"));
        settle();
        QStringList texts;
        for (QLabel* l : main->findChildren<QLabel*>()) texts << l->text();
        QVERIFY2(texts.contains("Rebentaste 24 bolhas!"), qPrintable(texts.join("|")));
        QVERIFY(texts.contains("Contaste até ao fim 2 vezes."));
        auto* octopus = main->findChild<Design::Octopus*>();
        QVERIFY(octopus);
        QCOMPARE(octopus->face, std::string("acertou"));
        // Called directly with rows first and bubbles second, to reach the singular wording
        // without playing a game for it.
        main->_bubbles_end(1, 13);
        settle();
        texts.clear();
        for (QLabel* l : main->findChildren<QLabel*>()) texts << l->text();
        QVERIFY(texts.contains("Contaste até ao fim 1 vez."));
        // With no full row the line about counting to the end is left out, and the octopus shows
        // the encouraging face.
        main->_bubbles_end(0, 1);
        settle();
        texts.clear();
        for (QLabel* l : main->findChildren<QLabel*>()) texts << l->text();
        QVERIFY(texts.contains("Rebentaste 1 bolha!"));
        QVERIFY(!texts.join("|").contains("Contaste"));
        QCOMPARE(main->findChild<Design::Octopus*>()->face, std::string("forca"));
    }

    void leaving_the_game_counts_it_and_its_end_shows_nothing() {
        main->show_bubbles();
        // A QPointer turns null when the widget is deleted, so it can be tested after the screen
        // has gone.
        QPointer<Bubbles> early = main->bubbles();
        main->show_home();
        // The game is counted when its screen opens, not when the first bubble rises.
        QCOMPARE(App.games_today(), 1);
        // Left before its first frame: it never starts.
        timers.advance(100);
        QVERIFY(!early || !early->playing());
        // The spoken rule belongs to the start of the game, so silence shows that it never
        // started.
        QVERIFY(fake.parts().empty());

        main->show_bubbles();
        QPointer<Bubbles> b = game();
        QVERIFY(b && b->ticking());
        main->show_home();
        // Leaving stops the game at once, but the widget is deleted later, when events run. That
        // is why b can still be used here and QTRY_VERIFY has to wait for it to go.
        QVERIFY(!b->ticking());
        b->frame(61); // an end that comes after the child has gone
        QCOMPARE(main->screen_name, QString("home"));
        QCOMPARE(App.games_today(), 2);
        QTRY_VERIFY(b.isNull());
    }

    void a_game_past_the_day_s_allowance_is_refused() {
        App.games_per_day = 1;
        main->show_bubbles();
        main->show_home();
        main->show_bubbles();
        // The refused game leaves the child on the home screen, and the day's count stays at 1.
        QCOMPARE(main->screen_name, QString("home"));
        QCOMPARE(App.games_today(), 1);
    }

    // ---- driven from outside, as a child would -------------------------------------------

    void a_driven_finger_traces_a_letter_along_its_outline() {
        if (!Trace::available()) QSKIP("no handwriting font");
        QTemporaryDir home;
        Child app(home.path());
        // Index 7 among the letters is "l", which the pad's answer confirms.
        QCOMPARE(app.ask("show trace letras 7")["screen"].toString(), QString("trace"));
        QJsonObject pad = app.ask("pad");
        QCOMPARE(pad["item"].toString(), QString("l"));
        QJsonArray outlines = pad["outlines"].toArray();
        QVERIFY(!outlines.isEmpty());
        // Each outline is drawn as its own closed stroke. Staying on the letter's edge is near
        // enough to cover it and earn all the stars.
        for (const QJsonValue& poly : outlines)
            QVERIFY(app.ask(drag_through(poly.toArray(), true)).contains("ok"));
        QCOMPARE(app.ask("pad")["check"].toObject()["stars"].toInt(), 3);
        QVERIFY(app.ask("tap name=TraceDone").contains("ok"));
        QString reply;
        // The driver lists widgets by name, so the reply label is picked out of the full list.
        for (const QJsonValue& w : app.ask("widgets")["widgets"].toArray())
            if (w["name"].toString() == "TraceReply") reply = w["text"].toString();
        QCOMPARE(reply, QString("Muito bem! +1 concha"));
        // Read back from the child's store, so the shell was really credited and not just
        // mentioned in the reply.
        QCOMPARE(app.ask("store shells")["store"].toInt(), 1);

        // Scribbling beside the letter earns nothing.
        QVERIFY(app.ask("tap name=TraceClear").contains("ok"));
        QJsonArray cells = app.ask("pad")["cells"].toArray();
        // The starting values sit beyond any real cell, so the first cell replaces them.
        double right = 0, top = 1e9;
        for (const QJsonValue& c : cells) {
            right = std::max(right, c[0].toDouble());
            top = std::min(top, c[1].toDouble());
        }
        // With right = 500 and top = 100 the drag goes through (560, 100), (800, 300) and (580,
        // 400), at least 60 to the right of the letter throughout.
        QByteArray scribble =
            QByteArray("drag ") + QByteArray::number(right + 60) + " " + QByteArray::number(top) +
            " " + QByteArray::number(right + 300) + " " + QByteArray::number(top + 200) + " " +
            QByteArray::number(right + 80) + " " + QByteArray::number(top + 300) + " 200";
        QVERIFY(app.ask(scribble).contains("ok"));
        QJsonObject after = app.ask("pad");
        // The earlier strokes went with TraceClear, so the whole scribble counts as one stroke.
        QCOMPARE(after["strokes"].toInt(), 1);
        QCOMPARE(after["check"].toObject()["stars"].toInt(), 0);
        // A long drag across the pad must not be taken as a gesture that leaves the screen.
        QCOMPARE(app.ask("screen")["screen"].toString(), QString("trace"));
    }

    void a_driven_finger_pops_the_first_bubble() {
        QTemporaryDir home;
        Child app(home.path());
        QCOMPARE(app.ask("show bubbles")["screen"].toString(), QString("bubbles"));
        // Wait for the 1 to rise well into the play area, then tap it where
        // no bubble made after it covers it (those are hit first).
        std::optional<QPointF> point;
        // Polls up to 50 times, a tenth of a second apart, and stops as soon as a free point is
        // found.
        for (int i = 0; i < 50 && !point; ++i) {
            app.ask("wait 0.1");
            std::vector<QVector3D> circles;
            std::optional<std::size_t> one;
            for (const QJsonValue& b : app.ask("bubbles")["bubbles"].toArray()) {
                // The index is noted before the circle is added, so it equals the place this
                // circle takes in the list.
                if (b["number"].toInt() == 1 && b["y"].toDouble() < 900) one = circles.size();
                circles.emplace_back(b["x"].toDouble(), b["y"].toDouble(), b["r"].toDouble());
            }
            // Done after the whole list is read, because only the later circles can cover this
            // one.
            if (one) point = uncovered(circles, *one);
        }
        QVERIFY(point);
        QByteArray x = QByteArray::number(point->x()), y = QByteArray::number(point->y());
        // A drag that ends where it began acts as a tap.
        QVERIFY(app.ask("drag " + x + " " + y + " " + x + " " + y + " 0").contains("ok"));
        QJsonObject state = app.ask("bubbles");
        // Place 1 in the order now holds the number 2, since places start from 0.
        QCOMPARE(state["next"].toInt(), 1);
        QCOMPARE(state["current"].toInt(), 2);
        // The days are keyed by date, and this new home has just one, so the first entry is
        // today's.
        QCOMPARE(app.ask("store days")["store"].toObject().begin()->toObject()["games"].toInt(), 1);
    }
};

QTEST_MAIN(GamesTest)
#include "games_test.moc"
