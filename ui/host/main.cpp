#include "ui/host/main.h"

#include "core/app.h"
#include "core/design.h"
#include "core/exercises.h"
#include "ui/figures/sand.h"
#include "ui/games/pad.h"
#include "ui/host/captions.h"
#include "ui/host/gestures.h"
#include "ui/host/timers.h"
#include "ui/host/voice.h"
#include "ui/kit/kit.h"
#include "ui/look.h"
#include "ui/screens/board_screen.h"
#include "ui/screens/bubbles.h"
#include "ui/screens/chest.h"
#include "ui/screens/collection.h"
#include "ui/screens/gate.h"
#include "ui/screens/goal_done.h"
#include "ui/screens/goal_editor.h"
#include "ui/screens/home.h"
#include "ui/screens/map.h"
#include "ui/screens/medals.h"
#include "ui/screens/name.h"
#include "ui/screens/parents.h"
#include "ui/screens/question.h"
#include "ui/screens/result.h"
#include "ui/screens/revision.h"
#include "ui/screens/shop.h"
#include "ui/screens/time_up.h"
#include "ui/screens/trace.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Frames come this often while the content flings, and once a second while
// only play time is being counted; with neither, no timer runs.
constexpr int FLING_FRAME_MS = 16;
constexpr int COUNT_FRAME_MS = 1000;

} // namespace

Main::Main(QWidget* parent) : Main(Timers::real(), parent) {}

Main::Main(Timers& timers, QWidget* parent) : QWidget(parent), timers_(timers) {
    setObjectName("main");
    setWindowTitle("Maralume");
    resize(WIDTH, HEIGHT);
    setMinimumWidth(WIDTH);
    // The sea below fills every pixel with opaque colours: no background of
    // the window's own under it, in the window or in a grab.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Design::theme().install();
    // Whether tracing is offered depends on the app's copy of the handwriting font.
    Trace::use_app_font();

    sand_ = new Design::Sand(Design::Sand::STRIP, this);
    sand_->setObjectName("sand");

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("scroll");
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    scroll_->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    host_ = new QWidget;
    host_->setObjectName("host");
    column_ = new QVBoxLayout(host_);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(Design::ESPACO);
    column_->addStretch(1);
    scroll_->setWidget(host_);
    // After setWidget, which turns the filling on: the sea shows through.
    host_->setAutoFillBackground(false);
    // A mouse wheel notch moves the content by about a finger's flick.
    scroll_->verticalScrollBar()->setSingleStep(40);

    captions_ = std::make_unique<Captions>(this, timers_);
    voice_ = std::make_unique<Voice>(*captions_);
    gestures_ = new Gestures(this, host_, scroll_);
    gestures_->forward_first = [this] { return screen_ && screen_->swipe_forward(); };
    gestures_->on_fling = [this] {
        count_time(); // play time up to now, so the fling's first frame is short
        tick();
    };

    recolour();
    place_layers();

    frame_clock_.start();
    frame_timer_.setTimerType(Qt::PreciseTimer);
    connect(&frame_timer_, &QTimer::timeout, this, &Main::frame);
    tick();

    show_start();
}

Main::~Main() = default;

Context Main::context() {
    return Context{App, round, *voice_, *this, timers_};
}

// ---- screens ----------------------------------------------------------------------

void Main::show_home() {
    Speech::stop();
    open<Home>();
}

void Main::_ask_name() {
    open<NameEntry>();
}

void Main::_show_result() {
    // Completed once, before anything shows; a round already closed has no
    // result left to show.
    std::optional<Round::Outcome> outcome = round.complete();
    if (!outcome) return show_home();
    open<Result>(*outcome);
}

void Main::show_medals() {
    App.collect_news();
    Speech::stop();
    open<MySea>();
}

void Main::show_goal_done() {
    Speech::stop();
    open<GoalDone>();
}

void Main::show_chest() {
    Speech::stop();
    open<ChestScreen>();
}

void Main::show_collection() {
    Speech::stop();
    open<Collection>();
}

void Main::show_shop(const std::string& picked) {
    Speech::stop();
    open<Shop>(picked);
}

