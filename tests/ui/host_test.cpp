/*
 * Drives the host window with synthetic pointer events and checks what the user would get:
 * scrolling, swipes, flings, captions, spoken parts, painting and the kit's widgets. Before each
 * test a fresh state is made and the window shown, and afterwards the window is left and the
 * access settings put back. Tests act on the shared `main` controller, and most gesture tests
 * first fill it with a tall screen and then drag over it. Waits and captions run on timers stepped
 * by hand, while frames, flings and play time run in real time. A test that puts the controller
 * inside a scaling view must release it from `main`, because the view then owns it.
 */
#include "core/app.h"
#include "core/speech.h"
#include "tests/support/fake_speech.h"
#include "tests/support/manual_timers.h"
#include "tests/support/on_screen.h"
#include "tests/support/temp_store.h"
#include "ui/host/captions.h"
#include "ui/host/fit_view.h"
#include "ui/host/gestures.h"
#include "ui/host/main.h"
#include "ui/kit/kit.h"
#include "ui/look.h"

#include <QAccessible>
#include <QBackingStore>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// A widget that counts the pointer movements it is given.
class Tile : public QWidget {
  public:
    // Compared with the number of points in the drag path, so a movement withheld from the widget
    // shows up as a lower count.
    int moves = 0;

  protected:
    // Accepting the press stops Qt from passing it on to the parent widget, as it does with a
    // press that a widget ignores.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseMoveEvent(QMouseEvent* e) override {
        ++moves;
        e->accept();
    }
};

// A screen with a button that shows only an icon and a hint.
struct Iconic : Screen {
    static constexpr const char* NAME = "iconic";
    explicit Iconic(const Context& c) : Screen(c) {
        QPushButton* back = Kit::_icon_button("back");
        back->setToolTip("Voltar ao início");
        add(back);
        // This button has both a text and a different hint, so the accessibility test can tell
        // which of the two is announced.
        QPushButton* named = Kit::_button("Pais", Design::qcolor(Design::PAPEL));
        named->setToolTip("Área dos pais");
        add(named);
    }
};

// A screen that is not study time, as the parents screens are.
struct Quiet : Screen {
    static constexpr const char* NAME = "quiet";
    // Lowering the flag is what brings the frame interval to 0. `_clear` raises it again, so it
    // lasts only as long as this screen.
    explicit Quiet(const Context& c) : Screen(c) { App.counting = false; }
};

// Events are sent to the window and not to the widget, so positions must be in window coordinates.
// `window` has to be an ancestor of `w`, as `mapTo` requires.
QPoint centre_of(QWidget* w, QWidget* window) {
    return w->mapTo(window, w->rect().center());
}

} // namespace

// Qt Test runs the private slots as tests, with `init` and `cleanup` around each one. A slot whose
// name ends in `_data` supplies rows to the slot it is named after, which then runs once per row.
// The helpers above the slots are not run by themselves.
class HostTest : public QObject, public OnScreen {
    Q_OBJECT

    QPushButton* top_button = nullptr;
    // Set back to 0 by `tall_screen`, so it counts the presses of the top button since the latest
    // such screen was built.
    int clicks = 0;

    // Sending events to the native window makes Qt find the target widget itself, as with a real
    // pointer. When the controller sits inside a view, that view's handle must be used instead.
    QWindow* window() { return main->windowHandle(); }
    // The value is the scroll offset in pixels: 0 at the top, `maximum()` at the end.
    QScrollBar* bar() { return main->_scroll()->verticalScrollBar(); }

    // A screen taller than the window: a button at the top, then tall blocks.
    void tall_screen() {
        main->_clear();
        clicks = 0;
        top_button = Kit::_button("Carrega", Design::qcolor(Design::PAPEL));
        top_button->setObjectName("top");
        connect(top_button, &QPushButton::clicked, this, [this] { ++clicks; });
        main->_add(top_button);
        // Twelve blocks of at least 300 pixels give 3600 pixels of content, before the button and
        // any spacing are added.
        for (int i = 0; i < 12; ++i) {
            QLabel* block = Kit::_label(QString("Bloco %1").arg(i), 40);
            block->setMinimumHeight(300);
            main->_add(block);
        }
        // The layout sets the scroll range only as events are processed, so this waits for it.
        // Dragging earlier could meet a bar with no room to move.
        QTRY_VERIFY(bar()->maximum() > 2000);
    }

    // Press, move through the points, release; each step `ms` apart.
    void drag(QPoint from, const QList<QPoint>& path, int ms = 10, bool release = true) {
        // With `release` false the button stays held, so the caller can inspect the state in
        // mid-drag. It must then send the release itself.
        QTest::mousePress(window(), Qt::LeftButton, {}, from);
        // The delay sets the speed of the drag, and so of any fling after it: 60 pixels every 10
        // ms is about 6000 pixels a second.
        for (QPoint p : path) QTest::mouseMove(window(), p, ms);
        // The release comes at the last point, or at `from` when the path is empty, which makes a
        // plain tap.
        if (release)
            QTest::mouseRelease(window(), Qt::LeftButton, {}, path.isEmpty() ? from : path.last(),
                                1);
    }

