/*
 * Puts question files through the checks that decide what enters the content store, from one row
 * up to a whole file. Content::check_item gives back a normalised row or an empty record,
 * Content::check_activity answers yes or no, and Content::use reads a file's text, keeps the
 * entries that pass under their subjects and returns how many it took, or -1 when it refuses the
 * file. Small builders make valid pieces that the tests then spoil. The store and the storage
 * folder are shared state, so the fixture resets both around each test.
 */
#include "core/content.h"
#include "core/content_report.h"
#include "core/content_testing.h"
#include "core/emoji.h"
#include "core/storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Reads the bytes as they are, with no translation of line ends. A file that can't be opened gives
// an empty text, so callers that need the file must check for that.
std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// An emoji that has a drawing in the picture catalogue, or "" while there is none.
std::string drawn_emoji() {
    for (const auto& [emoji, id] : Pics::EMOJI())
        if (Pics::has_drawing(emoji)) return emoji;
    return "";
}

const char* NO_DRAWING = "no-such-picture";

// A row that passes as long as the topic belongs to the subject and the years suit it. There is no
// "why", so a range that reaches year 4 has to add one. The question is the same each time; tests
// that need different ones replace element 0.
Record row(const std::string& subject_topic, int first, int last) {
    return Record::array({"Qual é a resposta?", "sim", Record::array({"não", "talvez", "nunca"}),
                          first, last, Record{{"t", subject_topic}}});
}

// Takes the row by value and returns the changed copy, so the caller's row stays as it was and
// calls can be nested to add several extras.
Record with_extra(Record r, const std::string& key, Record value) {
    r[5][key] = std::move(value);
    return r;
}

// A small activity that passes with a fitting topic and years. The years come in as a record so
// that tests can also pass a list of three or a map.
Record order_entry(const std::string& topic, Record years) {
    return Record{{"kind", "order"},
                  {"y", std::move(years)},
                  {"t", topic},
                  {"q", "Ordena."},
                  {"pieces", {"um", "dois", "três"}}};
}

// Wraps a bank and activities into the text of a file. The "no version" case replaces the nine
// characters of the quoted "version" right after the opening brace, so it counts on that key being
// written first.
std::string file_with(const Record& bank, const Record& activities = Record::object()) {
    return Rec::dump(Record{{"version", 1}, {"bank", bank}, {"activities", activities}});
}

// Gives each test an empty store and a folder of its own, so a cache file written by one test is
// never found by the next.
class ContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Content::Testing::clear();
        // mkdtemp writes the final name over the six X characters, so this must be a writable
        // array and not a pointer to a literal. The name is copied into dir_, because the array is
        // gone when SetUp ends.
        char tmpl[] = "/tmp/content_test_XXXXXX";
        dir_ = mkdtemp(tmpl);
        Storage::set_dir(dir_);
    }
    void TearDown() override {
        Content::Testing::clear();
        fs::remove_all(dir_);
    }
    std::string dir_;
};

