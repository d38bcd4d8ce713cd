/*
 * Checks that the emoji table, the picture ids and the embedded drawings agree. An emoji leads to
 * an id through id_of, and the id leads to a file under pics/svg. The tests look at the lookup,
 * then at the table itself, and last compare the ids with the files in both directions, so a new
 * picture needs both a row and a drawing.
 */
#include "core/embedded.h"
#include "core/emoji.h"

#include <gtest/gtest.h>

#include <set>

// The whole string has to match one entry once the selector U+FE0F is ignored. That is why two
// emoji together give nothing, and why a digit needs its keycap mark U+20E3.
TEST(EmojiTable, IdOfIgnoresVariationSelector) {
    struct Row {
        const char* name;
        std::string emoji;
        std::string id;
    } rows[] = {
        {"pencil with selector", "\u270F\uFE0F", "lapis"},
        {"pencil without selector", "\u270F", "lapis"},
        {"keycap eight with selector", "8\uFE0F\u20E3", "n8"},
        {"keycap eight bare", "8\u20E3", "n8"},
        {"sun", "\u2600", "sol"},
        {"sun with selector", "\u2600\uFE0F", "sol"},
        {"sun with face", "\U0001F31E", "sol"},
        {"raised hand", "\u270B", "mao"},
        {"waving hand", "\U0001F44B", "mao"},
        {"gold medal is a 2 euro coin", "\U0001F947", "moeda_2e"},
        {"yen note is 50 euros", "\U0001F4B4", "nota_50"},
        {"black square is a cube", "\u2B1B", "cubo"},
        {"unicorn is not in the table", "\U0001F984", ""},
        {"plain digit is not a keycap", "8", ""},
        {"empty", "", ""},
        {"two emoji together", "\U0001F431\U0001F436", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Pics::id_of(r.emoji), r.id);
    }
}

TEST(EmojiTable, RowsAndIdsAreWellFormed) {
    const auto& rows = Pics::EMOJI();
    ASSERT_EQ(rows.size(), 168u);
    EXPECT_EQ(rows.front().first, "\U0001F986");
    EXPECT_EQ(rows.front().second, "pato");
    EXPECT_EQ(rows.back().second, "folha");
    std::set<std::string> emoji;
    for (const auto& [e, id] : rows) {
        SCOPED_TRACE(id);
        // These bytes are U+FE0F in UTF-8. The rows are kept without it.
        EXPECT_EQ(e.find("\xEF\xB8\x8F"), std::string::npos);
        // A repeated emoji would leave it unclear which id it stands for.
        EXPECT_TRUE(emoji.insert(e).second) << "emoji repeated";
        EXPECT_FALSE(id.empty());
        // The id is also the file name of the drawing, so it keeps to lower-case letters, digits
        // and underscores.
        for (char c : id) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_');
    }
    auto ids = Pics::picture_ids();
    // Two fewer than the rows, because two suns share "sol" and two hands share "mao".
    EXPECT_EQ(ids.size(), 166u);
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
}

// An id outside the table gives an empty drawing, even when it looks like a path.
TEST(EmojiTable, UnknownIdsHaveNoDrawing) {
    EXPECT_EQ(Pics::svg_of(""), "");
    EXPECT_EQ(Pics::svg_of("unicornio"), "");
    EXPECT_EQ(Pics::svg_of("../emoji"), "");
    EXPECT_FALSE(Pics::has_drawing("\U0001F984"));
    EXPECT_FALSE(Pics::has_drawing(""));
}

TEST(EmojiTable, EveryIdHasOneDrawingAndEveryDrawingAnId) {
    auto ids = Pics::picture_ids();
    std::set<std::string> want(ids.begin(), ids.end());
    std::set<std::string> have;
    for (const std::string& path : Embedded::list("pics/svg/")) {
        std::string name = path.substr(std::string("pics/svg/").size());
        // A shorter name would make size() - 4 wrap round in the next line.
        ASSERT_GT(name.size(), 4u);
        EXPECT_EQ(name.substr(name.size() - 4), ".svg") << path;
        have.insert(name.substr(0, name.size() - 4));
    }
    // The two loops name each id or file that has no partner, which comparing the sets as a whole
    // would not show.
    for (const auto& id : want) EXPECT_TRUE(have.count(id)) << "no drawing for " << id;
    for (const auto& id : have) EXPECT_TRUE(want.count(id)) << "drawing without an id: " << id;
    for (const auto& [emoji, id] : Pics::EMOJI()) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Pics::has_drawing(emoji));
        EXPECT_TRUE(Pics::has_drawing(emoji + "\xEF\xB8\x8F"));
        EXPECT_FALSE(Pics::svg_of(id).empty());
    }
}
