/*
 * Builds the root widget as a painted gradient with three layers over it (sand strip, scrolling
 * column, caption) and runs one timer for play time and fling motion. An application-wide event
 * filter sends mouse events to one gesture state machine: a press starts it, moves settle it as
 * scroll or swipe, and the release may start a fling or click a navigation button. A new screen
 * first empties the column, which also raises the screen number that makes older delayed calls do
 * nothing. Captions use a counter of their own in the same way, so a newer caption outlives the
 * timers of earlier ones.
 */
#include "ui/main.h"

#include "core/app.h"
#include "core/design.h"
#include "ui/figures/question_widgets.h"
#include "ui/look.h"
#include "ui/panel.h"
#include "core/text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int FLING_FRAME_MS = 16;
constexpr int IDLE_FRAME_MS = 200;
// A pointer that rests this long before it is lifted throws nothing.
constexpr qint64 FLING_REST_MS = 100;
// Caption time per character of text, and its bounds, in seconds.
constexpr double CAPTION_PER_CHAR = 0.07;
constexpr double CAPTION_MIN = 2.5;
constexpr double CAPTION_MAX = 8.0;
constexpr int CAPTION_POLL_MS = 300;

} // namespace

// The layers are siblings stacked in order of creation: sand, then content, then caption. The
// theme goes in first, since the caption label's palette is copied from the one in force. The home
// screen comes last because it needs the column and the background.
Main::Main(QWidget* parent) : QWidget(parent) {
    setObjectName("main");
    setWindowTitle("Maralume");
    resize(WIDTH, HEIGHT);
    setMinimumWidth(WIDTH);
    Design::theme().install();

    sand_ = new Design::Sand(this);
    sand_->setObjectName("sand");
    sand_->setAttribute(Qt::WA_TransparentForMouseEvents);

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
    // QScrollArea::setWidget turns this property on, so it is cleared only afterwards; otherwise
    // the host would paint over the gradient.
    host_->setAutoFillBackground(false);
    // A mouse wheel notch moves the content by about a finger's flick.
    scroll_->verticalScrollBar()->setSingleStep(40);

    auto* caption = new Panel(Design::with_alpha(Design::qcolor(Design::TINTA), 0.88), 24, this);
    caption_ = caption;
    caption_->setObjectName("caption");
    auto* caption_column = new QVBoxLayout(caption_);
    caption_column->setContentsMargins(20, 20, 20, 20);
    caption_label_ = new QLabel;
    caption_label_->setObjectName("caption_text");
    caption_label_->setTextFormat(Qt::PlainText);
    caption_label_->setAlignment(Qt::AlignCenter);
    caption_label_->setWordWrap(true);
    QPalette pal = caption_label_->palette();
    pal.setColor(QPalette::WindowText, Design::qcolor(Design::PAPEL));
    caption_label_->setPalette(pal);
    caption_column->addWidget(caption_label_);
    _pass_through(caption_);
    caption_->hide();

    recolour();
    place_layers();
    // Filtering at the application shows the presses that land on child widgets too, which this
    // widget would not receive itself.
    qApp->installEventFilter(this);

    frame_clock_.start();
    connect(&frame_timer_, &QTimer::timeout, this, &Main::frame);
    frame_timer_.start(IDLE_FRAME_MS);

    show_home();
}

Main::~Main() {
    // Done before the members are destroyed, so no event reaches the filter of a half-destroyed
    // object.
    qApp->removeEventFilter(this);
}

// ---- layers -----------------------------------------------------------------

void Main::recolour() {
    const Design::Look& look = Design::year(App.year);
    // Set ahead of the early return below, so the sand follows the look even when the gradient is
    // kept.
    sand_->setVisible(look.name == "praia");
    QColor top = Design::qcolor(look.top), bottom = Design::qcolor(look.bottom);
    if (!background_.isNull() && background_.pixelColor(0, 0) == top &&
        background_.pixelColor(0, 255) == bottom)
        return;
    // A small texture stretched over the window; only its end colours change.
    background_ = QImage(8, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y) {
        // Dividing by 255 makes row 0 exactly the top colour and row 255 exactly the bottom one,
        // with row 51 a fifth of the way. The check above relies on this to tell which colours the
        // texture was built from.
        double t = y / 255.0;
        QColor c = QColor::fromRgbF(float(top.redF() + (bottom.redF() - top.redF()) * t),
                                    float(top.greenF() + (bottom.greenF() - top.greenF()) * t),
                                    float(top.blueF() + (bottom.blueF() - top.blueF()) * t));
        for (int x = 0; x < 8; ++x) background_.setPixelColor(x, y, c);
    }
    // A null pixmap has no size, so the next paint finds a mismatch and stretches the new texture.
    stretched_ = QPixmap();
    update();
}

