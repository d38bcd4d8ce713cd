// The built-in maths and "Desafio extra" content: how much of it each year
// gets, that every row and activity is well formed, and that the maths map
// shows the islands it should with nothing downloaded.
#include "core/emoji.h"
#include "core/exercises.h"
#include "core/text.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Exercises::bank;

// Every length limit below goes through this helper, so questions and reasons are measured alike.
std::size_t chars(const Record& v) {
    return Text::length(Rec::text_of(v));
}

// A row that spans several years counts in each of them, so the yearly counts can add up to more
// than the number of rows.
int rows_in_year(const Record& rows, int year) {
    int n = 0;
    for (const auto& row : rows)
        if (Exercises::row_in_year(row, year)) ++n;
    return n;
}

// The same count for activities, which are objects with their years under "y" and not rows with
// fixed columns.
int entries_in_year(const Record& list, int year) {
    int n = 0;
    for (const auto& e : list)
        if (Exercises::entry_in_year(e, year)) ++n;
    return n;
}

// id_of gives an empty string for an emoji that is not in the picture table.
bool known_emoji(const std::string& e) {
    return !Pics::id_of(e).empty();
}

} // namespace

TEST(MathContent, BankCountsByKeyTopicAndYear) {
    // The exact totals of the built-in bank, to be updated together with it. For maths the topics
    // add up to the rows, 51 + 50 + 30 = 131, since a row has one topic, while the years add up to
    // 134 because some rows span more than one.
    struct Row {
        std::string subject;
        std::size_t rows, why, pics, grafico;
        std::map<std::string, int> topics;
        int per_year[4];
    } rows[] = {
        {"math",
         131,
         33,
         26,
         8,
         {{"geometria", 51}, {"medida", 50}, {"dados", 30}},
         {26, 37, 38, 33}},
        {"extra", 30, 25, 8, 0, {{"extra", 30}}, {11, 10, 14, 17}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.subject);
        const Record& list = bank(r.subject);
        ASSERT_EQ(list.size(), r.rows);
        std::map<std::string, std::size_t> keys;
        std::map<std::string, int> topics;
        for (const auto& row : list) {
            // A row is the question, the right answer, a list of three wrong ones, the first year,
            // the last year and a map of extras. Stopping here keeps row[5] from being read on a
            // short row.
            ASSERT_TRUE(row.is_array() && row.size() == 6) << Rec::dump(row);
            // Held in a named variable because items() only refers to its object; looping straight
            // over a temporary would leave it dangling.
            const Record extras = Rec::map_of(row[5]);
            for (const auto& [k, v] : extras.items()) ++keys[k];
            ++topics[Exercises::topic_of(row)];
        }
        EXPECT_EQ(keys["t"], r.rows);
        EXPECT_EQ(keys["why"], r.why);
        EXPECT_EQ(keys["pics"], r.pics);
        EXPECT_EQ(keys["grafico"], r.grafico);
        // Looking up a key that was not counted inserts 0, so this holds when no row has a story.
        EXPECT_EQ(keys["story"], 0u);
        EXPECT_EQ(topics, r.topics);
        for (int y = 1; y <= 4; ++y) EXPECT_EQ(rows_in_year(list, y), r.per_year[y - 1]) << y;
    }
}

