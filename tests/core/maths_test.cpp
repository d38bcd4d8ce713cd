/*
 * Tests the generated maths questions by drawing many from a seeded random source and reading each
 * text back. read() parses the question into numbers and a sign, right_of() works out the answer
 * independently, and expect_well_formed() checks the four options against it. Around this the
 * tests check number ranges, topic choice, level handling, the spread of wrong answers and
 * shuffling. The last test passes generated questions to Explain, tying the two modules together.
 * The draws are shared state, so each test that draws sets its own seed first.
 */
#include "core/exercises.h"
#include "core/explain.h"
#include "core/maths.h"
#include "core/random.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

using namespace Exercises;

namespace {

struct Sum {
    // The -1 defaults mark numbers that were not read, since the patterns accept digits only and
    // can't yield a negative. For a fraction, a is the numerator and b the denominator.
    long long a = -1, b = -1, c = -1; // c: the whole of a fraction
    std::string op;
};

// Reads back a generated question text; op "" when it has none of the forms.
Sum read(const std::string& q) {
    // The signs are alternatives in a group and not a character class because std::regex works on
    // single chars here, and each typographic sign takes several bytes in UTF-8. The patterns are
    // static so that they are compiled once and not on each of the thousands of calls.
    static const std::regex op_form("^Quanto é (\\d+) (\\+|\u2212|\u00d7|\u00f7) (\\d+)\\?$");
    static const std::regex frac_form("^Quanto é (\\d+)/(\\d+) de (\\d+)\\?$");
    std::smatch m;
    Sum s;
    if (std::regex_match(q, m, op_form)) {
        s.a = std::stoll(m[1]);
        s.op = m[2];
        s.b = std::stoll(m[3]);
    } else if (std::regex_match(q, m, frac_form)) {
        s.a = std::stoll(m[1]);
        s.b = std::stoll(m[2]);
        s.c = std::stoll(m[3]);
        // "/" never appears as a sign between spaces in these texts; it is the mark that tells a
        // fraction from the four operations.
        s.op = "/";
    }
    return s;
}

long long right_of(const Sum& s) {
    if (s.op == "+") return s.a + s.b;
    if (s.op == "\u2212") return s.a - s.b;
    if (s.op == "\u00d7") return s.a * s.b;
    if (s.op == "\u00f7") return s.a / s.b;
    // Dividing first keeps to whole numbers because the whole is a multiple of the denominator:
    // 3/4 of 12 is 12 / 4 * 3 = 9. An unread Sum also ends up here and gives -1, so callers check
    // op first.
    return s.c / s.b * s.a;
}

// Four different non-negative whole numbers with the right one at "answer".
void expect_well_formed(const Record& q, long long right) {
    ASSERT_TRUE(q["options"].is_array());
    ASSERT_EQ(q["options"].size(), 4u);
    std::set<std::string> seen;
    for (const auto& o : q["options"]) {
        std::string t = o.get<std::string>();
        EXPECT_TRUE(Rec::is_whole_number(t)) << t;
        // Leading zeros are refused because the options are compared as text: "7" and "07" would
        // otherwise count as two different answers.
        EXPECT_TRUE(t == "0" || t[0] != '0') << t;
        seen.insert(t);
    }
    EXPECT_EQ(seen.size(), 4u);
    auto answer = q["answer"].get<std::size_t>();
    EXPECT_EQ(q["options"][answer], std::to_string(right));
}

TEST(MathQuestion, EveryYearTopicAndLevelStaysInItsBounds) {
    struct Row {
        int year;
        const char* topic;
        int level;
        const char* op;
        // Inclusive bounds for the first number, the second number and the answer. For year 1
        // addition at level -1, a runs from 1 to 5 and b from 0 to 5, so the answer lies between 1
        // and 10.
        long long a_lo, a_hi, b_lo, b_hi, ans_lo, ans_hi;
    } rows[] = {
        {1, "somar", -1, "+", 1, 5, 0, 5, 1, 10},
        {1, "somar", 0, "+", 1, 10, 0, 10, 1, 20},
        {1, "somar", 1, "+", 1, 15, 2, 10, 3, 25},
        {1, "subtrair", -1, "\u2212", 2, 10, 0, 10, 0, 10},
        {1, "subtrair", 0, "\u2212", 2, 20, 0, 20, 0, 20},
        {1, "subtrair", 1, "\u2212", 10, 30, 0, 30, 0, 30},
        {2, "somar", -1, "+", 10, 40, 1, 9, 11, 49},
        {2, "somar", 0, "+", 10, 60, 5, 39, 15, 99},
        {2, "somar", 1, "+", 30, 80, 15, 49, 45, 129},
        {2, "subtrair", -1, "\u2212", 20, 60, 1, 9, 11, 59},
        {2, "subtrair", 0, "\u2212", 20, 99, 5, 99, 0, 94},
        {2, "subtrair", 1, "\u2212", 50, 150, 15, 150, 0, 135},
        {2, "tabuada", -1, "\u00d7", 2, 10, 1, 5, 2, 50},
        {2, "tabuada", 0, "\u00d7", 2, 10, 1, 10, 2, 100},
        {2, "tabuada", 1, "\u00d7", 2, 10, 1, 10, 2, 100},
        {3, "tabuada", -1, "\u00d7", 2, 5, 2, 10, 4, 50},
        {3, "tabuada", 0, "\u00d7", 2, 9, 2, 10, 4, 90},
        {3, "tabuada", 1, "\u00d7", 6, 9, 4, 10, 24, 90},
        {3, "dividir", -1, "\u00f7", 4, 30, 2, 5, 2, 6},
        {3, "dividir", 0, "\u00f7", 4, 90, 2, 9, 2, 10},
        {3, "dividir", 1, "\u00f7", 24, 90, 6, 9, 4, 10},
        {4, "tabuada", -1, "\u00d7", 11, 15, 2, 5, 22, 75},
        {4, "tabuada", 0, "\u00d7", 11, 25, 3, 9, 33, 225},
        {4, "tabuada", 1, "\u00d7", 15, 49, 4, 9, 60, 441},
        {4, "somar", -1, "+", 100, 500, 100, 400, 200, 900},
        {4, "somar", 0, "+", 100, 900, 100, 999, 200, 1899},
        {4, "somar", 1, "+", 500, 4999, 100, 2999, 600, 7998},
        {4, "fracoes", -1, "/", 1, 1, 2, 10, 2, 4},
        {4, "fracoes", 0, "/", 1, 9, 2, 10, 2, 54},
        {4, "fracoes", 1, "/", 1, 9, 3, 10, 2, 90},
    };
    // One seed serves the whole table, so adding or moving a row changes the draws of the rows
    // after it.
    Random::seed(11);
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.year) + " " + row.topic + " " + std::to_string(row.level));
        // The minimums start at 2^40, far above every bound in the table, so the first draw
        // replaces them.
        long long a_max = 0, a_min = 1LL << 40, b_min = 1LL << 40;
        for (int i = 0; i < 400; ++i) {
            Record q = math_question(row.year, row.topic, {{row.topic, row.level}});
            // The four keys are "q", "options", "answer" and "topic"; a key added to the generated
            // record has to be counted here.
            ASSERT_EQ(q.size(), 4u) << Rec::dump(q);
            EXPECT_EQ(q["topic"], row.topic);
            Sum s = read(q["q"].get<std::string>());
            // Fatal, because the checks below would divide by or compare the -1 defaults if the
            // text had not been read.
            ASSERT_EQ(s.op, row.op) << q["q"];
            EXPECT_GE(s.a, row.a_lo);
            EXPECT_LE(s.a, row.a_hi);
            EXPECT_GE(s.b, row.b_lo);
            EXPECT_LE(s.b, row.b_hi);
            if (s.op == "\u2212") {
                EXPECT_LE(s.b, s.a);
            }
            if (s.op == "\u00f7") {
                EXPECT_EQ(s.a % s.b, 0) << "divisions are exact";
            }
            if (s.op == "/") {
                EXPECT_EQ(s.c % s.b, 0) << "the whole is a multiple of the denominator";
                EXPECT_LT(s.a, s.b);
                // A denominator of 2 leaves 1 as the only numerator below it, so these fractions
                // are unit fractions at every level.
                if (row.level == -1 || s.b == 2) {
                    EXPECT_EQ(s.a, 1) << "unit fraction";
                }
            }
            long long right = right_of(s);
            EXPECT_GE(right, row.ans_lo);
            EXPECT_LE(right, row.ans_hi);
            expect_well_formed(q, right);
            a_max = std::max(a_max, s.a);
            a_min = std::min(a_min, s.a);
            b_min = std::min(b_min, s.b);
        }
        // The draws reach both ends of a narrow range (15 in year 1 at +1), so a
        // bound that is off by one shows.
        if (row.a_hi - row.a_lo < 60) {
            EXPECT_EQ(a_max, row.a_hi);
            EXPECT_EQ(a_min, row.a_lo);
        }
        if (row.b_hi - row.b_lo < 60) {
            EXPECT_EQ(b_min, row.b_lo);
        }
    }
}

