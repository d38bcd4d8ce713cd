// The question file the content server publishes: every entry passes the very
// checks a download goes through, the file fills the years and islands it is
// written for, and nothing in it repeats a question the app already has.
#include "core/content.h"
#include "core/content_report.h"
#include "core/content_testing.h"
#include "core/exercises.h"
#include "core/rounds.h"
#include "core/storage.h"
#include "core/text.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> SUBJECTS = {"math", "portuguese", "science", "english"};

std::string file_text() {
    auto text = Storage::read_path(std::string(SOURCE_DIR) + "/content/published/perguntas.json",
                                   2 * static_cast<std::uint64_t>(Content::MAX_BYTES));
    return text ? *text : std::string();
}

// The file as written, before any check has looked at it.
Record raw_file() {
    return Rec::parse(file_text(), Content::MAX_DEPTH);
}

class Published : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_GT(Content::use(file_text()), 0) << "the published file is missing or refused";
    }
    void TearDown() override { Content::Testing::clear(); }
};

int sentences(const std::string& text) {
    int n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if ((c == '.' || c == '!' || c == '?') && (i + 1 == text.size() || text[i + 1] == ' ')) ++n;
    }
    return n;
}

} // namespace

TEST(PublishedFile, EveryEntryIsTakenWithItsPictures) {
    const std::string text = file_text();
    ASSERT_FALSE(text.empty());
    EXPECT_LE(static_cast<long long>(text.size()), Content::MAX_BYTES);
    Content::Report report;
    const long long taken = Content::use(text, &report);
    EXPECT_EQ(report.refused_file, "");

    // Each subject key must be one the app reads: a misspelt one would be
    // skipped without a verdict, so the verdicts must cover every entry.
    const Record raw = raw_file();
    long long written = 0;
    for (const char* part : {"bank", "activities"})
        for (const auto& [subject, list] : Rec::at(raw, part).items()) {
            EXPECT_NE(std::find(SUBJECTS.begin(), SUBJECTS.end(), subject), SUBJECTS.end())
                << part << " holds an unread subject: " << subject;
            written += static_cast<long long>(list.size());
        }
    EXPECT_EQ(taken, written);
    EXPECT_EQ(static_cast<long long>(report.entries.size()), written);
    for (const auto& e : report.entries)
        EXPECT_EQ(e.verdict, "taken") << e.subject << " " << e.kind << " " << e.index;

    // A row keeps its pictures only when all four are drawn; a dropped set
    // would still be "taken", so compare with what was written.
    for (const auto& subject : SUBJECTS) {
        const Record& written_rows = Rec::at(Rec::at(raw, "bank"), subject);
        const Record& kept = Content::bank(subject);
        ASSERT_EQ(written_rows.size(), kept.size()) << subject;
        for (std::size_t i = 0; i < kept.size(); ++i)
            EXPECT_EQ(written_rows[i][5].contains("pics"), kept[i][5].contains("pics"))
                << subject << " row " << i << ": " << Rec::text_of(kept[i][0]);
    }
    Content::Testing::clear();
}

TEST_F(Published, RowsAndActivitiesPerSubjectAndYear) {
    // Bank rows + activities a year can draw on (a row counts in every year of
    // its range), and the activities by kind.
    struct Expect {
        std::string subject;
        std::vector<std::pair<int, int>> per_year;
        std::size_t rows, activities;
        std::map<std::string, int> kinds;
    };
    const std::vector<Expect> expected = {
        {"math",
         {{34, 5}, {39, 6}, {39, 8}, {37, 6}},
         140,
         25,
         {{"order", 8}, {"gaps", 6}, {"pairs", 5}, {"sort", 4}, {"write", 2}}},
        {"portuguese",
         {{33, 4}, {58, 13}, {58, 16}, {36, 12}},
         136,
         30,
         {{"order", 9}, {"gaps", 8}, {"write", 5}, {"sort", 5}, {"pairs", 3}}},
        {"science",
         {{31, 5}, {35, 5}, {51, 10}, {67, 14}},
         131,
         24,
         {{"sort", 8}, {"pairs", 7}, {"order", 7}, {"gaps", 2}}},
        {"english",
         {{0, 0}, {0, 0}, {39, 7}, {37, 9}},
         68,
         13,
         {{"gaps", 3}, {"pairs", 3}, {"write", 3}, {"order", 2}, {"sort", 2}}},
    };
    std::size_t rows = 0, activities = 0;
    for (const auto& k : expected) {
        SCOPED_TRACE(k.subject);
        const Record& bank = Content::bank(k.subject);
        const Record& list = Content::activities(k.subject);
        EXPECT_EQ(bank.size(), k.rows);
        EXPECT_EQ(list.size(), k.activities);
        rows += bank.size();
        activities += list.size();
        for (int year = 1; year <= 4; ++year) {
            int r = 0, a = 0;
            for (const auto& row : bank) r += Exercises::row_in_year(row, year);
            for (const auto& e : list) a += Exercises::entry_in_year(e, year);
            EXPECT_EQ(std::make_pair(r, a), k.per_year[static_cast<std::size_t>(year - 1)])
                << "year " << year;
        }
        std::map<std::string, int> kinds;
        for (const auto& e : list) ++kinds[Rec::text_at(e, "kind")];
        EXPECT_EQ(kinds, k.kinds);
    }
    EXPECT_GE(rows, 400u);
    EXPECT_GE(activities, 80u);
}

