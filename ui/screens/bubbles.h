#pragma once
// The bubbles game: the rule of the year, a clock, the next number and the
// rows so far, and the game itself; its end leads to the bubbles result.
#include "ui/screens/screen.h"

class Bubbles;
class QLabel;

class BubblesScreen : public Screen {
    Q_OBJECT
  public:
    static constexpr const char* NAME = "bubbles";
    explicit BubblesScreen(const Context& context);

    Bubbles* game() const { return game_; }

  private:
    void show_hint();
    void run_clock();

    Bubbles* game_ = nullptr;
    QLabel* clock_ = nullptr;
    QLabel* hint_ = nullptr;
};

// The bubbles result: how many were popped and how often the child counted
// to the end of a row.
class BubblesEnd : public Screen {
    Q_OBJECT
  public:
    static constexpr const char* NAME = "bubbles_end";
    BubblesEnd(const Context& context, int rows, int popped);
};