TEST_F(ContentTest, BankRowsAreCheckedRuleByRule) {
    // In UTF-8 "é" takes two bytes, so q200 is 200 characters in 400 bytes. It is accepted while
    // one character more is refused, which shows that the limit counts characters.
    std::string q200, q201;
    for (int i = 0; i < 200; ++i) q200 += "é";
    q201 = q200 + "?";
    Record long_row = row("letras", 1, 2);
    long_row[0] = q200;
    Record too_long = row("letras", 1, 2);
    too_long[0] = q201;
    Record blank = row("letras", 1, 2);
    blank[0] = "  \t ";
    // One wrong answer now equals the right one, "sim", so the row no longer has four different
    // answers.
    Record twice = row("letras", 1, 2);
    twice[2][1] = "sim";
    Record two_wrong = row("letras", 1, 2);
    two_wrong[2].erase(2);
    Record number_answer = row("letras", 1, 2);
    number_answer[1] = 4;
    Record extras_list = row("letras", 1, 2);
    extras_list[5] = Record::array();
    // Real numbers are accepted as years and cut to whole ones: 1.0 becomes 1 and 2.9 becomes 2,
    // as the comparison after the loop shows.
    Record real_years = row("letras", 1, 2);
    real_years[3] = 1.0;
    real_years[4] = 2.9;
    Record text_years = row("letras", 1, 2);
    text_years[3] = "1";
    // Far outside what any integer type can hold, so the range has to be judged before such a
    // value is converted to a whole number.
    Record huge_years = row("letras", 1, 2);
    huge_years[3] = 1e300;
    huge_years[4] = -1e300;

    // The English cases separate two rules: years 2 to 3 fail because English starts in year 3,
    // and years 3 to 4 fail only for want of a reason. A "why" of the wrong type doesn't sink a
    // row that ends before year 4.
    struct Row {
        const char* name;
        std::string subject;
        Record row;
        bool taken;
    } rows[] = {
        {"a plain row", "portuguese", row("letras", 1, 2), true},
        {"a longer row: extra elements ignored", "portuguese",
         [] {
             Record r = row("letras", 1, 2);
             r.push_back("mais");
             return r;
         }(),
         true},
        {"five elements", "portuguese", Record::array({"Q?", "a", {"b", "c", "d"}, 1, 2}), false},
        {"not a list", "portuguese", Record{{"q", "x"}}, false},
        {"an answer that is a number", "portuguese", number_answer, false},
        {"extras that are a list", "portuguese", extras_list, false},
        {"two wrong answers", "portuguese", two_wrong, false},
        {"two equal answers", "portuguese", twice, false},
        {"200 characters", "portuguese", long_row, true},
        {"201 characters", "portuguese", too_long, false},
        {"a blank question", "portuguese", blank, false},
        {"english for years 2 to 3", "english", row("cores", 2, 3), false},
        {"english for years 3 to 4 without why", "english", row("cores", 3, 4), false},
        {"english for years 3 to 4 with why", "english",
         with_extra(row("cores", 3, 4), "why", "Porque sim."), true},
        {"english for years 3 to 3 without why", "english", row("cores", 3, 3), true},
        {"years out of order", "portuguese", row("letras", 2, 1), false},
        {"year 5", "portuguese", row("letras", 1, 5), false},
        {"years as reals", "portuguese", real_years, true},
        {"years as texts", "portuguese", text_years, false},
        {"huge years", "portuguese", huge_years, false},
        {"geometria is not a Portuguese topic", "portuguese", row("geometria", 1, 2), false},
        {"a topic that is not a text", "math", with_extra(row("x", 1, 2), "t", 3), false},
        {"a why of another type before year 4", "portuguese",
         with_extra(row("letras", 1, 2), "why", 5), true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // An empty record means the row was refused; anything else is the normalised row.
        Record got = Content::check_item(r.subject, r.row);
        EXPECT_EQ(!got.empty(), r.taken) << Rec::dump(r.row);
    }
    // The normalised form: whole years and only t, why and pics kept.
    Record normal = Content::check_item("portuguese", real_years);
    EXPECT_EQ(normal,
              Record::array({"Qual é a resposta?", "sim", Record::array({"não", "talvez", "nunca"}),
                             1, 2, Record{{"t", "letras"}}}));
    // "story" and "grafico" are dropped without refusing the row, so a downloaded row can't bring
    // its own story or chart.
    Record extras = Content::check_item(
        "portuguese",
        with_extra(with_extra(with_extra(row("historias", 1, 2), "story", "pote"), "why", "Lê."),
                   "grafico", Record{{"titulo", "x"}}));
    EXPECT_EQ(extras[5], (Record{{"t", "historias"}, {"why", "Lê."}}));
}

TEST_F(ContentTest, PicturesAreKeptOnlyWhenAllFourAreDrawn) {
    const std::string e = drawn_emoji();
    // With no drawing in the catalogue nothing can be tried here, so the test is skipped, not
    // failed.
    if (e.empty()) GTEST_SKIP() << "no drawings yet";
    // The same picture four times is enough: this check asks that all four be drawn, not that they
    // differ.
    Record four = Record::array({e, e, e, e});
    Record one_missing = Record::array({e, e, NO_DRAWING, e});
    EXPECT_EQ(Content::check_item("math", with_extra(row("medida", 1, 2), "pics", four))[5]["pics"],
              four);
    Record taken =
        Content::check_item("math", with_extra(row("medida", 1, 2), "pics", one_missing));
    // Pictures are an optional part of a row: one without a drawing, or a list of three, loses the
    // pictures but the row itself is still taken.
    ASSERT_FALSE(taken.empty());
    EXPECT_FALSE(taken[5].contains("pics"));
    taken = Content::check_item("math",
                                with_extra(row("medida", 1, 2), "pics", Record::array({e, e, e})));
    ASSERT_FALSE(taken.empty());
    EXPECT_FALSE(taken[5].contains("pics"));

    Record order = order_entry("medida", {1, 2});
    order["pieces"] = Record::array({Record::array({"um", e + "*2"}), "dois", "três"});
    EXPECT_TRUE(Content::check_activity("math", order));
    // An activity is stricter than a row. Its undrawn picture refuses the whole entry instead of
    // being dropped.
    order["pic"] = NO_DRAWING;
    EXPECT_FALSE(Content::check_activity("math", order));
}

TEST_F(ContentTest, ActivitiesAreCheckedRuleByRule) {
    Record gaps = {{"kind", "gaps"},   {"y", {1, 2}},          {"t", "letras"},
                   {"q", "Completa."}, {"text", "O ___ mia."}, {"fills", {"gato"}},
                   {"extra", {"cão"}}};
    // The same gaps activity that passes below, with its pictures given as a list where a map is
    // expected.
    Record gaps_bad_pics = gaps;
    gaps_bad_pics["pics"] = Record::array({"🐱"});
    // The required keys are removed from a good activity one at a time, so a refusal can only come
    // from the missing key.
    Record no_kind = order_entry("letras", {1, 2});
    no_kind.erase("kind");
    Record no_q = order_entry("letras", {1, 2});
    no_q.erase("q");
    struct Row {
        const char* name;
        std::string subject;
        Record entry;
        bool taken;
    } rows[] = {
        {"an order activity", "portuguese", order_entry("letras", {1, 2}), true},
        {"a gaps activity", "portuguese", gaps, true},
        {"gaps pictures that are not a map", "portuguese", gaps_bad_pics, false},
        {"three years", "portuguese", order_entry("letras", {1, 2, 3}), false},
        {"years as a map", "portuguese", order_entry("letras", Record{{"a", 1}}), false},
        {"english from year 2", "english", order_entry("cores", {2, 3}), false},
        {"year 4 without why", "portuguese", order_entry("letras", {3, 4}), false},
        {"year 4 with why", "portuguese",
         [] {
             Record e = order_entry("letras", {3, 4});
             e["why"] = "Pela ordem.";
             return e;
         }(),
         true},
        {"a topic of another subject", "portuguese", order_entry("geometria", {1, 2}), false},
        {"no kind", "portuguese", no_kind, false},
        {"no instruction", "portuguese", no_q, false},
        {"a board that fails its check", "portuguese",
         [] {
             Record e = order_entry("letras", {1, 2});
             e["pieces"] = {"a", "a", "a"};
             return e;
         }(),
         false},
        {"not a map", "portuguese", Record::array({1, 2}), false},
    };
    // check_activity gives only a yes or no, since an accepted activity is kept as it came and has
    // no normalised form to return.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Content::check_activity(r.subject, r.entry), r.taken);
    }
}

