#pragma once
// Levels, streaks, missions and medals: tables and the rules over them.
#include "core/record.h"

#include <string>
#include <utility>
#include <vector>

class Store;

namespace Rewards {

struct Level {
    int n;
    long long from;
    std::string name;
};
extern const std::vector<Level> LEVELS;
// Beyond the table, every further 250 shells is one more level.
constexpr long long LEVEL_AFTER = 250;

int level_for(long long shells);
long long level_start(int level);
std::string level_name(int level);
// [shells into the level, shells the level spans].
std::pair<long long, long long> level_progress(long long shells);

// A day counts as played from this many answers on.
constexpr int DAY_MIN = 5;
// Dates are local dates YYYY-MM-DD; days is the store's map of day records.
bool played(const Record& days, const std::string& date);
std::string date_before(const std::string& date, long long k);
int streak(const Record& days, const std::string& today);
// Played or not for the 7 dates ending today, oldest first.
std::vector<bool> week(const Record& days, const std::string& today);

struct Mission {
    std::string id, text, counter;
    int need;
};
extern const std::vector<Mission> MISSIONS;
constexpr int MISSIONS_A_DAY = 3;
constexpr int MISSION_SHELLS = 3;
// The same date and year give the same missions on every run and platform.
std::vector<std::string> missions_for(const std::string& date, int year, bool has_reviews);
std::string mission_text(const std::string& id);
// [done, need] against a day record.
std::pair<int, int> mission_progress(const std::string& id, const Record& day);

struct Medal {
    std::string id, name, how, emoji;
};
// In the order of testing and of display.
extern const std::vector<Medal> MEDALS;
bool medal_won(const std::string& id, const Store& store);

} // namespace Rewards
