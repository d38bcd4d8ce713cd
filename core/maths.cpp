/*
 * Makes random arithmetic questions for the school years, each with its right answer placed among
 * wrong ones. math_question settles the topic, looks up its level and goes through _math_of to the
 * year's generator, which draws the operands. _number then finds wrong numbers near the result,
 * and _choice_order shuffles the options and notes where the right one landed. Every draw comes
 * from Random::rng(), so changing the number or order of draws changes what a seeded run produces.
 */
#include "core/maths.h"

#include "core/exercises.h"
#include "core/random.h"

#include <algorithm>
#include <array>

namespace Exercises {

namespace {

// Bounds for levels -1, 0 and +1.
using By = std::array<int, 3>;

int r(int lo, int hi) {
    return Random::rng().range(lo, hi);
}

int one_of(const std::vector<int>& v) {
    return Random::rng().pick(v);
}

std::string ask(long long a, const char* op, long long b) {
    return "Quanto é " + std::to_string(a) + " " + op + " " + std::to_string(b) + "?";
}

const char* PLUS = "+";
// This is the minus sign U+2212, not the ASCII hyphen, so code that searches a question's text
// must look for the same character.
const char* MINUS = "\u2212";
const char* TIMES = "\u00d7";
const char* DIVIDED = "\u00f7";

Record year1(const std::string& topic, std::size_t l) {
    if (topic == "somar") {
        int a = r(1, By{5, 10, 15}[l]);
        int b = r(By{0, 0, 2}[l], By{5, 10, 10}[l]);
        return _number(ask(a, PLUS, b), a + b);
    }
    int a = r(By{2, 2, 10}[l], By{10, 20, 30}[l]);
    // b stops at a, so the difference is never below 0, which _number would answer with an empty
    // record.
    int b = r(0, a);
    return _number(ask(a, MINUS, b), a - b);
}

Record year2(const std::string& topic, std::size_t l) {
    if (topic == "somar") {
        int a = r(By{10, 10, 30}[l], By{40, 60, 80}[l]);
        int b = r(By{1, 5, 15}[l], By{9, 39, 49}[l]);
        return _number(ask(a, PLUS, b), a + b);
    }
    if (topic == "subtrair") {
        int a = r(By{20, 20, 50}[l], By{60, 99, 150}[l]);
        // The lowest level takes away at most 9 from at least 20; the other two stop at a itself,
        // so the result cannot be negative.
        int b = r(By{1, 5, 15}[l], l == 0 ? 9 : a);
        return _number(ask(a, MINUS, b), a - b);
    }
    static const std::vector<std::vector<int>> tables = {{2, 10}, {2, 5, 10}, {2, 3, 4, 5, 10}};
    int a = one_of(tables[l]);
    int b = r(1, By{5, 10, 10}[l]);
    return _number(ask(a, TIMES, b), a * b);
}

Record year3(const std::string& topic, std::size_t l) {
    if (topic == "tabuada") {
        int a = r(By{2, 2, 6}[l], By{5, 9, 9}[l]);
        int b = r(By{2, 2, 4}[l], 10);
        return _number(ask(a, TIMES, b), a * b);
    }
    // The divisor and the quotient are drawn and the dividend is their product,
    // so every division is exact.
    int b = r(By{2, 2, 6}[l], By{5, 9, 9}[l]);
    // Drawing b = 7 and k = 8 asks for 56 ÷ 7, with 8 as the answer.
    int k = r(By{2, 2, 4}[l], By{6, 10, 10}[l]);
    return _number(ask(static_cast<long long>(b) * k, DIVIDED, b), k);
}

Record fraction(std::size_t l) {
    static const std::vector<std::vector<int>> denominators = {
        {2, 4, 10}, {2, 3, 4, 5, 10}, {3, 4, 5, 8, 10}};
    int d = one_of(denominators[l]);
    // The lowest level asks for unit fractions only, and a half has no other numerator; otherwise
    // n stays below d, so the fraction is less than one.
    int n = (d == 2 || l == 0) ? 1 : r(1, d - 1);
    int m = r(2, By{4, 6, 10}[l]);
    // A multiple of d keeps the answer whole: n = 3, d = 4 and m = 5 ask for 3/4 of 20, which is 5
    // * 3 = 15.
    int w = d * m;
    return _number("Quanto é " + std::to_string(n) + "/" + std::to_string(d) + " de " +
                       std::to_string(w) + "?",
                   static_cast<long long>(m) * n);
}

Record year4(const std::string& topic, std::size_t l) {
    if (topic == "tabuada") {
        int a = r(By{11, 11, 15}[l], By{15, 25, 49}[l]);
        int b = r(By{2, 3, 4}[l], By{5, 9, 9}[l]);
        return _number(ask(a, TIMES, b), a * b);
    }
    if (topic == "fracoes") return fraction(l);
    int a = r(By{100, 100, 500}[l], By{500, 900, 4999}[l]);
    int b = r(100, By{400, 999, 2999}[l]);
    return _number(ask(a, PLUS, b), a + b);
}

} // namespace

int level_in(const Levels& levels, const std::string& topic) {
    auto it = levels.find(topic);
    return it == levels.end() ? 0 : std::clamp(it->second, -1, 1);
}

std::string _random_math_topic(int year) {
    Rng& g = Random::rng();
    switch (year) {
    case 1:
        return g.real() < 0.6 ? "somar" : "subtrair";
    case 2: {
        static const std::vector<std::string> t = {"somar", "subtrair", "tabuada"};
        // The bound given to below must equal the size of t: a smaller one would never pick the
        // last topic, a larger one could read past the end.
        return t[g.below(3)];
    }
    case 3:
        return g.real() < 0.6 ? "tabuada" : "dividir";
    default: {
        static const std::vector<std::string> t = {"tabuada", "fracoes", "somar"};
        return t[g.below(3)];
    }
    }
}

Record _math_of(int year, const std::string& topic, int level) {
    // The clamp comes before the cast to an unsigned index: level 5 becomes 1 and then column 2,
    // while -1 becomes column 0. Without it, other levels would read outside the By arrays.
    auto l = static_cast<std::size_t>(std::clamp(level, -1, 1) + 1);
    switch (year) {
    case 1:
        return year1(topic, l);
    case 2:
        return year2(topic, l);
    case 3:
        return year3(topic, l);
    default:
        return year4(topic, l);
    }
}

Record math_question(int year, const std::string& topic, const Levels& levels) {
    const auto& generated = math_topics(year);
    std::string chosen = topic;
    if (chosen.empty() || std::find(generated.begin(), generated.end(), chosen) == generated.end())
        chosen = _random_math_topic(year);
    // The level is looked up once the topic is settled, so a replacement topic is asked at its own
    // level.
    Record q = _math_of(year, chosen, level_in(levels, chosen));
    q["topic"] = chosen;
    return q;
}

// A spread of at least 3 lets the loop end for small answers: for 0 the draws run from -3 to 3,
// and 1, 2 and 3 are exactly the three that qualify. For 48 the spread is 48 * 15 / 100 = 7, so
// the wrong numbers lie between 41 and 55.
Record _number(const std::string& text, long long right) {
    if (right < 0) return Record::object();
    // The whole part of 15 %, in integers so that 100 gives exactly 15.
    long long spread = std::max(3LL, right * 15 / 100);
    // The cap keeps both bounds within an int for the casts below.
    if (spread > 1000000000LL) spread = 1000000000LL;
    std::vector<long long> wrong;
    while (wrong.size() < 3) {
        long long c =
            right + Random::rng().range(static_cast<int>(-spread), static_cast<int>(spread));
        if (c == right || c < 0 || std::find(wrong.begin(), wrong.end(), c) != wrong.end())
            continue;
        wrong.push_back(c);
    }
    std::vector<std::string> texts;
    for (long long w : wrong) texts.push_back(std::to_string(w));
    return _choice(text, std::to_string(right), texts);
}

Record _choice_order(const std::string& text, const std::string& right,
                     const std::vector<std::string>& wrong, std::vector<std::size_t>& order) {
    order.clear();
    for (std::size_t i = 0; i <= std::min<std::size_t>(wrong.size(), 3); ++i) order.push_back(i);
    Random::rng().shuffle(order);
    Record options = Record::array();
    std::size_t answer = 0;
    // An order of {2, 0, 3, 1} shows wrong[1], right, wrong[2], wrong[0] and sets answer to 1.
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (order[k] == 0) {
            answer = k;
            options.push_back(right);
        } else {
            options.push_back(wrong[order[k] - 1]);
        }
    }
    Record q = Record::object();
    q["q"] = text;
    q["options"] = std::move(options);
    q["answer"] = answer;
    return q;
}

Record _choice(const std::string& text, const std::string& right,
               const std::vector<std::string>& wrong) {
    std::vector<std::size_t> order;
    return _choice_order(text, right, wrong, order);
}

} // namespace Exercises
