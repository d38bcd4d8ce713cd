/*
 * Checks text scaling, the colour-blind palette and fallback looks through the static state of
 * Design, which apply_access changes for the whole process, so the tests that call it end by
 * setting size 0 and the normal palette again.
 */
#include "core/design.h"

#include <gtest/gtest.h>

// Setting 7 gives the same 47 as setting 2, and -1 the same 36 as 0, so the setting is held
// between 0 and 2.
TEST(TextScale, RoundsHalfAwayAndClampsTheSetting) {
    struct Row {
        int text_size, size, expected;
    } rows[] = {{0, 36, 36}, {1, 36, 41}, {2, 36, 47}, {1, 30, 35},
                {1, 50, 57}, {7, 36, 47}, {-1, 36, 36}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.text_size) + "/" + std::to_string(r.size));
        Design::apply_access(r.text_size, false);
        EXPECT_EQ(Design::fs(r.size), r.expected);
    }
    Design::apply_access(0, false);
}

TEST(Palette, ColourBlindSwitchAndColourOperations) {
    Design::apply_access(0, true);
    EXPECT_EQ(Design::CERTO, Design::CERTO_DALTONICO);
    EXPECT_EQ(Design::ERRADO, Design::ERRADO_DALTONICO);
    Design::apply_access(0, false);
    EXPECT_EQ(Design::CERTO, Design::CERTO_NORMAL);
    EXPECT_EQ(Design::ERRADO, Design::ERRADO_NORMAL);
    // Eight-bit rounding of darkened and lightened colours.
    EXPECT_EQ(Design::to_hex(Design::darken(Design::hex(Design::PAPEL), 0.18)), "#d1d1d1");
    EXPECT_EQ(Design::to_hex(Design::darken(Design::hex(Design::SOL), 0.18)), "#d1b23f");
    // Halfway from 0 to 255 is 127.5, which rounds up to 128, or 80 in hex.
    EXPECT_EQ(Design::to_hex(Design::lighten(Design::hex("#000000"), 0.5)), "#808080");
    EXPECT_EQ(Design::subject_colour("nada"), Design::PAPEL);
}

TEST(YearLooks, OutOfRangeYearsAndSkinsFallBack) {
    EXPECT_EQ(Design::year(0).name, "praia");
    EXPECT_EQ(Design::year(9).name, "fundo do mar");
    EXPECT_EQ(Design::skin("nada").id, "coral");
}
