/*
 * Checks the reward rules that turn shells into levels, day records into streaks and weeks, and a
 * date into three daily missions. The tests hand dates and records in as arguments and set up no
 * store or fake clock, so the outcome does not depend on the day they run. Two helpers build day
 * records counted back from one fixed date, using the date function that has its own test here.
 * Where a rule has several cases, a table of inputs and results carries them and the row is traced
 * on failure.
 */
#include "core/rewards.h"

#include "core/clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

// Day offsets in the tables count back from this date: 0 is the date itself, 1 is 2026-03-09.
const std::string TODAY = "2026-03-10";

// Day records for the given days before TODAY, each with n answers.
Record days_with(std::initializer_list<std::pair<int, int>> k_and_n) {
    Record days = Record::object();
    for (auto [k, n] : k_and_n) days[Rewards::date_before(TODAY, k)] = Record{{"n", n}};
    return days;
}

// Gives each listed day 5 answers, the lowest count that makes a day played. A day left out has no
// record at all.
Record played_days(std::initializer_list<int> ks) {
    Record days = Record::object();
    for (int k : ks) days[Rewards::date_before(TODAY, k)] = Record{{"n", 5}};
    return days;
}

// The pair holds the shells gathered inside the current level and the shells that level takes.
// With 20 shells, level 2 began at 15, so 5 are in, and it ends at 40, a span of 25. At exactly
// 800 a new level has begun and the first number is back to 0.
TEST(Rewards, LevelProgress) {
    struct Row {
        long long shells, into, span;
    } rows[] = {{0, 0, 15},    {20, 5, 25},      {799, 199, 200},
                {800, 0, 250}, {1000, 200, 250}, {1050, 0, 250}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.shells);
        EXPECT_EQ(Rewards::level_progress(r.shells), std::make_pair(r.into, r.span));
    }
}

TEST(Rewards, DateBeforeIsCalendarArithmetic) {
    EXPECT_EQ(Rewards::date_before("2026-03-01", 1), "2026-02-28");
    EXPECT_EQ(Rewards::date_before("2024-03-01", 1), "2024-02-29");
    EXPECT_EQ(Rewards::date_before("2026-01-01", 1), "2025-12-31");
    EXPECT_EQ(Rewards::date_before("2026-03-29", 0), "2026-03-29");
    // A negative count moves forward: three days after 29 March is 1 April.
    EXPECT_EQ(Rewards::date_before("2026-03-29", -3), "2026-04-01");
    EXPECT_EQ(Rewards::date_before("ontem", 1), "");
}

// The bar is 5 answers, also when the count is a real such as 5.0. A date with no record and a
// value that is not a record both read as not played.
TEST(Rewards, PlayedDaysNeedFiveAnswers) {
    Record days = Record{{"2026-03-10", {{"n", 4}}}, {"2026-03-09", {{"n", 5.0}}}, {"x", 3}};
    EXPECT_FALSE(Rewards::played(days, "2026-03-10"));
    EXPECT_TRUE(Rewards::played(days, "2026-03-09"));
    EXPECT_FALSE(Rewards::played(days, "2026-03-08"));
    EXPECT_FALSE(Rewards::played(days, "x"));
}

