// The pictures of the built-in content and the emoji table agree both ways:
// every emoji the content names has a picture id, and every row of the table
// is drawn somewhere (answers, charts, boards, island icons or medals).
#include "core/emoji.h"
#include "core/exercises.h"
#include "core/record.h"
#include "core/rewards.h"
#include "core/text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

std::string bare(const std::string& ref) {
    return Text::replace_all(Exercises::pic_emoji(ref), "\xEF\xB8\x8F", "");
}

// Emoji used by the content, each with the first place that uses it.
std::map<std::string, std::string> content_emoji() {
    std::map<std::string, std::string> used;
    auto add = [&](const std::string& ref, const std::string& where) {
        if (!ref.empty()) used.emplace(bare(ref), where);
    };
    for (const auto& subject : Exercises::SUBJECTS) {
        int n = 0;
        for (const auto& row : Exercises::bank(subject)) {
            const std::string where = "bank " + subject + " row " + std::to_string(++n);
            if (!row.is_array() || row.size() < 6) continue;
            for (const auto& p : Rec::list_of(Rec::at(row[5], "pics")))
                add(Rec::text_of(p), where + " pics");
            for (const auto& line : Rec::list_of(Rec::at(Rec::at(row[5], "grafico"), "linhas")))
                if (line.is_array() && !line.empty()) add(Rec::text_of(line[0]), where + " chart");
        }
        n = 0;
        for (const auto& e : Exercises::activities(subject)) {
            const std::string where = "activity " + subject + " " + std::to_string(++n);
            for (const auto& p : Exercises::pics_in(e)) add(p, where);
        }
    }
    for (const auto& s : Exercises::TOPICS)
        for (const auto& t : s.topics) add(t.emoji, "topic " + s.subject + ":" + t.id);
    for (const auto& m : Rewards::MEDALS) add(m.emoji, "medal " + m.id);
    return used;
}

} // namespace

TEST(ContentEmoji, EveryPictureOfTheContentIsInTheTable) {
    auto used = content_emoji();
    ASSERT_FALSE(used.empty());
    for (const auto& [emoji, where] : used)
        EXPECT_NE(Pics::id_of(emoji), "") << emoji << " used by " << where << " has no picture";
}

TEST(ContentEmoji, EveryRowOfTheTableIsUsed) {
    auto used = content_emoji();
    ASSERT_EQ(Pics::EMOJI().size(), 168u);
    std::string unused;
    for (const auto& [emoji, id] : Pics::EMOJI())
        if (!used.count(emoji)) unused += " " + emoji + " " + id;
    EXPECT_EQ(unused, "") << "no content draws these pictures";
}
