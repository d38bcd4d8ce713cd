/*
 * Watches left-button pointer events across the application and turns those in one window into
 * scrolling, flings and sideways swipes. A press records where it began and which control lies
 * under it, moves past a threshold settle the gesture as scroll or swipe, and the release acts on
 * it. The mode, the pressed button and the measured speed are carried between these events, so
 * they must arrive in that order. After a release, the fling advances only through repeated calls
 * of the step method.
 */
#include "ui/host/gestures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>

#include <cmath>

namespace {
// A pointer that rests this long before it is lifted throws nothing.
constexpr qint64 FLING_REST_MS = 100;
} // namespace

Gestures::Gestures(QWidget* window, QWidget* host, QScrollArea* scroll)
    : QObject(window), window_(window), host_(host), scroll_(scroll) {
    qApp->installEventFilter(this);
}

Gestures::~Gestures() {
    qApp->removeEventFilter(this);
}

bool Gestures::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto* w = qobject_cast<QWidget*>(watched);
        // Objects that are not widgets, and widgets of another top-level window such as a dialog,
        // are left alone.
        if (!w || w->window() != window_) return false;
        return pointer(w, event);
    }
    default:
        return false;
    }
}

bool Gestures::pointer(QWidget* target, QEvent* event) {
    auto* me = static_cast<QMouseEvent*>(event);
    // A widget that ignores a mouse event makes Qt send a copy to its parent:
    // it is the same event and is handled once.
    QPointF global = me->globalPosition();
    if (me->type() == last_type_ && qint64(me->timestamp()) == last_stamp_ &&
        global == last_global_)
        return false;
    last_type_ = me->type();
    last_stamp_ = qint64(me->timestamp());
    last_global_ = global;
    // Where the pointer is in the window's reference pixels.
    QPointF at = target == window_ ? me->position() : target->mapTo(window_, me->position());

    switch (me->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (me->button() != Qt::LeftButton) return false;
        // A new press stops a running fling, so a touch catches the moving page.
        _fling = 0;
        flinging_ = false;
        _drag_down = true;
        _drag_from = at;
        QWidget* hit = _control_at(host_, host_->mapFrom(window_, at));
        // "skip" leaves the whole gesture to the control; an empty mode means the direction is
        // still undecided.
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
        // Moves with the same timestamp keep the last speed, which also avoids dividing by zero. A
        // move of 12 pixels in 8 ms gives 1500 pixels a second.
        if (now > last_time_) {
            speed_y_ = (at.y() - last_pos_.y()) * 1000.0 / double(now - last_time_);
            last_pos_ = at;
            last_time_ = now;
        }
        if (_drag_mode.isEmpty()) {
            QPointF d = at - _drag_from;
            if (std::hypot(d.x(), d.y()) < DRAG_START) return false;
            // An exact diagonal counts as a scroll.
            _drag_mode = std::abs(d.y()) >= std::abs(d.x()) ? "scroll" : "swipe";
            // Disabling drops the pressed state, so the release will not press it.
            if (_drag_button && _drag_button->isEnabled()) {
                _drag_button->setEnabled(false);
                _drag_button->setEnabled(true);
            }
            // Anchoring at the press makes the first step include the distance spent reaching the
            // threshold.
            anchor_y_ = _drag_from.y();
            if (_drag_mode == "scroll") scroll_follow(at.y());
            return true;
        }
        if (_drag_mode == "scroll") {
            scroll_follow(at.y());
            const QEventPoint& point = me->points().first();
            bool reported = me->pointingDevice() && me->pointingDevice()->capabilities().testFlag(
                                                        QInputDevice::Capability::Velocity);
            // Reported velocity is in screen pixels, measured speed already in reference pixels.
            // The sign flips because a finger moving up must raise the bar's value: -600 at scale
            // 0.5 becomes a fling of 1200.
            _fling = -(reported ? point.velocity().y() / scale() : speed_y_);
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (me->button() != Qt::LeftButton || !_drag_down) return false;
        _drag_down = false;
        if (_drag_mode == "swipe") {
            QPointF d = at - _drag_from;
            // The path must be clearly sideways: 150 across passes with 90 down (limit 135) but
            // not with 100 (limit 150).
            if (std::abs(d.x()) >= SWIPE_MIN && std::abs(d.x()) > 1.5 * std::abs(d.y()))
                _swipe(d.x() > 0);
        } else if (_drag_mode == "scroll") {
            if (qint64(me->timestamp()) - last_time_ > FLING_REST_MS) _fling = 0;
            if (_fling != 0) {
                // Set before the callback, since a step does nothing while this is false.
                flinging_ = true;
                if (on_fling) on_fling();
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

double Gestures::scale() const {
    QPointF a = window_->mapToGlobal(QPointF(0, 0)), b = window_->mapToGlobal(QPointF(0, 1000));
    double k = (b.y() - a.y()) / 1000.0;
    // The fallback keeps callers from dividing by zero.
    return k > 0 ? k : 1.0;
}

void Gestures::scroll_follow(double pointer_y) {
    // Whole pixels, keeping the fraction for the next step so that slow
    // movements still add up.
    int step = static_cast<int>(pointer_y - anchor_y_);
    if (step == 0) return;
    QScrollBar* bar = scroll_->verticalScrollBar();
    bar->setValue(bar->value() - step);
    // From anchor 100 to pointer 97.4 the step is -2 and the anchor becomes 98, leaving -0.6 for
    // later. The anchor moves even when the bar is at its end, so turning back scrolls at once.
    anchor_y_ += step;
}

void Gestures::_fling_step(double dt) {
    if (!flinging_) return;
    if (_drag_down || std::abs(_fling) < FLING_MIN) {
        _fling = 0;
        flinging_ = false;
        return;
    }
    QScrollBar* bar = scroll_->verticalScrollBar();
    int before = bar->value();
    bar->setValue(before + static_cast<int>(_fling * dt));
    // The bar did not move, being at its end or owed less than one pixel; the next call then ends
    // the fling.
    if (bar->value() == before) _fling = 0;
    // The power of dt makes the slowing independent of how often steps come.
    _fling *= std::pow(FLING_KEEP, dt);
}

QWidget* Gestures::_control_at(QWidget* root, QPointF point) {
    if (!root) return nullptr;
    const QObjectList& kids = root->children();
    // Later siblings are drawn on top, so they are tried first, and a child is preferred to its
    // parent.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* child = qobject_cast<QWidget*>(*it);
        if (!child || child->isHidden()) continue;
        QPointF inside = point - QPointF(child->pos());
        if (QWidget* found = _control_at(child, inside)) return found;
        if (child->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
        if (QRectF(QPointF(0, 0), QSizeF(child->size())).contains(inside)) return child;
    }
    return nullptr;
}

bool Gestures::_uses_finger(QWidget* widget) const {
    for (QWidget* w = widget; w && w != host_; w = w->parentWidget()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
            qobject_cast<QPlainTextEdit*>(w))
            return true;
        if (w->property("own_drag").toBool()) return true;
    }
    return false;
}

// Climbs from the hit widget, so a press on a label inside a button still finds that button.
QAbstractButton* Gestures::_button_of(QWidget* widget) const {
    for (QWidget* w = widget; w && w != host_; w = w->parentWidget())
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return b;
    return nullptr;
}

void Gestures::_swipe(bool forward) {
    // The callback may use up a forward swipe by returning true; otherwise the first visible,
    // enabled button with the matching tag is clicked.
    if (forward && forward_first && forward_first()) return;
    const char* tag = forward ? "nav_forward" : "nav_back";
    for (QAbstractButton* b : window_->findChildren<QAbstractButton*>()) {
        if (!b->property(tag).toBool()) continue;
        if (!b->isVisibleTo(window_) || !b->isEnabled()) continue;
        b->click();
        return;
    }
}
