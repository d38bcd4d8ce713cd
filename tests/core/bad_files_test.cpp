// Files found by fuzzing the loaders, each read the way the app reads it: they
// hung the app, overflowed its counters or changed between two starts.
#include "core/app.h"
#include "core/clock.h"
#include "core/content.h"
#include "core/parents.h"
#include "core/record.h"
#include "core/rewards.h"
#include "core/storage.h"
#include "tests/support/run_tool.h"
#include "tests/support/temp_store.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

namespace {

const std::string BAD = std::string(SHARED_TESTDATA_DIR) + "/bad-files/";

// The progress file of a bad file. The store's fuzzer took the first byte of its
// store-* files to choose the operations it ran; the rest is progress.json.
std::optional<std::string> bad_file(const std::string& name) {
    auto bytes = Storage::read_path(BAD + name);
    if (bytes && name.rfind("store-", 0) == 0) bytes->erase(0, 1);
    return bytes;
}

bool has_level_news(const Record& news) {
    for (const auto& n : news)
        if (Rec::text_at(n, "kind") == "level") return true;
    return false;
}

class BadFiles : public ::testing::Test {
  protected:
    TempStore dir;
    void SetUp() override {
        App = Store{};
        Content::use(R"({"version":1})");
        Clock::set_fake(1772668800.0 + 18 * 3600, 0); // 2026-03-05 18:00 UTC
    }
    void TearDown() override { Clock::use_system(); }
    // The file as progress.json at start-up.
    void start_with(const std::string& bytes) {
        dir.write(Store::SAVE_PATH, bytes);
        App = Store{};
        App._load();
    }
};

} // namespace

TEST_F(BadFiles, NameWhoseTwentiethCharacterIsASpaceLoadsWithoutIt) {
    auto bytes = bad_file("progress-1.bin");
    if (!bytes) GTEST_SKIP() << "no bad files here";
    start_with(*bytes);
    EXPECT_EQ(App.child_name, "$ Beatrz Coselyearo");
    ASSERT_TRUE(App.save());
    App = Store{};
    App._load();
    EXPECT_EQ(App.child_name, "$ Beatrz Coselyearo");
}

TEST_F(BadFiles, LevelUpNewsOfAHugeShellTotalComesAtMostOnce) {
    auto bytes = bad_file("store-1.bin");
    if (!bytes) GTEST_SKIP() << "no bad files here";
    start_with(*bytes);
    EXPECT_EQ(App.shells, Store::COUNT_MAX);
    App.shells += 5; // a few rounds later
    App.collect_news();
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        App = Store{};
        App._load();
        EXPECT_FALSE(has_level_news(App.collect_news()));
    }
}

TEST_F(BadFiles, GoalBaseOfTheSmallestIntegerCountsAsNoIslands) {
    auto bytes = bad_file("store-2.bin");
    if (!bytes) GTEST_SKIP() << "no bad files here";
    start_with(*bytes);
    EXPECT_EQ(App.goal_progress(), std::make_pair(0, 1));
    EXPECT_FALSE(App.goal_reached());
}

