/*
 * Checks how the store sets, measures, words, expires and clears a goal, and how it keeps the
 * daily quotas for mini-games and play time. The tests drive the global App under a faked clock,
 * so "today" is the date last set or moved on by next_day. Progress is computed on request from
 * App.days or App.stars, which is why tests write to those records directly and then ask again.
 * Results that must outlive the program are also read back from the saved file.
 */
#include "tests/support/store_test.h"

#include "core/text.h"

namespace {

using Goals = StoreTest;

// Unix time of 10:00 UTC on a date.
double at_ten(const std::string& date) {
    // 36000 is 10 * 3600, ten hours past midnight, so with a zero offset the local date is the
    // date given.
    return Clock::day_number(date) * 86400.0 + 36000;
}

// The start day counts as day 1, so the end is start + days - 1. From 2026-01-31, 30 days take in
// 31 January, the 28 days of February and 1 March; in leap year 2024 they stop at 29 February. A
// length of 0 is treated as 1.
TEST_F(Goals, EndDatesAcrossMonthsAndLeapYears) {
    struct Row {
        const char* start;
        int days;
        const char* end;
    } rows[] = {
        {"2026-03-02", 7, "2026-03-08"},  {"2024-01-31", 30, "2024-02-29"},
        {"2026-01-31", 30, "2026-03-01"}, {"2025-12-25", 14, "2026-01-07"},
        {"2026-03-02", 1, "2026-03-02"},  {"2026-03-02", 0, "2026-03-02"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.start) + " +" + std::to_string(r.days));
        Clock::set_fake(at_ten(r.start), 0);
        App.set_goal("right", 40, "", r.days);
        EXPECT_EQ(Rec::text_at(App.goal, "start"), r.start);
        EXPECT_EQ(Rec::text_at(App.goal, "end"), r.end);
    }
}

TEST_F(Goals, SettingAGoalKeepsACleanRecord) {
    App.stars = Record{{"1:math:somar", 3}, {"2:portuguese:leitura", 3}, {"1:math", 3}};
    const std::string fifty = "  Uma ida ao jardim zoológico com pipocas e gelado!!  ";
    ASSERT_EQ(Text::length(Text::trim(fifty)), 50u);
    App.set_goal("islands", 0, fifty, 7, -4);
    // Target 0 and minutes -4 are both raised to 1. The reward is trimmed before it is cut to 40
    // characters, so it may end in the space after "pipocas". Base is the count of islands already
    // at 3 stars: two here, because the two-part key "1:math" is not counted.
    EXPECT_EQ(App.goal, (Record{{"kind", "islands"},
                                {"target", 1},
                                {"minutes", 1},
                                {"reward", "Uma ida ao jardim zoológico com pipocas "},
                                {"start", "2026-03-02"},
                                {"end", "2026-03-08"},
                                {"base", 2},
                                {"seen", false}}));
    EXPECT_EQ(Rec::at(saved_file(), "goal"), App.goal);
    App.set_goal("right", 40, "     ", 7);
    EXPECT_EQ(Rec::text_at(App.goal, "reward"), "");
    EXPECT_EQ(Rec::int_at(App.goal, "minutes"), 15);
}

TEST_F(Goals, ProgressByKind) {
    auto progress = [] { return App.goal_progress(); };
    EXPECT_EQ(progress(), std::make_pair(0, 0));
    EXPECT_FALSE(App.goal_reached());
    EXPECT_EQ(App.goal_text(), "");

    // The period runs from 2 to 8 March, so the records of 1 and 9 March lie just outside it and
    // only 20 + 25 = 45 counts.
    App.days = Record{{"2026-03-01", {{"ok", 50}, {"secs", 5000}}},
                      {"2026-03-02", {{"ok", 20}, {"secs", 899.5}}},
                      {"2026-03-05", {{"ok", 25.0}, {"secs", 900}}},
                      {"2026-03-09", {{"ok", 30}, {"secs", 4000}}}};
    App.set_goal("right", 40, "", 7);
    EXPECT_EQ(progress(), std::make_pair(40, 40)) << "45 in the period, capped";
    EXPECT_TRUE(App.goal_reached());

    App.set_goal("minutes", 3, "", 7, 15);
    EXPECT_EQ(progress(), std::make_pair(1, 3)) << "899.5 s is not 15 minutes, 900 s is";
    EXPECT_FALSE(App.goal_reached());

    App.stars = Record{{"1:math:somar", 3}, {"1:math:subtrair", 3}};
    // Base is 2 when this goal is set, so stars earned earlier give no progress. One more island
    // at 3 stars makes 3 - 2 = 1; an island at 2 stars adds nothing.
    App.set_goal("islands", 2, "", 30);
    EXPECT_EQ(progress(), std::make_pair(0, 2));
    App.stars["1:math:tabuada"] = 2;
    App.stars["3:science:plantas"] = 3;
    EXPECT_EQ(progress(), std::make_pair(1, 2));
    App.stars.erase("1:math:somar");
    App.stars.erase("1:math:subtrair");
    EXPECT_EQ(progress(), std::make_pair(0, 2)) << "never below 0";

    // The days in the period still hold right answers, so 0 shows that an unknown kind does not
    // fall back to counting them, though goal_text words it that way.
    App.goal["kind"] = "outra";
    EXPECT_EQ(progress(), std::make_pair(0, 2));
}

