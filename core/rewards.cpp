#include "rewards.h"

#include <algorithm>

namespace Rewards {

const std::vector<Level> LEVELS = {
    {1, 0, "Ovinho"},
    {2, 15, "Bolhinha"},
    {3, 40, "Peixinho"},
    {4, 80, "Cavalo-marinho"},
    {5, 140, "Estrela-do-mar"},
    {6, 220, "Tartaruga"},
    {7, 320, "Golfinho"},
    {8, 450, "Baleia"},
    {9, 600, "Explorador do mar"},
    {10, 800, "Sábio do oceano"},
};

int level_for(long long shells) {
    const long long top = LEVELS.back().from;
    if (shells >= top)
        return LEVELS.back().n +
               static_cast<int>(std::min<long long>((shells - top) / LEVEL_AFTER, 1000000000));
    int level = 1;
    for (const auto& l : LEVELS)
        if (l.from <= shells) level = l.n;
    return level;
}

long long level_start(int level) {
    if (level <= 10) return LEVELS[static_cast<std::size_t>(std::max(level, 1) - 1)].from;
    return LEVELS.back().from + static_cast<long long>(level - 10) * LEVEL_AFTER;
}

std::string level_name(int level) {
    return LEVELS[static_cast<std::size_t>(std::clamp(level, 1, 10) - 1)].name;
}

} // namespace Rewards
