#pragma once
// The screen controller: the one root widget of the app. It owns the layers
// (the sea, the year-1 sand strip, the scrolling screen host, the caption
// overlay), the gestures and the voice, and swaps screens: each show_* call
// builds one screen object (ui/screens/) into the host, and the previous one
// goes with everything on it.
//
// The public face beside show_* is for outside callers (the driver, tests):
// the screen's name, the caption, the round and the gate, answering as a
// child would. Nothing in the app calls it.
#include "core/record.h"
#include "core/round.h"
#include "core/speech.h"
#include "ui/host/navigator.h"
#include "ui/screens/screen.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

class Bubbles;
class Captions;
class Gestures;
class QScrollArea;
class QVBoxLayout;
class Timers;
class Voice;
namespace Trace {
class Pad;
}

class Main : public QWidget, public Navigator {
    Q_OBJECT
  public:
    // The window is laid out for this many reference pixels across.
    static constexpr int WIDTH = 1080;
    static constexpr int HEIGHT = 1920;
    static constexpr int SAND_HEIGHT = 110;

    explicit Main(QWidget* parent = nullptr);
    // With the delays in the hands of the caller (tests).
    Main(Timers& timers, QWidget* parent = nullptr);
    ~Main() override;

    // ---- screens (one line each in main.cpp) ----------------------------------
    void show_home() override;
    void _ask_name() override;
    void open_subject(const std::string& subject) override;
    void show_map(const std::string& subject) override;
    void start_round(const std::string& subject, const std::string& topic = "",
                     bool only_reviews = false) override;
    void resume_round() override;
    void _go_back() override;
    void show_time_up() override;
    void _show_question() override;
    void _show_result() override;
    void show_medals() override;
    void show_goal_done() override;
    void show_chest() override;
    void show_collection() override;
    void show_shop(const std::string& picked = "") override;
    void show_revision(const std::string& subject,
                       const std::vector<std::string>& picked = {}) override;
    void show_parents_gate() override;
    void show_parents() override;
    void show_goal_editor(bool fresh = true) override;
    void show_trace(const std::string& set_id, int index = 0) override;
    void show_bubbles() override;
    void _bubbles_end(int rows, int popped) override;
    void show_start() override;
    void show_children() override;
    void choose_child(const std::string& id, bool parents = false) override;
    void show_new_child() override;
    void _add_child(const std::string& name) override;
    void show_remove_child() override;
    void _remove_child() override;
    void show_restore() override;
    void _restore_copy() override;
    // One activity alone on the host (drive mode's --board).
    void show_board(const Record& q, int year, const std::string& subject);

    // ---- readable from outside ---------------------------------------------------
    QString screen_name;
    QString caption_text() const;
    void show_caption(const QString& text);
    // Answers the question on screen right or wrong as a child would; false
    // when there is nothing to answer.
    bool play(bool right);
    // The round being played; it outlives the screens that show it.
    Round round;
    // The question record on screen; empty when no round is being played.
    Record current_question() const;
    int question_count() const;
    // The expected answer of the parents gate on show, or -1.
    int gate_answer() const;
    // The activity board on screen, or none.
    QWidget* board() const;
    // The mini-game widgets while their screens show, or none.
    Trace::Pad* trace_pad() const;
    Bubbles* bubbles() const;
    // The window the child sees: the fitting view that shows the controller
    // on a desktop, or the controller itself when it is a window of its own
    // (tests, the offscreen tools).
    QWidget* top() const;
    // A point in the controller's reference pixels, in the top window's
    // coordinates.
    QPointF to_top(QPointF point) const;
    // The screen on show (none before the first).
    Screen* screen() const { return screen_; }

    // ---- the host ---------------------------------------------------------------
    // Screen counter: raised on every clear.
    int _screen = 0;
    // Empties the host for the next screen (see main.cpp for the order).
    void _clear();
    // Adds a widget at the foot of the screen host.
    void _add(QWidget* widget);
    QWidget* _host() const { return host_; }
    QScrollArea* _scroll() const { return scroll_; }
    // Says the parts when sound is on and captions them when captions are on.
    void _say(const Speech::Parts& parts);
    void _say(const QString& text);
    // Runs fn after ms unless another screen has been built meanwhile.
    void _later(int ms, std::function<void()> fn);
    // Runs fn after ms if widget is still in the window.
    void _later(int ms, QWidget* widget, std::function<void()> fn);

    Gestures& gestures() const { return *gestures_; }
    // How often frames tick now, in milliseconds; 0 when no timer runs.
    int frame_interval() const { return frame_timer_.isActive() ? frame_timer_.interval() : 0; }
    Voice& voice() const { return *voice_; }
    // What every screen is built from.
    Context context();

    // Clears the host and builds screen S into it; S::NAME becomes the
    // screen's name before it is built.
    template <class S, class... A> S* open(A&&... args) {
        _clear();
        screen_name = S::NAME;
        auto* s = new S(context(), std::forward<A>(args)...);
        enter(s);
        return s;
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The store holds another child now, or the child's progress was
    // replaced: a round of the one before is dropped and the look follows the
    // child's own accessibility settings.
    void child_changed();
    void enter(Screen* screen);
    // Counts the play time since the last frame; gives that time in seconds.
    double count_time();
    void frame();
    void tick();
    void recolour();
    void place_layers();

    Timers& timers_;
    std::unique_ptr<Captions> captions_;
    std::unique_ptr<Voice> voice_;
    Gestures* gestures_ = nullptr;
    QTimer frame_timer_;
    QElapsedTimer frame_clock_;
    QColor top_, bottom_;
    QWidget* sand_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* host_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QPointer<Screen> screen_;
};