TEST(MathQuestion, TextsUseTheTypographicSignsWithOneSpaceEachSide) {
    Random::seed(3);
    for (int i = 0; i < 200; ++i) {
        // i % 4 cycles through years 1 to 4, giving 50 questions each. No topic is passed, so the
        // topic is drawn as well.
        std::string q = math_question(1 + i % 4)["q"];
        // A byte search is enough: the UTF-8 bytes of U+2212 all lie above the ASCII range and
        // can't be mistaken for a hyphen.
        EXPECT_EQ(q.find('-'), std::string::npos) << "never a hyphen for minus: " << q;
        EXPECT_EQ(q.find('*'), std::string::npos) << q;
        EXPECT_EQ(q.find("  "), std::string::npos) << q;
        EXPECT_FALSE(read(q).op.empty()) << q;
    }
    EXPECT_EQ(read("Quanto é 9 - 3?").op, "") << "the reader itself refuses a hyphen";
}

TEST(MathQuestion, TopicsNotGeneratedInTheYearAreDrawn) {
    struct Row {
        int year;
        std::string topic;
        // Year 9 expects the same topics as year 4, so a year beyond the last is treated like year
        // 4.
        std::set<std::string> allowed;
    } rows[] = {
        {1, "dividir", {"somar", "subtrair"}},
        {1, "", {"somar", "subtrair"}},
        {2, "geometria", {"somar", "subtrair", "tabuada"}},
        {3, "somar", {"tabuada", "dividir"}},
        {4, "", {"tabuada", "fracoes", "somar"}},
        {9, "nada", {"tabuada", "fracoes", "somar"}},
    };
    Random::seed(5);
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.year) + " '" + row.topic + "'");
        std::set<std::string> seen;
        for (int i = 0; i < 100; ++i) {
            Record q = math_question(row.year, row.topic);
            std::string topic = q["topic"];
            EXPECT_TRUE(row.allowed.count(topic)) << topic;
            seen.insert(topic);
            // The recorded topic is the one the question is about.
            Sum s = read(q["q"]);
            if (topic == "fracoes") {
                EXPECT_EQ(s.op, "/");
            }
            if (topic == "dividir") {
                EXPECT_EQ(s.op, "\u00f7");
            }
            if (topic == "subtrair") {
                EXPECT_EQ(s.op, "\u2212");
            }
        }
        // Comparing whole sets also proves that each allowed topic turns up. With a share of one
        // third, a topic is missed in 100 draws with a chance of (2/3)^100, which is negligible.
        EXPECT_EQ(seen, row.allowed);
    }
}