TEST(MathContent, EveryRowIsAFairQuestion) {
    // Declared outside the subject loop, so a question that is in both maths and extra is caught
    // as well.
    std::set<std::string> seen;
    for (const std::string subject : {"math", "extra"}) {
        for (const auto& row : bank(subject)) {
            const std::string q = Rec::text_of(row[0]);
            SCOPED_TRACE(subject + ": " + q);
            EXPECT_TRUE(seen.insert(q).second) << "question text used twice";
            EXPECT_GE(chars(row[0]), 10u);
            EXPECT_LE(chars(row[0]), 76u);
            // Only generated sums may look like one: their explanations are
            // worked out from this very form.
            EXPECT_NE(q.rfind("Quanto é ", 0), 0u);

            ASSERT_TRUE(row[1].is_string());
            ASSERT_TRUE(row[2].is_array());
            ASSERT_EQ(row[2].size(), 3u);
            // One right answer and three wrong ones make a set of 4 only if no two are equal; a
            // wrong answer that repeats the right one would leave 3.
            std::set<std::string> answers = {Rec::text_of(row[1])};
            for (const auto& w : row[2]) {
                ASSERT_TRUE(w.is_string());
                answers.insert(w.get<std::string>());
            }
            EXPECT_EQ(answers.size(), 4u) << "answers must all differ";
            EXPECT_EQ(answers.count(""), 0u);

            // The types are asserted first, because get would throw on a cell that is not a
            // number.
            ASSERT_TRUE(row[3].is_number_integer() && row[4].is_number_integer());
            const long long first = row[3].get<long long>(), last = row[4].get<long long>();
            EXPECT_TRUE(1 <= first && first <= last && last <= 4);

            const Record& x = row[5];
            if (x.contains("why")) {
                EXPECT_GE(chars(x["why"]), 15u);
                EXPECT_LE(chars(x["why"]), 90u);
            }
            // Year 4 shows the reason after every answer; the maths bank keeps its
            // reasons to those rows.
            if (subject == "math") {
                // Holds in both directions for maths, which is why the bank test expects 33
                // reasons and 33 rows in year 4. Extra must explain its 17 rows of year 4 but may
                // explain others, and has 25 reasons in all.
                EXPECT_EQ(x.contains("why"), last == 4);
            } else if (last == 4) {
                EXPECT_TRUE(x.contains("why"));
            }

            if (x.contains("pics")) {
                ASSERT_TRUE(x["pics"].is_array());
                // One picture for each of the four answers, the right one included.
                ASSERT_EQ(x["pics"].size(), 4u);
                std::set<std::string> pics;
                for (const auto& p : x["pics"]) {
                    EXPECT_TRUE(known_emoji(Rec::text_of(p))) << Rec::text_of(p);
                    pics.insert(Rec::text_of(p));
                }
                EXPECT_EQ(pics.size(), 4u) << "each answer needs its own picture";
            }
        }
    }
}

TEST(MathContent, MixedChallengeDoesNotRepeatOtherSubjects) {
    // A question's text is its identity: a copy of a science or Portuguese row
    // would only re-ask what the child has already met on that subject's map.
    std::set<std::string> elsewhere;
    // All the other subjects are gathered before comparing. The match is on the exact text, so a
    // reworded copy would pass.
    for (const std::string subject : {"portuguese", "science", "english"})
        for (const auto& row : bank(subject)) elsewhere.insert(Rec::text_of(row[0]));
    for (const std::string subject : {"math", "extra"})
        for (const auto& row : bank(subject))
            EXPECT_EQ(elsewhere.count(Rec::text_of(row[0])), 0u)
                << subject << ": " << Rec::dump(row[0]);
}

TEST(MathContent, ChartsAreDataQuestionsOfTheFirstTwoYears) {
    int charts = 0, worth_two = 0;
    for (const auto& row : bank("math")) {
        const Record& x = row[5];
        if (!x.contains("grafico")) continue;
        ++charts;
        SCOPED_TRACE(Rec::text_of(row[0]));
        EXPECT_EQ(Exercises::topic_of(row), "dados");
        // row[4] is the last year, so a limit of 2 keeps charts out of years 3 and 4.
        EXPECT_LE(Rec::int_of(row[4]), 2);
        const Record& g = x["grafico"];
        ASSERT_TRUE(g.is_object());
        EXPECT_FALSE(Rec::text_at(g, "titulo").empty());
        const Record& lines = Rec::at(g, "linhas");
        ASSERT_TRUE(lines.is_array());
        EXPECT_GE(lines.size(), 2u);
        std::set<std::string> emoji;
        for (const auto& line : lines) {
            // A chart line is a pair of an emoji and its count; the count must be from 1 to 8.
            ASSERT_TRUE(line.is_array() && line.size() == 2) << Rec::dump(line);
            EXPECT_TRUE(known_emoji(Rec::text_of(line[0]))) << Rec::dump(line);
            emoji.insert(Rec::text_of(line[0]));
            ASSERT_TRUE(line[1].is_number_integer());
            // A row is drawn as that many pictures across the card.
            EXPECT_TRUE(line[1].get<long long>() >= 1 && line[1].get<long long>() <= 8);
        }
        EXPECT_EQ(emoji.size(), lines.size()) << "a picture names one row";
        // "vale" is optional, and 2 is the only value accepted when it is there.
        if (g.contains("vale")) {
            EXPECT_EQ(g["vale"], 2);
            ++worth_two;
        }
    }
    // Without these totals the loop would also pass on a bank with no charts at all.
    EXPECT_EQ(charts, 8);
    EXPECT_EQ(worth_two, 3);
}

