#pragma once
// The caption overlay: a dark rounded panel along the foot of the window that
// writes out what is being said. It lets every pointer event through to what
// lies beneath, and a caption outlives the screen that showed it until its
// time is up.
#include <QString>

class QLabel;
class QWidget;
class Timers;

class Captions {
  public:
    Captions(QWidget* window, Timers& timers);

    // Shows the trimmed text for a while; a blank text is ignored.
    void show(const QString& text);
    // The caption on show, or an empty text.
    QString text() const;
    // Raised for every caption shown, so an older caption's wait gives up.
    int id() const { return id_; }
    // How long a caption of this text stays at least, in seconds.
    static double seconds(const QString& text);
    // Lays the overlay along the window's foot; call when the window resizes.
    void place();

  private:
    void wait(int id);

    QWidget* window_;
    Timers& timers_;
    QWidget* overlay_ = nullptr;
    QLabel* label_ = nullptr;
    int id_ = 0;
};
