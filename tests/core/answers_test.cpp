/*
 * Checks what the store does with a child's answers: the counts by day and topic, shells, levels,
 * stars and the queue of missed questions. The tests feed the global App through note_answer or
 * record_round, then read the result from its fields, its queries or the save file. The fixture
 * gives them an empty store, a temporary folder, a fake clock and a seeded random generator, so
 * days and shuffles come out the same on every run.
 */
#include "core/app.h"
#include "core/clock.h"
#include "core/random.h"
#include "core/storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class Answers : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the folder's final name over the X's, so the template has to be a
        // writable array.
        char tmpl[] = "/tmp/answers_test_XXXXXX";
        dir_ = mkdtemp(tmpl);
        Storage::set_dir(dir_);
        Clock::set_fake(1767225600, 0); // 2026-01-01 00:00 UTC
        Random::seed(7);
        // App is a global that outlives a test, so whatever the previous one left in it is dropped
        // here.
        App = Store{};
    }
    void TearDown() override {
        // The fake time is global too and would otherwise carry over to tests that run after this
        // one.
        Clock::use_system();
        std::filesystem::remove_all(dir_);
    }
    static Record choice(const std::string& q, const std::string& topic = "somar") {
        // The answer is an index from 0, so 2 points at "3" whatever the question asks;
        // note_answer is told separately whether the reply was right. An empty topic leaves the
        // key out altogether.
        Record r = {{"q", q}, {"options", {"1", "2", "3", "4"}}, {"answer", 2}};
        if (!topic.empty()) r["topic"] = topic;
        return r;
    }
    // Answers the pattern ("1" right, "0" wrong) on one topic.
    static void answer(const std::string& pattern, const std::string& topic = "somar") {
        for (char c : pattern)
            App.note_answer(2, "math", choice("Quanto é 1 + 1?", topic), c == '1');
    }
    static Record saved_file() {
        auto text = Storage::read(Store::SAVE_PATH);
        return text ? Rec::parse(*text) : Record();
    }
    std::string dir_;
};

TEST_F(Answers, CountsTheDayTheTopicAndShells) {
    App.note_answer(2, "math", choice("Sem tópico", ""), true);
    const Record& day = App.days[Clock::local_date()];
    EXPECT_EQ(Rec::int_at(day, "n"), 1);
    EXPECT_EQ(Rec::int_at(day, "ok"), 1);
    EXPECT_TRUE(App.topics.empty()) << "a question without a topic makes no statistics";

    // Twenty wrong and five right make 25 answers, but "last" holds only the newest 20: the first
    // five zeros drop off and fifteen stay in front of the ones.
    answer(std::string(20, '0') + "11111");
    const Record& t = App.topics["2:math:somar"];
    EXPECT_EQ(Rec::int_at(t, "n"), 25);
    EXPECT_EQ(Rec::int_at(t, "ok"), 5);
    EXPECT_EQ(Rec::text_at(t, "last"), std::string(15, '0') + "11111");
    // One shell for each right answer: the one without a topic and the five that end the pattern.
    EXPECT_EQ(App.shells, 6);
    EXPECT_EQ(Rec::int_at(App.stats, "right"), 6);
    // Every answer is saved at once.
    EXPECT_EQ(Rec::int_at(Rec::at(saved_file(), "topics")["2:math:somar"], "n"), 25);
}

TEST_F(Answers, ActivitiesAndReviewCopiesHaveTheirOwnCounters) {
    Record board = {
        {"kind", "order"}, {"id", "order|Ordena|[]"}, {"q", "Ordena"}, {"topic", "medida"}};
    App.note_answer(1, "math", board, false);
    App.note_answer(1, "math", board, true);
    Record again = choice("Quanto é 2 + 2?");
    again["again"] = true;
    App.note_answer(1, "math", again, true);
    const Record& day = App.days[Clock::local_date()];
    // Both tries at the board count under its kind, while the day's boards rise by one for the
    // wrong and the right try together.
    EXPECT_EQ(Rec::int_at(App.stats["kinds"], "order"), 2);
    EXPECT_EQ(Rec::int_at(day, "boards"), 1);
    EXPECT_EQ(Rec::int_at(day, "again_ok"), 1);
}