TEST(MathQuestion, RandomTopicsFollowTheirChances) {
    struct Row {
        int year;
        std::string topic;
        double share;
    } rows[] = {{1, "somar", 0.6},
                {2, "tabuada", 1.0 / 3},
                {3, "tabuada", 0.6},
                {4, "fracoes", 1.0 / 3},
                {0, "fracoes", 1.0 / 3}};
    Random::seed(9);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.year);
        int hits = 0;
        for (int i = 0; i < 3000; ++i) hits += _random_math_topic(row.year) == row.topic;
        // For these shares the standard deviation over 3000 draws is about 0.009, so 0.04 allows
        // more than four of them and still tells 0.6 from an even split.
        EXPECT_NEAR(hits / 3000.0, row.share, 0.04);
    }
}

TEST(MathQuestion, LevelsOutsideTheRangeCountAsTheNearest) {
    Random::seed(1);
    long long a_max_high = 0, a_max_low = 0;
    for (int i = 0; i < 300; ++i) {
        // Level 7 has to behave like 1, whose first number reaches 15, and level -4 like -1, which
        // stops at 5.
        a_max_high = std::max(a_max_high, read(math_question(1, "somar", {{"somar", 7}})["q"]).a);
        a_max_low = std::max(a_max_low, read(math_question(1, "somar", {{"somar", -4}})["q"]).a);
        // Another topic's level does not count.
        EXPECT_LE(read(math_question(1, "somar", {{"subtrair", 1}})["q"]).a, 10);
    }
    EXPECT_EQ(a_max_high, 15);
    EXPECT_EQ(a_max_low, 5);
}