void Main::place_layers() {
    int w = width(), h = height();
    sand_->setGeometry(0, h - SAND_HEIGHT, w, SAND_HEIGHT);
    int m = Design::MARGEM;
    scroll_->setGeometry(m, m, std::max(0, w - 2 * m), std::max(0, h - 2 * m));
    place_caption();
}

void Main::place_caption() {
    const int side = 24;
    int w = std::max(0, width() - 2 * side);
    // The wrapped text's height depends on the width, so the width is fixed first: a window 1080
    // wide gives 1032. The bottom edge stays 24 above the window's, and longer text grows upwards.
    int h = caption_->layout()->hasHeightForWidth() ? caption_->layout()->heightForWidth(w)
                                                    : caption_->sizeHint().height();
    caption_->setGeometry(side, height() - side - h, w, h);
}

void Main::resizeEvent(QResizeEvent*) {
    stretched_ = QPixmap();
    place_layers();
}

void Main::paintEvent(QPaintEvent*) {
    // Every repaint of a widget on screen repaints the sea beneath it, so the
    // texture is stretched once to the window's device pixels and then copied.
    qreal ratio = devicePixelRatioF();
    QSize device = (QSizeF(size()) * ratio).toSize();
    // Comparing device pixels also catches a change of pixel ratio at the same window size: 1080
    // by 1920 at ratio 1.5 needs 1620 by 2880.
    if (stretched_.size() != device) {
        stretched_ = QPixmap::fromImage(
            background_.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        stretched_.setDevicePixelRatio(ratio);
    }
    // The painter is clipped to the region being repainted.
    QPainter p(this);
    p.drawPixmap(0, 0, stretched_);
}

void Main::frame() {
    // The time comes from the clock, not the timer interval, so an extra call from a release
    // counts no time twice.
    double secs = static_cast<double>(frame_clock_.restart()) / 1000.0;
    // A minimised window or an app sent away is not being played.
    bool shown = isVisible() && !isMinimized() &&
                 QGuiApplication::applicationState() != Qt::ApplicationHidden &&
                 QGuiApplication::applicationState() != Qt::ApplicationSuspended;
    if (shown) App.count_frame(secs);
    _fling_step(secs);
    // Frames come fast only while the content is moving by itself.
    int interval = flinging_ ? FLING_FRAME_MS : IDLE_FRAME_MS;
    // Setting the interval restarts a running timer, so it is done only on a change.
    if (frame_timer_.interval() != interval) frame_timer_.setInterval(interval);
}

// ---- screen host ----------------------------------------------------------------

void Main::_clear() {
    App.counting = true;
    // Calls queued by _later for the previous screen compare this number and drop out.
    ++_screen;
    // A QPointer clears itself only when its widget is destroyed, which deleteLater puts off, so
    // these are cleared by hand.
    _octopus = nullptr;
    _feedback = nullptr;
    board = nullptr;
    // Freed later, not now: _clear usually runs inside a click of a widget
    // that is about to go.
    for (QWidget* w : host_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Only widgets are taken out. The stretch at the column's end stays, and _add counts on
        // it.
        column_->removeWidget(w);
        w->hide();
        w->setParent(nullptr);
        w->deleteLater();
    }
    scroll_->verticalScrollBar()->setValue(0);
    recolour();
}

void Main::_add(QWidget* widget) {
    // Inserts just before the closing stretch, so widgets keep their order of adding and spare
    // height gathers below them.
    if (widget) column_->insertWidget(column_->count() - 1, widget);
}

void Main::_later(int ms, std::function<void()> fn) {
    int screen = _screen;
    QTimer::singleShot(ms, this, [this, screen, fn = std::move(fn)] {
        if (_screen == screen) fn();
    });
}

void Main::_later(int ms, QWidget* widget, std::function<void()> fn) {
    QPointer<QWidget> guard(widget);
    // A cleared screen's widgets are out of the window at once, freed later.
    QTimer::singleShot(ms, this, [this, guard, fn = std::move(fn)] {
        // The guard is null once the widget is deleted; the ancestor test covers the time between
        // _clear detaching it and its deletion.
        if (guard && isAncestorOf(guard)) fn();
    });
}

void Main::_say(const Speech::Parts& parts) {
    // Sound and captions are independent settings. In the caption, blank parts are skipped and the
    // rest are trimmed and joined by one space.
    if (App.sound) Speech::speak_parts(parts);
    if (!App.captions) return;
    std::string caption;
    for (const Speech::Part& part : parts) {
        std::string t = Text::trim(part.text);
        if (t.empty()) continue;
        if (!caption.empty()) caption += ' ';
        caption += t;
    }
    show_caption(QString::fromStdString(caption));
}

// ---- captions ------------------------------------------------------------------------

void Main::show_caption(const QString& text) {
    QString shown = text.trimmed();
    if (shown.isEmpty()) return;
    int id = ++_caption_id;
    // A copy, since Design::font returns a shared font that must keep its own size.
    QFont f = Design::font(false, 700);
    f.setPixelSize(Design::fs(30));
    caption_label_->setFont(f);
    caption_label_->setText(shown);
    caption_->show();
    caption_->raise();
    place_caption();
    QTimer::singleShot(static_cast<int>(std::lround(_caption_seconds(text) * 1000)), this,
                       [this, id] { caption_wait(id); });
}

double Main::_caption_seconds(const QString& text) {
    // Counts code points, so an emoji stored as two UTF-16 units counts once. 20 characters give
    // 1.4 s, raised to 2.5; 60 give 4.2 s; 115 give 8.05 s, cut to 8.
    double chars = static_cast<double>(text.toUcs4().size());
    return std::clamp(chars * CAPTION_PER_CHAR, CAPTION_MIN, CAPTION_MAX);
}

void Main::caption_wait(int id) {
    // A newer caption has taken over the panel, so this timer must not hide it. Otherwise the
    // caption stays while speech goes on, checked again every 300 ms.
    if (id != _caption_id) return;
    if (Speech::is_speaking()) {
        QTimer::singleShot(CAPTION_POLL_MS, this, [this, id] { caption_wait(id); });
        return;
    }
    caption_->hide();
}

QString Main::caption_text() const {
    // isHidden looks at the caption's own flag, so the text is reported even while the window
    // itself is not on screen.
    return caption_->isHidden() ? QString() : caption_label_->text();
}

// ---- gestures ---------------------------------------------------------------------------

bool Main::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto* w = qobject_cast<QWidget*>(watched);
        // Qt also passes mouse events through its window object, which is no QWidget; that and
        // widgets of other windows are left alone.
        if (!w || w->window() != this) return false;
        return pointer(w, event);
    }
    default:
        return false;
    }
}

