// The built-in Estudo do Meio and English content: its amounts per year and
// topic, the shape and length of every row and activity, and its pictures.
#include "core/content.h"
#include "core/content_testing.h"
#include "core/emoji.h"
#include "core/exercises.h"
#include "core/record.h"
#include "core/text.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> SUBJECTS = {"science", "english"};

// Looks for an exact topic id among those of one subject, so a topic that exists only in another
// subject is reported as wrong.
bool topic_of_subject(const std::string& subject, const std::string& topic) {
    for (const auto& t : Exercises::topics(subject))
        if (t.id == topic) return true;
    return false;
}

int last_year_of_row(const Record& row) {
    return static_cast<int>(Rec::int_of(row[4]));
}

// Empties the content store before each test, so nothing that an earlier test in the same process
// loaded can change the exact amounts expected here.
class ScienceEnglish : public ::testing::Test {
  protected:
    void SetUp() override { Content::Testing::clear(); }
};

} // namespace

TEST_F(ScienceEnglish, BankCounts) {
    struct Want {
        std::string subject;
        std::size_t rows, why, pics, topics;
    } wants[] = {{"science", 116, 105, 17, 8}, {"english", 48, 22, 6, 6}};
    // Goes through each bank once and compares totals. The counts are exact, so a new row, reason
    // or set of pictures has to be entered in the table above.
    for (const auto& w : wants) {
        SCOPED_TRACE(w.subject);
        const Record& rows = Exercises::bank(w.subject);
        std::size_t why = 0, pics = 0, other = 0;
        std::set<std::string> topics;
        for (const auto& row : rows) {
            const Record& x = row.at(5);
            // Adds 1 when the key is present, whatever its value; the types and lengths are
            // checked in RowsAreWellFormed.
            why += x.contains("why");
            pics += x.contains("pics");
            // A row with both keys counts once, which is enough because the only accepted total is
            // zero.
            other += x.contains("story") || x.contains("grafico");
            topics.insert(Exercises::topic_of(row));
        }
        EXPECT_EQ(rows.size(), w.rows);
        EXPECT_EQ(why, w.why);
        EXPECT_EQ(pics, w.pics);
        EXPECT_EQ(other, 0u) << "stories and charts belong to other subjects";
        // Collects the different topics used by the rows and compares only how many there are.
        // That the names are valid is checked in RowsAreWellFormed.
        EXPECT_EQ(topics.size(), w.topics) << "every topic has rows";
    }
}

TEST_F(ScienceEnglish, ActivityKinds) {
    std::map<std::string, std::map<std::string, int>> want = {
        {"science", {{"pairs", 8}, {"gaps", 4}, {"order", 6}, {"sort", 9}}},
        {"english", {{"write", 10}, {"pairs", 5}, {"gaps", 1}, {"order", 2}, {"sort", 1}}},
    };
    for (const auto& s : SUBJECTS) {
        std::map<std::string, int> got;
        for (const auto& e : Exercises::activities(s)) ++got[Rec::text_at(e, "kind")];
        // Compares the whole map, so a kind missing from the table fails as well: a "write"
        // activity in science would add an entry that the expected map lacks.
        EXPECT_EQ(got, want[s]) << s;
    }
    // These totals are the sums of the table above, 8+4+6+9 and 10+5+1+2+1, so both have to change
    // together.
    EXPECT_EQ(Exercises::activities("science").size(), 27u);
    EXPECT_EQ(Exercises::activities("english").size(), 19u);
}

