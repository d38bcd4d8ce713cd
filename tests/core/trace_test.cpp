#include "core/trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Trace::Cell;
using Trace::Point;
using Trace::Stroke;

const std::string FONT = SOURCE_DIR "/assets/fonts/PlaywritePT.ttf";

struct WithFont : ::testing::Test {
    void SetUp() override {
        Trace::set_font_file(FONT);
        if (!Trace::available()) GTEST_SKIP() << "no handwriting font at " << FONT;
    }
};

TEST(TraceSets, WhatIsSaidAndWhatIsOffered) {
    struct Row {
        const char* item;
        const char* said;
    } rows[] = {{"f", "A letra éfe."},
                {"a", "A letra á."},
                {"7", "O algarismo sete."},
                {"0", "O algarismo zero."},
                {"10", "O algarismo dez."},
                {"gato", "gato."},
                {"mãe", "mãe."},
                {"F", "F."},
                {"11", "11."}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.item);
        EXPECT_EQ(Trace::say(r.item), r.said);
    }
    EXPECT_EQ(Trace::sets_for(0), (std::vector<std::string>{"letras", "algarismos"}));
    EXPECT_EQ(Trace::sets_for(1), (std::vector<std::string>{"letras", "algarismos"}));
    EXPECT_EQ(Trace::sets_for(2), (std::vector<std::string>{"letras", "algarismos", "palavras"}));
    EXPECT_EQ(Trace::find_set("letras")->items.size(), 26u);
    EXPECT_EQ(Trace::find_set("palavras")->items.size(), 12u);
    EXPECT_EQ(Trace::find_set("nada"), nullptr);
    // Every letter of the set has a name.
    for (const std::string& l : Trace::find_set("letras")->items)
        EXPECT_NE(Trace::say(l), l + ".") << l;
}

TEST(TraceCells, TheEvenOddRuleKeepsHolesOut) {
    // A ring: a square 60 wide with a square hole 24 wide in its middle, the
    // hole drawn the same way round, as a font's inner contour need not be.
    std::vector<Trace::Polygon> ring = {{{0, 0}, {60, 0}, {60, 60}, {0, 60}},
                                        {{18, 18}, {42, 18}, {42, 42}, {18, 42}}};
    std::set<Cell> cells = Trace::letter_cells(ring);
    EXPECT_EQ(cells.size(), 100u - 16u);
    EXPECT_TRUE(cells.count({0, 0}));
    EXPECT_TRUE(cells.count({9, 9}));
    EXPECT_FALSE(cells.count({4, 4}));
    EXPECT_FALSE(cells.count({10, 0}));
    EXPECT_TRUE(Trace::letter_cells({}).empty());
}

// Ten letter cells far enough apart that a sample reaches only its own.
std::set<Cell> spread() {
    std::set<Cell> cells;
    for (int i = 0; i < 10; ++i) cells.insert({20 * i, 0});
    return cells;
}

// Taps on the first `reach` cells, `on` of them in all, then `off` taps far away.
std::vector<Stroke> taps(int reach, int on, int off) {
    std::vector<Stroke> out;
    for (int i = 0; i < on; ++i) out.push_back({{(20 * (i % reach) + 0.5) * 6, 3}});
    for (int i = 0; i < off; ++i) out.push_back({{3, 900}});
    return out;
}

