#pragma once
// The round builder: the mix of activities, bank questions and generated maths
// that one round plays, bent by the child's level in each topic. It keeps no
// state and never removes duplicates; the callers drop records whose key they
// already hold.
#include "core/maths.h"
#include "core/record.h"

#include <array>
#include <string>

namespace Exercises {

constexpr double ACTIVITY_SHARE = 0.3;
constexpr double MATH_BANK_SHARE = 1.0 / 3.0;
// Chance that a generated maths question is typed instead of chosen, for the
// levels -1, 0 and +1 of its topic.
constexpr std::array<double, 3> WRITE_SHARE = {0.0, 0.15, 0.35};

// At most count question records for the subject and year ("" = every topic).
Record round_for(const std::string& subject, int year, int count, const std::string& topic = "",
                 const Levels& levels = {});
Record _choices(const std::string& subject, int year, int count, const std::string& topic = "",
                const Levels& levels = {});
// Built-in then downloaded bank rows (or activity entries) that fit the year and topic.
Record _pool(const std::string& subject, int year, const std::string& topic = "");
Record _activity_pool(const std::string& subject, int year, const std::string& topic = "");
Record _from_bank(const Record& row);
void _add_extras(Record& record, const Record& extras, const std::vector<std::size_t>& order);
Record _leveled(const Record& record, int level);
Record as_write(const Record& record);
Record activity(const Record& entry);

// Test seam: with false, the pools hold the downloaded entries only, so that a
// test can lay out exactly the material a round draws from.
void _use_builtin(bool on);

} // namespace Exercises
