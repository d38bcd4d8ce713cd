/*
 * Drives a round from start to completion and checks what it leaves behind in the shared App store
 * and in the saved file. RoundTest plays hand-made questions through begin, an answer,
 * next_question and finally complete; the round enforces that order, and one test breaks it on
 * purpose. RoundBuilding adds the choice of questions: it lays out bank rows, missed questions and
 * topic histories, then lets start_round and start_revision pick. App and the question bank are
 * global, so the fixtures reset them around each test.
 */
#include "core/round.h"

#include "core/content.h"
#include "core/content_testing.h"
#include "core/exercises.h"
#include "core/rounds.h"
#include "tests/support/store_test.h"

#include <map>
#include <optional>
#include <set>

namespace {

// The options are fixed, so answer is an index into 4, 5, 6: an answer of 1 means that 5 is right.
Record choice(const std::string& q, const std::string& topic, int answer = 0) {
    return Record{{"q", q}, {"options", {"4", "5", "6"}}, {"answer", answer}, {"topic", topic}};
}

// A non-empty kind makes this a board, answered as a whole instead of by option. The review queue
// knows it by its id, where a choice is known by its text.
Record board(const std::string& id, const std::string& topic) {
    return Record{{"kind", "order"}, {"id", id}, {"topic", topic}, {"items", {"a", "b", "c"}}};
}

// Keys of the missed questions waiting under one year and subject, oldest first. The default is
// maths in year 1.
std::vector<std::string> queue_keys(const std::string& key = "1:math") {
    std::vector<std::string> out;
    for (const auto& e : Rec::list_of(Rec::at(App.review, key)))
        out.push_back(Exercises::key(Rec::at(e, "q")));
    return out;
}

class RoundTest : public StoreTest {
  protected:
    // Three choices and a board, in that order.
    Record four = Record{choice("Quanto é 1 + 3?", "somar"), choice("Quanto é 2 + 3?", "somar", 1),
                         board("ordem1", "ordenar"), choice("Quanto é 3 + 3?", "somar", 2)};
    // Answers the question on show right or wrong, by its kind.
    static std::optional<bool> give(Round& r, bool ok) {
        // Boards report only whether they were done right, so they go to board_done; answer is
        // refused while one is on show.
        if (!Rec::text_at(r.current_question(), "kind").empty()) return r.board_done(ok);
        const int right = static_cast<int>(Rec::int_at(r.current_question(), "answer"));
        // The wrong pick is the next option, wrapped round to stay inside the three: when 2 is
        // right it picks 0.
        return r.answer(ok ? right : (right + 1) % 3);
    }
    // Reads the file and not App, so a check on it fails if the round changed in memory but was
    // not saved.
    Record stored() const { return Rec::at(saved_file(), "paused"); }
};

// Each answer is counted for the day and written to the file before the child moves on, so closing
// the app between two questions loses no answer.
TEST_F(RoundTest, AWholeRoundIsRecordedAndStoredAfterEveryAnswer) {
    Round r;
    ASSERT_TRUE(r.begin("math", "", four));
    EXPECT_EQ(App.subject, "math");
    const bool answers[] = {true, false, false, true};
    int right = 0, missed = 0;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.index(), i);
        EXPECT_EQ(r.current_question(), four[static_cast<std::size_t>(i)]);
        EXPECT_FALSE(r.locked());
        auto got = give(r, answers[i]);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, answers[i]);
        (answers[i] ? right : missed) += 1;
        EXPECT_TRUE(r.locked());
        EXPECT_EQ(r.right(), right);
        EXPECT_EQ(r.missed(), missed);
        EXPECT_EQ(r.results(), std::vector<bool>(answers, answers + i + 1));
        EXPECT_EQ(Rec::int_at(Rec::at(App.days, "2026-03-02"), "n"), i + 1);

        const Record paused = stored();
        if (i < 3) {
            // The file is one step ahead: index() still names the question on show, while the
            // stored index names the next one. A resumed round therefore does not ask an answered
            // question again.
            EXPECT_EQ(Rec::int_at(paused, "index"), i + 1);
            EXPECT_EQ(Rec::int_at(paused, "right"), right);
            EXPECT_EQ(Rec::int_at(paused, "missed"), missed);
            EXPECT_EQ(Rec::at(paused, "results").size(), static_cast<std::size_t>(i + 1));
            EXPECT_EQ(Rec::at(paused, "questions"), four);
            EXPECT_EQ(Rec::text_at(paused, "subject"), "math");
            EXPECT_EQ(Rec::int_at(paused, "year"), 1);
        } else {
            // The last answer leaves nothing to resume, so the stored round is emptied although
            // the round is not finished until next_question is called.
            EXPECT_TRUE(paused.is_object() && paused.empty()) << "cleared by the last answer";
        }
        EXPECT_FALSE(r.finished());
        EXPECT_TRUE(r.next_question());
    }
    EXPECT_TRUE(r.finished());
    EXPECT_TRUE(r.current_question().empty());
    EXPECT_EQ(App.shells, 2);
    // Both misses are queued in the order they were made, the board under its id.
    EXPECT_EQ(queue_keys(), (std::vector<std::string>{"Quanto é 2 + 3?", "ordem1"}));
    // The three somar choices count under their own topic, though the round was begun without one.
    EXPECT_EQ(Rec::int_at(Rec::at(App.topics, "1:math:somar"), "n"), 3);
    EXPECT_EQ(Rec::int_at(Rec::at(App.stats, "kinds"), "order"), 1);

    auto out = r.complete();
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->stars, Store::stars_for(2, 4));
    EXPECT_TRUE(out->news.is_array());
    EXPECT_EQ(Rec::int_at(Rec::at(saved_file(), "stats"), "rounds"), 1);
    EXPECT_FALSE(r.complete().has_value()) << "a round is completed once";
}