// Counts played days back from today. One unplayed day is bridged but not counted: offsets 0, 2
// and 3 give 3. A second gap must be at least 7 days from the first: gaps at 3 and 10 are both
// bridged and give 11, while gaps at 3 and 9 stop the count at 8. Two unplayed days in a row end
// the streak, but an unplayed today is not yet a gap, so offsets 2 and 3 still give 2.
TEST(Rewards, StreaksWithRestDays) {
    struct Row {
        const char* name;
        Record days;
        int streak;
    } rows[] = {
        {"no records", Record::object(), 0},
        {"today with 4 answers does not count nor break",
         days_with({{0, 4}, {1, 5}, {2, 9}, {3, 5}}), 3},
        {"yesterday a rest day", played_days({0, 2, 3}), 3},
        {"today and yesterday unplayed", played_days({2, 3}), 2},
        {"today unplayed, yesterday and the day before too", played_days({3, 4}), 0},
        {"second gap within 7 days ends it",
         played_days({0, 1, 2, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}), 5},
        {"two unplayed days in a row end it", played_days({0, 1, 4, 5, 6}), 2},
        {"rest days 7 apart are both allowed", played_days({0, 1, 2, 4, 5, 6, 7, 8, 9, 11, 12}),
         11},
        {"rest days 6 apart are not", played_days({0, 1, 2, 4, 5, 6, 7, 8, 10, 11}), 8},
        {"yesterday's rest counts as the week's rest", played_days({2, 3, 5, 6}), 2},
        {"one played day, then nothing", played_days({0}), 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Rewards::streak(r.days, TODAY), r.streak);
    }
}

// Sixty days without a gap run far past the 7-day rest window, so a count that stopped after a
// week or a month would show here.
TEST(Rewards, LongStreakIsCountedToItsStart) {
    Record days = Record::object();
    for (int k = 0; k < 60; ++k) days[Rewards::date_before(TODAY, k)] = Record{{"n", 5}};
    EXPECT_EQ(Rewards::streak(days, TODAY), 60);
}

TEST(Rewards, WeekIsOldestFirst) {
    EXPECT_EQ(Rewards::week(Record::object(), TODAY), std::vector<bool>(7, false));
    // Offset 6 with 7 answers sets the first flag and today's 5 sets the last. Yesterday's 4 falls
    // short, and offset 7 lies outside the week.
    EXPECT_EQ(Rewards::week(days_with({{0, 5}, {1, 4}, {6, 7}, {7, 9}}), TODAY),
              (std::vector<bool>{true, false, false, false, false, false, true}));
}

TEST(Rewards, MissionsArePinnedForADateAndYear) {
    // These must never move: a child's missions for a day may not change
    // between runs, devices or versions. They were checked against a separate
    // implementation of the hash, the generator and the bounded draw.
    struct Row {
        const char* date;
        int year;
        bool reviews;
        std::vector<std::string> missions;
    } rows[] = {
        {"2026-03-10", 1, false, {"subj:portuguese", "estrelas", "tabuleiros"}},
        {"2026-03-10", 3, false, {"subj:math", "tabuleiros", "certas20"}},
        {"2026-03-10", 4, true, {"subj:science", "treino", "tabuleiros"}},
        {"2025-12-31", 2, true, {"subj:math", "ronda", "treino"}},
        {"2024-02-29", 3, true, {"subj:portuguese", "tabuleiros", "certas20"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.date) + " year " + std::to_string(r.year));
        auto got = Rewards::missions_for(r.date, r.year, r.reviews);
        // The lists are compared in order, so a mission that moves to another place counts as a
        // change too.
        EXPECT_EQ(got, r.missions);
        EXPECT_EQ(Rewards::missions_for(r.date, r.year, r.reviews), got);
    }
}

