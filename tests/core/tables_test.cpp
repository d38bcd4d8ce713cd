/*
 * Pins the values of the fixed tables and the lookups on them: levels, wardrobe, text sizes,
 * colours and year looks, with the fallbacks for unknown ids and numbers out of range. The
 * expected values are written out, so a deliberate change to a table has to be made here too.
 * Design keeps the text size and palette between calls, so the tests that switch them put the
 * defaults back.
 */
#include "core/app.h"
#include "core/design.h"
#include "core/rewards.h"
#include "core/wear.h"

#include <gtest/gtest.h>

TEST(Levels, ShellTotalsGiveLevels) {
    struct Row {
        long long shells;
        int level;
    } rows[] = {{0, 1},    {14, 1},    {15, 2},    {39, 2},    {40, 3}, {799, 9},
                {800, 10}, {1049, 10}, {1050, 11}, {1300, 12}, {-5, 1}};
    // The rows sit on both sides of a threshold: 14 shells are still level 1 and 15 make level 2.
    // A negative total counts as level 1.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.shells);
        EXPECT_EQ(Rewards::level_for(r.shells), r.level);
    }
}

TEST(Levels, StartsAndNames) {
    EXPECT_EQ(Rewards::level_start(0), 0);
    EXPECT_EQ(Rewards::level_start(2), 15);
    EXPECT_EQ(Rewards::level_start(10), 800);
    EXPECT_EQ(Rewards::level_start(11), 1050);
    EXPECT_EQ(Rewards::level_start(12), 1300);
    EXPECT_EQ(Rewards::level_name(11), "Sábio do oceano");
    EXPECT_EQ(Rewards::level_name(0), "Ovinho");
    EXPECT_EQ(Rewards::level_name(4), "Cavalo-marinho");
    // Checks level_for and level_start against each other at both ends of a level: 15 and 39
    // shells both give level 2. Going up to 39 covers the levels past 10, whose starts lie 250
    // apart (800, 1050, 1300).
    for (int level = 1; level < 40; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(Rewards::level_for(Rewards::level_start(level)), level);
        EXPECT_EQ(Rewards::level_for(Rewards::level_start(level + 1) - 1), level);
    }
}

TEST(Wardrobe, LookupsAndPrices) {
    EXPECT_EQ(Wear::ITEMS.size(), 24u);
    EXPECT_EQ(Wear::item_name("coroa"), "Coroa");
    EXPECT_EQ(Wear::slot_of("oculos_sol"), "face");
    EXPECT_EQ(Wear::slot_of("tartaruga"), "friend");
    EXPECT_EQ(Wear::item_name("nada"), "?");
    EXPECT_EQ(Wear::slot_of("nada"), "");
    // 0 is a real price, so an unknown id is told apart by -1.
    EXPECT_EQ(Store::price_of("coroa"), 50);
    EXPECT_EQ(Store::price_of("dourado"), 150);
    EXPECT_EQ(Store::price_of("coral"), 0);
    EXPECT_EQ(Store::price_of("nada"), -1);
    int per_slot[4] = {};
    for (const auto& item : Wear::ITEMS)
        for (int s = 0; s < 4; ++s)
            if (item.slot == Wear::SLOTS[static_cast<std::size_t>(s)]) ++per_slot[s];
    // The indexes follow the order of Wear::SLOTS, so reordering it breaks these counts.
    EXPECT_EQ(per_slot[0], 5);  // friend
    EXPECT_EQ(per_slot[1], 3);  // neck
    EXPECT_EQ(per_slot[2], 4);  // face
    EXPECT_EQ(per_slot[3], 12); // head
}

TEST(TextScale, RoundsHalfAwayAndClampsTheSetting) {
    struct Row {
        int text_size, size, expected;
    } rows[] = {{0, 36, 36}, {1, 36, 41}, {2, 36, 47}, {1, 30, 35},
                {1, 50, 57}, {7, 36, 47}, {-1, 36, 36}};
    // Settings outside 0 to 2 act as the nearest end: 7 gives 47 like 2, and -1 gives 36 like 0.
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.text_size) + "/" + std::to_string(r.size));
        Design::apply_access(r.text_size, false);
        EXPECT_EQ(Design::fs(r.size), r.expected);
    }
    Design::apply_access(0, false);
}

TEST(Palette, ColourBlindSwitchAndColourOperations) {
    Design::apply_access(0, true);
    EXPECT_EQ(Design::CERTO, "#2f86d6");
    EXPECT_EQ(Design::ERRADO, "#f08a1c");
    Design::apply_access(0, false);
    EXPECT_EQ(Design::CERTO, "#40b35a");
    EXPECT_EQ(Design::ERRADO, "#e65a4d");
    EXPECT_EQ(Design::to_hex(Design::darken(Design::hex(Design::PAPEL), 0.18)), "#d1d1d1");
    EXPECT_EQ(Design::to_hex(Design::darken(Design::hex(Design::SOL), 0.18)), "#d1b23f");
    // Halfway from 0 to 255 is 127.5, which rounds to 128, or 80 in hex.
    EXPECT_EQ(Design::to_hex(Design::lighten(Design::hex("#000000"), 0.5)), "#808080");
    EXPECT_EQ(Design::subject_colour("english"), "#7373e6");
    EXPECT_EQ(Design::subject_colour("nada"), Design::PAPEL);
}

TEST(YearLooks, ClampAndKeys) {
    EXPECT_EQ(Design::year(0).name, "praia");
    EXPECT_EQ(Design::year(9).name, "fundo do mar");
    EXPECT_EQ(Design::year(2).top, Design::RECIFE);
    EXPECT_EQ(Design::year(3).answer, 44);
    EXPECT_TRUE(Design::year(4).why);
    EXPECT_FALSE(Design::year(3).listen_big);
    EXPECT_EQ(Design::skin("nada").id, "coral");
    EXPECT_EQ(Design::skin("dourado").main, "#f2c230");
}
