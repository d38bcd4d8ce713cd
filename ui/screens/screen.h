#pragma once
// The base of every screen: a column stacking its parts ESPACO apart at the
// full width of the screen host. A screen keeps its own state; it is freed
// when the next screen is built, and its delayed actions die with it.
#include "ui/host/navigator.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

class Screen : public QWidget {
    Q_OBJECT
  public:
    explicit Screen(const Context& context);

    // Adds a widget at the foot of the screen.
    void add(QWidget* widget);
    // Runs fn after ms unless another screen has been built meanwhile.
    void later(int ms, std::function<void()> fn);
    // Called by the controller as it builds the next screen.
    void leave() { left_ = true; }
    bool left() const { return left_; }

    // What an outside caller (the driver) may read of a screen or do on it
    // as a child would. Screens without such a thing keep these answers.
    // The expected answer of the parents gate, or -1.
    virtual int gate_answer() const { return -1; }
    // Answers the question on show right or wrong; false when there is none.
    virtual bool play(bool right) {
        (void)right;
        return false;
    }
    // The activity board on show, or none.
    virtual QWidget* board() const { return nullptr; }
    // A forward swipe, before the navigation buttons are tried: true when
    // the screen took it (the question screen cuts its pause short).
    virtual bool swipe_forward() { return false; }

  protected:
    Context ctx;

  private:
    QVBoxLayout* column_;
    bool left_ = false;
};