  private slots:
    // Runs once before the tests and sends the standard paths to test locations, so the user's own
    // files are not touched.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // A failed check here makes Qt Test skip the test itself, so no test starts without a fresh
    // state and a shown window.
    void init() {
        QVERIFY(fresh());
        QVERIFY(show(1200));
    }

    // The access settings outlive the window, and `kit_texts_and_buttons` raises the text size.
    // Without the reset, later tests would measure larger fonts.
    void cleanup() {
        leave();
        Design::apply_access(0, false);
    }

    // ---- layers and clearing ----------------------------------------------------

    void background_and_sand_follow_the_year() {
        QFETCH(int, year);
        QFETCH(bool, sand);
        App.year = year;
        // The year is set before the clear and the events are processed after it, so the grabbed
        // picture belongs to the new year.
        main->_clear();
        QApplication::processEvents();
        const Design::Look& look = Design::year(year);
        QImage shot = main->grab().toImage();
        // Adds up the differences of the three channels and allows up to 11, to absorb rounding in
        // the gradient. Differences of 3, 4 and 4 pass; 4, 4 and 4 do not.
        auto near = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                       std::abs(a.blue() - b.blue()) <
                   12;
        };
        QVERIFY(near(shot.pixelColor(4, 2), Design::qcolor(look.top)));
        // The screen host lets the sea show through: halfway down, halfway
        // between the two colours.
        QColor top = Design::qcolor(look.top), bottom = Design::qcolor(look.bottom);
        // The integer mean of each channel: a red of 100 at the top and 201 at the bottom gives
        // 150, well within the tolerance of `near`.
        QColor half((top.red() + bottom.red()) / 2, (top.green() + bottom.green()) / 2,
                    (top.blue() + bottom.blue()) / 2);
        QVERIFY(near(shot.pixelColor(60, main->height() / 2), half));
        QWidget* strip = main->findChild<QWidget*>("sand");
        QVERIFY(strip);
        QCOMPARE(strip->isVisible(), sand);
        // Checked for each year, so the strip keeps its place along the lowest 110 pixels even
        // while it is hidden.
        QCOMPARE(strip->geometry(), QRect(0, main->height() - 110, main->width(), 110));
        // Two pixels above the bottom edge: inside the sand when it shows, otherwise at the end of
        // the gradient.
        QColor foot = shot.pixelColor(4, shot.height() - 2);
        QVERIFY(near(foot, Design::qcolor(sand ? Design::AREIA : look.bottom)));
    }
    void background_and_sand_follow_the_year_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("sand");
        QTest::newRow("year 1, the beach") << 1 << true;
        QTest::newRow("year 2") << 2 << false;
        QTest::newRow("year 4") << 4 << false;
    }

    void clear_empties_the_host_and_counts_study_time() {
        tall_screen();
        // Counting is switched off and the bar moved away from 0 first, so the checks below can
        // pass only if the clear itself resets them.
        App.counting = false;
        bar()->setValue(500);
        int screen = main->_screen;
        // A `QPointer` turns null when its widget is destroyed, which makes the deletion
        // observable without touching freed memory.
        QPointer<QPushButton> old = top_button;
        main->_clear();
        QVERIFY(App.counting);
        QCOMPARE(main->_screen, screen + 1);
        QCOMPARE(bar()->value(), 0);
        QVERIFY(main->_host()->findChildren<QWidget*>().isEmpty());
        // The old button must be out of the tree as soon as the clear returns, although its
        // destruction may wait for the event loop, as the retried check further down allows.
        QVERIFY(!main->findChild<QPushButton*>("top"));
        // A wait from the old screen does nothing on the new one; one of the
        // screen on show runs.
        bool ran = false, ran_here = false;
        // The order matters: one wait is made before the clear and one after it, and both are due
        // when the clock is stepped. Only the screen they were made on tells them apart.
        main->_later(0, [&] { ran = true; });
        main->_clear();
        main->_later(0, [&] { ran_here = true; });
        timers.advance(1);
        QVERIFY(!ran);
        QVERIFY(ran_here);
        QTRY_VERIFY(old.isNull());
        // One tied to a widget gives up once the widget is gone.
        auto* flash = new QLabel("x");
        main->_add(flash);
        // The label is passed as the owner of the wait. `ran` is still false from the first part,
        // so it can be used again.
        main->_later(0, flash, [&] { ran = true; });
        main->_clear();
        QTRY_VERIFY(main->_host()->findChildren<QWidget*>().isEmpty());
        timers.advance(1);
        QVERIFY(!ran);
    }

    void play_time_counts_only_while_the_window_shows() {
        // While time counts and nothing moves, one frame a second.
        QCOMPARE(main->frame_interval(), 1000);
        // A real wait of 1.15 seconds leaves room for one frame of a second, so the time counted
        // should lie between 0.9 and 1.2.
        QTest::qWait(1150);
        double shown = App.today_secs();
        QVERIFY(shown >= 0.9 && shown <= 1.2);
        main->showMinimized();
        QTRY_VERIFY(main->isMinimized());
        // Read again once the window is minimized, because the time up to that moment still
        // counts. From here the total must not change at all, hence the exact comparison.
        shown = App.today_secs();
        QTest::qWait(1150);
        QCOMPARE(App.today_secs(), shown);
    }

    void controls_carry_accessible_names() {
        main->open<Iconic>();
        // The children come in the order in which the screen added them: the icon button first,
        // then the one with text.
        QList<QPushButton*> buttons = main->screen()->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 2);
        // An icon button is announced by its hint; a button with text by its text.
        QCOMPARE(buttons[0]->accessibleName(), QString("Voltar ao início"));
        // Asked through the accessibility interface, because a button with no accessible name of
        // its own is announced by its text there.
        QAccessibleInterface* named = QAccessible::queryAccessibleInterface(buttons[1]);
        QCOMPARE(named->text(QAccessible::Name), QString("Pais"));
    }

    void no_frames_tick_while_nothing_moves_or_counts() {
        main->open<Quiet>();
        QCOMPARE(main->screen_name, QString("quiet"));
        // An interval of 0 means no frames tick: nothing moves and the screen has switched
        // counting off.
        QCOMPARE(main->frame_interval(), 0);
        main->show_home();
        QCOMPARE(main->frame_interval(), 1000);
    }

    // ---- gestures ----------------------------------------------------------------

    void vertical_drag_from_a_button_scrolls_and_never_presses_it() {
        tall_screen();
        QPoint at = centre_of(top_button, main.get());
        // Each step moves mostly upward and the last point is 30 pixels above the press. The
        // button stays held so that the mode can be read before the release clears it.
        drag(at, {at + QPoint(0, -10), at + QPoint(2, -20), at + QPoint(3, -30)}, 10, false);
        QCOMPARE(main->gestures()._drag_mode, QString("scroll"));
        // The content follows the whole 30 pixels from the press, so the travel used up in
        // recognising the scroll is not lost.
        QCOMPARE(bar()->value(), 30);
        // The button has already let go of the press in mid-drag, which is why the release below
        // does not click it.
        QVERIFY(!top_button->isDown());
        QTest::mouseRelease(window(), Qt::LeftButton, {}, at + QPoint(3, -30), 1);
        QCOMPARE(clicks, 0);
        QVERIFY(top_button->isEnabled());
    }

    void tap_with_little_travel_presses_the_button() {
        tall_screen();
        QPoint at = centre_of(top_button, main.get());
        // The pointer ends 16 pixels across and 15 down, about 22 in a straight line, which still
        // counts as a tap.
        drag(at, {at + QPoint(10, 10), at + QPoint(16, 15)});
        QCOMPARE(clicks, 1);
        QCOMPARE(bar()->value(), 0);
        // The release puts the mode back to empty, ready for the next press.
        QCOMPARE(main->gestures()._drag_mode, QString());
    }

    void swipes_press_the_navigation_buttons() {
        QFETCH(QList<QPoint>, path);
        QFETCH(int, forward);
        QFETCH(int, back);
        main->_clear();
        int forwards = 0, backs = 0, wrong = 0;
        // A disabled and a hidden forward button come first: neither is pressed.
        QPushButton* off = Kit::_button("Desligado", Design::qcolor(Design::SOL));
        off->setProperty("nav_forward", true);
        off->setEnabled(false);
        QPushButton* hidden = Kit::_button("Escondido", Design::qcolor(Design::SOL));
        hidden->setProperty("nav_forward", true);
        QPushButton* next = Kit::_button("Seguinte", Design::qcolor(Design::SOL));
        next->setProperty("nav_forward", true);
        // The kit tags this button as the way back, so unlike the forward buttons it needs no
        // property set here.
        QPushButton* home = Kit::_icon_button("back");
        for (QPushButton* b : {off, hidden, next, home}) main->_add(b);
        hidden->hide();
        connect(off, &QPushButton::clicked, this, [&] { ++wrong; });
        connect(hidden, &QPushButton::clicked, this, [&] { ++wrong; });
        connect(next, &QPushButton::clicked, this, [&] { ++forwards; });
        connect(home, &QPushButton::clicked, this, [&] { ++backs; });
        // The tall label gives the gestures a place to begin that is not a button.
        QLabel* pad = Kit::_label("Desliza aqui", 40);
        pad->setMinimumHeight(400);
        main->_add(pad);
        QApplication::processEvents();

        // Starts 200 pixels left of the centre of the label. The paths in the rows are offsets
        // from this point, not from one another.
        QPoint from = centre_of(pad, main.get()) - QPoint(200, 0);
        QList<QPoint> points;
        for (QPoint p : path) points << from + p;
        drag(from, points);
        QCOMPARE(forwards, forward);
        QCOMPARE(backs, back);
        QCOMPARE(wrong, 0);
        // This also holds for the row that begins vertically: it drags downward from the top,
        // where the bar is already at its minimum and cannot go lower.
        QCOMPARE(bar()->value(), 0);
    }
    void swipes_press_the_navigation_buttons_data() {
        QTest::addColumn<QList<QPoint>>("path");
        QTest::addColumn<int>("forward");
        QTest::addColumn<int>("back");
        // A fall of 90 over 150 is a slope of 0.6 and is accepted; the next row falls 110 over
        // 150, about 0.73, and is refused.
        QTest::newRow("150 right, 90 down: forward")
            << QList<QPoint>{{30, 0}, {90, 40}, {150, 90}} << 1 << 0;
        QTest::newRow("150 right, 110 down: too steep")
            << QList<QPoint>{{30, 0}, {90, 50}, {150, 110}} << 0 << 0;
        QTest::newRow("130 right: too short") << QList<QPoint>{{30, 0}, {130, 0}} << 0 << 0;
        // The least distance is inclusive: 140 is enough, while the 130 of the row above is not.
        QTest::newRow("exactly 140 right") << QList<QPoint>{{30, 0}, {140, 0}} << 1 << 0;
        QTest::newRow("150 left: back") << QList<QPoint>{{-30, 0}, {-150, 10}} << 0 << 1;
        // Its end point, 150 across and 40 down, would pass as a swipe, but the first movement has
        // already settled the kind of gesture.
        QTest::newRow("begins vertical: a scroll, not a swipe")
            << QList<QPoint>{{0, 30}, {150, 40}} << 0 << 0;
    }

    void a_scaled_window_keeps_gestures_in_reference_pixels() {
        // The column 1080 wide shown 432 wide, as on a 1366 x 768 laptop.
        Main* inner = main.release();
        // The view becomes the owner, so the controller was released from `main` first. Otherwise
        // both would delete it.
        FitView view(inner);
        view.resize(432, 768);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // 432 / 1080 is 0.4, and a height of 768 / 0.4 gives the 1920 reference pixels checked
        // below.
        QCOMPARE(view.scale(), 0.4);
        QCOMPARE(inner->width(), Main::WIDTH);
        QCOMPARE(inner->height(), 1920);
        // The helpers reach the controller through `main`, so it borrows the pointer for the rest
        // of the test and must let go of it before the view is destroyed.
        main.reset(inner);
        tall_screen();
        QWindow* w = view.windowHandle();
        // Turns a position in reference pixels into one in the window: 100 reference pixels are 40
        // here.
        auto on_window = [&](QPointF reference) { return inner->to_top(reference).toPoint(); };
        QPoint at = on_window(QPointF(top_button->mapTo(inner, top_button->rect().center())));
        // 8 window pixels are 20 reference pixels: still a tap.
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        QTest::mouseMove(w, at + QPoint(0, -8), 10);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at + QPoint(0, -8), 10);
        QCOMPARE(clicks, 1);
        QCOMPARE(bar()->value(), 0);
        // 20 window pixels up are 50 reference pixels: a scroll by 50.
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        // 10 window pixels are already 25 reference pixels.
        QTest::mouseMove(w, at + QPoint(0, -10), 10);
        QTest::mouseMove(w, at + QPoint(0, -20), 10);
        QCOMPARE(inner->gestures()._drag_mode, QString("scroll"));
        QCOMPARE(bar()->value(), 50);
        // The long pause before the release matters because the bar has to be at rest when
        // `before` is read below; a fling would still be moving it.
        QTest::mouseRelease(w, Qt::LeftButton, {}, at + QPoint(0, -20), 300);
        QCOMPARE(clicks, 1);
        // A drag that begins on a plain text, which takes no press, scrolls too.
        auto* block = main->_host()->findChildren<QLabel*>().value(3);
        QVERIFY(block);
        QPoint on_text = on_window(QPointF(block->mapTo(inner, block->rect().center())));
        int before = bar()->value();
        QTest::mousePress(w, Qt::LeftButton, {}, on_text);
        QTest::mouseMove(w, on_text + QPoint(0, -10), 10);
        QTest::mouseMove(w, on_text + QPoint(0, -40), 10);
        QTest::mouseRelease(w, Qt::LeftButton, {}, on_text + QPoint(0, -40), 300);
        // 40 window pixels / 0.4 are 100 reference pixels.
        QCOMPARE(bar()->value(), before + 100);
        main.release(); // the view owns the controller
    }

    // What waits for the first frame (the daily question check) runs once the
    // window has painted it, and only once.
    void work_after_the_first_frame_waits_for_it() {
        Main* inner = main.release();
        FitView view(inner);
        int runs = 0;
        // Registered before the window is shown. Processing events now proves that the work waits
        // for a paint and not merely for the event loop.
        FitView::after_first_paint(view, [&] { ++runs; });
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0);
        view.resize(432, 768);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_COMPARE(runs, 1);
        // Forces a second paint at once, and the wait lets queued work run, so a callback that was
        // not used up would run again.
        view.viewport()->repaint();
        QTest::qWait(50);
        QCOMPARE(runs, 1);
    }

    // A window the size of the reference column has its pixel buffer made
    // and brought in while its screen is built; its first frame is painted
    // into that very buffer, and whole. A small window's buffer is left to
    // its first paint, and a window closed before it is shown waits for the
    // threads that touch its buffer.
    void a_big_window_brings_its_buffer_in_before_its_first_frame() {
        {
            FitView small;
            small.resize(432, 768);
            small.prepare_buffer();
            // Qt sets this attribute once a widget has its native window, so it shows whether the
            // buffer was prepared without showing the widget.
            QVERIFY(!small.testAttribute(Qt::WA_WState_Created));
            FitView unseen;
            unseen.resize(Main::WIDTH, Main::HEIGHT);
            // The window is destroyed at the end of this block without having been shown, right
            // after its buffer was asked for.
            unseen.prepare_buffer();
            QVERIFY(unseen.testAttribute(Qt::WA_WState_Created));
        }
        FitView view;
        view.resize(Main::WIDTH, Main::HEIGHT);
        view.prepare_buffer();
        // The cast gives the pixel image behind the window, or null if the platform paints to
        // another kind of device.
        auto* prepared = dynamic_cast<QImage*>(view.backingStore()->paintDevice());
        QVERIFY(prepared);
        // The buffer is measured in device pixels: at a ratio of 2 it is twice as wide and twice
        // as high as the window.
        QCOMPARE(prepared->size(), QSize(Main::WIDTH, Main::HEIGHT) * view.devicePixelRatio());
        // The address of the pixels is kept to recognise the buffer later. `constBits` does not
        // detach the image, so reading it makes no copy.
        const uchar* bits = prepared->constBits();
        bool painted = false;
        FitView::after_first_paint(view, [&] { painted = true; });
        // The controller goes in after the buffer was prepared, and `release` hands over its
        // ownership.
        view.take(main.release());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY(painted);
        auto* frame = dynamic_cast<QImage*>(view.backingStore()->paintDevice());
        QVERIFY(frame);
        // The same address means that the first frame did not allocate a new buffer.
        QCOMPARE(frame->constBits(), bits);
        QCOMPARE(view.scale(), 1.0);
        // Image comparison also looks at the format, so both sides are converted to one without
        // alpha. The fresh grab shows what a complete frame looks like.
        const QImage shown = frame->convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, view.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }

    // The controller paints every pixel of the window, which draws no
    // background of its own beneath it: a frame over a buffer of one colour
    // is the frame over any other, whatever the window's shape, and wherever
    // the controller stood before it was taken into the window.
    void the_controller_paints_the_whole_window() {
        QFETCH(QSize, size);
        Main* inner = main.release();
        // Moved off the origin before the view takes it. If that offset were kept, a strip 2
        // pixels wide along the top and left would stay unpainted.
        inner->move(2, 2);
        FitView view(inner);
        view.resize(size);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Paints the window over an image already filled with one colour. A pixel left out, or
        // painted half transparent, keeps some of that colour and differs between the fills.
        auto frame_over = [&](QColor under) {
            QImage img(view.size(), QImage::Format_RGB32);
            img.fill(under);
            view.QWidget::render(&img);
            return img;
        };
        const QImage over_black = frame_over(Qt::black);
        QCOMPARE(frame_over(Qt::magenta), over_black);
        QCOMPARE(frame_over(Qt::white), over_black);
    }
    void the_controller_paints_the_whole_window_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("reference") << QSize(Main::WIDTH, Main::HEIGHT);
        QTest::newRow("laptop") << QSize(432, 768);
        QTest::newRow("wide") << QSize(900, 500);
        // 413 / 1080 is about 0.382, so scaled edges fall between whole pixels, where a gap at the
        // border is most likely to show.
        QTest::newRow("odd scale") << QSize(413, 735);
    }

    void swipe_without_a_navigation_button_does_nothing() {
        tall_screen();
        // Calls the swipe directly, in both directions. The only button on this screen has no
        // navigation tag, so it must not be taken as a substitute.
        main->gestures()._swipe(true);
        main->gestures()._swipe(false);
        QCOMPARE(clicks, 0);
    }

    void fling_keeps_moving_and_a_press_stops_it() {
        tall_screen();
        QPoint at(540, 900);
        // The last three steps are 60 pixels each, so the pointer is still moving fast when it is
        // released.
        drag(at,
             {at + QPoint(0, -30), at + QPoint(0, -90), at + QPoint(0, -150), at + QPoint(0, -210)},
             10);
        QVERIFY(main->gestures().flinging());
        // The bound is far below the expected speed, because the real delays between events vary.
        QVERIFY(main->gestures()._fling > 1000); // about 6000 pixels a second
        int released = bar()->value();
        QCOMPARE(released, 210);
        // No more events are sent, so any further movement comes from the frames of the fling.
        QTRY_VERIFY(bar()->value() > released + 50);

        QTest::mousePress(window(), Qt::LeftButton, {}, at);
        QCOMPARE(main->gestures()._fling, 0.0);
        int pressed = bar()->value();
        // Long enough for several frames, so a fling that was still running would move the bar.
        QTest::qWait(80);
        QCOMPARE(bar()->value(), pressed);
        // A release without movement gives no speed, so the fling does not start again.
        QTest::mouseRelease(window(), Qt::LeftButton, {}, at, 5);
        QVERIFY(!main->gestures().flinging());
    }

    void fling_decays_by_time_not_frames_and_stops_at_the_end() {
        tall_screen();
        QPoint at(540, 900);
        // A real drag starts the fling. Position and speed are then set by hand to make the steps
        // exact.
        drag(at, {at + QPoint(0, -30), at + QPoint(0, -60), at + QPoint(0, -90)}, 10);
        QVERIFY(main->gestures().flinging());
        bar()->setValue(1000);
        main->gestures()._fling = 1000;
        main->gestures()._fling_step(0.5);
        // The step moves by the speed it began with, 1000 x 0.5 = 500, and slows down afterwards.
        QCOMPARE(bar()->value(), 1500);
        // The speed falls to 0.02 of itself in a second, so half a second leaves the square root
        // of that: about 141 of 1000.
        QVERIFY(std::abs(main->gestures()._fling - 1000 * std::sqrt(0.02)) < 1e-6);
        double one = main->gestures()._fling;
        main->gestures()._fling = 1000;
        main->gestures()._fling_step(0.25);
        main->gestures()._fling_step(0.25);
        // Each quarter of a second keeps about 0.376 of the speed: 1000 becomes 376 and then 141,
        // as in one step of half a second. Only the speeds are compared, since the distances
        // differ.
        QVERIFY(std::abs(main->gestures()._fling - one) < 1e-6);
        // Toward the end it stops there.
        main->gestures()._fling = 5000;
        // Only 10 pixels are left at 5000 pixels a second, so the next frames would overshoot. The
        // bar must end exactly at its maximum and the speed at 0.
        bar()->setValue(bar()->maximum() - 10);
        QTRY_VERIFY(!main->gestures().flinging());
        QCOMPARE(bar()->value(), bar()->maximum());
        QCOMPARE(main->gestures()._fling, 0.0);
    }

    void a_finger_widget_never_scrolls_or_swipes() {
        QFETCH(QString, kind);
        tall_screen();
        QWidget* target = nullptr;
        Tile* tile = nullptr;
        if (kind == "input") {
            // The input carries no tag; it is recognised by being a text field.
            target = new QLineEdit;
        } else {
            tile = new Tile;
            if (kind == "tile") tile->setProperty("own_drag", true);
            target = tile;
        }
        target->setMinimumHeight(200);
        QWidget* holder = target;
        if (kind == "inside a tagged panel") {
            holder = new QWidget;
            // Here the tag is on the panel and not on the tile that is pressed, so the lookup has
            // to climb through the parents.
            holder->setProperty("own_drag", true);
            auto* l = new QVBoxLayout(holder);
            l->addWidget(target);
        }
        main->_add(holder);
        // Put it first on screen, above the button.
        main->_host()->layout()->removeWidget(holder);
        // `_add` puts widgets at the end, so the holder is taken out and inserted again at index
        // 0, where the window shows it without scrolling.
        static_cast<QVBoxLayout*>(main->_host()->layout())->insertWidget(0, holder);
        QApplication::processEvents();
        QPoint at = centre_of(target, main.get());
        // The path goes 200 up and then 200 to the right, enough for a scroll or a swipe anywhere
        // else.
        drag(at, {at + QPoint(0, -60), at + QPoint(0, -200), at + QPoint(200, -200)}, 5, false);
        QCOMPARE(main->gestures()._drag_mode, QString("skip"));
        QCOMPARE(bar()->value(), 0);
        // All three movements reach the tile although the pointer leaves it, because the pressed
        // widget keeps the mouse until the release.
        if (tile) QCOMPARE(tile->moves, 3);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, at + QPoint(200, -200), 1);
        QVERIFY(!main->gestures().flinging());
        QCOMPARE(main->gestures()._drag_mode, QString());
    }
    void a_finger_widget_never_scrolls_or_swipes_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("draggable tile") << "tile";
        QTest::newRow("text input") << "input";
        QTest::newRow("inside a tagged panel") << "inside a tagged panel";
    }

    void control_at_finds_the_deepest_topmost_widget() {
        main->_clear();
        QPushButton* b =
            Kit::_text_icon_button("Ouvir", "speaker", Design::qcolor(Design::SOL), 36, 90);
        main->_add(b);
        QApplication::processEvents();
        auto* icon = b->findChild<Design::Icon*>();
        QVERIFY(icon);
        // The lookup takes global coordinates, not those of the host.
        QPointF on_icon = icon->mapToGlobal(QPointF(icon->rect().center()));
        // The icon lets the pointer through, so the button is what is found.
        QCOMPARE(Gestures::_control_at(main->_host(), on_icon), static_cast<QWidget*>(b));
        QCOMPARE(main->gestures()._button_of(Gestures::_control_at(main->_host(), on_icon)), b);
        // A point outside the host finds nothing, and the null that results is accepted by the
        // check on the next line.
        QCOMPARE(Gestures::_control_at(main->_host(), QPointF(-100, -100)), nullptr);
        QVERIFY(!main->gestures()._uses_finger(nullptr));
    }

    // ---- captions and speaking -----------------------------------------------------------

    void caption_times_are_bounded() {
        QCOMPARE(Captions::seconds(QString(10, 'a')), 2.5);
        QCOMPARE(Captions::seconds(QString(50, 'a')), 3.5);
        QCOMPARE(Captions::seconds(QString(200, 'a')), 8.0);
        // Characters, not bytes nor UTF-16 units.
        QCOMPARE(Captions::seconds(QString("ã").repeated(50)), 3.5);
    }

    void a_second_caption_is_not_hidden_by_the_first_timer() {
        QVERIFY(main->caption_text().isEmpty());
        // The spaces around the text are trimmed before it is shown.
        main->show_caption("  Primeira  ");
        QCOMPARE(main->caption_text(), QString("Primeira"));
        timers.advance(1500);
        main->show_caption("Segunda já"); // 10 characters: 2.5 s
        main->show_caption("   ");        // blank: ignored
        QCOMPARE(main->caption_text(), QString("Segunda já"));
        timers.advance(1300); // the first one's time is up
        QCOMPARE(main->caption_text(), QString("Segunda já"));
        timers.advance(1000); // 2.3 s after the second
        QCOMPARE(main->caption_text(), QString("Segunda já"));
        // This makes 2.5 seconds since the second caption, so its own timer now hides it.
        timers.advance(200);
        QVERIFY(main->caption_text().isEmpty());
    }

    void a_caption_stays_while_speech_plays() {
        Speech::speak("Ainda fala");
        fake.speaking = true;
        main->show_caption("Ainda fala");
        // The text has 10 characters, so its 2.5 seconds are over and only the speech keeps it on
        // screen.
        timers.advance(2900);
        QCOMPARE(main->caption_text(), QString("Ainda fala"));
        fake.speaking = false;
        // Once the speech has ended, the caption goes within 300 ms without any new call.
        timers.advance(300);
        QVERIFY(main->caption_text().isEmpty());
    }

    void caption_overlay_lets_the_pointer_through() {
        main->_clear();
        QLabel* spacer = Kit::_label("", 40);
        // Leaves 320 pixels at the foot of the viewport, so the button 300 high ends up where the
        // caption appears.
        spacer->setMinimumHeight(main->_scroll()->viewport()->height() - 320);
        QPushButton* low = Kit::_button("Em baixo", Design::qcolor(Design::SOL), 40, 300);
        main->_add(spacer);
        main->_add(low);
        int pressed = 0;
        connect(low, &QPushButton::clicked, this, [&] { ++pressed; });
        main->show_caption("Uma legenda comprida que ocupa o fundo do ecrã por cima do botão");
        QApplication::processEvents();
        QWidget* caption = main->findChild<QWidget*>("caption");
        QVERIFY(caption && caption->isVisible());
        QPoint at = caption->geometry().center();
        // Confirms that the caption really covers the button. `geometry` is relative to the
        // parent, so it is shifted by the difference between the two positions: at (20, 500) in
        // the parent and (20, 620) in the window, it moves down by 120.
        QVERIFY(low->geometry()
                    .translated(low->mapTo(main.get(), QPoint(0, 0)) - low->pos())
                    .contains(at));
        QTest::mouseClick(window(), Qt::LeftButton, {}, at);
        QCOMPARE(pressed, 1);
    }

    void say_speaks_and_captions_by_the_settings() {
        QFETCH(bool, sound);
        QFETCH(bool, captions);
        App.sound = sound;
        App.captions = captions;
        // The blank third part must not be spoken. The first part loses its trailing space, while
        // the English word keeps the spaces around it.
        main->_say({{"O que quer dizer ", "pt"}, {" cat ", "en"}, {"   ", "pt"}, {"?", "pt"}});
        if (sound)
            QCOMPARE(fake.parts(),
                     (Speech::Parts{{"O que quer dizer", "pt"}, {" cat ", "en"}, {"?", "pt"}}));
        else
            QVERIFY(fake.said.empty());
        // The caption joins the parts and reduces each run of spaces to one, so the blank part
        // leaves no gap.
        QCOMPARE(main->caption_text(), captions ? QString("O que quer dizer cat ?") : QString());
    }
    void say_speaks_and_captions_by_the_settings_data() {
        QTest::addColumn<bool>("sound");
        QTest::addColumn<bool>("captions");
        QTest::newRow("sound and captions") << true << true;
        QTest::newRow("captions only: the child reads") << false << true;
        QTest::newRow("sound only") << true << false;
    }

    // ---- the kit -------------------------------------------------------------------------

    void kit_texts_and_buttons() {
        App.year = 3;
        // At this setting a size of 40 becomes 52, a factor of 1.3, for labels and buttons alike.
        Design::apply_access(2, false);
        QLabel* label = Kit::_label("<b>Rita</b>", 40);
        // Plain text makes a name containing tags appear as typed instead of being read as markup.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->font().pixelSize(), 52);
        QCOMPARE(label->palette().color(QPalette::WindowText), Design::qcolor(Design::PAPEL));
        QCOMPARE(Kit::_label("x", 40, false, Qt::red)->palette().color(QPalette::WindowText),
                 QColor(Qt::red));

        QPushButton* amp = Kit::_button("Pais & mães", Design::qcolor(Design::SOL));
        // Qt reads a single ampersand in a button's text as a shortcut mark and hides it; doubled,
        // it shows as one.
        QCOMPARE(amp->text(), QString("Pais && mães"));
        QCOMPARE(amp->minimumHeight(), 120);
        QCOMPARE(amp->font().pixelSize(), 52);
        // These widgets were given no parent, so nothing else deletes them.
        delete label;
        delete amp;
    }

    void icon_buttons_are_squares_and_back_is_tagged() {
        main->_clear();
        QPushButton* back = Kit::_icon_button("back");
        QPushButton* speaker = Kit::_icon_button("speaker");
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->addWidget(back);
        line->addWidget(speaker);
        // The stretch takes the rest of the row, so the layout has no reason to widen the buttons.
        line->addStretch(1);
        main->_add(row);
        QApplication::processEvents();
        QCOMPARE(back->size(), QSize(90, 90));
        QVERIFY(back->property("nav_back").toBool());
        // The tag depends on the icon: a back swipe must not press a speaker button.
        QVERIFY(!speaker->property("nav_back").toBool());
        auto* icon = back->findChild<Design::Icon*>();
        // The icon fills the width of the button but stops `SOMBRA` pixels above its bottom edge.
        QCOMPARE(icon->geometry(), QRect(0, 0, 90, 90 - Design::SOMBRA));
        QVERIFY(icon->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void attached_widgets_sit_inside_and_let_the_press_through() {
        main->_clear();
        QPushButton* b = Kit::_text_icon_button("Ouvir pergunta", "speaker",
                                                Design::qcolor(Design::PAPEL), 36, 90);
        QWidget* count = Kit::_shell_count(42);
        Kit::_attach(b, count, 150);
        main->_add(b);
        int pressed = 0;
        connect(b, &QPushButton::clicked, this, [&] { ++pressed; });
        QApplication::processEvents();
        auto* icon = b->findChild<Design::Icon*>("icon");
        QCOMPARE(icon->geometry(), QRect(24, 0, 60, 90 - Design::SOMBRA));
        // The attached widget is 150 wide and ends 32 pixels from the right edge: in a button 600
        // wide it starts at 418.
        QCOMPARE(count->geometry(), QRect(b->width() - 32 - 150, 0, 150, 90 - Design::SOMBRA));
        // Both clicks land on child widgets, not on bare button, and each must still count as a
        // press.
        QTest::mouseClick(window(), Qt::LeftButton, {}, centre_of(icon, main.get()));
        QTest::mouseClick(window(), Qt::LeftButton, {}, centre_of(count, main.get()));
        QCOMPARE(pressed, 2);
        QLabel* number = count->findChild<QLabel*>();
        QCOMPARE(number->text(), QString("42"));
        QVERIFY(!number->wordWrap());
    }

    void card_column_and_lines() {
        QVBoxLayout* card = Kit::_card();
        QLabel* title = Kit::_card_title(card, "Tempo de jogo");
        QLabel* line = Kit::_card_line(card, "Hoje: 12 minutos");
        QCOMPARE(card->contentsMargins(), QMargins(28, 28, 28, 28));
        QCOMPARE(card->spacing(), 10);
        // The kit returns the card's layout, and the card itself is the layout's parent widget, to
        // which the labels belong as well.
        QCOMPARE(title->parentWidget(), card->parentWidget());
        QCOMPARE(title->palette().color(QPalette::WindowText), Design::qcolor(Design::TINTA));
        QCOMPARE(line->palette().color(QPalette::WindowText), QColor("#3d4a63"));
        QVERIFY(title->alignment() & Qt::AlignLeft);
        QCOMPARE(line->font().pixelSize(), 28);
        // Deleting the card's widget also deletes its layout and labels, so they need no separate
        // cleanup.
        delete card->parentWidget();
    }
};

// Supplies `main` with an application object, which widgets need. The moc output is included below
// because the class with `Q_OBJECT` is defined in this source file and not in a header.
QTEST_MAIN(HostTest)
#include "host_test.moc"
