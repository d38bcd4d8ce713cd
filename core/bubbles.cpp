/*
 * Runs the bubble game's state: each frame moves the bubbles and counts the clock down, and each
 * tap is checked against the next number of the row. The row, the position in it and the bubbles
 * on screen are shared by both paths. A right tap removes a bubble and advances the position, and
 * the following frame tops the screen up again. Nothing moves or pops until the game has been
 * started with a play area.
 */
#include "core/bubbles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double uniform(Rng& rng, double lo, double hi) {
    return lo + (hi - lo) * rng.real();
}

} // namespace

int BubblesGame::STEP(int year) {
    static constexpr int steps[] = {1, 2, 5, 3};
    return steps[std::clamp(year, 1, 4) - 1];
}

// The generator is held by reference, so it must outlive the game.
BubblesGame::BubblesGame(int year, Rng& rng) : step(STEP(year)), rng_(rng) {
    for (int i = 1; i <= ROW; ++i) sequence.push_back(step * i);
}

void BubblesGame::start(double width, double height) {
    resize(width, height);
    rows = 0;
    time_left = SECONDS;
    playing = true;
    pops.clear();
    new_row();
}

void BubblesGame::resize(double width, double height) {
    width_ = std::max(0.0, width);
    height_ = std::max(0.0, height);
}

// The position is reset and the old bubbles cleared before any is added, because the choice of
// numbers depends on both.
void BubblesGame::new_row() {
    sequence.clear();
    for (int i = 1; i <= ROW; ++i) sequence.push_back(step * i);
    next = 0;
    bubbles.clear();
    // The opening bubbles start at staggered heights, so the area is full at once.
    for (int i = 0; i < ON_SCREEN; ++i) add_bubble(i * height_ / ON_SCREEN + uniform(rng_, 0, 60));
}

// Takes the lowest number still to pop that no bubble shows, so numbers on screen stay distinct
// and the current one is among them. Adds nothing when all are shown.
void BubblesGame::add_bubble(double extra) {
    int number = -1;
    for (std::size_t k = static_cast<std::size_t>(std::max(0, next)); k < sequence.size(); ++k) {
        bool shown = std::any_of(bubbles.begin(), bubbles.end(),
                                 [&](const Bubble& b) { return b.number == sequence[k]; });
        if (!shown) {
            number = sequence[k];
            break;
        }
    }
    if (number < 0) return;
    Bubble b;
    b.number = number;
    b.r = uniform(rng_, 62, 84);
    // The inner max keeps the range valid in a narrow area: radius 70 in width 100 gives 80 to 81.
    b.x = uniform(rng_, b.r + 10, std::max(b.r + 11, width_ - b.r - 10));
    b.y = height_ + b.r - extra;
    b.speed = uniform(rng_, 70, 120);
    b.sway = uniform(rng_, 0, 2 * std::numbers::pi);
    bubbles.push_back(b);
}

void BubblesGame::frame(double d) {
    // Written as a negated comparison so that NaN is turned away along with negative times.
    if (!playing || !(d >= 0)) return;
    time_left -= d;
    bool ended = false;
    if (time_left <= 0) {
        time_left = 0;
        playing = false;
        ended = true;
    }
    for (Bubble& b : bubbles) {
        b.y -= b.speed * d;
        b.sway += 2 * d;
        b.shake = std::max(0.0, b.shake - d);
        if (b.y < -b.r) {
            b.y = height_ + b.r;
            b.x = uniform(rng_, b.r + 10, std::max(b.r + 11, width_ - b.r - 10));
        }
    }
    for (Pop& p : pops) p.age += d;
    std::erase_if(pops, [](const Pop& p) { return p.age >= POP_LIFE; });
    // Near the row's end fewer numbers remain than places: with 7 popped, 3 bubbles are wanted.
    std::size_t want = static_cast<std::size_t>(std::min(ON_SCREEN, ROW - next));
    while (bubbles.size() < want) {
        std::size_t before = bubbles.size();
        add_bubble(0);
        // Without this, a call that finds no number to add would loop forever.
        if (bubbles.size() == before) break;
    }
    // Last, so that whoever hears of the end sees the final frame.
    if (ended && finished) finished(rows);
}

int BubblesGame::current() const {
    return next >= 0 && next < static_cast<int>(sequence.size())
               ? sequence[static_cast<std::size_t>(next)]
               : -1;
}

bool BubblesGame::tap(int i) {
    if (!playing || i < 0 || i >= static_cast<int>(bubbles.size())) return false;
    Bubble& b = bubbles[static_cast<std::size_t>(i)];
    if (b.number != current()) {
        b.shake = SHAKE;
        return false;
    }
    // Recorded before the erase, which invalidates the reference b.
    pops.push_back({shown_x(b), b.y, b.r, 0});
    bubbles.erase(bubbles.begin() + i);
    ++next;
    // Kept because a new row sets the position back to 0; the tenth pop still reports 10.
    int done = next;
    if (next >= ROW) {
        ++rows;
        new_row();
    }
    // Told after a completed row has given way to the next, so a listener
    // reads the state the child now plays on.
    if (popped) popped(done, ROW);
    return true;
}

int BubblesGame::find(int number) const {
    for (std::size_t i = 0; i < bubbles.size(); ++i)
        if (bubbles[i].number == number) return static_cast<int>(i);
    return -1;
}

int BubblesGame::hit(double x, double y) const {
    for (int i = static_cast<int>(bubbles.size()) - 1; i >= 0; --i) {
        const Bubble& b = bubbles[static_cast<std::size_t>(i)];
        if (std::hypot(x - shown_x(b), y - b.y) <= 1.1 * b.r) return i;
    }
    return -1;
}

double BubblesGame::shown_x(const Bubble& b) {
    double x = b.x + 8 * std::sin(b.sway);
    if (b.shake > 0) x += 10 * std::sin(b.shake * 60);
    return x;
}
