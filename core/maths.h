#pragma once
// Generated arithmetic: every addition, subtraction, multiplication, division and
// fraction question is made at random when a round is built, never stored.
#include "core/record.h"

#include <map>
#include <string>
#include <vector>

namespace Exercises {

// Topic id -> adaptive level (-1 struggling, 0, +1 nearly everything right); a
// missing topic counts as 0 and values outside -1..1 count as the nearest.
using Levels = std::map<std::string, int>;

// The level a levels map gives a topic, clamped into -1..1.
int level_in(const Levels& levels, const std::string& topic);

// One generated choice question {"q", "options", "answer", "topic"}. A topic that
// the year does not generate (or "") is replaced by a random generated topic.
Record math_question(int year, const std::string& topic = "", const Levels& levels = {});
std::string _random_math_topic(int year);
// The question of one year, topic and level, without "topic".
Record _math_of(int year, const std::string& topic, int level);
// Four numeric options: right and three different non-negative numbers near it.
// Right answers are never negative; a negative one gives an empty record.
Record _number(const std::string& text, long long right);
// Options: right followed by the first three of wrong, shuffled.
Record _choice(const std::string& text, const std::string& right,
               const std::vector<std::string>& wrong);
// As _choice, also giving for each shown option its source index (0 = right,
// i = wrong[i - 1]), so that pictures can follow their answers.
Record _choice_order(const std::string& text, const std::string& right,
                     const std::vector<std::string>& wrong, std::vector<std::size_t>& order);

} // namespace Exercises
