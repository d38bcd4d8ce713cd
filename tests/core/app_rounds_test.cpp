/*
 * Checks what finishing a round sets off: counters in the day record and in the stats, then
 * missions paid in shells, medals, and a level announcement. The tests prepare App's records, call
 * finish_round or collect_news, and compare the returned news with the state left behind.
 * Collecting has side effects, so a second call reports only what has become due since the first.
 * Drawing the day's missions, the medal conditions and the streak are also tested apart from any
 * round.
 */
#include "tests/support/store_test.h"

#include "core/rewards.h"

namespace {

// Adds helpers that act on the global App, so a test must call them after any reset of App.
class Rounds : public StoreTest {
  protected:
    // Must be the date the fixture's clock shows, or the store would count into another day's
    // record than the one day() returns.
    const std::string today = "2026-03-02";
    Record& day() { return App._day(today); }
    // Date and year both have to match the store's, since missions from another date, or from
    // another year with none done, are drawn again and the chosen list would be lost.
    void set_missions(std::vector<std::string> list, int year = 1) {
        App.missions =
            Record{{"date", today}, {"year", year}, {"list", list}, {"done", Record::array()}};
    }
    // Flattens each news item to one "kind:detail" text, so that a single comparison checks
    // content and order together. Whatever is neither a mission nor a medal is written as a level.
    static std::vector<std::string> kinds(const Record& news) {
        std::vector<std::string> out;
        for (const auto& n : news) {
            const std::string k = Rec::text_at(n, "kind");
            out.push_back(k == "mission" ? "mission:" + Rec::text_at(n, "text")
                          : k == "medal" ? "medal:" + Rec::text_at(n, "id")
                                         : "level:" + std::to_string(Rec::int_at(n, "n")));
        }
        return out;
    }
};

TEST_F(Rounds, FinishingARoundCountsIt) {
    struct Row {
        const char* name;
        std::string subject;
        int right, total;
        bool reviewing;
        int stars3, perfect;
        bool in_subjects;
    } rows[] = {
        {"ordinary 3 stars, perfect", "math", 10, 10, false, 1, 1, true},
        {"ordinary 2 stars", "portuguese", 8, 10, false, 0, 0, true},
        {"review of 4, all right, is not perfect", "science", 4, 4, true, 0, 0, true},
        {"perfect 3-star review is perfect but no stars3", "math", 10, 10, true, 0, 1, true},
        {"extra never counts for subjects", "extra", 9, 10, false, 1, 0, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // A fresh store for each row lets the counters be compared with 1 or 0 instead of a
        // running total.
        App = Store{};
        App.finish_round(r.subject, r.right, r.total, r.reviewing);
        const Record& d = Rec::at(App.days, today);
        EXPECT_EQ(Rec::int_at(d, "rounds"), 1);
        EXPECT_EQ(Rec::int_at(Rec::at(d, "subj"), r.subject), 1);
        EXPECT_EQ(Rec::int_at(d, "stars3"), r.stars3);
        EXPECT_EQ(Rec::int_at(App.stats, "rounds"), 1);
        EXPECT_EQ(Rec::int_at(App.stats, "perfect"), r.perfect);
        // The "1" is the school year of the fresh store; subjects are kept per year.
        EXPECT_EQ(Rec::bool_at(Rec::at(Rec::at(App.stats, "subjects"), "1"), r.subject),
                  r.in_subjects);
        EXPECT_EQ(Rec::int_at(Rec::at(saved_file(), "stats"), "rounds"), 1) << "saved";
    }
}

// Each mission pays 3 shells, so two take 12 to 18. The round is counted before missions are
// judged, which is why "ronda" is met by this very call, while "subj:science" stays open after a
// math round.
TEST_F(Rounds, MissionsPayOnceThenMedalsThenOneLevel) {
    App.shells = 12;
    set_missions({"certas10", "ronda", "subj:science"});
    day()["ok"] = 10;
    const Record news = App.finish_round("math", 6, 10, false);
    EXPECT_EQ(kinds(news),
              (std::vector<std::string>{"mission:Acerta 10 perguntas", "mission:Acaba uma ronda",
                                        "medal:primeira", "level:2"}));
    EXPECT_EQ(App.shells, 18);
    EXPECT_EQ(Rec::int_at(App.stats, "missions"), 2);
    EXPECT_EQ(App.missions["done"], (Record{"certas10", "ronda"}));
    EXPECT_EQ(Rec::text_at(App.medals, "primeira"), today);
    EXPECT_EQ(App.level_seen, 2);
    EXPECT_EQ(Rec::int_at(saved_file(), "shells"), 18);

    EXPECT_TRUE(App.collect_news().empty()) << "nothing is paid or won twice";
    const auto items = App.today_missions();
    EXPECT_TRUE(Rec::bool_at(items[0], "complete"));
    EXPECT_FALSE(Rec::bool_at(items[2], "complete"));
    EXPECT_EQ(Rec::int_at(items[2], "done"), 0);

    App.shells = 1000; // far above: one news item for the jump
    EXPECT_EQ(kinds(App.collect_news()), std::vector<std::string>{"level:10"});
}

// Three days in a row, 28 February to 2 March, give the streak. While it is hidden the medal and
// the best streak still come, but "certas10" stays unpaid although 12 answers meet it; showing the
// streak again releases its 3 shells.
TEST_F(Rounds, HiddenStreakPaysNoMissionUntilShownAgain) {
    set_missions({"certas10", "ronda", "estrelas"});
    App.streak_on = false;
    day()["ok"] = 12;
    for (int k = 0; k < 3; ++k) App._day(Rewards::date_before(today, k))["n"] = 5;
    EXPECT_EQ(kinds(App.collect_news()), std::vector<std::string>{"medal:dias3"});
    EXPECT_EQ(App.best_streak, 3) << "the record grows while hidden";
    EXPECT_EQ(App.shells, 0);
    App.streak_on = true;
    EXPECT_EQ(kinds(App.collect_news()), std::vector<std::string>{"mission:Acerta 10 perguntas"});
    EXPECT_EQ(App.shells, 3);
}

TEST_F(Rounds, TodaysMissionsAreDrawnKeptAndRedrawn) {
    auto ids = [](const Record& items) {
        std::vector<std::string> out;
        for (const auto& i : items) out.push_back(Rec::text_at(i, "id"));
        return out;
    };
    const auto first = ids(App.today_missions());
    // The draw depends on date, year and whether there is something to review, so the test can ask
    // for the same list itself.
    EXPECT_EQ(first, Rewards::missions_for(today, 1, false));
    EXPECT_TRUE(saved_file().is_null()) << "drawing does not save";
    EXPECT_EQ(Rec::text_at(App.missions, "date"), today);

    // A new year before anything is done draws for that year.
    App.year = 3;
    EXPECT_EQ(ids(App.today_missions()), Rewards::missions_for(today, 3, false));
    // Once one is done, they stay whatever the year.
    App.missions["done"] = Record::array({App.missions["list"][1]});
    App.year = 2;
    EXPECT_EQ(ids(App.today_missions()), Rewards::missions_for(today, 3, false));

    // A new day draws afresh, and a review entry of the year allows the review mission.
    App.review["2:english"] = Record::array({Record{{"q", {{"q", "?"}}}, {"due", 0}}});
    next_day();
    EXPECT_EQ(ids(App.today_missions()), Rewards::missions_for("2026-03-03", 2, true));

    // Damaged stored missions are drawn again.
    App.missions = Record{{"date", "2026-03-03"}, {"year", 2}, {"list", "certas10"}};
    // The stored list is a text and not an array, so it is replaced although date and year match.
    EXPECT_EQ(App.today_missions().size(), 3u);
}

TEST_F(Rounds, MedalConditions) {
    auto won = [](const std::string& id) { return Rewards::medal_won(id, App); };
    for (const auto& m : Rewards::MEDALS) EXPECT_FALSE(won(m.id)) << m.id;
    EXPECT_EQ(Rewards::MEDALS.size(), 13u);

    // Values sit next to the limits: 499 right answers win "cem" but not "quinhentas", and 9
    // missions are not enough for "missoes". The real 1.0 must count like an integer.
    App.stats =
        Record{{"rounds", 1}, {"perfect", 1.0}, {"right", 499}, {"learnt", 10}, {"missions", 9}};
    App.best_streak = 6;
    // Just the first key counts as a finished island: "1:math" has two parts and the third has 2
    // stars.
    App.stars = Record{{"1:math:somar", 3}, {"1:math", 3}, {"2:science:corpo", 2}};
    App.owned = {"peixe"};
    struct Row {
        const char* id;
        bool won;
    } rows[] = {{"primeira", true},     {"perfeita", true},    {"ilha", true},  {"ilhas5", false},
                {"cem", true},          {"quinhentas", false}, {"dias3", true}, {"dias7", false},
                {"treino", true},       {"missoes", false},    {"bau", true},   {"tipos", false},
                {"disciplinas", false}, {"nenhuma", false}};
    for (const auto& r : rows) EXPECT_EQ(won(r.id), r.won) << r.id;

    // Different kinds are what matter, not how often each was met: 1 + 2 + 1 + 4 answers are still
    // only four kinds, and the fifth wins.
    App.stats["kinds"] = Record{{"pairs", 1}, {"gaps", 2}, {"order", 1}, {"sort", 4}};
    EXPECT_FALSE(won("tipos"));
    App.stats["kinds"]["write"] = 1;
    EXPECT_TRUE(won("tipos"));

    App.stats["subjects"] =
        Record{{"3", {{"math", true}, {"portuguese", true}, {"science", true}}}};
    EXPECT_FALSE(won("disciplinas")) << "year 3 needs English too";
    // One complete year is enough, even while year 3 stays incomplete.
    App.stats["subjects"]["2"] = Record{{"math", true}, {"portuguese", true}, {"science", true}};
    EXPECT_TRUE(won("disciplinas")) << "year 2 has no English";
}

TEST_F(Rounds, StreakNowUsesTheLocalDate) {
    for (int k = 0; k < 4; ++k) App._day(Rewards::date_before(today, k))["n"] = 7;
    EXPECT_EQ(App.streak_now(), 4);
    // Late evening west of Greenwich is still the day before locally.
    Clock::set_fake(MONDAY_10H - 11 * 3600, -3600);
    // With the date moved back to 1 March, the days counted are 1 March, 28 and 27 February; the
    // record of 2 March lies ahead and is left out.
    EXPECT_EQ(App.streak_now(), 3);
}

} // namespace