// Returning true keeps the event from its widget, which happens only for moves of a recognised
// drag. Presses and releases go on, so buttons still work for plain taps.
bool Main::pointer(QWidget*, QEvent* event) {
    auto* me = static_cast<QMouseEvent*>(event);
    QPointF at = me->globalPosition();
    // A widget that ignores a mouse event makes Qt send a copy to its parent:
    // it is the same event and is handled once.
    if (me->type() == last_type_ && qint64(me->timestamp()) == last_stamp_ && at == last_global_)
        return false;
    last_type_ = me->type();
    last_stamp_ = qint64(me->timestamp());
    last_global_ = at;

    switch (me->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (me->button() != Qt::LeftButton) return false;
        _fling = 0;
        flinging_ = false;
        _drag_down = true;
        _drag_from = at;
        QWidget* hit = _control_at(host_, at);
        _drag_mode = _uses_finger(hit) ? "skip" : "";
        _drag_button = _button_of(hit);
        anchor_y_ = at.y();
        last_pos_ = at;
        last_time_ = qint64(me->timestamp());
        speed_y_ = 0;
        return false;
    }
    case QEvent::MouseMove: {
        if (!_drag_down || _drag_mode == "skip") return false;
        qint64 now = qint64(me->timestamp());
        // Events with the same timestamp are skipped, which avoids dividing by zero. 12 pixels
        // down in 8 ms gives 1500 pixels per second.
        if (now > last_time_) {
            speed_y_ = (at.y() - last_pos_.y()) * 1000.0 / double(now - last_time_);
            last_pos_ = at;
            last_time_ = now;
        }
        if (_drag_mode.isEmpty()) {
            QPointF d = at - _drag_from;
            if (std::hypot(d.x(), d.y()) < DRAG_START) return false;
            // Ties go to scrolling. A move of 20 across and 15 down has travelled 25, past the
            // threshold of 24, and becomes a swipe.
            _drag_mode = std::abs(d.y()) >= std::abs(d.x()) ? "scroll" : "swipe";
            // Disabling drops the pressed state, so the release will not press it.
            if (_drag_button && _drag_button->isEnabled()) {
                _drag_button->setEnabled(false);
                _drag_button->setEnabled(true);
            }
            // Starting from the press point lets the content catch up with the travel spent
            // reaching the threshold.
            anchor_y_ = _drag_from.y();
            if (_drag_mode == "scroll") scroll_follow(at.y());
            return true;
        }
        if (_drag_mode == "scroll") {
            scroll_follow(at.y());
            const QEventPoint& point = me->points().first();
            bool reported = me->pointingDevice() && me->pointingDevice()->capabilities().testFlag(
                                                        QInputDevice::Capability::Velocity);
            // The sign flips because content follows the finger: a finger moving up at 900 pixels
            // per second has velocity -900 and raises the scroll value at 900.
            _fling = -(reported ? point.velocity().y() : speed_y_);
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (me->button() != Qt::LeftButton || !_drag_down) return false;
        _drag_down = false;
        if (_drag_mode == "swipe") {
            QPointF d = at - _drag_from;
            // The swipe must be clearly sideways: 150 across with 90 down passes, as 150 exceeds
            // 135, but with 110 down it fails against 165.
            if (std::abs(d.x()) >= SWIPE_MIN && std::abs(d.x()) > 1.5 * std::abs(d.y()))
                _swipe(d.x() > 0);
        } else if (_drag_mode == "scroll") {
            if (qint64(me->timestamp()) - last_time_ > FLING_REST_MS) _fling = 0;
            if (_fling != 0) {
                frame(); // play time up to now, so the fling's first frame is short
                // Set only after frame(), which would otherwise move the fling by the whole idle
                // gap. _drag_down is already false here, as _fling_step ends a fling while the
                // pointer is down.
                flinging_ = true;
                frame_timer_.start(FLING_FRAME_MS);
            }
        }
        _drag_mode.clear();
        _drag_button = nullptr;
        return false;
    }
    default:
        return false;
    }
}

