/*
 * Checks the rules behind the question boards with literal inputs and no window: picture rows,
 * tile sizes, shuffles, pair matching, gap sentences, sorting and the writing field. Most are
 * plain functions, while PairRules, Sequence and WriteRules::Field keep state, so their tests are
 * scripts in which each step depends on the taps or keys before it. Random draws come from an Rng
 * with a fixed seed. The text scale set through Design outlives the test that sets it.
 */
#include "core/boards.h"
#include "core/design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using namespace Boards;

TEST(Boards, PictureReferencesAndTheirRows) {
    // A reference is a picture, a star and a number. When the part after the star is not a plain
    // number, the whole reference stays as the picture with a count of 1.
    struct Row {
        const char* name;
        std::string ref;
        std::string emoji;
        long long count;
        int px;
    } rows[] = {
        {"three copies shrink", "🍎*3", "🍎", 3, 68},
        {"two copies keep the size", "🍎*2", "🍎", 2, 110},
        {"zero is one picture", "🍎*0", "🍎", 1, 110},
        {"two stars are one picture of it all", "🍎*2*3", "🍎*2*3", 1, 110},
        {"no number after the star", "🍎*x", "🍎*x", 1, 110},
        {"a plain emoji", "🐱", "🐱", 1, 110},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Drawing d = drawing_of(r.ref, 110);
        EXPECT_EQ(d.emoji, r.emoji);
        EXPECT_EQ(d.count, r.count);
        EXPECT_EQ(d.px, r.px);
    }
}

TEST(Boards, AHugeCountIsCappedToWhatFits) {
    Drawing d = drawing_of("🍎*100000000", 96);
    EXPECT_EQ(d.px, 59);
    EXPECT_EQ(shown_count(d, 10000), ROW_CAP);
    // Copies are 59 px wide: three take 177 of the 200 px and a fourth would need 236. With 10 px
    // not even one fits, yet one is still shown.
    EXPECT_EQ(shown_count(d, 200), 3);
    EXPECT_EQ(shown_count(d, 10), 1);
    EXPECT_EQ(row_width(d), ROW_CAP * 59);
}

TEST(Boards, TileFontFollowsTheTextScaleAndLongTexts) {
    Design::apply_access(1, false);
    EXPECT_EQ(font_size(1), 53);
    Design::apply_access(0, false);
    EXPECT_EQ(font_size(4), 28);
    EXPECT_FALSE(has_long_text({"catorze letras"}));      // 14
    EXPECT_TRUE(has_long_text({"a", "quinze  letras!"})); // 15
    // In UTF-8 each ã takes two bytes, so counting bytes would wrongly put this text over the
    // limit.
    EXPECT_FALSE(has_long_text({"ããããããããããããããã"}, 15)); // counted in characters
    EXPECT_EQ(tile_height(2), 120);
    EXPECT_EQ(tile_height(3), 100);
}

TEST(Boards, ShufflesNeverStartSolved) {
    Rng rng(7);
    // Many rounds, because one proves little: a plain shuffle of three items comes out in order
    // once in 6 draws and would pass a single round 5 times out of 6.
    for (int round = 0; round < 200; ++round) {
        std::vector<int> p = deranged(3, rng);
        EXPECT_NE(p, (std::vector<int>{0, 1, 2}));
        std::vector<std::string> texts = {"2", "4", "5", "8"};
        std::vector<int> o = unsolved(texts, rng);
        std::vector<int> sorted = o;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
        EXPECT_NE(o, (std::vector<int>{0, 1, 2, 3}));
        // Two alike texts: swapping them alone would still read solved.
        std::vector<std::string> twins = {"a", "a", "b"};
        std::vector<int> t = unsolved(twins, rng);
        // The result holds indices into the texts, so the check goes through the text at the last
        // place. The order {1, 0, 2} differs from {0, 1, 2} but still reads a, a, b.
        EXPECT_NE(twins[std::size_t(t[2])], "b");
    }
    // A single item has just one order, so here the solved order has to be accepted.
    EXPECT_EQ(deranged(1, rng), (std::vector<int>{0}));
    // Every text alike: no order differs, and the draw still ends.
    EXPECT_EQ(unsolved({"x", "x", "x"}, rng).size(), 3u);
}

