#pragma once
// Levels, streaks, missions and medals: tables and the rules over them.
#include <string>
#include <vector>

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

} // namespace Rewards
