/*
 * Checks how question lists are put together from bank rows, activities and generated sums.
 * round_for mixes activities with choices, _choices picks the choices and fits them to the child's
 * levels, and _from_bank, activity and as_write turn raw material into question records. The
 * fixture switches the built-in material off and seeds the generator, so its tests work on what
 * they lay out and get the same draws on a rerun. The closing test uses the built-in material
 * instead.
 */
#include "core/content.h"
#include "core/content_testing.h"
#include "core/exercises.h"
#include "core/random.h"
#include "core/rounds.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using namespace Exercises;

namespace {

// A bank row keeps the right answer apart from the wrong ones, so an answer index exists only once
// a question is built from it. The two numbers are the first and last school year it is meant for.
Record row(const std::string& q, const std::string& topic, int first, int last) {
    return Record::array({q, "certo", Record::array({"errado 1", "errado 2", "errado 3"}), first,
                          last, Record{{"t", topic}}});
}

// Activities are records, with the year range under y and the topic under t. Their kind is what
// tells them from choices in the checks below.
Record entry(const std::string& q, const std::string& topic, int first, int last) {
    return Record{{"kind", "order"},
                  {"y", Record::array({first, last})},
                  {"t", topic},
                  {"q", q},
                  {"pieces", {"um", "dois", "três"}}};
}

// Tells generated sums from laid-out rows by their opening words. This works only as long as no
// test row begins the same way.
bool is_generated(const Record& r) {
    return Rec::text_at(r, "q").rfind("Quanto é ", 0) == 0;
}

// Rounds here draw only from the material each test lays out.
class Rounds : public ::testing::Test {
  protected:
    void SetUp() override {
        _use_builtin(false);
        // With a fixed seed, the checks on shares and shuffles do not fail now and then by chance.
        Random::seed(17);
    }
    // The switch and the test content are shared by the whole program, so both are put back for
    // tests that need the built-in material, such as the last one here.
    void TearDown() override {
        _use_builtin(true);
        Content::Testing::clear();
    }
    // n rows and k activities of one subject, year and topic, plus material of
    // other years and topics that must never be drawn.
    static void lay_out(const std::string& subject, int year, const std::string& topic, int n,
                        int k) {
        Record rows = Record::array(), acts = Record::array();
        for (int i = 0; i < n; ++i) rows.push_back(row("P" + std::to_string(i), topic, year, year));
        for (int i = 0; i < k; ++i) acts.push_back(entry("A" + std::to_string(i), topic, 1, year));
        // The texts of these three begin with "outro", which lets a test spot one that was drawn.
        // The first starts a year too late; the other two have a different topic.
        rows.push_back(row("outro ano", topic, year + 1, 4));
        rows.push_back(row("outro tema", "outro", 1, 4));
        acts.push_back(entry("outro tema", "outro", 1, 4));
        Content::Testing::set(Record{{subject, rows}}, Record{{subject, acts}});
    }
};

// Activities get about three places in ten: 3 of 10, 4 of 12 or 13, 2 of 5 and none of 1. When one
// side runs short the other fills in, so 2 rows and 6 activities give 8 questions. Nothing is
// repeated to reach the count: a topic with three questions makes a round of three.
TEST_F(Rounds, ActivitiesTakeTheirShareAndFillGaps) {
    struct Row {
        const char* name;
        int rows, activities, count, want_activities, want_choices;
    } rows[] = {
        {"three activities and seven questions", 9, 4, 10, 3, 7},
        {"only two activities", 16, 2, 10, 2, 8},
        {"a topic with three questions", 2, 1, 10, 1, 2},
        {"activities fill a thin bank", 2, 6, 10, 6, 2},
        {"twelve", 20, 5, 12, 4, 8},
        {"thirteen", 20, 5, 13, 4, 9},
        {"five", 20, 5, 5, 2, 3},
        {"one", 20, 5, 1, 0, 1},
        {"none", 20, 5, 0, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        lay_out("portuguese", 1, "historias", r.rows, r.activities);
        // The draw is random but the split is not, so each of the twenty rounds must have the
        // exact counts.
        for (int round = 0; round < 20; ++round) {
            Record got = round_for("portuguese", 1, r.count, "historias");
            int acts = 0, choices = 0;
            for (const auto& q : got) {
                EXPECT_EQ(q["topic"], "historias");
                EXPECT_EQ(Rec::text_at(q, "q").rfind("outro", 0), std::string::npos);
                (q.contains("kind") ? acts : choices)++;
            }
            EXPECT_EQ(acts, r.want_activities);
            EXPECT_EQ(choices, r.want_choices);
        }
    }
}

TEST_F(Rounds, ASubjectWithoutTopicsPlaysAllItsRowsInAnyOrder) {
    Record rows = Record::array();
    for (int i = 0; i < 10; ++i) rows.push_back(row("E" + std::to_string(i), "extra", 2, 2));
    Content::Testing::set(Record{{"extra", rows}}, Record::object());
    std::set<std::string> firsts;
    for (int i = 0; i < 30; ++i) {
        Record got = round_for("extra", 2, 10);
        std::set<std::string> qs;
        for (const auto& q : got) qs.insert(q["q"]);
        // Ten rows for ten places: ten different texts mean that each row was played once.
        EXPECT_EQ(qs.size(), 10u);
        firsts.insert(got[0]["q"]);
    }
    EXPECT_GT(firsts.size(), 3u);
}

// Sums for this topic are made on the spot, so the twelve rows laid out must stay unused.
// Activities of the topic may still appear, so only typed questions and plain choices are required
// to be sums.
TEST_F(Rounds, AGeneratedTopicNeverDrawsABankRow) {
    lay_out("math", 3, "tabuada", 12, 5);
    for (int i = 0; i < 30; ++i)
        for (const auto& q : round_for("math", 3, 10, "tabuada")) {
            EXPECT_EQ(q["topic"], "tabuada");
            if (Rec::text_at(q, "kind") == "write" &&
                Rec::text_at(q, "id").rfind("write|", 0) == 0) {
                EXPECT_TRUE(is_generated(q));
            } else if (!q.contains("kind")) {
                EXPECT_TRUE(is_generated(q)) << q["q"];
            }
        }
}

TEST_F(Rounds, AMathsRoundOverAllIslandsMixesBankRowsAndGeneratedTopics) {
    Record rows = Record::array();
    for (const char* t : {"geometria", "medida", "dados"})
        for (int i = 0; i < 10; ++i)
            rows.push_back(row(std::string(t) + std::to_string(i), t, 1, 2));
    Content::Testing::set(Record{{"math", rows}}, Record::object());
    int bank = 0, slots = 0;
    std::set<std::string> topics;
    for (int i = 0; i < 300; ++i)
        for (const auto& q : _choices("math", 2, 7)) {
            ++slots;
            topics.insert(q["topic"]);
            if (!is_generated(q)) ++bank;
        }
    // The share is measured over all slots and compared with the constant itself, so the expected
    // value follows if the constant changes.
    EXPECT_NEAR(static_cast<double>(bank) / slots, MATH_BANK_SHARE, 0.03);
    // Three topics come from the laid-out rows and three from the sums for year 2.
    EXPECT_EQ(topics, (std::set<std::string>{"somar", "subtrair", "tabuada", "geometria", "medida",
                                             "dados"}));
    // Without rows left, every slot is generated.
    Content::Testing::clear();
    for (const auto& q : _choices("math", 2, 20)) EXPECT_TRUE(is_generated(q));
}

// Level 1 raises the typed share from 0.15 to 0.35 and level -1 drops it to nothing, while a level
// set for another topic has no effect. At 0.15, 3000 draws give about 450 typed questions, and the
// tolerance of 0.02 allows 60 either way.
TEST_F(Rounds, LevelsDecideHowManyQuestionsAreTyped) {
    struct Row {
        const char* name;
        Levels levels;
        double write_share;
    } rows[] = {{"no levels", {}, 0.15},
                {"harder", {{"tabuada", 1}}, 0.35},
                {"easier", {{"tabuada", -1}}, 0.0},
                {"another topic's level", {{"dividir", 1}}, 0.15}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        int writes = 0;
        Record got = _choices("math", 3, 3000, "tabuada", r.levels);
        ASSERT_EQ(got.size(), 3000u);
        for (const auto& q : got) {
            if (Rec::text_at(q, "kind") == "write") {
                ++writes;
                // The five keys are kind, q, write, topic and id; a typed question carries no
                // options.
                EXPECT_EQ(q.size(), 5u);
            } else {
                EXPECT_EQ(q["options"].size(), 4u) << "generated questions keep four options";
            }
        }
        EXPECT_NEAR(writes / 3000.0, r.write_share, 0.02);
    }
}

TEST_F(Rounds, AStrugglingChildGetsThreeOptionsWithTheirPictures) {
    Record rows = Record::array();
    for (int i = 0; i < 8; ++i) {
        // The pictures follow the order of the row: the right answer first, then the wrong ones.
        Record r = Record::array({"Qual? " + std::to_string(i), "a", Record::array({"b", "c", "d"}),
                                  1, 2, Record{{"t", "letras"}, {"pics", {"🅰", "🅱", "©", "🇩"}}}});
        rows.push_back(r);
    }
    Content::Testing::set(Record{{"portuguese", rows}}, Record::object());
    const std::map<std::string, std::string> pic_of = {
        {"a", "🅰"}, {"b", "🅱"}, {"c", "©"}, {"d", "🇩"}};
    std::set<std::string> dropped;
    for (int i = 0; i < 40; ++i)
        for (const auto& q : _choices("portuguese", 1, 8, "letras", {{"letras", -1}})) {
            ASSERT_EQ(q["options"].size(), 3u);
            ASSERT_EQ(q["pics"].size(), 3u);
            // Dropping an option must also take its picture away and correct the answer index; a
            // stale index would point at another option or past the end.
            EXPECT_EQ(q["options"][q["answer"].get<std::size_t>()], "a");
            std::set<std::string> shown;
            for (std::size_t k = 0; k < 3; ++k) {
                EXPECT_EQ(q["pics"][k], pic_of.at(q["options"][k]));
                shown.insert(q["options"][k]);
            }
            for (const char* o : {"b", "c", "d"})
                if (!shown.count(o)) dropped.insert(o);
        }
    EXPECT_EQ(dropped.size(), 3u) << "any wrong option may go";
    for (const auto& q : _choices("portuguese", 1, 8, "letras", {{"letras", 0}}))
        EXPECT_EQ(q["options"].size(), 4u);
    Record three = {{"q", "x"}, {"options", {"a", "b", "c"}}, {"answer", 0}};
    // A question that already has three options comes back unchanged, even for a struggling child.
    EXPECT_EQ(_leveled(three, -1), three);
}

TEST_F(Rounds, BankRowsBringTheirExtras) {
    ASSERT_FALSE(STORIES().empty());
    // The row names a story by its key, while the finished question carries the story's content.
    // Taking the first key avoids tying the test to one story.
    const std::string story = STORIES().begin().key();
    Record grafico = {{"titulo", "Frutos"}, {"linhas", Record::array({Record::array({"🍎", 3})})}};
    Record r = Record::array({"Quantas maçãs?", "3", Record::array({"2", "4", "5"}), 1, 2,
                              Record{{"t", "dados"},
                                     {"why", "Conta-as."},
                                     {"story", story},
                                     {"grafico", grafico},
                                     {"pics", {"3️⃣", "2️⃣", "4️⃣", "5️⃣"}},
                                     {"outra", 1}}});
    // Options are shuffled, so several builds are needed to see the pictures follow them into
    // different orders.
    for (int i = 0; i < 12; ++i) {
        Record q = _from_bank(r);
        std::vector<std::string> keys;
        for (auto it = q.begin(); it != q.end(); ++it) keys.push_back(it.key());
        // The order of the keys is checked too, and it is not that of the row: t comes first
        // there, and topic last here. outra is not a known extra and is dropped.
        EXPECT_EQ(keys, (std::vector<std::string>{"q", "options", "answer", "pics", "why", "story",
                                                  "grafico", "topic"}));
        EXPECT_EQ(q["story"], STORIES()[story]);
        EXPECT_EQ(q["grafico"], grafico);
        EXPECT_EQ(q["topic"], "dados");
        // A keycap picture starts with the plain digit as its first byte, so the option 3 must sit
        // beside its own keycap.
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_EQ(q["pics"][k].get<std::string>().substr(0, 1),
                      q["options"][k].get<std::string>());
    }
    // A row may stop after its years. Only q, options and answer remain then, with no empty topic
    // added.
    Record plain = _from_bank(Record::array({"Sem extras?", "sim", Record::array({"não"}), 1, 1}));
    EXPECT_EQ(plain.size(), 3u);
    EXPECT_EQ(plain["options"].size(), 2u);
}

// The id joins kind, instruction and content written as compact text. Pairs win over text when an
// entry has both, and an entry without content ends in a bare bar. Changing any of the three parts
// gives a different id.
TEST_F(Rounds, ActivityIdsAreMadeOfKindInstructionAndContent) {
    struct Row {
        const char* name;
        Record entry;
        const char* id;
    } rows[] = {
        {"pieces",
         {{"kind", "order"},
          {"y", {1, 2}},
          {"t", "medida"},
          {"q", "Ordena."},
          {"pieces", {"lápis", "mesa", "autocarro"}},
          {"join", " "}},
         "order|Ordena.|[\"lápis\",\"mesa\",\"autocarro\"]"},
        {"pairs before text",
         {{"kind", "pairs"},
          {"q", "Liga."},
          {"text", "x"},
          {"pairs", Record::array({Record::array({"1", Record::array({"", "🍎*1", "um"})})})}},
         "pairs|Liga.|[[\"1\",[\"\",\"🍎*1\",\"um\"]]]"},
        {"text",
         {{"kind", "gaps"}, {"q", "Completa."}, {"text", "O ___ mia."}},
         "gaps|Completa.|\"O ___ mia.\""},
        {"items",
         {{"kind", "sort"},
          {"q", "Separa."},
          {"items", Record::array({Record::array({"a", 0}), Record::array({"b", 1})})}},
         "sort|Separa.|[[\"a\",0],[\"b\",1]]"},
        {"write",
         {{"kind", "write"}, {"q", "Escreve."}, {"write", "gato"}},
         "write|Escreve.|\"gato\""},
        {"no content", {{"kind", "write"}, {"q", "Escreve."}}, "write|Escreve.|"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Record a = activity(r.entry);
        EXPECT_EQ(a["id"], r.id);
        EXPECT_EQ(activity(r.entry), a) << "the same entry, the same record";
        EXPECT_FALSE(a.contains("y"));
        EXPECT_FALSE(a.contains("t"));
        EXPECT_EQ(a["topic"], Rec::text_at(r.entry, "t"));
        // y and t go, id and topic come in. The first entry has six keys, loses two and gains two,
        // so six remain.
        EXPECT_EQ(a.size(), r.entry.size() - r.entry.count("y") - r.entry.count("t") + 2);
    }
}

TEST_F(Rounds, AWriteQuestionFromAGeneratedOne) {
    Record q = {{"q", "Quanto é 6 × 7?"},
                {"options", {"40", "42", "44", "45"}},
                {"answer", 1},
                {"topic", "tabuada"}};
    // The right option, here index 1 or 42, becomes the text to type and the others are dropped.
    // This id holds only the kind and the question, without the content part that activities get.
    EXPECT_EQ(as_write(q), (Record{{"kind", "write"},
                                   {"q", "Quanto é 6 × 7?"},
                                   {"write", "42"},
                                   {"topic", "tabuada"},
                                   {"id", "write|Quanto é 6 × 7?"}}));
    q.erase("topic");
    EXPECT_EQ(as_write(q)["topic"], "");
}

TEST_F(Rounds, TheBuilderKeepsQuestionsWithTheSameText) {
    Content::Testing::set(Record{{"science", Record::array({row("Igual?", "vida", 1, 1),
                                                            row("Igual?", "vida", 1, 1)})}},
                          Record::object());
    // Two rows with the same text count as two questions, and asking for five gives just these
    // two.
    EXPECT_EQ(_choices("science", 1, 5, "vida").size(), 2u);
}

// Runs without the fixture, so the built-in material is in use. Seeding inside run starts both
// calls from the same state; a draw from any other source could make the two dumps differ.
TEST(RoundsBuiltIn, ASeededRoundRepeatsExactly) {
    auto run = [](const std::string& subject, int year) {
        Random::seed(99);
        return Rec::dump(round_for(subject, year, 13));
    };
    for (const char* s : {"math", "portuguese", "science", "english", "extra"}) {
        SCOPED_TRACE(s);
        EXPECT_EQ(run(s, 3), run(s, 3));
    }
}

} // namespace