TEST_F(ScienceEnglish, AmountsAndIslandsPerYear) {
    struct Year {
        std::string subject;
        int year, rows, activities, islands;
    } years[] = {
        {"science", 1, 27, 8, 6},  {"science", 2, 30, 10, 5}, {"science", 3, 30, 10, 7},
        {"science", 4, 33, 11, 5}, {"english", 1, 0, 0, 0},   {"english", 2, 0, 0, 0},
        {"english", 3, 29, 14, 5}, {"english", 4, 22, 11, 4},
    };
    // An entry counts in each year of its range. The English rows give 29+22=51 for a bank of 48,
    // so 3 of them serve both years 3 and 4; the activities give 25 for 19, so 6 do. English has
    // nothing before year 3, which the zero lines hold in place.
    for (const auto& y : years) {
        SCOPED_TRACE(y.subject + " year " + std::to_string(y.year));
        int rows = 0, acts = 0;
        for (const auto& r : Exercises::bank(y.subject)) rows += Exercises::row_in_year(r, y.year);
        for (const auto& e : Exercises::activities(y.subject))
            acts += Exercises::entry_in_year(e, y.year);
        EXPECT_EQ(rows, y.rows);
        EXPECT_EQ(acts, y.activities);
        Record islands = Exercises::islands(y.subject, y.year);
        EXPECT_EQ(static_cast<int>(islands.size()), y.islands);
        // A topic with fewer entries than MIN_ISLAND in a year must not show up as an island.
        for (const auto& i : islands) EXPECT_GE(Rec::int_at(i, "count"), Exercises::MIN_ISLAND);
    }
    // The year-1 experiments island is small on purpose: a round of it holds just 3 questions.
    int materiais = -1;
    for (const auto& i : Exercises::islands("science", 1))
        if (Rec::text_at(i, "id") == "materiais")
            materiais = static_cast<int>(Rec::int_at(i, "count"));
    EXPECT_EQ(materiais, 3);
}

TEST_F(ScienceEnglish, RowsAreWellFormed) {
    for (const auto& s : SUBJECTS) {
        // Starts anew for each subject, so a repeated question is caught within one bank but not
        // between the two.
        std::set<std::string> questions;
        int n = 0;
        for (const auto& row : Exercises::bank(s)) {
            SCOPED_TRACE(s + " row " + std::to_string(++n));
            // Stops the test at once on a wrong shape, because the lines below read the row by
            // position.
            ASSERT_TRUE(row.is_array() && row.size() == 6);
            const std::string q = Rec::text_of(row[0]);
            SCOPED_TRACE(q);
            EXPECT_GE(Text::length(q), 10u);
            EXPECT_LE(Text::length(q), 76u);
            // The second part of the insert result is false when the text was already there, which
            // marks the row that repeats an earlier question.
            EXPECT_TRUE(questions.insert(q).second) << "two rows would share one identity";

            ASSERT_TRUE(row[1].is_string());
            ASSERT_TRUE(row[2].is_array() && row[2].size() == 3);
            // Answers are compared trimmed and in lower case, so "Sim " and "sim" count as one and
            // leave the set with 3 entries. A difference of capitals or outer spaces alone is
            // therefore not enough to tell two answers apart.
            std::set<std::string> answers = {Text::lower(Text::trim(Rec::text_of(row[1])))};
            for (const auto& w : row[2]) {
                ASSERT_TRUE(w.is_string());
                answers.insert(Text::lower(Text::trim(w.get<std::string>())));
            }
            EXPECT_EQ(answers.size(), 4u) << "the four answers differ";
            EXPECT_FALSE(answers.count(""));

            ASSERT_TRUE(row[3].is_number_integer() && row[4].is_number_integer());
            int first = static_cast<int>(Rec::int_of(row[3])), last = last_year_of_row(row);
            // English begins in year 3 and science in year 1. With the next two checks, the years
            // must satisfy first <= last <= 4.
            EXPECT_GE(first, s == "english" ? 3 : 1);
            EXPECT_GE(last, first);
            EXPECT_LE(last, 4);

            const Record& x = row[5];
            ASSERT_TRUE(x.is_object());
            EXPECT_TRUE(topic_of_subject(s, Rec::text_at(x, "t")));
            // A row without a reason gives an empty text here. That is accepted unless its last
            // year is 4, and the length limits apply only when there is something to measure.
            const std::string why = Rec::text_at(x, "why");
            if (last == 4) {
                EXPECT_FALSE(why.empty()) << "year 4 shows the reason";
            }
            if (!why.empty()) {
                EXPECT_GE(Text::length(why), 15u);
                EXPECT_LE(Text::length(why), 90u);
            }
            if (x.contains("pics")) {
                ASSERT_TRUE(x["pics"].is_array() && x["pics"].size() == 4);
                // Four pictures must also be four different ones, since a repeated picture would
                // leave two answers looking the same.
                std::set<std::string> pics;
                for (const auto& p : x["pics"]) {
                    EXPECT_NE(Pics::id_of(Rec::text_of(p)), "") << Rec::text_of(p);
                    pics.insert(Rec::text_of(p));
                }
                EXPECT_EQ(pics.size(), 4u) << "each answer has its own picture";
            }
        }
    }
}