TEST_F(Answers, ShareAndLevelFollowTheRecentAnswers) {
    // The rows sit on both sides of the limits. Four answers give no share, shown as -1; five are
    // enough for one. Level 1 is reached with 17 of 20 (0.85) but not with 8 of 10, and nine right
    // out of nine are still too few. Level -1 comes with 2 of 6, while five wrong out of five
    // leave it at 0.
    struct Row {
        const char* name;
        std::string pattern;
        double share;
        int level;
    } rows[] = {
        {"four answers", "1111", -1, 0},
        {"five with four right", "11110", 0.8, 0},
        {"six with two right", "110000", 2.0 / 6, -1},
        {"nine all right", "111111111", 1, 0},
        {"ten with nine right", "1111111110", 0.9, 1},
        {"ten with eight right", "1111111100", 0.8, 0},
        {"twenty with seventeen right", "11111111111111111000", 0.85, 1},
        {"five wrong is too few for easier", "00000", 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new store for each row drops the earlier answers and also turns adaptive back on,
        // which the end of the loop switches off.
        App = Store{};
        answer(row.pattern);
        EXPECT_DOUBLE_EQ(App.topic_share(2, "math", "somar"), row.share);
        EXPECT_EQ(App.level(2, "math", "somar"), row.level);
        EXPECT_EQ(App.levels(2, "math").at("somar"), row.level);
        App.adaptive = false;
        EXPECT_EQ(App.level(2, "math", "somar"), 0);
    }
    App = Store{};
    auto all = App.levels(3, "science");
    // Topics nobody has answered yet are listed as well, so an empty store still gives eight here.
    EXPECT_EQ(all.size(), 8u);
    EXPECT_TRUE(App.levels(1, "extra").empty());
}

TEST_F(Answers, StarsOfARound) {
    struct Row {
        long long right, total;
        int stars;
    } rows[] = {{0, 0, 0},  {3, 3, 3},  {4, 10, 0},  {5, 10, 1}, {6, 10, 1}, {7, 10, 2},
                {8, 10, 2}, {9, 10, 3}, {10, 10, 3}, {1, 0, 3},  {9, 13, 1}, {10, 13, 2}};
    // One star starts at 5 of 10, two at 7 and three at 9. The share is not rounded first: 9 of 13
    // is 0.692 and stays at one star, while 10 of 13 is 0.769 and gets two. A total of 0 is
    // accepted, with 1 right giving three stars.
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.right) + "/" + std::to_string(r.total));
        EXPECT_EQ(Store::stars_for(r.right, r.total), r.stars);
    }
}

TEST_F(Answers, OnlyANewBestIsKeptAndSaved) {
    App.year = 3;
    App.subject = "math";
    App.topic = "tabuada";
    EXPECT_TRUE(App.record_round(7, 10));
    EXPECT_EQ(App.best_stars(3, "math", "tabuada"), 2);
    EXPECT_EQ(App.best_stars(3, "math"), 0);
    // With the file gone, its absence after the next round proves that nothing was written. 8 of
    // 10 earns two stars, the same as the 7 of 10 already kept.
    std::filesystem::remove(Storage::path(Store::SAVE_PATH));
    EXPECT_FALSE(App.record_round(8, 10));
    EXPECT_FALSE(Storage::exists(Store::SAVE_PATH)) << "an equal round saves nothing";
    EXPECT_FALSE(App.record_round(2, 10));
    EXPECT_TRUE(App.record_round(10, 10));
    EXPECT_EQ(Rec::int_at(Rec::at(saved_file(), "stars"), "3:math:tabuada"), 3);

    // Without a topic the round is kept under "3:math", separate from "3:math:tabuada", so 9 of 10
    // is a new best there although the topic already has three stars.
    App.topic = "";
    EXPECT_TRUE(App.record_round(9, 10));
    EXPECT_EQ(App.best_stars(3, "math"), 3);
    App.stars["1:science:vida"] = 3;
    App.stars["2:english:ola"] = 2;
    EXPECT_EQ(App.islands_with_3_stars(), 2) << "3:math and 2:english:ola do not count";
}