TEST_F(RoundTest, AResumedRoundGivesBackTheSameState) {
    Round first;
    // Begun with a topic and a revision list, so that both have values to lose on the way through
    // the file.
    first.begin("math", "somar", four, false, {"somar", "ordenar"});
    give(first, false);
    first.next_question();
    give(first, true);
    first.next_question();
    give(first, false); // the board
    // The stored index is already 3 after the board's answer. Moving on brings the first round to
    // the same place, so the two can be compared.
    first.next_question();

    // The app is closed and opened again: the round comes back from the file.
    App = Store{};
    App._load();
    // A different subject in App shows that resume_round puts the stored one back and does not
    // just find it there.
    App.subject = "portuguese";
    Round again;
    ASSERT_TRUE(again.resumable());
    ASSERT_TRUE(again.resume_round());
    EXPECT_EQ(App.subject, "math");
    EXPECT_EQ(App.topic, "somar");
    EXPECT_EQ(again.subject(), first.subject());
    EXPECT_EQ(again.topic(), first.topic());
    EXPECT_EQ(again.questions(), first.questions());
    EXPECT_EQ(again.index(), 3);
    EXPECT_EQ(again.current_question(), first.current_question());
    EXPECT_EQ(again.right(), 1);
    EXPECT_EQ(again.missed(), 2);
    EXPECT_EQ(again.results(), first.results());
    EXPECT_EQ(again.revision(), first.revision());
    EXPECT_EQ(again.reviewing(), first.reviewing());
    EXPECT_FALSE(again.locked());
    EXPECT_FALSE(again.held());

    // It plays on to its end like the round it came from.
    EXPECT_EQ(give(again, true), true);
    EXPECT_TRUE(App.paused.empty());
    EXPECT_TRUE(again.next_question());
    EXPECT_TRUE(again.finished());
    // One right somar answer came before the restart and one after it, so 2 means that the
    // restored results count towards the topic score.
    EXPECT_EQ(again.topic_score("somar").ok, 2);
}

