#pragma once
// The screen controller: the one root widget of the app. It owns the sea
// background, the screen host (one scrolling column into which every screen is
// built in code), the caption overlay and the round being played; it turns the
// pointer into scroll, fling and swipe gestures for every screen at once, and
// offers the widget kit that all screens build with.
//
// Each screen is an operation of Main defined in its own file under
// ui/screens/. Members with a leading underscore are for the screens and the
// kit; tests reach them too.
#include "core/record.h"
#include "core/speech.h"

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

class QAbstractButton;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

class Main : public QWidget {
    Q_OBJECT
  public:
    // The window is laid out for this many reference pixels across.
    static constexpr int WIDTH = 1080;
    static constexpr int HEIGHT = 1920;
    // Travel from the press point before a press counts as a gesture.
    static constexpr double DRAG_START = 24.0;
    // Least horizontal travel of a swipe.
    static constexpr double SWIPE_MIN = 140.0;
    // A fling slower than this (pixels per second) stops.
    static constexpr double FLING_MIN = 30.0;
    // What is left of the fling speed after one second.
    static constexpr double FLING_KEEP = 0.02;
    static constexpr int SAND_HEIGHT = 110;

    explicit Main(QWidget* parent = nullptr);
    ~Main() override;

    // ---- readable from outside ---------------------------------------------
    QString screen_name;
    QString caption_text() const;
    void show_caption(const QString& text);
    // How long a caption of this text stays at least, in seconds.
    static double _caption_seconds(const QString& text);

    // ---- screens (ui/screens/) -------------------------------------------------
    void show_home();

    // ---- the round being played --------------------------------------------
    std::vector<Record> _questions;
    int _index = 0;
    int _right = 0;
    int _missed = 0;
    std::vector<bool> _results;
    bool _reviewing = false;
    std::vector<std::string> _revision;
    bool _locked = false;
    bool _held = false;
    std::vector<QPointer<QPushButton>> _options;
    QPointer<QWidget> board;
    QPointer<QWidget> _octopus;
    QPointer<QLabel> _feedback;
    QPointer<QWidget> trace_pad;
    QPointer<QWidget> bubbles;
    // The expected answer of the parents gate while it shows.
    int _gate_answer = -1;

    // ---- open to an outside caller; nothing in the app calls these --------------
    // Answers the question on screen right or wrong as a child would; false
    // when there is nothing to answer.
    bool play(bool right);
    // The question record on screen; empty when _index is past the end.
    Record current_question() const;
    int question_count() const;
    // The expected answer of the parents gate on show, or -1.
    int gate_answer() const;

    // ---- screen host -----------------------------------------------------------
    int _screen = 0;
    int _caption_id = 0;
    // Empties the host for the next screen (see main.cpp for the order).
    void _clear();
    // Adds a widget at the foot of the screen host.
    void _add(QWidget* widget);
    QWidget* _host() const { return host_; }
    QScrollArea* _scroll() const { return scroll_; }
    // Says the parts when sound is on and captions them when captions are on.
    void _say(const Speech::Parts& parts);
    // One Portuguese part.
    void _say(const QString& text) { _say(Speech::Parts{{text.toStdString(), "pt"}}); }
    // Runs fn after ms unless another screen has been built meanwhile.
    void _later(int ms, std::function<void()> fn);
    // Runs fn after ms if widget is still in the window.
    void _later(int ms, QWidget* widget, std::function<void()> fn);

    // ---- gestures ----------------------------------------------------------------
    bool _drag_down = false;
    QPointF _drag_from;
    QString _drag_mode; // "", "scroll", "swipe" or "skip"
    QPointer<QAbstractButton> _drag_button;
    double _fling = 0;
    // The deepest, topmost widget under a global point that takes the pointer.
    static QWidget* _control_at(QWidget* root, QPointF global);
    bool _uses_finger(QWidget* widget) const;
    QAbstractButton* _button_of(QWidget* widget) const;
    void _swipe(bool forward);
    // One frame of the fling, dt seconds long.
    void _fling_step(double dt);
    bool _flinging() const { return flinging_; }

    // ---- widget kit ------------------------------------------------------------------
    // Sizes are unscaled; the kit passes them through Design::fs.
    QLabel* _label(const QString& text, int size, bool title = false,
                   const QColor& colour = Qt::transparent);
    QPushButton* _button(const QString& text, const QColor& colour, int size = 40,
                         int height = 120);
    QPushButton* _icon_button(const QString& kind);
    QPushButton* _text_icon_button(const QString& text, const QString& kind, const QColor& colour,
                                   int size, int height);
    // Places widget inside the button, full height less the lower edge, width
    // wide, 32 in from its right (or left) edge; it lets the pointer through.
    void _attach(QAbstractButton* button, QWidget* widget, int width, bool right = true);
    // A card panel; gives its column. The caller adds the column's panel
    // (column->parentWidget()) to the screen.
    QVBoxLayout* _card();
    QLabel* _card_title(QVBoxLayout* card, const QString& text,
                        const QColor& colour = QColor(0x1e, 0x24, 0x33));
    QLabel* _card_line(QVBoxLayout* card, const QString& text,
                       const QColor& colour = QColor(0x3d, 0x4a, 0x63));
    // Outlines the normal state of a button styled in colour: 3 wide on its
    // left, right and top in #c9dceb, the lower edge kept. Call after styling.
    static void _outlined(QAbstractButton* button, const QColor& colour);
    // Inner margins of a styled button in all five states. Call after styling.
    static void _padding(QAbstractButton* button, int left, int right);
    QWidget* _shell_count(long long number, const QColor& colour = QColor(0x1e, 0x24, 0x33));
    // Lets the pointer through widget and everything inside it.
    static void _pass_through(QWidget* widget);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void frame();
    void recolour();
    void place_layers();
    void place_caption();
    void caption_wait(int id);
    bool pointer(QWidget* target, QEvent* event);
    void scroll_follow(double pointer_y);

    QTimer frame_timer_;
    QElapsedTimer frame_clock_;
    QImage background_;
    QPixmap stretched_;
    QWidget* sand_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* host_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QWidget* caption_ = nullptr;
    QLabel* caption_label_ = nullptr;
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