TEST_F(Answers, MissedQuestionsQueueAndClear) {
    const Record q = choice("Quanto é 5 + 5?");
    App.note_answer(2, "math", choice("Quanto é 1 + 2?"), false);
    // This copy is marked the way due_reviews marks the questions it hands out; it must still be
    // matched to the entry of the unmarked original.
    Record again = q;
    again["again"] = true;
    App.note_answer(2, "math", q, false);
    App.note_answer(2, "math", choice("Quanto é 3 + 3?"), false);
    App.note_answer(2, "math", again, false);
    const Record& queue = App.review["2:math"];
    ASSERT_EQ(queue.size(), 3u) << "a question missed twice has one entry";
    // The second miss moves 5 + 5 from the middle of the queue to its end, behind 3 + 3.
    EXPECT_EQ(Rec::text_at(queue[2]["q"], "q"), "Quanto é 5 + 5?");
    EXPECT_FALSE(queue[2]["q"].contains("again"));
    EXPECT_EQ(queue[2]["due"], Store::today());
    EXPECT_EQ(queue[2]["hits"], 0);
    EXPECT_EQ(queue[2]["hit_day"], -1);

    // A right answer in an ordinary round clears it, earns a shell and counts as learnt.
    App.note_answer(2, "math", q, true);
    EXPECT_EQ(App.review_count(2, "math"), 2);
    EXPECT_EQ(Rec::int_at(App.stats, "learnt"), 1);
    EXPECT_EQ(App.shells, 1);
    // A right answer to a question that is not queued leaves the queue but saves.
    std::filesystem::remove(Storage::path(Store::SAVE_PATH));
    App.note_answer(2, "math", choice("Quanto é 9 + 9?"), true);
    EXPECT_EQ(App.review_count(2, "math"), 2);
    EXPECT_EQ(Rec::int_at(App.stats, "learnt"), 1);
    EXPECT_TRUE(Storage::exists(Store::SAVE_PATH));
}

TEST_F(Answers, TheQueueKeepsTheLatestForty) {
    for (int i = 1; i <= 41; ++i)
        App.note_answer(1, "portuguese", choice("Pergunta " + std::to_string(i), "letras"), false);
    const Record& queue = App.review["1:portuguese"];
    ASSERT_EQ(queue.size(), 40u);
    // The 41st miss pushes out the oldest entry, so the queue now starts at the second question.
    EXPECT_EQ(Rec::text_at(queue[0]["q"], "q"), "Pergunta 2");
    EXPECT_EQ(Rec::text_at(queue[39]["q"], "q"), "Pergunta 41");
    EXPECT_EQ(App.review_count(1, "portuguese", "letras"), 40);
    EXPECT_EQ(App.review_count(1, "portuguese", "silabas"), 0);
}

