/*
 * Plays BubblesGame without a screen: each test builds a game on a 1016 by 960 field, moves its
 * clock with frame, presses with tap or hit, and reads the public state back. The fixture collects
 * what the popped and finished callbacks report, so a test can compare the events with the state.
 * Time passes only through frame, which makes every duration here an exact sum of the steps given.
 */
#include "core/bubbles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Game : ::testing::Test {
    Rng rng{7};
    std::vector<std::pair<int, int>> pops;
    std::vector<int> ends;

    // The callbacks capture the fixture, not the game, so they stay valid when the game is
    // returned by value.
    BubblesGame make(int year) {
        BubblesGame g(year, rng);
        g.popped = [this](int done, int total) { pops.push_back({done, total}); };
        g.finished = [this](int rows) { ends.push_back(rows); };
        g.start(1016, 960);
        return g;
    }
    // A frame first, as between any two taps of a child: it brings the bubbles in.
    static bool pop_current(BubblesGame& g) {
        // When the current number is not showing, find gives -1 and tap refuses it, so the result
        // is false.
        g.frame(0.001);
        return g.tap(g.find(g.current()));
    }
    static std::vector<int> numbers(const BubblesGame& g) {
        std::vector<int> out;
        for (const auto& b : g.bubbles) out.push_back(b.number);
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(Game, EachYearCountsByItsStep) {
    // Years outside 1 to 4 take the nearest year's step: 0 counts by 1 like year 1, and 9 by 3
    // like year 4.
    struct Row {
        int year, step;
    } rows[] = {{0, 1}, {1, 1}, {2, 2}, {3, 5}, {4, 3}, {9, 3}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.year);
        BubblesGame g = make(r.year);
        EXPECT_EQ(g.step, r.step);
        EXPECT_EQ(g.sequence.front(), r.step);
        EXPECT_EQ(g.sequence.back(), 10 * r.step);
    }
}