TEST_F(Published, EveryRowExplainsItsAnswer) {
    for (const auto& subject : SUBJECTS)
        for (const auto& row : Content::bank(subject)) {
            const std::string why = Rec::text_at(row[5], "why");
            EXPECT_GE(Text::length(why), 15u) << subject << ": " << Rec::text_of(row[0]);
        }
}

TEST_F(Published, NothingRepeatsTheBuiltInContentOrItself) {
    // Identity is the question text of a row and the id of an activity: a
    // repeat would be dropped from rounds and confused in the review queue.
    for (const auto& subject : SUBJECTS) {
        SCOPED_TRACE(subject);
        std::set<std::string> keys;
        for (const auto& row : Exercises::bank(subject)) keys.insert(Rec::text_of(row[0]));
        for (const auto& e : Exercises::activities(subject))
            keys.insert(Exercises::key(Exercises::activity(e)));
        for (const auto& row : Content::bank(subject))
            EXPECT_TRUE(keys.insert(Rec::text_of(row[0])).second) << Rec::text_of(row[0]);
        for (const auto& e : Content::activities(subject)) {
            const std::string id = Exercises::key(Exercises::activity(e));
            EXPECT_TRUE(keys.insert(id).second) << id;
        }
    }
}

TEST_F(Published, ReadingPracticeForYearsThreeAndFour) {
    // Reading in years 3 and 4 is gaps in a short text and sentences to put in
    // order, each text four to six sentences long.
    std::map<int, int> texts_per_year;
    for (const auto& e : Content::activities("portuguese")) {
        if (Rec::text_at(e, "t") != "historias") continue;
        const std::string kind = Rec::text_at(e, "kind");
        if (Rec::int_of(Rec::at(e, "y")[1]) < 3 || (kind != "gaps" && kind != "order")) continue;
        int n = 0;
        if (kind == "gaps") {
            n = sentences(Rec::text_at(e, "text"));
        } else {
            for (const auto& p : Rec::list_of(Rec::at(e, "pieces")))
                n += sentences(Exercises::piece_text(p));
            EXPECT_EQ(n, static_cast<int>(Rec::list_of(Rec::at(e, "pieces")).size()))
                << "one sentence a piece: " << Rec::text_at(e, "q");
        }
        EXPECT_GE(n, 4) << Rec::text_at(e, "q");
        EXPECT_LE(n, 6) << Rec::text_at(e, "q");
        for (int year = 3; year <= 4; ++year)
            texts_per_year[year] += Exercises::entry_in_year(e, year);
    }
    EXPECT_GE(texts_per_year[3], 5);
    EXPECT_GE(texts_per_year[4], 5);
}

TEST_F(Published, FillsTheIslandsTheBuiltInContentLacks) {
    // Reading in years 3 and 4, and the year-4 science topics that had no rows.
    struct Case {
        std::string subject;
        int year;
        std::string topic;
    } cases[] = {
        {"portuguese", 3, "historias"}, {"portuguese", 4, "historias"}, {"science", 4, "sociedade"},
        {"science", 4, "vida"},         {"science", 4, "seguranca"},    {"math", 2, "fracoes"},
        {"math", 1, "fracoes"},         {"math", 3, "fracoes"},         {"math", 3, "somar"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.subject + " " + std::to_string(k.year) + " " + k.topic);
        bool found = false;
        for (const auto& island : Exercises::islands(k.subject, k.year))
            found = found || Rec::text_at(island, "id") == k.topic;
        EXPECT_TRUE(found);
    }
}