TEST(Boards, PairsTriesAndLinks) {
    // Pair i's right tile stands at position partner[i].
    PairRules p({2, 0, 1});
    using M = PairRules::Move;
    EXPECT_EQ(p.tap_left(0), M::Selected);
    EXPECT_EQ(p.tap_left(1), M::Selected); // the second replaces the first
    EXPECT_EQ(p.selected_left(), 1);
    EXPECT_EQ(p.tap_right(2), M::Wrong); // pair 1's partner is 0
    // A wrong try clears both sides, so the next tap starts a new pair instead of being matched
    // with an old selection.
    EXPECT_EQ(p.selected_left(), -1);
    EXPECT_EQ(p.selected_right(), -1);
    // Right first, then left: the same try.
    EXPECT_EQ(p.tap_right(0), M::Selected);
    EXPECT_EQ(p.tap_left(1), M::Linked);
    EXPECT_EQ(p.tap_left(1), M::Ignored);
    EXPECT_EQ(p.tap_right(0), M::Ignored);
    EXPECT_EQ(p.first_open(), 0);
    // wrong_for gives a right tile that is still open and not the pair's own, or -1 when there is
    // none.
    EXPECT_EQ(p.wrong_for(0), 1); // 0 is linked, 2 is its partner
    EXPECT_EQ(p.tap_left(0), M::Selected);
    EXPECT_EQ(p.tap_right(2), M::Linked);
    EXPECT_FALSE(p.all_linked());
    EXPECT_EQ(p.wrong_for(2), -1); // only its own partner is left
    EXPECT_EQ(p.tap_left(2), M::Selected);
    EXPECT_EQ(p.tap_right(1), M::Linked);
    EXPECT_TRUE(p.all_linked());
    EXPECT_EQ(p.first_open(), -1);
}

TEST(Boards, GapSentences) {
    EXPECT_EQ(gap_parts("2 + ___ = 6"), (std::vector<std::string>{"2 + ", " = 6"}));
    // A gap at the start still yields an empty part before it, so one gap makes two parts and the
    // parts can be joined around the words.
    EXPECT_EQ(gap_parts("___ gato"), (std::vector<std::string>{"", " gato"}));
    EXPECT_EQ(words_of("  O  gato "), (std::vector<std::string>{"O", "gato"}));
    EXPECT_EQ(gap_solution("2 + ___ = 6", {"4"}), "2 + 4 = 6");
    EXPECT_EQ(gap_solution("___ e ___.", {"sol", "lua"}), "sol e lua.");

    Sequence s({"sol", "lua"});
    // Words go in from left to right: one that belongs to a later gap is refused and next stays
    // where it was.
    EXPECT_FALSE(s.place("lua")); // the second gap's word while the first is empty
    EXPECT_EQ(s.next(), 0u);
    EXPECT_TRUE(s.place("sol"));
    EXPECT_TRUE(s.place("lua"));
    EXPECT_TRUE(s.full());
    EXPECT_FALSE(s.fits("lua"));
    EXPECT_EQ(joined({"2", "4", "5"}, ", "), "2, 4, 5");
    EXPECT_EQ(joined({"ca", "sa"}, ""), "casa");
}

TEST(Boards, OnlyASortItemNumberIsDropped) {
    struct Row {
        const char* name;
        Record data;
        int item;
    } rows[] = {
        {"an item", Record{{"sort_item", 2}}, 2},
        {"a real read back", Record{{"sort_item", 1.0}}, 1},
        {"out of range", Record{{"sort_item", 6}}, -1},
        {"negative", Record{{"sort_item", -1}}, -1},
        {"a fraction", Record{{"sort_item", 1.5}}, -1},
        {"a text", Record{{"sort_item", "1"}}, -1},
        {"another key", Record{{"item", 1}}, -1},
        {"not a map", Record::array({1}), -1},
        {"nothing", Record(), -1},
    };
    // With 6 items the valid numbers are 0 to 5. A whole real such as 1.0 is taken, but 1.5 is
    // refused, not rounded.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(sort_item_of(r.data, 6), r.item);
    }
}

TEST(Boards, WriteLetterSets) {
    Rng rng(3);
    EXPECT_EQ(WriteRules::letter_set("gato", 4, rng).size(), 38u);
    for (int round = 0; round < 50; ++round) {
        std::vector<std::string> keys = WriteRules::letter_set("mãe", 2, rng);
        EXPECT_EQ(keys.size(), 6u);
        for (const char* ch : {"m", "ã", "e"})
            EXPECT_NE(std::find(keys.begin(), keys.end(), ch), keys.end()) << ch;
        // std::unique only finds equal neighbours, so the keys are sorted first; reaching the end
        // means no letter is offered twice.
        std::vector<std::string> sorted = keys;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
        EXPECT_EQ(WriteRules::letter_set("Gato", 1, rng).size(), 7u);
        // Own letters already at the limit: nothing is added.
        EXPECT_EQ(WriteRules::letter_set("abcdefghijkl", 1, rng).size(), 12u);
    }
    // The limit is longer than the word, so its length alone does not give the answer away.
    EXPECT_EQ(WriteRules::max_typed("sol"), 8u);
    EXPECT_EQ(WriteRules::max_typed("girafa"), 10u);
}