TEST_F(Answers, DueReviewsComeEarliestFirstAndReshuffled) {
    Record pics = choice("Qual é o maior?", "dados");
    pics["pics"] = {"🍎", "🍌", "🍇", "🍐"};
    Record board = {{"kind", "pairs"},
                    {"id", "pairs|Liga|x"},
                    {"q", "Liga"},
                    {"topic", "medida"},
                    {"pairs", Record::array({Record::array({"a", "b"}), Record::array({"c", "d"}),
                                             Record::array({"e", "f"})})}};
    App.note_answer(2, "math", choice("Quanto é 1 + 1?"), false);
    Clock::advance(86400);
    App.note_answer(2, "math", pics, false);
    App.note_answer(2, "math", board, false);
    App.note_answer(2, "math", choice("Quanto é 4 + 4?"), false);
    Record& queue = App.review["2:math"];
    queue[0]["due"] = Store::today() + 5; // the device's date was set back
    // The entry due in five days is left out, and this one, three days overdue, goes first. The
    // other two are both due today and keep their queue order, the picture question before the
    // board.
    queue[3]["due"] = Store::today() - 3;

    Record due = App.due_reviews(2, "math");
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(Rec::text_at(due[0], "q"), "Quanto é 4 + 4?");
    EXPECT_EQ(Rec::text_at(due[1], "q"), "Qual é o maior?");
    EXPECT_EQ(Rec::text_at(due[2], "q"), "Liga");
    for (const auto& d : due) EXPECT_TRUE(Rec::bool_at(d, "again"));
    EXPECT_EQ(due[2]["pairs"], board["pairs"]) << "an activity keeps its content";
    EXPECT_EQ(App.due_reviews(2, "math", "dados").size(), 1u);
    // all_reviews takes no notice of due days, so all four come back. Cut to one, it gives the
    // head of the queue, 1 + 1, though that is due last.
    EXPECT_EQ(App.all_reviews(2, "math", 10).size(), 4u);
    EXPECT_EQ(Rec::text_at(App.all_reviews(2, "math", 1)[0], "q"), "Quanto é 1 + 1?");
    EXPECT_FALSE(queue[1]["q"].contains("again")) << "the stored copy is unchanged";
}

TEST_F(Answers, ReshufflingKeepsEachAnswerWithItsPicture) {
    Record q = {{"q", "Qual?"},
                {"options", {"a", "b", "c", "d"}},
                {"answer", 1},
                {"pics", {"🅰", "🅱", "©", "🇩"}}};
    bool moved = false;
    // One shuffle may leave the right option at index 1, so it only has to move once in the
    // thirty.
    for (int i = 0; i < 30; ++i) {
        Record r = Store::_reshuffled(q);
        auto answer = static_cast<std::size_t>(Rec::int_at(r, "answer"));
        EXPECT_EQ(r["options"][answer], "b");
        for (std::size_t k = 0; k < 4; ++k) {
            std::string opt = r["options"][k];
            // The option's letter gives its old index, and so the picture it started with: "c" is
            // 2, which is "©", wherever the shuffle put it.
            EXPECT_EQ(r["pics"][k], q["pics"][static_cast<std::size_t>(opt[0] - 'a')]);
        }
        moved = moved || answer != 1;
        EXPECT_TRUE(Rec::bool_at(r, "again"));
    }
    EXPECT_TRUE(moved);
}

TEST_F(Answers, DamagedRecordsFromAFileDoNotStopAnswers) {
    // Values of the wrong type in each place: a number for a topic's counts, a number and a text
    // for queued questions, a number for the kinds, and texts for the right answers and the stars.
    App.load_text(R"({"topics": {"2:math:somar": 5}, "review": {"2:math": [7, {"q": "x"}]},
                       "stats": {"kinds": 3, "right": "many"}, "stars": {"2:math": "3"}})");
    answer("10");
    App.note_answer(2, "math", Record{{"kind", "write"}, {"q", "Escreve"}}, true);
    // The damaged 5 is replaced by a fresh record, so only the two answers just given are counted.
    EXPECT_EQ(Rec::int_at(App.topics["2:math:somar"], "n"), 2);
    EXPECT_EQ(Rec::int_at(App.stats["kinds"], "write"), 1);
    // Neither damaged entry counts; the one left is the question just missed, which is due the
    // same day.
    EXPECT_EQ(App.review_count(2, "math"), 1);
    EXPECT_EQ(App.due_reviews(2, "math").size(), 1u);
    EXPECT_EQ(App.best_stars(2, "math"), 0);
}

} // namespace
