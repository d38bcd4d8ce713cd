#pragma once
// The app's three gestures for every screen at once: scroll with fling,
// swipe forward and swipe back. It sees every event of the primary pointer
// before any widget does; a press that stays within DRAG_START of where it
// went down is an ordinary tap for the widgets under it.
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <functional>

class QAbstractButton;
class QScrollArea;
class QWidget;

class Gestures : public QObject {
  public:
    // Travel from the press point before a press counts as a gesture.
    static constexpr double DRAG_START = 24.0;
    // Least horizontal travel of a swipe.
    static constexpr double SWIPE_MIN = 140.0;
    // A fling slower than this (pixels per second) stops.
    static constexpr double FLING_MIN = 30.0;
    // What is left of the fling speed after one second.
    static constexpr double FLING_KEEP = 0.02;

    // Watches the pointer inside window; host is the screen column that
    // scroll shows.
    Gestures(QWidget* window, QWidget* host, QScrollArea* scroll);
    ~Gestures() override;

    // Asked first on a forward swipe: true when the screen took it itself.
    std::function<bool()> forward_first;
    // Told when a fling starts, so that frames come fast while it moves.
    std::function<void()> on_fling;

    // Points are in the window's reference pixels, whatever it is scaled to.
    bool _drag_down = false;
    QPointF _drag_from;
    QString _drag_mode; // "", "scroll", "swipe" or "skip"
    QPointer<QAbstractButton> _drag_button;
    double _fling = 0;

    // The deepest, topmost widget under a point (in root's coordinates) that
    // takes the pointer.
    static QWidget* _control_at(QWidget* root, QPointF point);
    // A text input, or a widget tagged own_drag, or inside one: it gets every
    // event of a press that begins on it.
    bool _uses_finger(QWidget* widget) const;
    QAbstractButton* _button_of(QWidget* widget) const;
    void _swipe(bool forward);
    // One frame of the fling, dt seconds long.
    void _fling_step(double dt);
    bool flinging() const { return flinging_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool pointer(QWidget* target, QEvent* event);
    // Window pixels per reference pixel, for a speed the device reports.
    double scale() const;
    void scroll_follow(double pointer_y);

    QWidget* window_;
    QWidget* host_;
    QScrollArea* scroll_;
    bool flinging_ = false;
    double anchor_y_ = 0; // pointer height the content last caught up with
    // Speed of the pointer, for when the device reports none.
    QPointF last_pos_;
    qint64 last_time_ = 0;
    double speed_y_ = 0;
    // The last pointer event handled, so the copies Qt sends up to the parents
    // of a widget that ignores it are not handled twice.
    int last_type_ = 0;
    qint64 last_stamp_ = -1;
    QPointF last_global_;
};