TEST(Rewards, MissionPoolsFollowTheYear) {
    std::map<int, std::set<std::string>> seen;
    std::map<std::string, int> subjects;
    for (int year = 1; year <= 4; ++year)
        for (long long day = 0; day < 500; ++day) {
            const std::string date = Clock::date_of_day(20000 + day);
            const bool reviews = day % 2 == 0;
            auto list = Rewards::missions_for(date, year, reviews);
            // Stops the test before list[0] is read from a list that came back short.
            ASSERT_EQ(list.size(), 3u);
            ASSERT_EQ(list[0].rfind("subj:", 0), 0u);
            EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), 3u);
            // With no reviews waiting, treino must not be offered. Alternating days feed both
            // cases into the same year, which is why treino is still in the sets below.
            if (!reviews) {
                EXPECT_EQ(std::count(list.begin(), list.end(), "treino"), 0);
            }
            for (const auto& id : list) seen[year].insert(id);
            if (year == 4) ++subjects[list[0]];
        }
    for (int year : {1, 2}) {
        SCOPED_TRACE(year);
        EXPECT_EQ(seen[year],
                  (std::set<std::string>{"subj:math", "subj:portuguese", "subj:science", "certas10",
                                         "tabuleiros", "estrelas", "ronda", "treino"}));
    }
    // Compared with years 1 and 2, this pool gains english and certas20 and has rondas2 in place
    // of ronda.
    for (int year : {3, 4}) {
        SCOPED_TRACE(year);
        EXPECT_EQ(seen[year],
                  (std::set<std::string>{"subj:math", "subj:portuguese", "subj:science",
                                         "subj:english", "certas10", "certas20", "tabuleiros",
                                         "estrelas", "rondas2", "treino"}));
    }
    // 500 draws over 4 subjects: each near 125.
    for (const auto& [id, n] : subjects) {
        SCOPED_TRACE(id);
        EXPECT_GT(n, 90);
        EXPECT_LT(n, 160);
    }
}

TEST(Rewards, MissionTextsAndProgress) {
    EXPECT_EQ(Rewards::mission_text("subj:math"), "Acaba uma ronda de Matemática");
    EXPECT_EQ(Rewards::mission_text("subj:science"), "Acaba uma ronda de Estudo do Meio");
    EXPECT_EQ(Rewards::mission_text("tabuleiros"),
              "Acerta 3 exercícios de ligar, completar, ordenar ou arrastar");
    EXPECT_EQ(Rewards::mission_text("outra"), "outra");

    // Progress is cut off at the target: 12 right answers are 10 of 10 for certas10 but 12 of 20
    // for certas20. A field missing from the day, as for treino, reads as 0, and an unknown id
    // counts as 0 of 1.
    const Record day = Record{{"ok", 12.0}, {"rounds", 1}, {"subj", {{"math", 2}}}};
    struct Row {
        const char* id;
        std::pair<int, int> progress;
    } rows[] = {{"subj:math", {1, 1}},  {"subj:english", {0, 1}}, {"certas10", {10, 10}},
                {"certas20", {12, 20}}, {"rondas2", {1, 2}},      {"treino", {0, 2}},
                {"outra", {0, 1}}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(Rewards::mission_progress(r.id, day), r.progress);
    }
    EXPECT_EQ(Rewards::mission_progress("certas10", Record()), std::make_pair(0, 10));
}

} // namespace

// A level begins on its exact total: 14 shells are level 1 and 15 are level 2. Levels 10 and 11
// take 250 shells each, hence 1050 and 1300. A negative total stays at level 1.
TEST(Levels, ShellTotalsGiveLevels) {
    struct Row {
        long long shells;
        int level;
    } rows[] = {{0, 1},    {14, 1},    {15, 2},    {39, 2},    {40, 3}, {799, 9},
                {800, 10}, {1049, 10}, {1050, 11}, {1300, 12}, {-5, 1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.shells);
        EXPECT_EQ(Rewards::level_for(r.shells), r.level);
    }
}

TEST(Levels, EachLevelStartsWhereTheLastEndsAndNamesClamp) {
    EXPECT_EQ(Rewards::level_start(0), 0);
    EXPECT_EQ(Rewards::level_start(11), 1050);
    EXPECT_EQ(Rewards::level_start(12), 1300);
    // Levels past the named ones keep the last name; below the first, the first.
    EXPECT_EQ(Rewards::level_name(0), "Ovinho");
    EXPECT_EQ(Rewards::level_name(11), "Sábio do oceano");
    EXPECT_EQ(Rewards::level_name(30), "Sábio do oceano");
    // Ties the two functions together: the first shell of a level and the last one before the next
    // must both map back to it.
    for (int level = 1; level < 40; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(Rewards::level_for(Rewards::level_start(level)), level);
        EXPECT_EQ(Rewards::level_for(Rewards::level_start(level + 1) - 1), level);
    }
}