TEST_F(ContentTest, AFileIsTakenOrRefusedAsAWhole) {
    // Starts with one row in the store, so a refused file can be seen to leave the earlier content
    // alone.
    Content::Testing::set(Record{{"math", Record::array({row("medida", 1, 2)})}}, Record::object());
    // In the invalid UTF-8 case, byte C3 opens a two-byte character but 28 can't continue one. The
    // size case has MAX_BYTES letters plus the text around them, so it passes the limit by just
    // those few characters.
    struct Row {
        const char* name;
        std::string text;
    } refused[] = {
        {"a list", "[{\"version\": 1}]"},
        {"no version", file_with(Record{{"math", Record::array({row("medida", 1, 2)})}})
                           .replace(1, 9, "\"versao\"")},
        {"not JSON", "{\"version\": 1, "},
        {"invalid UTF-8", "{\"version\": 1, \"x\": \"\xC3\x28\"}"},
        {"empty", ""},
        {"over the size limit",
         "{\"version\": 1, \"x\": \"" + std::string(Content::MAX_BYTES, 'a') + "\"}"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        // Refusing a whole file gives -1, which is different from 0, a file that was accepted but
        // had no usable entries.
        EXPECT_EQ(Content::use(r.text), -1);
        EXPECT_EQ(Content::count(), 1) << "the previous content stays";
    }
    // Only "version": accepted, and it empties the downloaded content.
    EXPECT_EQ(Content::use("{\"version\": null}"), 0);
    EXPECT_EQ(Content::count(), 0);

    // A file just over MAX_BYTES bytes but not characters is taken.
    std::string accents;
    while (accents.size() < static_cast<std::size_t>(Content::MAX_BYTES)) accents += "é";
    // With two bytes to each "é", the text is over MAX_BYTES in bytes and only about half of that
    // in characters. It is accepted with 0 entries, so the size limit counts characters despite
    // its name.
    EXPECT_EQ(Content::use("{\"version\": 1, \"nota\": \"" + accents + "\"}"), 0);
}

TEST_F(ContentTest, EntriesGoToTheirSubjectsAndBadOnesAreSkipped) {
    // Of the four math entries, "letras" is not a math topic and 7 is not a row, so two remain.
    // The rows for "extra" and "music" are not taken, and neither is a science bank that isn't a
    // list.
    Record bank = {
        {"math", Record::array({row("medida", 1, 2), row("letras", 1, 2), 7, row("dados", 2, 3)})},
        {"extra", Record::array({row("extra", 1, 2)})},
        {"science", Record{{"not", "a list"}}},
        {"music", Record::array({row("x", 1, 2)})},
        {"english", Record::array({with_extra(row("cores", 3, 3), "story", "pote")})},
    };
    // Only the first activity passes: the second is a plain text and the third starts in year 0.
    Record acts = {{"portuguese", Record::array({order_entry("letras", {1, 2}), "texto",
                                                 order_entry("letras", {0, 2})})}};
    // Two math rows, one English row and one activity make 4. The two math rows have the same
    // question under different topics and both are kept.
    EXPECT_EQ(Content::use(file_with(bank, acts)), 4);
    EXPECT_EQ(Content::bank("math").size(), 2u);
    EXPECT_EQ(Content::bank("english").size(), 1u);
    // The English row is taken but loses its "story", as rows are stored in their normalised form.
    EXPECT_FALSE(Content::bank("english")[0][5].contains("story"));
    EXPECT_TRUE(Content::bank("extra").empty());
    EXPECT_TRUE(Content::bank("science").empty());
    EXPECT_EQ(Content::activities("portuguese").size(), 1u);
    // An accepted activity is stored unchanged, unlike a row.
    EXPECT_EQ(Content::activities("portuguese")[0], order_entry("letras", {1, 2})) << "as it came";
    EXPECT_EQ(Content::count(), 4);
}

TEST_F(ContentTest, AtMostMaxItemsEntriesAreTaken) {
    Record rows = Record::array();
    // 2990 rows and 20 activities make 3010 good entries, 10 more than will be taken, so the limit
    // falls in the middle of the activities.
    for (int i = 0; i < 2990; ++i) {
        Record r = row("medida", 1, 2);
        r[0] = "Pergunta " + std::to_string(i);
        rows.push_back(r);
    }
    Record acts = Record::array();
    for (int i = 0; i < 20; ++i) {
        Record e = order_entry("medida", {1, 2});
        e["q"] = "Ordena " + std::to_string(i);
        acts.push_back(e);
    }
    Content::Report report;
    // The rows are taken before the activities. They use up 2990 places and leave 10, which go to
    // "Ordena 0" to "Ordena 9".
    EXPECT_EQ(Content::use(file_with(Record{{"math", rows}}, Record{{"math", acts}}), &report),
              Content::MAX_ITEMS);
    EXPECT_EQ(Content::bank("math").size(), 2990u);
    ASSERT_EQ(Content::activities("math").size(), 10u);
    EXPECT_EQ(Content::activities("math")[9]["q"], "Ordena 9");
    // The report lists the entries beyond the limit as well. Position 2999 is the last one taken,
    // and position 3000 is the eleventh activity, whose index is 10 because it counts from zero
    // within its own list.
    ASSERT_EQ(report.entries.size(), 3010u);
    EXPECT_EQ(report.entries[2999].verdict, "taken");
    EXPECT_EQ(report.entries[3000].kind, "activity");
    EXPECT_EQ(report.entries[3000].index, 10);
    EXPECT_NE(report.entries[3000].verdict, "taken");
}

TEST_F(ContentTest, AnObjectOfTooManyKeysRefusesTheFileAndSaysSo) {
    std::string keys;
    // Running up to and including MAX_KEYS makes one key more than the limit. The pieces join as
    // "k0":0,"k1":0 and so on, with a comma before all but the first.
    for (int i = 0; i <= Rec::MAX_KEYS; ++i)
        keys += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
    Content::Report report;
    // Too many keys in one object refuse the whole file, and the report gives the reason for it.
    EXPECT_EQ(Content::use("{\"version\":1,\"bank\":{" + keys + "}}", &report), -1);
    EXPECT_EQ(report.refused_file, "too many keys");
}

TEST_F(ContentTest, DeeplyNestedQuestionFileIsRefused) {
    Content::Testing::set(Record{{"math", Record::array({row("medida", 1, 2)})}}, Record::object());
    const std::string fixture = read_file(fs::path(TEST_DATA_DIR) / "deep_question_file.json");
    // An unreadable fixture would come back as an empty text, which Content::use also refuses with
    // -1. This check keeps that from passing for the refusal under test.
    ASSERT_FALSE(fixture.empty());
    Content::Report report;
    EXPECT_EQ(Content::use(fixture, &report), -1);
    EXPECT_EQ(report.refused_file, "nested too deep");
    EXPECT_TRUE(report.entries.empty()) << "not even the good row is taken";
    // The row set at the start is still the only content.
    EXPECT_EQ(Content::count(), 1);

    // Hundreds of kilobytes of brackets, from the network or from the cache.
    std::string brackets =
        "{\"version\": 1, \"bank\": " + std::string(400000, '[') + std::string(400000, ']') + "}";
    // A reader that called itself once for each bracket could run out of stack here, so the depth
    // has to be limited while reading.
    EXPECT_EQ(Content::use(brackets), -1);
    // The cache goes through the same limit: a cached file that is too deep is ignored and the
    // content already loaded stays.
    ASSERT_TRUE(Storage::write_atomic(Content::CACHE, brackets));
    Content::load_cached();
    EXPECT_EQ(Content::count(), 1);

    // A real file's depth (a chart inside a bank row) is well within the limit.
    Record chart = {{"titulo", "Frutos"},
                    {"linhas", Record::array({Record::array({"🍎", 3}), Record::array({"🍌", 2})})}};
    // The deepest part is a pair inside "linhas": file, bank, math list, row, extras, chart, lines
    // and pair make eight levels. The row is taken, so the depth limit must stay above that.
    EXPECT_EQ(Content::use(file_with(Record{
                  {"math", Record::array({with_extra(row("dados", 1, 2), "grafico", chart)})}})),
              1);
}

TEST_F(ContentTest, TheCacheIsLoadedWhenPresent) {
    // Without a cache file in the new folder, loading does nothing and the store stays empty.
    Content::load_cached();
    EXPECT_EQ(Content::count(), 0);
    ASSERT_TRUE(Storage::write_atomic(
        Content::CACHE, file_with(Record{{"science", Record::array({row("vida", 1, 1)})}})));
    Content::load_cached();
    EXPECT_EQ(Content::bank("science").size(), 1u);
}

TEST_F(ContentTest, HugeStringsAndNumbersAreRefusedWithoutACrash) {
    Record r = row("medida", 1, 2);
    // The file itself is accepted, so the result is 0 and not -1; only the row fails, its question
    // being far over 200 characters.
    r[0] = std::string(900000, 'x');
    EXPECT_EQ(Content::use(file_with(Record{{"math", Record::array({r})}})), 0);
    // Years too large for any number type: the row, or the file, is refused.
    long long got = Content::use("{\"version\":1,\"bank\":{\"math\":[[\"Q?\",\"a\",[\"b\",\"c\","
                                 "\"d\"],1e400,99999999999999999999999,{\"t\":\"medida\"}]]}}");
    // Either result is fine: -1 if the reader refuses a number such as 1e400, or 0 if it reads the
    // file and then drops the row. What matters is that nothing is taken.
    EXPECT_LE(got, 0);
    EXPECT_EQ(Content::count(), 0);
}

TEST_F(ContentTest, TheConformanceSuiteNeverCrashesTheReader) {
    const fs::path suite = fs::path(SHARED_TESTDATA_DIR) / "jsontestsuite";
    // The suite is optional data, so its absence skips the test.
    if (!fs::is_directory(suite)) GTEST_SKIP() << "no conformance suite here";
    int files = 0;
    for (const auto& f : fs::directory_iterator(suite)) {
        const std::string name = f.path().filename().string();
        if (f.path().extension() != ".json") continue;
        SCOPED_TRACE(name);
        ++files;
        const std::string text = read_file(f.path());
        // Runs each file as a whole question file first. For malformed input, reaching the next
        // line without a crash is part of what is being tested.
        long long got = Content::use(text);
        // None of them is a question file: the valid ones have no "version".
        EXPECT_EQ(got, -1);
        // As a bank row of an otherwise valid file, a valid value is looked at and refused.
        long long inside = Content::use("{\"version\": 1, \"bank\": {\"math\": [" + text + "]}}");
        // Names that start with "y_" hold valid JSON, so the wrapped file must be read, giving 0
        // and not -1, while the value fails as a row. For the other names no result is demanded,
        // only that the reader comes back.
        if (name.rfind("y_", 0) == 0) {
            EXPECT_EQ(inside, 0);
        }
    }
    // Guards against an empty or half-copied folder, where the loop would prove next to nothing.
    EXPECT_GT(files, 100);
}

} // namespace