TEST(Boards, WriteTriesAndWhatTheFieldShows) {
    using WriteRules::Look;
    WriteRules::Field f("Gato", 2);
    EXPECT_EQ(f.display(), "_ _ _ _");
    EXPECT_TRUE(f.key("OK").ignored); // nothing typed: nothing counted
    EXPECT_EQ(f.tally.mistakes, 0);
    f.key("Apagar");
    EXPECT_EQ(f.typed(), "");
    f.key("p");
    f.key("a");
    EXPECT_EQ(f.display(), "p a _ _");
    WriteRules::Field::Press wrong = f.key("OK");
    EXPECT_TRUE(wrong.wrong);
    EXPECT_EQ(f.look(), Look::Wrong);
    EXPECT_EQ(f.display(), "p a _ _"); // the wrong attempt stays a moment
    // The typed text is emptied at once while display still shows the wrong attempt; settle ends
    // that moment when given the attempt's number.
    EXPECT_EQ(f.typed(), "");
    int attempt = f.attempt();
    f.settle(attempt);
    EXPECT_EQ(f.look(), Look::Paper);
    EXPECT_EQ(f.display(), "_ _ _ _");
    // The second wrong attempt shows the answer and ends the board.
    f.key("x");
    WriteRules::Field::Press end = f.key("OK");
    EXPECT_TRUE(end.ended);
    EXPECT_FALSE(f.tally.ok());
    EXPECT_EQ(f.look(), Look::Right);
    EXPECT_EQ(f.display(), "G a t o");
    EXPECT_TRUE(f.key("a").ignored);
}

TEST(Boards, WriteAcceptsOtherCapitalsAndCapsTheLength) {
    WriteRules::Field f("Sol", 3);
    for (const char* k : {"s", "O", "l"}) EXPECT_TRUE(f.key(k).say);
    // In this field the letters run together with a cursor behind them, unlike the spaced cells of
    // "Gato" above.
    EXPECT_EQ(f.display(), "sOl_");
    EXPECT_TRUE(f.key("OK").ended);
    EXPECT_TRUE(f.tally.ok());
    EXPECT_EQ(f.display(), "Sol"); // as the record writes it, no cursor

    WriteRules::Field g("sol", 4);
    for (int k = 0; k < 12; ++k) g.key("a");
    // Twelve keys were pressed, but max_typed allows 8 for a three-letter word and the others are
    // dropped.
    EXPECT_EQ(g.typed(), "aaaaaaaa");
    // A key within the wrong moment starts the next attempt at once.
    g.key("OK");
    int attempt = g.attempt();
    g.key("s");
    EXPECT_EQ(g.look(), WriteRules::Look::Paper);
    EXPECT_EQ(g.display(), "s_");
    // A late settle carries the number of the attempt that has passed, and must not wipe the
    // letter already typed for the next one.
    g.settle(attempt);
    EXPECT_EQ(g.display(), "s_");
}

TEST(Boards, WriteNumbersAndAutomaticPlay) {
    WriteRules::Field n("12", 4);
    EXPECT_TRUE(n.number());
    EXPECT_EQ(n.display(), "_ _"); // cells in every year for a number
    EXPECT_FALSE(n.key("1").say);  // digits are not said
    n.key("7");
    // next_key is not a mere query: it can empty the field, so it has to be called before the key
    // it returns is pressed.
    EXPECT_EQ(n.next_key(), "1"); // "17" does not begin "12": emptied first
    EXPECT_EQ(n.typed(), "");
    n.key("1");
    EXPECT_EQ(n.next_key(), "2");
    n.key("2");
    EXPECT_EQ(n.next_key(), "OK");
    EXPECT_TRUE(n.key("OK").ended);
    EXPECT_EQ(n.next_key(), "");

    WriteRules::Field w("mãe", 1);
    // wrong_attempt makes a whole failed try by itself, and the tally counts it like one that was
    // typed.
    EXPECT_TRUE(w.wrong_attempt().wrong);
    EXPECT_EQ(w.tally.mistakes, 1);
    WriteRules::Field z("0", 1);
    EXPECT_TRUE(z.wrong_attempt().wrong); // "90" is not "0"
}
