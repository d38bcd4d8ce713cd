/*
 * Checks the texts and figures that Parents works out: Portuguese number words, the multiplication
 * question, rounded durations, lists of recent days, sums over days and islands ranked by share of
 * right answers. The first three need no saved state and run as plain tests. The rest use the
 * StoreTest fixture, because they read the faked clock or records placed in App before the call.
 */
#include "tests/support/store_test.h"

#include "core/parents.h"

#include <limits>
#include <map>
#include <regex>
#include <set>

namespace {

TEST(Parents, NumberWords) {
    // The rows sit where the wording changes: 100 alone is "cem", but 101 and 144 start with
    // "cento". Only 0 to 999 have words, so -1 and 1000 give an empty text.
    struct Row {
        int n;
        const char* words;
    } rows[] = {
        {0, "zero"},
        {1, "um"},
        {12, "doze"},
        {16, "dezasseis"},
        {19, "dezanove"},
        {20, "vinte"},
        {21, "vinte e um"},
        {100, "cem"},
        {101, "cento e um"},
        {110, "cento e dez"},
        {144, "cento e quarenta e quatro"},
        {200, "duzentos"},
        {315, "trezentos e quinze"},
        {361, "trezentos e sessenta e um"},
        {999, "novecentos e noventa e nove"},
        {-1, ""},
        {1000, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.n);
        EXPECT_EQ(Parents::words(r.n), r.words);
    }
}

TEST(Parents, GateQuestionsMultiplyTwoTeens) {
    // A fixed seed makes the 300 draws repeatable, so the coverage check at the end cannot pass on
    // one run and fail on the next.
    Random::seed(3);
    const std::regex form("Quanto é (.+) vezes (.+)\\?");
    std::map<std::string, int> value;
    // Turns the words back into numbers, so the answer can be worked out again from the question
    // text alone.
    for (int n = 12; n <= 19; ++n) value[Parents::words(n)] = n;
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        auto [text, answer] = Parents::gate_question();
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, form)) << text;
        // Must come before the lookups below: operator[] on a map would quietly add an unknown
        // word with value 0.
        ASSERT_TRUE(value.count(m[1]) && value.count(m[2])) << text;
        EXPECT_EQ(answer, value[m[1]] * value[m[2]]);
        // The smallest product is 12 * 12 = 144 and the largest 19 * 19 = 361, so the answer has
        // three digits.
        EXPECT_EQ(std::to_string(answer).size(), 3u);
        seen.insert(value[m[1]]);
    }
    EXPECT_EQ(seen.size(), 8u) << "every number from 12 to 19 comes up";
}

TEST(Parents, Durations) {
    // Seconds round to the nearest minute before the split into hours: 3569 s gives 59 min, while
    // 3570 s becomes 60 minutes and so "1 h 00 min". Negative times and NaN read as zero.
    struct Row {
        double secs;
        const char* text;
    } rows[] = {
        {0, "0 min"},
        {29, "0 min"},
        {30, "1 min"},
        {59 * 60 + 29, "59 min"},
        {59 * 60 + 30, "1 h 00 min"},
        {2 * 3600 + 5 * 60, "2 h 05 min"},
        {-40, "0 min"},
        {30 * 3600, "30 h 00 min"},
        // Held to a million years rather than overflowing the conversion.
        {1e308, "8333333333 h 20 min"},
        {std::numeric_limits<double>::infinity(), "8333333333 h 20 min"},
        {std::numeric_limits<double>::quiet_NaN(), "0 min"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.secs);
        EXPECT_EQ(Parents::duration(r.secs), r.text);
    }
}

using ParentsStore = StoreTest;

TEST_F(ParentsStore, LastDaysAndWeekdayNames) {
    // 00:30 local time one hour east of UTC: still 28 February in UTC.
    Clock::set_fake(Clock::day_number("2026-03-01") * 86400.0 + 1800 - 3600, 3600);
    // Oldest day first, ending with today by the local calendar. February 2026 has 28 days, so the
    // 23rd to the 28th and 1 March make seven.
    EXPECT_EQ(Parents::last_days(7),
              (std::vector<std::string>{"2026-02-23", "2026-02-24", "2026-02-25", "2026-02-26",
                                        "2026-02-27", "2026-02-28", "2026-03-01"}));
    EXPECT_EQ(Parents::last_days(14).front(), "2026-02-16");
    EXPECT_EQ(Parents::last_days(1), std::vector<std::string>{"2026-03-01"});
    EXPECT_EQ(Parents::DAY_NAMES.size(), 7u);
    EXPECT_EQ(Parents::day_name("2026-03-01"), "Dom");
    EXPECT_EQ(Parents::day_name("2026-03-02"), "2.ª");
    EXPECT_EQ(Parents::day_name("2026-02-28"), "Sáb");
    // A text that is no date gives an empty name.
    EXPECT_EQ(Parents::day_name("nunca"), "");
}

TEST_F(ParentsStore, Totals) {
    // The third day is not asked for below, so its large numbers would show up in the sums if it
    // were counted.
    App.days = Record{{"2026-03-01", {{"secs", 61.5}, {"n", 10}, {"ok", 7}}},
                      {"2026-03-02", {{"secs", 20}, {"n", 4.0}}},
                      {"2026-03-03", {{"secs", 999}, {"n", 99}, {"ok", 99}}}};
    // A missing "ok" and a day without a record both count as zero: 61.5 + 20 = 81.5, 10 + 4 = 14,
    // and 7 stays 7.
    EXPECT_EQ(Parents::totals({"2026-03-01", "2026-03-02", "2026-02-28"}),
              (Record{{"secs", 81.5}, {"n", 14}, {"ok", 7}}));
    EXPECT_EQ(Parents::totals({}), (Record{{"secs", 0.0}, {"n", 0}, {"ok", 0}}));
}

TEST_F(ParentsStore, RatedIslandsNeedFiveAnswersAndSortByShare) {
    // Keys read year:subject:topic, and "last" holds one digit per answer: "11110" is 4 right out
    // of 5, so 0.8.
    App.topics = Record{
        {"4:math:somar", {{"last", "11110"}}},        // 0.8
        {"4:math:tabuada", {{"last", "1110"}}},       // too few
        {"4:math:fracoes", {{"last", "1111100000"}}}, // 0.5
        {"3:math:somar", {{"last", "1111111111"}}},   // another year
    };
    const Record rated = Parents::rated_islands(4);
    ASSERT_EQ(rated.size(), 2u);
    EXPECT_EQ(rated[0],
              (Record{{"subject", "math"}, {"topic", "somar"}, {"name", "Somar"}, {"share", 0.8}}));
    EXPECT_EQ(Rec::text_at(rated[1], "topic"), "fracoes");
    EXPECT_EQ(Rec::real_at(rated[1], "share"), 0.5);
    EXPECT_TRUE(Parents::rated_islands(1).empty());
}

} // namespace