TEST(MathQuestion, WrongAnswersStayNearTheRightOne) {
    struct Row {
        // The spreads fit 15% of the answer rounded down, with a minimum of 3: 441 gives 66, 30
        // gives 4, and 10 would give 1 but gets 3.
        long long right, spread;
    } rows[] = {{0, 3}, {1, 3}, {10, 3}, {30, 4}, {100, 15}, {441, 66}};
    Random::seed(2);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.right);
        std::set<long long> all;
        for (int i = 0; i < 300; ++i) {
            Record q = _number("Quanto é?", row.right);
            expect_well_formed(q, row.right);
            for (const auto& o : q["options"]) {
                long long v = std::stoll(o.get<std::string>());
                EXPECT_LE(std::llabs(v - row.right), row.spread);
                all.insert(v);
            }
        }
        if (row.right == 0) {
            // Negative options are not allowed, so for 0 only 0, 1, 2 and 3 remain and every draw
            // has to use all four.
            EXPECT_EQ(all, (std::set<long long>{0, 1, 2, 3}));
        }
        // Only the upper end is required, since the lower one can be negative: for 1 it would be
        // -2.
        EXPECT_TRUE(all.count(row.right + row.spread)) << "the whole spread is used";
    }
    EXPECT_TRUE(_number("x", -1).empty());
}

TEST(MathQuestion, ChoiceShufflesTheRightAnswerToEveryPlace) {
    Random::seed(4);
    int at[4] = {};
    for (int i = 0; i < 400; ++i) {
        Record q = _choice("Q", "certo", {"a", "b", "c", "d"});
        // _choice gives three keys; the fourth that math_question returns is the topic.
        ASSERT_EQ(q.size(), 3u);
        ASSERT_EQ(q["options"].size(), 4u) << "only the first three wrong answers";
        EXPECT_EQ(std::count(q["options"].begin(), q["options"].end(), "d"), 0);
        auto answer = q["answer"].get<std::size_t>();
        EXPECT_EQ(q["options"][answer], "certo");
        ++at[answer];
    }
    // An even shuffle puts the answer in each place about 100 times out of 400. The limit of 60
    // lies more than four standard deviations below that.
    for (int n : at) EXPECT_GT(n, 60);
    // With fewer than three wrong answers the list is shorter and not padded: one wrong answer
    // makes two options.
    Record two = _choice("Q", "sim", {"não"});
    EXPECT_EQ(two["options"].size(), 2u);
}

TEST(MathQuestion, ASeededRunRepeatsExactly) {
    auto run = [] {
        // Seeding inside the lambda starts both runs from the same state; otherwise the second
        // would continue where the first stopped. Whole records are compared, so the order of the
        // options has to repeat too.
        Random::seed(2026);
        std::string out;
        for (int i = 0; i < 50; ++i) out += Rec::dump(math_question(1 + i % 4)) + "\n";
        return out;
    };
    EXPECT_EQ(run(), run());
}

// Every generated question has a worked explanation that ends with its answer.
TEST(MathQuestion, EveryGeneratedQuestionIsExplained) {
    Random::seed(8);
    for (int year = 1; year <= 4; ++year)
        for (int level = -1; level <= 1; ++level)
            for (const auto& topic : math_topics(year))
                for (int i = 0; i < 150; ++i) {
                    Record q = math_question(year, topic, {{topic, level}});
                    std::string right = q["options"][q["answer"].get<std::size_t>()];
                    std::string e = Explain::for_question(q, right, year);
                    // Guards the subtraction below: the sizes are unsigned, so a shorter text
                    // would wrap round to a huge position and substr would throw.
                    ASSERT_GE(e.size(), right.size() + 2) << q["q"];
                    // The leading space makes the whole number match. For a right answer of 2 the
                    // text has to end in " 2.", which an explanation ending in "12." does not.
                    EXPECT_EQ(e.substr(e.size() - right.size() - 2), " " + right + ".")
                        << q["q"] << " " << e;
                }
}

} // namespace