TEST(TraceScore, StarsNeedBothCoverAndStay) {
    struct Row {
        const char* name;
        int reach, on, off;
        int stars;
        double cover, stay;
    } rows[] = {
        {"everything, never off", 10, 20, 0, 3, 1.0, 1.0},
        {"90 percent reached", 9, 20, 0, 3, 0.9, 1.0},
        {"80 percent reached", 8, 20, 0, 2, 0.8, 1.0},
        {"70 percent reached", 7, 20, 0, 1, 0.7, 1.0},
        {"half reached", 5, 20, 0, 0, 0.5, 1.0},
        {"all reached, a fifth off", 10, 16, 4, 1, 1.0, 0.8},
        {"all reached, 30 percent off", 10, 14, 6, 0, 1.0, 0.7},
        {"seven samples are too few", 7, 7, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Trace::Result got = Trace::check(spread(), taps(r.reach, r.on, r.off));
        EXPECT_EQ(got.stars, r.stars);
        EXPECT_DOUBLE_EQ(got.cover, r.cover);
        EXPECT_DOUBLE_EQ(got.stay, r.stay);
    }
    EXPECT_EQ(Trace::check({}, taps(10, 20, 0)).stars, 0);
}

TEST(TraceScore, ASegmentIsSampledEveryThreePixelsAndReachesFiveCells) {
    // One cell; a stroke running 30 pixels straight away from it gives 11
    // samples, of which those within five cells of it are on the letter.
    std::set<Cell> one = {{0, 0}};
    Trace::Result r = Trace::check(one, {{{3, 3}, {33, 3}}});
    EXPECT_DOUBLE_EQ(r.cover, 1.0);
    // Samples at x = 3, 6, ... 33 lie in cells 0..5; all within the reach.
    EXPECT_DOUBLE_EQ(r.stay, 1.0);
    r = Trace::check(one, {{{3, 3}, {63, 3}}});
    // 21 samples at x = 3..63: cells 0..5 (x < 36) are reached, 11 samples.
    EXPECT_NEAR(r.stay, 11.0 / 21.0, 1e-12);
    // A lone tap is a single sample.
    EXPECT_EQ(Trace::check(one, {{{3, 3}}}).stars, 0);
}

TEST(TraceFont, MissingFontGivesNothingToTrace) {
    Trace::set_font_file("/nonexistent/PlaywritePT.ttf");
    EXPECT_FALSE(Trace::available());
    EXPECT_TRUE(Trace::outlines("a", 300, {0, 0}).empty());
    EXPECT_EQ(Trace::text_size("a", 300).width, 0);
    Trace::Layout l = Trace::lay_out("a", 800, 560);
    EXPECT_TRUE(l.cells.empty());
    EXPECT_EQ(Trace::check(l.cells, taps(10, 20, 0)).stars, 0);
    Trace::set_font_file(FONT);
}

TEST_F(WithFont, OutlinesAreGlyphContoursOnTheBaseline) {
    std::vector<Trace::Polygon> o = Trace::outlines("o", 300, {100, 400});
    ASSERT_FALSE(o.empty());
    for (const auto& poly : o) EXPECT_GE(poly.size(), 3u);
    double top = 1e9, bottom = -1e9, left = 1e9;
    for (const auto& poly : o)
        for (const Point& p : poly) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
            left = std::min(left, p.x);
        }
    // An "o" sits on the baseline and rises to about the x-height.
    EXPECT_NEAR(bottom, 400, 15);
    EXPECT_LT(top, 400 - 60);
    EXPECT_GT(left, 100 - 30);
    // Twice the size, twice the distance from the origin.
    std::vector<Trace::Polygon> big = Trace::outlines("o", 600, {100, 400});
    ASSERT_EQ(big.size(), o.size());
    EXPECT_NEAR(big[0][0].x - 100, 2 * (o[0][0].x - 100), 1e-6);
    EXPECT_NEAR(big[0][0].y - 400, 2 * (o[0][0].y - 400), 1e-6);
    // A word is one shaped run: its letters follow one another.
    EXPECT_GT(Trace::text_size("pai", 300).width, Trace::text_size("pa", 300).width);
    EXPECT_GT(Trace::ascent(300), 0);
}

TEST_F(WithFont, TheHoleOfAnOIsNotPartOfTheLetter) {
    Trace::Layout l = Trace::lay_out("o", 1016, 560);
    ASSERT_FALSE(l.cells.empty());
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    for (const Cell& c : l.cells) {
        left = std::min(left, c.col);
        right = std::max(right, c.col);
        top = std::min(top, c.row);
        bottom = std::max(bottom, c.row);
    }
    EXPECT_FALSE(l.cells.count({(left + right) / 2, (top + bottom) / 2}));
}

TEST_F(WithFont, TheSizeFillsThePadWithinItsBounds) {
    struct Row {
        const char* name;
        const char* item;
        double width, height, low, high;
    } rows[] = {
        {"a huge pad stops at 480", "a", 5000, 5000, 480, 480},
        {"a long word in a narrow pad stops at 40", "escola", 100, 560, 40, 40},
        {"a letter on the screen's pad", "m", 1016, 560, 200, 480},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Trace::Layout l = Trace::lay_out(r.item, r.width, r.height);
        EXPECT_GE(l.font_size, r.low);
        EXPECT_LE(l.font_size, r.high);
        EXPECT_EQ(l.font_size, static_cast<int>(l.font_size));
    }
    // Centred: the text's box lies in the middle of the pad.
    Trace::Layout l = Trace::lay_out("casa", 1016, 560);
    Trace::Size s = Trace::text_size("casa", l.font_size);
    EXPECT_NEAR(l.origin.x, (1016 - s.width) / 2, 1e-9);
    EXPECT_LE(s.width, 1016 - 40 + 1e-9);
    EXPECT_LE(s.height, 560 - 20 + 1e-9);
    EXPECT_TRUE(Trace::lay_out("", 1016, 560).polygons.empty());
    EXPECT_TRUE(Trace::lay_out("a", 0, 560).polygons.empty());
}

TEST_F(WithFont, CellCentresAsStrokesScoreThreeStars) {
    Trace::Layout l = Trace::lay_out("gato", 1016, 560);
    ASSERT_GE(l.cells.size(), 8u);
    std::vector<Stroke> dots;
    for (const Cell& c : l.cells) dots.push_back({{(c.col + 0.5) * 6, (c.row + 0.5) * 6}});
    Trace::Result r = Trace::check(l.cells, dots);
    EXPECT_EQ(r.stars, 3);
    EXPECT_DOUBLE_EQ(r.cover, 1.0);
    EXPECT_DOUBLE_EQ(r.stay, 1.0);
    // A scribble across the empty top of the pad earns nothing.
    EXPECT_EQ(Trace::check(l.cells, {{{20, 5}, {1000, 5}, {20, 8}}}).stars, 0);
}

} // namespace