void Main::show_time_up() {
    Speech::stop();
    open<TimeUp>();
}

// ---- from a subject to a round and back ----------------------------------------------

void Main::open_subject(const std::string& subject) {
    if (Exercises::islands(subject, App.year).empty())
        start_round(subject);
    else
        show_map(subject);
}

void Main::show_map(const std::string& subject) {
    Speech::stop();
    open<SubjectMap>(subject);
}

void Main::start_round(const std::string& subject, const std::string& topic, bool only_reviews) {
    if (App.time_up()) {
        show_time_up();
        return;
    }
    // A round that comes out empty (a review round after the queue was
    // emptied) has nothing to show: back where the round would return to.
    if (!round.start_round(subject, topic, only_reviews)) {
        App.subject = subject;
        _go_back();
        return;
    }
    _show_question();
}

void Main::resume_round() {
    if (!round.resumable()) return;
    if (App.time_up()) {
        show_time_up();
        return;
    }
    if (round.resume_round()) _show_question();
}

void Main::_go_back() {
    if (Exercises::islands(App.subject, App.year).empty())
        show_home();
    else
        show_map(App.subject);
}

void Main::_show_question() {
    // Past the end there is no question to build a screen from.
    if (round.current_question().empty()) {
        _go_back();
        return;
    }
    open<QuestionScreen>();
}

// ---- mini-games ---------------------------------------------------------------------

void Main::show_trace(const std::string& set_id, int index) {
    if (App.time_up()) return show_time_up();
    Speech::stop();
    open<TraceScreen>(set_id, index);
}
void Main::show_bubbles() {
    if (App.time_up()) return show_time_up();
    // Only offered while the day's games last; a call past them is refused.
    if (!App.can_play_game()) return;
    Speech::stop();
    open<BubblesScreen>();
}
void Main::_bubbles_end(int rows, int popped) {
    open<BubblesEnd>(rows, popped);
}

// ---- revision and the parents -----------------------------------------------------

void Main::show_revision(const std::string& subject, const std::vector<std::string>& picked) {
    Speech::stop();
    open<Revision>(subject, picked);
}

void Main::show_parents_gate() {
    Speech::stop();
    open<Gate>();
}

void Main::show_parents() {
    Speech::stop();
    open<ParentsArea>();
}

void Main::show_goal_editor(bool fresh) {
    Speech::stop();
    open<GoalEditor>(fresh);
}

void Main::show_board(const Record& q, int year, const std::string& subject) {
    Speech::stop();
    open<BoardScreen>(q, year, subject);
}

// ---- layers -----------------------------------------------------------------------

void Main::recolour() {
    const Design::Look& look = Design::year(App.year);
    sand_->setVisible(look.name == "praia");
    QColor top = Design::qcolor(look.top), bottom = Design::qcolor(look.bottom);
    if (top == top_ && bottom == bottom_) return;
    top_ = top;
    bottom_ = bottom;
    update();
}

void Main::place_layers() {
    int w = width(), h = height();
    sand_->setGeometry(0, h - SAND_HEIGHT, w, SAND_HEIGHT);
    int m = Design::MARGEM;
    scroll_->setGeometry(m, m, std::max(0, w - 2 * m), std::max(0, h - 2 * m));
    captions_->place();
}

void Main::mousePressEvent(QMouseEvent* event) {
    // A press that no widget took (on a text, on the sea) is taken here, so
    // that inside the fitting view the rest of the drag is still sent to the
    // controller and the gestures see it.
    event->accept();
}

void Main::resizeEvent(QResizeEvent*) {
    place_layers();
}

void Main::paintEvent(QPaintEvent*) {
    // The sea from the year look's top colour at the top edge to its bottom
    // colour at the bottom edge; the painter is clipped to what is repainted.
    QPainter p(this);
    QLinearGradient sea(0, 0, 0, height());
    sea.setColorAt(0, top_);
    sea.setColorAt(1, bottom_);
    p.fillRect(rect(), sea);
}