void Main::scroll_follow(double pointer_y) {
    // Whole pixels, keeping the fraction for the next step so that slow
    // movements still add up.
    int step = static_cast<int>(pointer_y - anchor_y_);
    if (step == 0) return;
    QScrollBar* bar = scroll_->verticalScrollBar();
    bar->setValue(bar->value() - step);
    anchor_y_ += step;
}

void Main::_fling_step(double dt) {
    if (!flinging_) return;
    if (_drag_down || std::abs(_fling) < FLING_MIN) {
        _fling = 0;
        flinging_ = false;
        return;
    }
    QScrollBar* bar = scroll_->verticalScrollBar();
    int before = bar->value();
    bar->setValue(before + static_cast<int>(_fling * dt));
    // No movement means the end of the content or a step below one pixel; at 16 ms a frame that is
    // any speed under 62.5. The next frame then ends the fling.
    if (bar->value() == before) _fling = 0;
    // Raising to the power of dt makes the slowdown independent of frame rate: 1000 pixels per
    // second falls to about 141 after half a second and 20 after one.
    _fling *= std::pow(FLING_KEEP, dt);
}

QWidget* Main::_control_at(QWidget* root, QPointF global) {
    if (!root) return nullptr;
    const QObjectList& kids = root->children();
    // Later siblings are drawn on top, so they are tried first. Each child's descendants are
    // searched before its own box, so a child that ignores the mouse can still yield a control
    // inside it.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* child = qobject_cast<QWidget*>(*it);
        if (!child || child->isHidden()) continue;
        if (QWidget* found = _control_at(child, global)) return found;
        if (child->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
        QRectF box(child->mapToGlobal(QPointF(0, 0)), QSizeF(child->size()));
        if (box.contains(global)) return child;
    }
    return nullptr;
}

bool Main::_uses_finger(QWidget* widget) const {
    for (QWidget* w = widget; w && w != host_; w = w->parentWidget()) {
        // The game widgets are known by class name, so gestures need no game headers.
        if (w->inherits("Trace::Pad") || w->inherits("Bubbles")) return true;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
            qobject_cast<QPlainTextEdit*>(w))
            return true;
        // A widget can keep its drags to itself by setting this property; where it is unset it
        // reads as false.
        if (w->property("own_drag").toBool()) return true;
    }
    return false;
}

QAbstractButton* Main::_button_of(QWidget* widget) const {
    for (QWidget* w = widget; w && w != host_; w = w->parentWidget())
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return b;
    return nullptr;
}

void Main::_swipe(bool forward) {
    const char* tag = forward ? "nav_forward" : "nav_back";
    for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
        if (!b->property(tag).toBool()) continue;
        if (!b->isVisibleTo(this) || !b->isEnabled()) continue;
        b->click();
        // Stops at the first match, since the click may rebuild the screen and the other pointers
        // in the list could then be out of date.
        return;
    }
}