// Every operation that reads or adds to a counter, on counters at 2^63 - 1 and
// play time of 10^308 seconds a day: the sanitizers stay silent and the results
// are those of counters at their bound.
TEST_F(BadFiles, CountersAtTheirLargestAreHeldAndNeverOverflow) {
    auto bytes = bad_file("store-3.bin");
    if (!bytes) GTEST_SKIP() << "no bad files here";
    start_with(*bytes);
    constexpr long long MAX = Store::COUNT_MAX;
    EXPECT_EQ(App.shells, MAX);
    EXPECT_EQ(App.best_streak, MAX);
    EXPECT_EQ(Rec::int_at(App.days["2026-03-05"], "n"), MAX);
    EXPECT_EQ(Rec::real_at(App.days["2026-03-05"], "secs"), static_cast<double>(MAX));
    EXPECT_EQ(Rec::int_at(App.days["2026-03-05"]["subj"], "math"), MAX);
    EXPECT_EQ(Rec::int_at(App.stats["kinds"], "pairs"), MAX);
    EXPECT_EQ(Rec::int_at(App.topics["1:math:somar"], "ok"), MAX);
    EXPECT_EQ(Rec::int_at(App.goal, "minutes"), MAX);

    // Goals, time and the parents' report.
    EXPECT_EQ(App.goal_progress(), std::make_pair(1000000000, 1000000000));
    EXPECT_TRUE(App.goal_reached());
    EXPECT_EQ(App.goal_text(), "1000000000 respostas certas");
    EXPECT_TRUE(App.time_up());
    EXPECT_EQ(App.minutes_today(), 15 + 24 * 60);
    App.add_time_today(30);
    EXPECT_EQ(App.games_today(), 1000000000);
    const Record week = Parents::totals(Parents::last_days(7));
    EXPECT_EQ(Rec::int_at(week, "n"), 7 * MAX);
    EXPECT_EQ(Parents::duration(Rec::real_at(week, "secs")), "1944444 h 27 min");
    EXPECT_EQ(Parents::rated_islands(1).size(), 1u);

    // Answers, rounds and shells.
    const Record q = Record{{"q", "1+1"},      {"options", {"2", "3", "4", "5"}},
                            {"answer", 0},     {"topic", "somar"},
                            {"kind", "pairs"}, {"again", true}};
    App.note_answer(1, "math", q, true);
    App.note_answer(1, "math", q, false);
    EXPECT_EQ(App.shells, MAX + 1);
    EXPECT_EQ(Store::stars_for(MAX, MAX), 3);
    App.subject = "math";
    EXPECT_TRUE(App.record_round(9, 10));
    App.finish_round("math", 10, 10, false);
    App.count_game();
    App.trace_shell();
    EXPECT_FALSE(App.open_chest().empty());
    EXPECT_GE(App.wallet(), MAX);
    auto [into, span] = Rewards::level_progress(App.shells);
    EXPECT_GE(into, 0);
    EXPECT_EQ(span, Rewards::LEVEL_AFTER);
    EXPECT_EQ(App.streak_now(), 7);

    // What was saved loads back within the bounds.
    App = Store{};
    App._load();
    EXPECT_EQ(App.shells, MAX);
    EXPECT_FALSE(has_level_news(App.collect_news()));
}

TEST_F(BadFiles, ListOfManySmallObjectsIsReadInOnePass) {
    auto bytes = bad_file("content-1.bin");
    if (!bytes) GTEST_SKIP() << "no bad files here";
    // As it is, a list at the top: refused as a question file, the fresh store as
    // progress. Inside a question file, every row is refused one by one.
    EXPECT_EQ(Content::use(*bytes), -1);
    start_with(*bytes);
    EXPECT_EQ(App.saved_text(), Store{}.saved_text());
    const std::string wrapped = R"({"version":1,"bank":{"math":)" + *bytes + "}}";
    EXPECT_EQ(Content::use(wrapped), 0);
}

TEST_F(BadFiles, ObjectOfThousandsOfKeysIsRefusedWhole) {
    auto bytes = bad_file("json-1.bin");
    if (!bytes) GTEST_SKIP() << "no bad files here";
    EXPECT_TRUE(Rec::parse(*bytes).is_discarded());
    EXPECT_EQ(Content::use(R"({"version":1,"bank":)" + *bytes + "}"), -1);
    start_with(R"({"year":2,"stars":)" + *bytes + "}");
    EXPECT_EQ(App.year, 1);
}

TEST_F(BadFiles, TheToolReportsAndChecksThemAsTheAppWould) {
    if (std::string(TOOL_PATH).empty()) GTEST_SKIP() << "the tool is not part of this build";
    auto base = bad_file("store-2.bin"), counters = bad_file("store-3.bin");
    auto objects = bad_file("content-1.bin");
    if (!base || !counters || !objects) GTEST_SKIP() << "no bad files here";
    int status = -1;
    dir.write("store-2.json", *base);
    Record r = Rec::parse(run_tool("report " + dir.path + "/store-2.json", &status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Rec::at(r, "goal_progress"), Record::array({0, 1}));
    EXPECT_EQ(Rec::at(r, "goal_reached"), false);

    dir.write("store-3.json", *counters);
    r = Rec::parse(
        run_tool("report " + dir.path + "/store-3.json --now 2026-03-05T18:00", &status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Rec::at(r, "goal_progress"), Record::array({1000000000, 1000000000}));
    EXPECT_EQ(Rec::at(r, "wallet"), Store::COUNT_MAX);
    EXPECT_EQ(Rec::at(r, "streak"), 7);

    dir.write("wrapped.json", R"({"version":1,"bank":{"math":)" + *objects + "}}");
    const std::string out = run_tool("check-content " + dir.path + "/wrapped.json", &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find(R"({"taken":0,"refused":15000})"), std::string::npos);
    run_tool("check-content " + BAD + "content-1.bin --cache", &status);
    EXPECT_EQ(status, 1);
}