TEST_F(ScienceEnglish, ActivitiesAreWellFormed) {
    for (const auto& s : SUBJECTS) {
        int n = 0;
        // Activities follow the same limits as rows for question, years and reason, but their
        // fields are read by name, not by position.
        for (const auto& e : Exercises::activities(s)) {
            const std::string kind = Rec::text_at(e, "kind");
            const std::string q = Rec::text_at(e, "q");
            SCOPED_TRACE(s + " activity " + std::to_string(++n) + " " + kind + ": " + q);
            // The board's own rules are left to Exercises::check, where an empty text means no
            // complaint. The lines below add the limits for this content, such as 6 items to sort
            // or a word of 3 to 7 characters to write.
            EXPECT_EQ(Exercises::check(e), "");
            EXPECT_GE(Text::length(q), 10u);
            EXPECT_LE(Text::length(q), 76u);
            EXPECT_TRUE(topic_of_subject(s, Rec::text_at(e, "t")));

            const Record& y = Rec::at(e, "y");
            ASSERT_TRUE(y.is_array() && y.size() == 2);
            int first = static_cast<int>(Rec::int_of(y[0])),
                last = static_cast<int>(Rec::int_of(y[1]));
            EXPECT_GE(first, s == "english" ? 3 : 1);
            EXPECT_GE(last, first);
            EXPECT_LE(last, 4);
            const std::string why = Rec::text_at(e, "why");
            if (last == 4) {
                EXPECT_FALSE(why.empty()) << "year 4 shows the reason";
            }
            if (!why.empty()) {
                EXPECT_GE(Text::length(why), 15u);
                EXPECT_LE(Text::length(why), 90u);
            }

            if (kind == "sort") {
                EXPECT_EQ(Rec::at(e, "items").size(), 6u);
            }
            if (kind == "write") {
                const std::string w = Rec::text_at(e, "write");
                EXPECT_GE(Text::length(w), 3u);
                EXPECT_LE(Text::length(w), 7u);
                EXPECT_FALSE(Rec::is_whole_number(w)) << "write answers here are words";
            }
            // English tiles are spoken with the English voice.
            if (s == "english" && kind != "pairs") {
                EXPECT_TRUE(Rec::bool_at(e, "en"));
            }
            // Pairs carry "en_left" where the other kinds carry "en", so each English activity
            // must have the flag that goes with its kind, and a science activity must have
            // neither.
            if (s == "english" && kind == "pairs") {
                EXPECT_TRUE(Rec::bool_at(e, "en_left"));
            }
            if (s == "science") {
                EXPECT_FALSE(Rec::bool_at(e, "en") || Rec::bool_at(e, "en_left"));
            }
            // Goes through the pictures that Exercises::pics_in gathers from the activity; an
            // empty id means the catalogue doesn't know that picture.
            for (const auto& p : Exercises::pics_in(e)) EXPECT_NE(Pics::id_of(p), "") << p;
        }
    }
}

TEST_F(ScienceEnglish, ContinentsAreCountedTheSameWayEverywhere) {
    // The map lessons teach six continents, America as one: a row of the mixed
    // challenge that split it would mark wrong what the science island taught.
    const std::set<std::string> continents = {"Europa",  "Ásia",    "África",
                                              "América", "Oceânia", "Antártida"};
    // Gets an entry only when a matching question turns up, so its size at the end is the number
    // of subjects that ask about continents.
    std::map<std::string, int> asked;
    for (const std::string subject : {"science", "extra"})
        for (const auto& row : Exercises::bank(subject)) {
            const std::string q = Rec::text_of(row[0]);
            // Chooses questions by a piece of their text, so "continentes" matches too, while a
            // capital C at the start would not.
            if (q.find("continente") == std::string::npos) continue;
            ++asked[subject];
            SCOPED_TRACE(subject + ": " + q);
            // The match is exact, accents included. The wrong answers are held to the same six
            // names, so "América do Norte" would fail even as a wrong option.
            EXPECT_TRUE(continents.count(Rec::text_of(row[1]))) << Rec::text_of(row[1]);
            for (const auto& w : row[2])
                EXPECT_TRUE(continents.count(Rec::text_of(w))) << Rec::text_of(w);
        }
    // Without this, rewording the questions could leave the loop with nothing to check and the
    // test would still pass.
    EXPECT_EQ(asked.size(), 2u) << "both subjects ask for a continent";
}