TEST(MathContent, ActivitiesByKindAndYear) {
    const Record& list = Exercises::activities("math");
    ASSERT_EQ(list.size(), 31u);
    std::map<std::string, int> kinds;
    for (const auto& e : list) ++kinds[Rec::text_at(e, "kind")];
    // Comparing whole maps means that an activity of a fifth kind fails too, not only a wrong
    // count.
    EXPECT_EQ(kinds,
              (std::map<std::string, int>{{"pairs", 7}, {"gaps", 4}, {"order", 12}, {"sort", 8}}));
    // These add up to 35 for 31 activities, as an activity can belong to more than one year.
    const int per_year[4] = {10, 10, 8, 7};
    for (int y = 1; y <= 4; ++y) EXPECT_EQ(entries_in_year(list, y), per_year[y - 1]) << y;
    EXPECT_TRUE(Exercises::activities("extra").empty());
}

TEST(MathContent, EveryActivityIsPlayable) {
    std::set<std::string> topics;
    // The topic ids known to the maths map; an activity under any other id would have no island to
    // appear on.
    for (const auto& t : Exercises::topics("math")) topics.insert(t.id);
    for (const auto& e : Exercises::activities("math")) {
        SCOPED_TRACE(Rec::dump(e));
        // check gives an empty string for a well-formed activity and otherwise text that the
        // failure will print. The tests after it add limits for the built-in content: lengths,
        // years, reasons and pictures.
        EXPECT_EQ(Exercises::check(e), "");
        EXPECT_EQ(topics.count(Rec::text_at(e, "t")), 1u);
        EXPECT_GE(chars(Rec::at(e, "q")), 10u);
        EXPECT_LE(chars(Rec::at(e, "q")), 76u);
        const Record& y = Rec::at(e, "y");
        ASSERT_TRUE(y.is_array() && y.size() == 2);
        const long long first = Rec::int_of(y[0]), last = Rec::int_of(y[1]);
        EXPECT_TRUE(1 <= first && first <= last && last <= 4);
        // The same rule as for the maths rows: a reason is there exactly when the last year is 4.
        EXPECT_EQ(e.contains("why"), last == 4);
        if (e.contains("why")) {
            EXPECT_GE(chars(e["why"]), 15u);
            EXPECT_LE(chars(e["why"]), 90u);
        }
        if (Rec::text_at(e, "kind") == "sort") {
            EXPECT_EQ(Rec::at(e, "items").size(), 6u);
        }
        for (const auto& pic : Exercises::pics_in(e)) EXPECT_TRUE(known_emoji(pic)) << pic;
    }
}

TEST(MathContent, IslandsPerYearWithBuiltInContentAlone) {
    // In map order: the generated sums of the year, then the three bank topics.
    const std::vector<std::vector<std::string>> expected = {
        {"somar", "subtrair", "geometria", "medida", "dados"},
        {"somar", "subtrair", "tabuada", "geometria", "medida", "dados"},
        {"tabuada", "dividir", "geometria", "medida", "dados"},
        {"somar", "tabuada", "fracoes", "geometria", "medida", "dados"},
    };
    for (int y = 1; y <= 4; ++y) {
        std::vector<std::string> ids;
        for (const auto& island : Exercises::islands("math", y))
            ids.push_back(Rec::text_at(island, "id"));
        // Order counts as well as content: year 3 must give tabuada and dividir before geometria,
        // medida and dados. Year y is found at index y - 1.
        EXPECT_EQ(ids, expected[static_cast<std::size_t>(y - 1)]) << "year " << y;
        // Extra has questions in its bank but no map of its own, so it gives no islands in any
        // year.
        EXPECT_TRUE(Exercises::islands("extra", y).empty());
    }
}
