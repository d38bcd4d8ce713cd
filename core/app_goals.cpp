// Goals set by the parents, the daily allowance of mini-games and the daily
// time limit.
#include "core/app.h"

#include "core/clock.h"
#include "core/storage.h"
#include "core/text.h"

#include <algorithm>

// Replaces any goal already set. The islands finished so far are stored as "base", so that only
// later ones count towards it.
void Store::set_goal(const std::string& kind, int target, const std::string& reward, int days_long,
                     int minutes) {
    const std::string start = Clock::local_date();
    // A goal lasts at least its first day: a shorter one would end before it began.
    const long long last = std::max(days_long, 1) - 1;
    // For days_long 7, last is 6 and the end falls six days after the start; both days belong to
    // the goal.
    goal = Record{
        {"kind", kind},
        {"target", std::max(target, 1)},
        {"minutes", std::max(minutes, 1)},
        {"reward", Text::cut(Text::trim(reward), 40)},
        {"start", start},
        {"end", Clock::days_before(start, -last)},
        {"base", islands_with_3_stars()},
        {"seen", false},
    };
    save();
}

// Returns what is done and the target. Progress is worked out afresh from the day records and
// stars at each call, so no counter has to be kept in step.
std::pair<int, int> Store::goal_progress() const {
    if (goal.empty()) return {0, 0};
    const long long target = Rec::int_at(goal, "target");
    const std::string kind = Rec::text_at(goal, "kind");
    const std::string start = Rec::text_at(goal, "start");
    const std::string end = Rec::text_at(goal, "end");
    long long done = 0;
    if (kind == "islands") {
        const long long base = std::clamp(Rec::int_at(goal, "base"), 0LL, COUNT_MAX);
        // With a base of 4 and six islands now, two are done. The result is held at 0 should the
        // count be below the base.
        done = std::max(0LL, static_cast<long long>(islands_with_3_stars()) - base);
    } else if (kind == "right" || kind == "minutes") {
        // The goal's minutes are turned into the seconds one day needs before it counts.
        const double need = static_cast<double>(Rec::int_at(goal, "minutes", 15)) * 60.0;
        for (const auto& [date, day] : days.items()) {
            // Dates written year-month-day compare correctly as text, and both the start and the
            // end day are included.
            if (date < start || date > end) continue;
            // For "right" the days' right answers are added up; for "minutes" each day with enough
            // time counts as one.
            if (kind == "right")
                done = Rec::sum(done, Rec::int_at(day, "ok"));
            else if (Rec::real_at(day, "secs") >= need)
                ++done;
        }
    }
    // Progress never passes the target, and goal_reached depends on this.
    const long long shown = std::min(done, target);
    return {static_cast<int>(std::clamp<long long>(shown, -1000000000, 1000000000)),
            static_cast<int>(std::clamp<long long>(target, -1000000000, 1000000000))};
}

bool Store::goal_reached() const {
    if (goal.empty()) return false;
    auto [done, target] = goal_progress();
    // Equality is enough, because goal_progress caps the first number at the second.
    return done == target;
}

// A goal that was reached does not expire, and the end day itself still counts as open.
bool Store::goal_expired() const {
    if (goal.empty() || goal_reached()) return false;
    return Clock::local_date() > Rec::text_at(goal, "end");
}

// Any kind other than "minutes" and "islands" is worded as right answers.
std::string Store::goal_text() const {
    if (goal.empty()) return "";
    const std::string kind = Rec::text_at(goal, "kind");
    const long long target = Rec::int_at(goal, "target");
    const std::string n = std::to_string(target);
    if (kind == "minutes")
        return std::to_string(Rec::int_at(goal, "minutes", 15)) + " min de estudo em " + n +
               (target == 1 ? " dia" : " dias");
    if (kind == "islands") return "3 estrelas em " + n + (target == 1 ? " ilha" : " ilhas");
    return n + " respostas certas";
}

// The photo belongs to the goal, so its file is removed too instead of staying behind on the
// device.
void Store::clear_goal() {
    goal = Record::object();
    if (Storage::exists(file(GOAL_PHOTO))) Storage::remove(file(GOAL_PHOTO));
    save();
}

// ---- mini-games and time ---------------------------------------------------------

namespace {
// Only looks the day up; the methods that count go through _day instead.
const Record& today_record(const Record& days) {
    return Rec::at(days, Clock::local_date());
}
} // namespace

int Store::games_today() const {
    return static_cast<int>(
        std::clamp<long long>(Rec::int_at(today_record(days), "games"), 0, 1000000000));
}

// An allowance of 0 or less means no games at all.
bool Store::can_play_game() const {
    return games_per_day > 0 && games_today() < games_per_day;
}

// Adds a game without checking the allowance, so can_play_game has to be asked beforehand.
void Store::count_game() {
    Record& day = _day(Clock::local_date());
    day["games"] = Rec::sum(Rec::int_at(day, "games"), 1);
    save();
}

double Store::today_secs() const {
    return Rec::real_at(today_record(days), "secs");
}

// Returns -1 when there is no limit. Extra minutes count only on the day they were granted: a
// limit of 30 with 15 extra gives 45 today and 30 tomorrow.
int Store::minutes_today() const {
    if (time_limit == 0) return -1;
    long long extra = 0;
    if (Rec::text_at(extra_time, "date") == Clock::local_date())
        extra = std::clamp<long long>(Rec::int_at(extra_time, "minutes"), 0, 24 * 60);
    return time_limit + static_cast<int>(extra);
}

// The negative value for "no limit" is tested first, or time would be up at once. With 45 minutes
// allowed, time is up at 2700 seconds exactly.
bool Store::time_up() const {
    const int allowed = minutes_today();
    return allowed >= 0 && today_secs() >= allowed * 60.0;
}

void Store::add_time_today(int minutes) {
    const std::string today = Clock::local_date();
    long long before = 0;
    // Held to the range that counts, so a damaged file cannot swallow a grant.
    if (Rec::text_at(extra_time, "date") == today)
        before = std::clamp<long long>(Rec::int_at(extra_time, "minutes"), 0, 24 * 60);
    // Grants of the same day add up, while one from an earlier day is replaced.
    extra_time = Record{{"date", today}, {"minutes", before + minutes}};
    save();
}