QWidget* Main::top() const {
    if (QGraphicsProxyWidget* proxy = graphicsProxyWidget())
        if (proxy->scene() && !proxy->scene()->views().isEmpty())
            return proxy->scene()->views().first()->window();
    return const_cast<Main*>(this);
}

QPointF Main::to_top(QPointF point) const {
    QGraphicsProxyWidget* proxy = graphicsProxyWidget();
    if (!proxy || !proxy->scene() || proxy->scene()->views().isEmpty()) return point;
    QGraphicsView* view = proxy->scene()->views().first();
    QPointF in_view = view->viewportTransform().map(proxy->mapToScene(point));
    return view->viewport()->mapTo(view->window(), in_view);
}

// ---- frames -------------------------------------------------------------------------

double Main::count_time() {
    double secs = static_cast<double>(frame_clock_.restart()) / 1000.0;
    // A minimised window or an app sent away is not being played.
    QWidget* window = top();
    bool shown = window->isVisible() && !window->isMinimized() &&
                 QGuiApplication::applicationState() != Qt::ApplicationHidden &&
                 QGuiApplication::applicationState() != Qt::ApplicationSuspended;
    if (shown) App.count_frame(secs);
    return secs;
}

void Main::frame() {
    gestures_->_fling_step(count_time());
    tick();
}

void Main::tick() {
    int interval = gestures_->flinging() ? FLING_FRAME_MS : App.counting ? COUNT_FRAME_MS : 0;
    if (interval == 0) {
        frame_timer_.stop();
        return;
    }
    if (!frame_timer_.isActive()) frame_clock_.restart();
    if (!frame_timer_.isActive() || frame_timer_.interval() != interval)
        frame_timer_.start(interval);
}

// ---- screen host ----------------------------------------------------------------------

void Main::_clear() {
    App.counting = true;
    ++_screen;
    if (screen_) screen_->leave();
    screen_ = nullptr;
    // Freed later, not now: _clear usually runs inside a click of a widget
    // that is about to go.
    for (QWidget* w : host_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        column_->removeWidget(w);
        w->hide();
        w->setParent(nullptr);
        w->deleteLater();
    }
    scroll_->verticalScrollBar()->setValue(0);
    recolour();
    tick();
}

void Main::enter(Screen* screen) {
    screen_ = screen;
    Kit::_name_controls(screen);
    _add(screen);
    // A parents screen turns counting off as it is built: no frames then.
    tick();
}

void Main::_add(QWidget* widget) {
    if (widget) column_->insertWidget(column_->count() - 1, widget);
}

void Main::_later(int ms, std::function<void()> fn) {
    int screen = _screen;
    timers_.after(ms, this, [this, screen, fn = std::move(fn)] {
        if (_screen == screen) fn();
    });
}

void Main::_later(int ms, QWidget* widget, std::function<void()> fn) {
    QPointer<QWidget> guard(widget);
    // A cleared screen's widgets are out of the window at once, freed later.
    timers_.after(ms, this, [this, guard, fn = std::move(fn)] {
        if (guard && isAncestorOf(guard)) fn();
    });
}

void Main::_say(const Speech::Parts& parts) {
    voice_->say(parts);
}

void Main::_say(const QString& text) {
    voice_->say(text);
}

// ---- captions -----------------------------------------------------------------------------

void Main::show_caption(const QString& text) {
    captions_->show(text);
}

QString Main::caption_text() const {
    return captions_->text();
}

// ---- for an outside caller ------------------------------------------------------------------

Record Main::current_question() const {
    return round.current_question();
}

int Main::question_count() const {
    return round.question_count();
}

int Main::gate_answer() const {
    return screen_ ? screen_->gate_answer() : -1;
}

bool Main::play(bool right) {
    return screen_ && screen_->play(right);
}

QWidget* Main::board() const {
    return screen_ ? screen_->board() : nullptr;
}

Trace::Pad* Main::trace_pad() const {
    auto* s = qobject_cast<TraceScreen*>(screen_.data());
    return s ? s->pad() : nullptr;
}

Bubbles* Main::bubbles() const {
    auto* s = qobject_cast<BubblesScreen*>(screen_.data());
    return s ? s->game() : nullptr;
}