TEST_F(RoundTest, OnlyAWholeRoundOfThisYearIsResumable) {
    Round r;
    r.begin("math", "", four);
    give(r, true);
    // One answer in, this record holds index 1, year 1 and 1 right. Each row below changes a copy
    // of it.
    const Record good = App.paused;
    ASSERT_FALSE(good.empty());

    // With four questions the index must lie from 1 to 3: 0 means that no answer was given and 4
    // is past the last question. Whole numbers may come back as reals, so 1.0 must pass for 1.
    struct Row {
        const char* name;
        void (*damage)(Record&);
        bool resumable;
    } rows[] = {
        {"as stored", [](Record&) {}, true},
        {"numbers read back as reals",
         [](Record& p) {
             p["index"] = 1.0;
             p["year"] = 1.0;
             p["right"] = 1.0;
         },
         true},
        {"nothing stored", [](Record& p) { p = Record::object(); }, false},
        {"another school year", [](Record& p) { p["year"] = 2; }, false},
        {"index 0 is not yet started", [](Record& p) { p["index"] = 0; }, false},
        {"index past the end", [](Record& p) { p["index"] = 4; }, false},
        {"questions not a list", [](Record& p) { p["questions"] = "x"; }, false},
        {"a question that is not a record", [](Record& p) { p["questions"][2] = 7; }, false},
        {"an unknown subject", [](Record& p) { p["subject"] = "musica"; }, false},
        {"no subject", [](Record& p) { p.erase("subject"); }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts from the good record again, so that the damage of one row does not carry into the
        // next.
        App.paused = good;
        row.damage(App.paused);
        const Record before = App.paused;
        Round other;
        EXPECT_EQ(other.resumable(), row.resumable);
        EXPECT_EQ(other.resume_round(), row.resumable);
        EXPECT_EQ(App.paused, before) << "resuming never rewrites the stored round";
        if (!row.resumable) {
            // A refused round must stay empty, not half filled from the damaged record.
            EXPECT_EQ(other.question_count(), 0);
        }
    }

    // Leaving the year hides the offer; coming back to it shows it again.
    App.paused = good;
    // Only the year changes here. The stored record stays in App, so switching back is enough to
    // offer it again.
    App.year = 2;
    EXPECT_FALSE(Round().resumable());
    App.year = 1;
    EXPECT_TRUE(Round().resumable());
}

// Year, subject, questions and index are enough to resume a round; the other keys fall back when
// missing or of the wrong type.
TEST_F(RoundTest, MissingKeysOfAStoredRoundTakeTheirDefaults) {
    App.paused = Record{{"year", 1},  {"subject", "extra"},       {"questions", four},
                        {"index", 2}, {"revision", "not a list"}, {"results", {true, 0, "x"}}};
    Round r;
    ASSERT_TRUE(r.resume_round());
    EXPECT_EQ(r.topic(), "");
    EXPECT_FALSE(r.reviewing());
    EXPECT_TRUE(r.revision().empty());
    // Only a real true counts as right, so 0 and "x" become false. right() is not recounted from
    // this list: it is 0 below because its own key is missing, although one result is true.
    EXPECT_EQ(r.results(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(r.right(), 0);
    EXPECT_EQ(r.missed(), 0);
}

TEST_F(RoundTest, StartingARoundLeavesTheStoredOneUntilItsFirstAnswer) {
    Round r;
    r.begin("math", "", four);
    give(r, true);
    const Record old = App.paused;

    // Opening a round must not throw away the stored one, as the child may leave before answering.
    // The same Round object is used again, so its index and results must also start over.
    ASSERT_TRUE(r.begin("science", "", Record{choice("a?", "x"), choice("b?", "x")}));
    EXPECT_EQ(App.paused, old);
    EXPECT_EQ(r.index(), 0);
    EXPECT_TRUE(r.results().empty());
    give(r, false);
    EXPECT_EQ(Rec::text_at(App.paused, "subject"), "science");
    EXPECT_EQ(Rec::int_at(App.paused, "index"), 1);
}

// Four misses fill the queue, then a review round plays them right, wrong, right, right. A right
// answer removes a question from the queue and a wrong one sends it to the end.
TEST_F(RoundTest, ReviewCopiesComeBackMarkedAndARightAnswerClearsThem) {
    Round r;
    r.begin("math", "", four);
    for (int i = 0; i < 4; ++i) {
        give(r, false);
        r.next_question();
    }
    ASSERT_EQ(queue_keys().size(), 4u);
    ASSERT_TRUE(r.complete().has_value());

    ASSERT_TRUE(r.begin("math", "", App.all_reviews(1, "math", Store::QUESTIONS_PER_ROUND), true));
    EXPECT_TRUE(r.practice());
    ASSERT_EQ(r.question_count(), 4);
    for (const auto& q : r.questions()) EXPECT_TRUE(Rec::bool_at(q, "again"));

    // The stored round keeps the mark, so a resumed question still shows it.
    give(r, true);
    r.next_question();
    EXPECT_TRUE(Rec::bool_at(Rec::at(App.paused, "questions")[1], "again"));
    EXPECT_TRUE(Rec::bool_at(App.paused, "reviewing"));

    give(r, false);
    r.next_question();
    // Taken just before the third answer, to isolate what one right review pays: one shell, as in
    // an ordinary round.
    const long long shells = App.shells;
    give(r, true);
    EXPECT_EQ(App.shells, shells + 1);
    EXPECT_EQ(Rec::int_at(Rec::at(App.days, "2026-03-02"), "again_ok"), 2);
    EXPECT_EQ(Rec::int_at(App.stats, "learnt"), 2);
    // The one missed again waits at the end of the queue, without the mark.
    const std::string missed_again = Exercises::key(r.questions()[1]);
    // The first and third are cleared, and the second has moved behind the fourth, which is still
    // to be played. The queue now holds the fourth and then the second.
    ASSERT_EQ(queue_keys().size(), 2u);
    EXPECT_EQ(queue_keys().back(), missed_again);
    EXPECT_FALSE(Rec::at(App.review["1:math"].back()["q"], "again").is_boolean());

    r.next_question();
    give(r, true);
    r.next_question();
    auto out = r.complete();
    ASSERT_TRUE(out.has_value());
    EXPECT_FALSE(out->best) << "practice never sets a best";
    EXPECT_EQ(App.best_stars(1, "math"), Store::stars_for(0, 4)) << "still the first round's";
}

// The questions alternate between two topics, so scores must be sorted by each question's own
// topic: a gets 3 of 3 and b gets 1 of 2. Topic c was picked but has no question, so it scores 0
// of 0.
TEST_F(RoundTest, ARevisionRoundScoresItsTopicsAndSetsNoBest) {
    Record questions = Record{choice("a1?", "a"), choice("b1?", "b"), choice("a2?", "a"),
                              choice("b2?", "b"), choice("a3?", "a")};
    Round r;
    ASSERT_TRUE(r.begin("math", "", questions, false, {"b", "a", "c"}));
    EXPECT_TRUE(r.practice());
    const bool answers[] = {true, false, true, true, true};
    for (bool ok : answers) {
        give(r, ok);
        // index() stays at 2 until next_question runs, so this looks at the record saved by the
        // third answer. The topics keep the order they were given in and are not sorted.
        if (r.index() == 2) {
            EXPECT_EQ(Rec::at(App.paused, "revision"), (Record{"b", "a", "c"}));
        }
        r.next_question();
    }
    struct Row {
        const char* topic;
        int ok, n;
    } rows[] = {{"a", 3, 3}, {"b", 1, 2}, {"c", 0, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.topic);
        EXPECT_EQ(r.topic_score(row.topic).ok, row.ok);
        EXPECT_EQ(r.topic_score(row.topic).n, row.n);
    }
    auto out = r.complete();
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->stars, Store::stars_for(4, 5));
    EXPECT_FALSE(out->best);
    EXPECT_EQ(App.best_stars(1, "math"), 0);
    EXPECT_EQ(Rec::int_at(Rec::at(App.days, "2026-03-02"), "stars3"), 0);
}

// Both runs are all right and earn 3 stars. The first beats having no best; the second only equals
// it and must not be reported as a new one. The best lives in App, so it outlasts the Round
// object.
TEST_F(RoundTest, AnOrdinaryRoundSetsItsBestOnceForItsTopic) {
    Record questions = Record{choice("a1?", "a"), choice("a2?", "a")};
    for (bool expect_best : {true, false}) {
        SCOPED_TRACE(expect_best);
        Round r;
        r.begin("math", "a", questions);
        give(r, true);
        r.next_question();
        give(r, true);
        r.next_question();
        auto out = r.complete();
        ASSERT_TRUE(out.has_value());
        EXPECT_EQ(out->stars, 3);
        EXPECT_EQ(out->best, expect_best);
        EXPECT_EQ(App.best_stars(1, "math", "a"), 3);
        EXPECT_EQ(App.best_stars(1, "math"), 0) << "an island round keeps its own best";
    }
}

// Calls that come too early, twice or for the wrong kind of question must return false or an empty
// result and leave the counts alone.
TEST_F(RoundTest, AnswersOutOfTurnAreIgnored) {
    Round r;
    EXPECT_FALSE(r.begin("science", "x", Record::array())) << "an empty round";
    EXPECT_FALSE(r.begin("science", "x", Record::object()));
    EXPECT_EQ(App.subject, "math") << "a refused start changes nothing";
    // A round that never began counts as finished, so the calls below have no question to act on.
    EXPECT_TRUE(r.finished());
    EXPECT_FALSE(r.answer(0).has_value());
    EXPECT_FALSE(r.board_done(true).has_value());
    EXPECT_FALSE(r.next_question());
    EXPECT_FALSE(r.complete().has_value());

    ASSERT_TRUE(r.begin("math", "", Record{choice("a?", "x"), board("b", "x")}));
    EXPECT_FALSE(r.next_question()) << "not before an answer";
    EXPECT_FALSE(r.hold()) << "nothing to explain before an answer";
    EXPECT_FALSE(r.board_done(true).has_value()) << "no board on show";
    EXPECT_EQ(r.right_option(), "4");
    // An empty optional does not equal false, so this also shows that the answer was accepted and
    // judged wrong.
    EXPECT_EQ(r.answer(1), false);
    EXPECT_FALSE(r.answer(0).has_value()) << "a second answer";
    EXPECT_TRUE(r.hold());
    EXPECT_FALSE(r.hold()) << "already open";
    EXPECT_TRUE(r.held());
    EXPECT_FALSE(r.complete().has_value()) << "not finished";
    // Moving on also closes the explanation, so the next question does not start with it open.
    EXPECT_TRUE(r.next_question());
    EXPECT_FALSE(r.held());

    EXPECT_FALSE(r.answer(0).has_value()) << "a board is on show";
    EXPECT_EQ(r.right_option(), "");
    EXPECT_EQ(r.board_done(true), true);
    EXPECT_FALSE(r.board_done(true).has_value()) << "the board finished twice";
    EXPECT_TRUE(r.next_question());
    EXPECT_FALSE(r.answer(0).has_value()) << "after the end";
    EXPECT_FALSE(r.next_question());

    EXPECT_EQ(r.right(), 1);
    EXPECT_EQ(r.missed(), 1);
    EXPECT_EQ(Rec::int_at(Rec::at(App.days, "2026-03-02"), "n"), 2) << "each answer once";
}

// Rounds here draw only from bank rows laid out by each test.
class RoundBuilding : public RoundTest {
  protected:
    // The base goes first, as it gives the test a new store and a fixed seed. Switching the
    // built-in material off then leaves only what lay_out provides.
    void SetUp() override {
        RoundTest::SetUp();
        Exercises::_use_builtin(false);
    }
    // Undone in reverse. The built-in switch and the test content outlive the fixture, so leaving
    // them set would change what later tests draw.
    void TearDown() override {
        Exercises::_use_builtin(true);
        Content::Testing::clear();
        RoundTest::TearDown();
    }
    // n science rows of each topic for the year, named by topic and number.
    static void lay_out(const std::vector<std::string>& topics, int n, int year = 1) {
        // A row holds the question, the right answer, the wrong ones, the first and last school
        // year, and extras with the topic under t.
        Record rows = Record::array();
        for (const auto& t : topics)
            for (int i = 0; i < n; ++i)
                rows.push_back(Record::array({t + std::to_string(i), "certo",
                                              Record::array({"errado 1", "errado 2"}), year, year,
                                              Record{{"t", t}}}));
        Content::Testing::set(Record{{"science", rows}}, Record::object());
    }
    // Goes through the store like a real wrong answer, so it fills the review queue and also the
    // topic's history. It uses App.year, which must be set first.
    static void miss(const std::string& q, const std::string& topic) {
        App.note_answer(App.year, "science", choice(q, topic), false);
    }
    // Replaces the topic's record outright. last holds one digit for each answer, 1 for right and
    // 0 for wrong, so its length gives n: 11000 is five answers, two of them right.
    static void history(const std::string& topic, const std::string& last) {
        App.topics[Store::progress_key(App.year, "science", topic)] =
            Record{{"n", last.size()}, {"ok", 0}, {"last", last}};
    }
    static std::map<std::string, int> by_topic(const Record& round, bool again) {
        std::map<std::string, int> n;
        for (const auto& q : round)
            if (Rec::bool_at(q, "again") == again) ++n[Rec::text_at(q, "topic")];
        return n;
    }
};

TEST_F(RoundBuilding, DueReviewsJoinAnIslandRoundOnceEachInShuffledOrder) {
    App.year = 2;
    // The builder's whole material is ten rows, so it hands back the two
    // missed ones too: they must not be played twice.
    lay_out({"plantas", "animais"}, 10, 2);
    miss("plantas3", "plantas");
    miss("plantas7", "plantas");
    miss("animais1", "animais");
    // Reviews kept in front would only fill places 0 and 1, so more than two different places over
    // eight runs shows the shuffle.
    std::set<int> review_places;
    for (int run = 0; run < 8; ++run) {
        Round r;
        ASSERT_TRUE(r.start_round("science", "plantas"));
        ASSERT_EQ(r.question_count(), 10);
        std::set<std::string> keys;
        for (int i = 0; i < 10; ++i) {
            const Record& q = r.questions()[static_cast<std::size_t>(i)];
            EXPECT_EQ(Rec::text_at(q, "topic"), "plantas");
            EXPECT_TRUE(keys.insert(Exercises::key(q)).second) << Exercises::key(q);
            if (Rec::bool_at(q, "again")) review_places.insert(i);
        }
        // Only the two plantas misses come back; the animais one belongs to another island and is
        // left out.
        EXPECT_EQ(by_topic(r.questions(), true), (std::map<std::string, int>{{"plantas", 2}}));
        EXPECT_EQ(App.topic, "plantas");
        EXPECT_FALSE(r.reviewing());
    }
    EXPECT_GT(review_places.size(), 2u) << "the reviews are shuffled in, not kept first";
}

TEST_F(RoundBuilding, AReviewRoundPlaysTheQueueOldestFirst) {
    lay_out({"plantas"}, 10);
    // Twelve misses compete for ten places, alternating between two topics. An empty topic takes
    // in both, so m0 to m9 are played in order and m10 and m11 are left over.
    for (int i = 0; i < 12; ++i) miss("m" + std::to_string(i), i % 2 ? "plantas" : "outro");
    Round r;
    ASSERT_TRUE(r.start_round("science", "", true));
    EXPECT_TRUE(r.reviewing());
    ASSERT_EQ(r.question_count(), Store::QUESTIONS_PER_ROUND);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Rec::text_at(r.questions()[static_cast<std::size_t>(i)], "q"),
                  "m" + std::to_string(i));
    }

    // A review round that emptied the queue comes back with nothing to play.
    App.review = Record::object();
    EXPECT_FALSE(r.start_round("science", "", true));
    EXPECT_EQ(r.question_count(), 10) << "the finished round stays as it was";
}

