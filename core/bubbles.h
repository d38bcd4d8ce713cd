#pragma once
// The number bubbles game without a display: numbered bubbles rise through a
// play area and the child pops them in counting order, ten numbers a row, for
// one minute. The widget drives it with frames and taps and draws its state.
#include "core/random.h"

#include <functional>
#include <vector>

class BubblesGame {
  public:
    static constexpr double SECONDS = 60.0;
    static constexpr int ON_SCREEN = 6;
    static constexpr int ROW = 10;
    // How long a wrongly tapped bubble shakes, and a burst fades.
    static constexpr double SHAKE = 0.4;
    static constexpr double POP_LIFE = 0.35;
    // The counting step of years 1 to 4.
    static int STEP(int year);

    struct Bubble {
        int number = 0;
        double x = 0, y = 0; // the centre, before sway and shake
        double r = 0;
        double speed = 0; // upward, pixels per second
        double shake = 0; // seconds left
        double sway = 0;  // phase
    };
    struct Pop {
        double x = 0, y = 0, r = 0;
        double age = 0;
    };

    // For a school year (clamped to 1..4); draws go through rng.
    explicit BubblesGame(int year = 1, Rng& rng = Random::rng());

    int step = 1;
    std::vector<int> sequence;
    int next = 0;
    int rows = 0;
    double time_left = SECONDS;
    bool playing = false;
    std::vector<Bubble> bubbles;
    std::vector<Pop> pops;

    // After each right pop: numbers popped in the row, and the row's length.
    std::function<void(int done, int total)> popped;
    // Once, when the time runs out.
    std::function<void(int rows)> finished;

    // A new game in a play area of that size.
    void start(double width, double height);
    // The play area changed size; the bubbles keep their places.
    void resize(double width, double height);
    // One frame of d seconds.
    void frame(double d);
    // The number to pop next, or -1 when the row is used up.
    int current() const;
    // Tries to pop bubble i; true when it popped.
    bool tap(int i);
    // The index of the bubble showing that number, or -1.
    int find(int number) const;
    // The bubble a press at (x, y) hits, the last made first; -1 for none.
    int hit(double x, double y) const;
    // Where a bubble is drawn and hit, sideways.
    static double shown_x(const Bubble& b);
    // Bubbles popped so far: every complete row and the row under way.
    int popped_total() const { return rows * ROW + next; }

  private:
    void new_row();
    void add_bubble(double extra);

    Rng& rng_;
    double width_ = 0, height_ = 0;
};