TEST_F(Game, ARowStartsFullWithTheFirstNumbersAndTheNextAlwaysShows) {
    BubblesGame g = make(1);
    EXPECT_EQ(numbers(g), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Staggered: the opening bubbles do not all wait below the bottom edge.
    int inside = 0;
    // y grows downwards, so y - r is the top edge; the comparison adds 1 for each bubble already
    // reaching into the field.
    for (const auto& b : g.bubbles) inside += b.y - b.r < 960;
    EXPECT_GE(inside, 4);
    // Nine pops, not ten: the tenth would complete the row and bring in the next one.
    for (int i = 0; i < 9; ++i) {
        ASSERT_NE(g.find(g.current()), -1) << "next " << g.next;
        ASSERT_TRUE(pop_current(g));
        g.frame(0.016);
        std::vector<int> n = numbers(g);
        EXPECT_EQ(std::adjacent_find(n.begin(), n.end()), n.end()) << "a number shows twice";
    }
}

TEST_F(Game, YearThreeRowOfFiftyThenANewRowFromFive) {
    BubblesGame g = make(3);
    for (int n = 5; n <= 50; n += 5) {
        ASSERT_EQ(g.current(), n);
        ASSERT_TRUE(pop_current(g));
        g.frame(0.016);
    }
    EXPECT_EQ(g.rows, 1);
    // next is an index into sequence, not a number to pop, so 0 here means that 5 is due again.
    EXPECT_EQ(g.next, 0);
    EXPECT_EQ(g.current(), 5);
    EXPECT_EQ(numbers(g), (std::vector<int>{5, 10, 15, 20, 25, 30}));
    ASSERT_EQ(pops.size(), 10u);
    EXPECT_EQ(pops.back(), std::make_pair(10, 10));
    EXPECT_EQ(g.popped_total(), 10);
}

TEST_F(Game, TheRowCompletingPopIsToldWithTheNewRowInPlace) {
    BubblesGame g = make(1);
    std::vector<int> seen;
    // Packs the due number and the row count into one int at the moment of the call: 1 * 100 + 1 =
    // 101.
    g.popped = [&](int, int) { seen.push_back(g.current() * 100 + g.rows); };
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(pop_current(g));
    EXPECT_EQ(seen.back(), 101); // next is 1, one row done
}

TEST_F(Game, AWrongTapShakesAndCountsNothing) {
    BubblesGame g = make(1);
    pop_current(g);
    pop_current(g);
    // After two pops 3 is due, so 4 is a wrong tap. The index is reused after later frames, which
    // relies on them leaving this bubble in its slot.
    int four = g.find(4);
    ASSERT_NE(four, -1);
    pops.clear();
    EXPECT_FALSE(g.tap(four));
    EXPECT_DOUBLE_EQ(g.bubbles[four].shake, BubblesGame::SHAKE);
    EXPECT_EQ(g.next, 2);
    EXPECT_EQ(g.rows, 0);
    EXPECT_TRUE(pops.empty());
    g.frame(0.3);
    EXPECT_NEAR(g.bubbles[four].shake, 0.1, 1e-9);
    // Only 0.1 is left to run down, so a step of 0.3 must stop at 0 and not go negative.
    g.frame(0.3);
    EXPECT_EQ(g.bubbles[four].shake, 0);
    EXPECT_FALSE(g.tap(-1));
    EXPECT_FALSE(g.tap(99));
}

TEST_F(Game, NearTheEndOfARowOnlyTheNumbersLeftShow) {
    BubblesGame g = make(1);
    for (int i = 0; i < 7; ++i) pop_current(g);
    // Further frames give the game a chance to add bubbles; none may come from the next row.
    for (int i = 0; i < 5; ++i) g.frame(0.016);
    EXPECT_EQ(numbers(g), (std::vector<int>{8, 9, 10}));
}

TEST_F(Game, ThePressGoesToTheTopmostBubbleWithinATenthMoreThanItsRadius) {
    BubblesGame g = make(1);
    g.bubbles.clear();
    BubblesGame::Bubble under{1, 300, 400, 80, 100, 0, 0};
    BubblesGame::Bubble over{2, 340, 400, 80, 100, 0, 0};
    g.bubbles = {under, over};
    // Both bubbles cover x = 320, and the later one in the list wins. With r = 80 the reach is 88,
    // so 85 away hits and 90 misses.
    EXPECT_EQ(g.hit(320, 400), 1);
    EXPECT_EQ(g.hit(300 - 85, 400), 0);  // outside the drawn edge, inside 1.1 r
    EXPECT_EQ(g.hit(300 - 90, 400), -1); // beyond 1.1 r
    // The sway moves the place a press hits.
    g.bubbles = {under};
    EXPECT_EQ(g.hit(300 + 8 + 85, 400), -1);
    // A quarter turn of sway moves the centre from 300 to 308, so the same press is now 85 away
    // and no longer 93.
    g.bubbles[0].sway = 3.14159265358979 / 2;
    EXPECT_EQ(g.hit(300 + 8 + 85, 400), 0);
}

TEST_F(Game, ABubbleOffTheTopComesBackAtTheBottomWithItsNumber) {
    BubblesGame g = make(1);
    // Leaves the bottom edge at y = 1, so a single frame carries the whole bubble off the top.
    g.bubbles[0].y = -g.bubbles[0].r + 1;
    int number = g.bubbles[0].number;
    double r = g.bubbles[0].r;
    g.frame(0.1);
    EXPECT_EQ(g.bubbles[0].number, number);
    EXPECT_DOUBLE_EQ(g.bubbles[0].y, 960 + r);
    EXPECT_EQ(g.bubbles[0].r, r);
}

TEST_F(Game, TheTimeRunsOutOnceAndThenNothingMoves) {
    BubblesGame g = make(1);
    for (int i = 0; i < 10; ++i) pop_current(g);
    pop_current(g);
    // The eleven pops took 0.011 seconds of frames, so 59.011 have passed here and the last step
    // overshoots the end.
    for (int i = 0; i < 59; ++i) g.frame(1.0);
    EXPECT_TRUE(g.playing);
    EXPECT_TRUE(ends.empty());
    g.frame(1.5);
    EXPECT_FALSE(g.playing);
    EXPECT_EQ(g.time_left, 0);
    // finished gets the completed rows, not the pops: eleven pops make one row.
    EXPECT_EQ(ends, std::vector<int>{1});
    std::vector<BubblesGame::Bubble> still = g.bubbles;
    g.frame(1.0);
    EXPECT_EQ(ends.size(), 1u);
    ASSERT_EQ(g.bubbles.size(), still.size());
    EXPECT_EQ(g.bubbles[0].y, still[0].y);
    EXPECT_FALSE(pop_current(g));
    EXPECT_EQ(g.popped_total(), 11);
}

TEST_F(Game, BurstsFadeAwayAfterAThirdOfASecond) {
    BubblesGame g = make(1);
    pop_current(g);
    // g.pops holds the game's burst effects; the fixture's own pops holds callback reports.
    ASSERT_EQ(g.pops.size(), 1u);
    g.frame(0.2);
    EXPECT_EQ(g.pops.size(), 1u);
    g.frame(0.2);
    EXPECT_TRUE(g.pops.empty());
}

} // namespace