// Missed questions take up to four of the twelve places. The rest are dealt with two shares for a
// weak topic against one for a strong one. In the first row two misses leave ten places: A, B, B
// three times makes 3 and 6, and the tenth goes to A, giving 4 and 6.
TEST_F(RoundBuilding, ARevisionRoundDealsItsQuestionsOverTheTopics) {
    struct Row {
        const char* name;
        std::string history_a, history_b;
        int missed_a, missed_c;
        std::map<std::string, int> again, fresh;
    } rows[] = {
        {"A going well, B badly, two missed in A",
         "11110",
         "11000",
         2,
         0,
         {{"A", 2}},
         {{"A", 4}, {"B", 6}}},
        {"a topic never played counts as weak", "", "11111", 0, 0, {}, {{"A", 8}, {"B", 4}}},
        {"only the four oldest missed, none of a topic not picked",
         "11111",
         "11111",
         6,
         3,
         {{"A", 4}},
         {{"A", 4}, {"B", 4}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs an empty queue and no topic history, as both change how the places are
        // split.
        App = Store{};
        lay_out({"A", "B", "C"}, 12);
        // The C misses go in first and so are the oldest. They would be taken before those of A if
        // the picked topics were ignored.
        for (int i = 0; i < row.missed_c; ++i) miss("falhada C" + std::to_string(i), "C");
        for (int i = 0; i < row.missed_a; ++i) miss("falhada A" + std::to_string(i), "A");
        // Set after the misses, which count in the topic's history too.
        if (!row.history_a.empty()) history("A", row.history_a);
        history("B", row.history_b);

        Round r;
        ASSERT_TRUE(r.start_revision("science", {"A", "B"}));
        EXPECT_EQ(r.question_count(), Round::REVISION_COUNT);
        EXPECT_EQ(r.revision(), (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(App.topic, "");
        EXPECT_EQ(by_topic(r.questions(), true), row.again);
        EXPECT_EQ(by_topic(r.questions(), false), row.fresh);
        std::set<std::string> keys;
        for (const auto& q : r.questions()) {
            EXPECT_TRUE(keys.insert(Exercises::key(q)).second);
            if (Rec::bool_at(q, "again")) {
                // The prefix "falhada A" is nine characters long, so the rest is the number of the
                // miss. Of the six, only 0 to 3 may come back.
                EXPECT_LT(std::stoi(Rec::text_at(q, "q").substr(9)), 4) << "the oldest";
            }
        }
    }
    Round r;
    EXPECT_FALSE(r.start_revision("science", {})) << "no topic picked";
}

} // namespace