TEST_F(Goals, ReachedGoalsNeverExpire) {
    App.set_goal("right", 40, "", 7);
    App._day("2026-03-02")["ok"] = 39;
    Clock::set_fake(at_ten("2026-03-08"), 0);
    EXPECT_FALSE(App.goal_expired()) << "still running on its last day";
    Clock::set_fake(at_ten("2026-03-09"), 0);
    EXPECT_TRUE(App.goal_expired());
    // 39 + 1 reaches the target of 40 through a day inside the period, and being reached outranks
    // the date from then on.
    App._day("2026-03-08")["ok"] = 1;
    EXPECT_TRUE(App.goal_reached());
    EXPECT_FALSE(App.goal_expired());
    Clock::set_fake(at_ten("2026-05-01"), 0);
    EXPECT_FALSE(App.goal_expired());
}

TEST_F(Goals, Texts) {
    struct Row {
        const char* kind;
        int target, minutes;
        const char* text;
    } rows[] = {
        {"minutes", 5, 20, "20 min de estudo em 5 dias"},
        {"minutes", 1, 15, "15 min de estudo em 1 dia"},
        {"islands", 3, 15, "3 estrelas em 3 ilhas"},
        {"islands", 1, 15, "3 estrelas em 1 ilha"},
        {"right", 40, 15, "40 respostas certas"},
        {"outra", 70, 15, "70 respostas certas"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        App.set_goal(r.kind, r.target, "", 7, r.minutes);
        EXPECT_EQ(App.goal_text(), r.text);
    }
}

TEST_F(Goals, ClearingRemovesTheGoalAndItsPhoto) {
    App.set_goal("right", 40, "bola", 7);
    ASSERT_TRUE(Storage::write_atomic(Store::GOAL_PHOTO, "png"));
    App.clear_goal();
    EXPECT_TRUE(App.goal.empty());
    EXPECT_FALSE(Storage::exists(Store::GOAL_PHOTO));
    EXPECT_TRUE(Rec::at(saved_file(), "goal").empty());
}

// A quota of 0 allows no game at all. Asking does not use up a game; only count_game does, in the
// day's record, so a new date starts from 0.
TEST_F(Goals, MiniGamesADay) {
    App.games_per_day = 0;
    EXPECT_FALSE(App.can_play_game());
    App.games_per_day = 3;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(App.can_play_game()) << i;
        App.count_game();
    }
    EXPECT_EQ(App.games_today(), 3);
    EXPECT_FALSE(App.can_play_game());
    EXPECT_EQ(Rec::int_at(Rec::at(Rec::at(saved_file(), "days"), "2026-03-02"), "games"), 3);
    next_day();
    EXPECT_EQ(App.games_today(), 0);
    EXPECT_TRUE(App.can_play_game());
}

// A limit of 0 means none, reported as -1 minutes. Time is up once the seconds reach the minutes
// times 60: 899 is still within 15 minutes, 900 is not.
TEST_F(Goals, TimeLimitAndExtraTime) {
    EXPECT_EQ(App.minutes_today(), -1);
    EXPECT_EQ(App.today_secs(), 0.0);
    EXPECT_FALSE(App.days.contains("2026-03-02")) << "reading creates no day record";
    App._day("2026-03-02")["secs"] = 100000.0;
    EXPECT_FALSE(App.time_up()) << "no limit, never up";

    App.time_limit = 15;
    App.days["2026-03-02"]["secs"] = 899.0;
    EXPECT_EQ(App.minutes_today(), 15);
    EXPECT_FALSE(App.time_up());
    App.days["2026-03-02"]["secs"] = 900.0;
    EXPECT_TRUE(App.time_up());

    App.add_time_today(15);
    EXPECT_EQ(App.minutes_today(), 30);
    EXPECT_FALSE(App.time_up());
    App.add_time_today(15);
    EXPECT_EQ(App.minutes_today(), 45);
    EXPECT_EQ(Rec::at(saved_file(), "extra_time"),
              (Record{{"date", "2026-03-02"}, {"minutes", 30}}));

    next_day();
    EXPECT_EQ(App.minutes_today(), 15) << "yesterday's extra minutes do not count";
    App.add_time_today(15);
    EXPECT_EQ(App.extra_time, (Record{{"date", "2026-03-03"}, {"minutes", 15}}));

    // Stored extra minutes are bounded when used: -500 counts as 0, and 9e18 ends at 24 * 60 =
    // 1440, a whole day on top of the limit.
    App.extra_time = Record{{"date", "2026-03-03"}, {"minutes", -500}};
    EXPECT_EQ(App.minutes_today(), 15) << "a damaged file never lifts the limit";
    App.add_time_today(15);
    EXPECT_EQ(App.minutes_today(), 30) << "granting after a damaged file still grants";
    App.extra_time = Record{{"date", "2026-03-03"}, {"minutes", 9e18}};
    App.add_time_today(15);
    EXPECT_EQ(App.minutes_today(), 15 + 24 * 60);
}

} // namespace
