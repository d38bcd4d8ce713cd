/*
 * Works out levels, streaks, daily missions and medals from the numbers the caller or the store
 * hands over. Nothing here is saved or changed: each answer is computed afresh from a shell count,
 * the map of day records or the store's statistics. The constant tables hold texts and thresholds,
 * while the functions hold the rules that read them. Missions pass between functions as plain ids:
 * missions_for chooses them, then mission_text and mission_progress interpret each one, either
 * through the table or through a subject prefix.
 */
#include "core/rewards.h"

#include "core/app.h"
#include "core/clock.h"
#include "core/exercises.h"
#include "core/random.h"

#include <algorithm>

namespace Rewards {

// Rows must stay sorted by their starting shells and numbered 1 to 10 without gaps. level_start
// and level_name use the level minus one as an index, and level_for takes the last row as the top.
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

// Beyond the table the level grows by whole steps: 1049 shells give 10 + 249 / 250 = 10, and 1050
// give 11. The cap keeps the quotient within an int before the cast.
int level_for(long long shells) {
    const long long top = LEVELS.back().from;
    if (shells >= top)
        return LEVELS.back().n +
               static_cast<int>(std::min<long long>((shells - top) / LEVEL_AFTER, 1000000000));
    // Starting at 1 gives a negative shell count the first level too.
    int level = 1;
    // No early exit is needed, because in an ascending table the last row that passes is the
    // highest reached: 79 shells end at level 3, 80 at level 4.
    for (const auto& l : LEVELS)
        if (l.from <= shells) level = l.n;
    return level;
}

// The inverse of level_for: it gives the shell count at which a level begins. Level 12 begins at
// 800 + 2 * 250 = 1300, and levels below 1 are treated as level 1.
long long level_start(int level) {
    if (level <= 10) return LEVELS[static_cast<std::size_t>(std::max(level, 1) - 1)].from;
    return LEVELS.back().from + static_cast<long long>(level - 10) * LEVEL_AFTER;
}

// Levels past the table keep the name of the tenth row.
std::string level_name(int level) {
    return LEVELS[static_cast<std::size_t>(std::clamp(level, 1, 10) - 1)].name;
}

// With 100 shells the level is 4, which starts at 80, and level 5 starts at 140, so the result is
// {20, 60}. Above the table the span is always LEVEL_AFTER.
std::pair<long long, long long> level_progress(long long shells) {
    const int n = level_for(shells);
    const long long start = level_start(n);
    return {shells - start, level_start(n + 1) - start};
}

// ---- played days, streak and week ----------------------------------------------

bool played(const Record& days, const std::string& date) {
    return Rec::int_at(Rec::at(days, date), "n") >= DAY_MIN;
}

std::string date_before(const std::string& date, long long k) {
    // A negative day number marks a date that cannot be read; the empty string is passed on
    // instead of doing arithmetic on it.
    if (Clock::day_number(date) < 0) return "";
    return Clock::days_before(date, k);
}

// Counts played days backwards from today, letting single missed days pass as rest days. A rest
// day never adds to the count, needs a played day just before it, and must lie at least 7 days
// from the previous one. With a rest at k = 3, a gap at k = 9 ends the streak but one at k = 10
// does not.
int streak(const Record& days, const std::string& today) {
    if (Clock::day_number(today) < 0) return 0;
    auto played_at = [&](long long k) { return played(days, date_before(today, k)); };
    int count = 0;
    long long rest = -1; // k of the rest day found so far, -1 for none
    // An unplayed today does not break the streak, since it can still be played; counting then
    // starts at yesterday. The bound of 400 days also caps the result.
    for (long long k = played_at(0) ? 0 : 1; k < 400; ++k) {
        if (played_at(k)) {
            ++count;
        } else if (count >= 1 && (rest < 0 || k - rest >= 7) && played_at(k + 1)) {
            // Remembering the position enforces the spacing, and the next pass counts the played
            // day behind the gap.
            rest = k;
        } else if (count == 0 && k == 1 && played_at(2)) {
            // Today unplayed and yesterday a rest day: the streak goes on before it.
            rest = k;
        } else {
            break;
        }
    }
    return count;
}

std::vector<bool> week(const Record& days, const std::string& today) {
    std::vector<bool> out;
    // Index 0 is six days ago and index 6 is today, so the list has seven entries even when the
    // date cannot be read.
    for (long long k = 6; k >= 0; --k) out.push_back(played(days, date_before(today, k)));
    return out;
}

// ---- missions ------------------------------------------------------------------

const std::vector<Mission> MISSIONS = {
    {"certas10", "Acerta 10 perguntas", "ok", 10},
    {"certas20", "Acerta 20 perguntas", "ok", 20},
    {"ronda", "Acaba uma ronda", "rounds", 1},
    {"rondas2", "Acaba 2 rondas", "rounds", 2},
    {"tabuleiros", "Acerta 3 exercícios de ligar, completar, ordenar ou arrastar", "boards", 3},
    {"treino", "Acerta 2 perguntas que tinhas falhado", "again_ok", 2},
    {"estrelas", "Ganha 3 estrelas numa ronda", "stars3", 1},
};

namespace {
// Subject missions have no table row; the subject is carried in the id itself, as in "subj:math".
constexpr std::string_view SUBJ = "subj:";

// The pointer refers into the constant table and stays valid. Subject missions and unknown ids
// give nullptr, so callers test the prefix first.
const Mission* mission(const std::string& id) {
    for (const auto& m : MISSIONS)
        if (m.id == id) return &m;
    return nullptr;
}

bool is_subject_mission(const std::string& id) {
    return id.rfind(SUBJ, 0) == 0;
}
} // namespace

// The generator is seeded from date and year, so the draws repeat exactly. The order of the pools
// and of the draws is part of the result: reordering an entry changes which missions a day gets.
// has_reviews changes the pool's size and therefore the draws as well.
std::vector<std::string> missions_for(const std::string& date, int year, bool has_reviews) {
    Rng rng = Rng::from_text(date + ":" + std::to_string(year));
    std::vector<std::string> subjects = {"math", "portuguese", "science"};
    if (Exercises::available("english", year)) subjects.push_back("english");
    std::vector<std::string> list = {std::string(SUBJ) + rng.pick(subjects)};

    const bool upper = year >= 3;
    std::vector<std::string> pool = {"certas10", "tabuleiros", "estrelas",
                                     upper ? "rondas2" : "ronda"};
    if (upper) pool.push_back("certas20");
    if (has_reviews) pool.push_back("treino");
    // Each drawn mission is removed from the pool, so none appears twice. One subject mission plus
    // two draws make up the three of a day.
    while (list.size() < static_cast<std::size_t>(MISSIONS_A_DAY) && !pool.empty()) {
        auto i = rng.below(static_cast<std::uint32_t>(pool.size()));
        list.push_back(pool[i]);
        pool.erase(pool.begin() + i);
    }
    return list;
}

std::string mission_text(const std::string& id) {
    if (is_subject_mission(id))
        return "Acaba uma ronda de " + Exercises::subject_name(id.substr(SUBJ.size()));
    const Mission* m = mission(id);
    return m ? m->text : id;
}

// Progress is capped at the need, so 12 right answers show as {10, 10} for "certas10". An unknown
// id gives {0, 1} and can never look done.
std::pair<int, int> mission_progress(const std::string& id, const Record& day) {
    if (is_subject_mission(id)) {
        long long n = Rec::int_at(Rec::at(day, "subj"), id.substr(SUBJ.size()));
        return {static_cast<int>(std::min(1LL, n)), 1};
    }
    const Mission* m = mission(id);
    if (!m) return {0, 1};
    long long n = Rec::int_at(day, m->counter);
    return {static_cast<int>(std::min<long long>(n, m->need)), m->need};
}

// ---- medals --------------------------------------------------------------------

const std::vector<Medal> MEDALS = {
    {"primeira", "Primeira ronda", "Acabar a primeira ronda.", "🐙"},
    {"perfeita", "Ronda perfeita", "Acertar todas as perguntas de uma ronda.", "🌈"},
    {"ilha", "Ilha de ouro", "Ganhar 3 estrelas numa ilha.", "🏖"},
    {"ilhas5", "Arquipélago", "Ganhar 3 estrelas em 5 ilhas.", "🌍"},
    {"cem", "Cardume", "Acertar 100 perguntas.", "🐟"},
    {"quinhentas", "Baleia sábia", "Acertar 500 perguntas.", "🐋"},
    {"dias3", "Três sóis", "Estudar 3 dias seguidos.", "☀"},
    {"dias7", "Semana no mar", "Estudar 7 dias seguidos.", "🌊"},
    {"tipos", "Explorador", "Experimentar ligar, completar, ordenar e arrastar.", "🧩"},
    {"treino", "A crescer", "Aprender 10 perguntas que tinhas falhado.", "🌱"},
    {"missoes", "Missão cumprida", "Cumprir 10 missões.", "🎒"},
    {"bau", "Tesouro", "Abrir o primeiro baú.", "🎩"},
    {"disciplinas", "De tudo um pouco", "Acabar uma ronda de cada disciplina do teu ano.", "🎨"},
};

namespace {
// Some school year in which every subject of that year has a finished round.
bool every_subject_in_a_year(const Record& subjects) {
    if (!subjects.is_object()) return false;
    for (const auto& [key, done] : subjects.items()) {
        // Only the one-character keys "1" to "4" are school years; other keys are passed over.
        if (key.size() != 1 || key[0] < '1' || key[0] > '4') continue;
        const int year = key[0] - '0';
        bool all = true;
        // A subject not offered in that year does not block the medal. Rounds from different years
        // are not added together, because each year is judged alone.
        for (const char* s : {"math", "portuguese", "science", "english"})
            if (Exercises::available(s, year) && !Rec::bool_at(done, s)) all = false;
        if (all) return true;
    }
    return false;
}
} // namespace

// The conditions live here, not in MEDALS, which holds only what is displayed. A new medal needs
// both a row and a branch with the same id; an id without a branch is never won.
bool medal_won(const std::string& id, const Store& store) {
    const Record& stats = store.stats;
    auto stat = [&](const char* key) { return Rec::int_at(stats, key); };
    if (id == "primeira") return stat("rounds") >= 1;
    if (id == "perfeita") return stat("perfect") >= 1;
    if (id == "ilha") return store.islands_with_3_stars() >= 1;
    if (id == "ilhas5") return store.islands_with_3_stars() >= 5;
    if (id == "cem") return stat("right") >= 100;
    if (id == "quinhentas") return stat("right") >= 500;
    // Uses the best streak rather than the current one, so a broken streak does not take the medal
    // back.
    if (id == "dias3") return store.best_streak >= 3;
    if (id == "dias7") return store.best_streak >= 7;
    if (id == "tipos") {
        const Record& kinds = Rec::at(stats, "kinds");
        return std::all_of(Exercises::KINDS.begin(), Exercises::KINDS.end(),
                           [&](const std::string& k) { return Rec::int_at(kinds, k) >= 1; });
    }
    if (id == "treino") return stat("learnt") >= 10;
    if (id == "missoes") return stat("missions") >= 10;
    if (id == "bau") return !store.owned.empty();
    if (id == "disciplinas") return every_subject_in_a_year(Rec::at(stats, "subjects"));
    return false;
}

} // namespace Rewards
