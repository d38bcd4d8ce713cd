/*
 * Decides which single reminder to leave behind when the app is left, and hands it to the
 * registered plug-in. connect hangs on_open and on_leave on the store's hooks; on_leave clears old
 * reminders, asks plan for a new one and schedules it, while on_open just clears. plan picks kind
 * and text from the store, and next_hour or in_window settles the time, reckoning in local clock
 * seconds and converting to Unix time last.
 */
#include "core/notify.h"

#include "core/app.h"
#include "core/clock.h"
#include "core/exercises.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Notify {

namespace {
constexpr long long DAY = 86400;
// An id that plan can return must be listed here, because on_open and on_leave cancel only these.
constexpr int IDS[] = {ROUND, DAILY, GOAL};

std::map<std::string, Plugin*>& registry() {
    static std::map<std::string, Plugin*> r;
    return r;
}

Plugin* plugin() {
    return find_plugin(PLUGIN_NAME);
}

long long floor_div(long long a, long long b) {
    // C++ division rounds towards zero, and the subtraction turns that into rounding down: for -1
    // and 86400 the quotient 0 becomes -1, so a time before 1970 still falls in the right day.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Local midnight of the local day holding local time `local`.
long long day_start(long long local) {
    return floor_div(local, DAY) * DAY;
}

// Local clock seconds (since the epoch) shown at Unix time t.
long long local_of(long long t) {
    return t + Clock::utc_offset(static_cast<double>(t));
}

// The Unix time at which the local clock shows `wall`. The offset is the one in
// force at that time, not now: a reminder left on the night the clocks change
// still shows at the hour it names, and never before FIRST_HOUR.
long long unix_of(long long wall) {
    // The offset depends on the Unix time being sought, so wall itself serves as the first guess
    // and the next lines look the offset up again at a closer one.
    long long t = wall - Clock::utc_offset(static_cast<double>(wall));
    t = wall - Clock::utc_offset(static_cast<double>(t));
    return wall - Clock::utc_offset(static_cast<double>(t));
}

std::string round_text(const Record& paused, long long left) {
    const std::string subject = Rec::text_at(paused, "subject");
    const auto& ids = Exercises::SUBJECTS;
    const std::string name = std::find(ids.begin(), ids.end(), subject) != ids.end()
                                 ? Exercises::subject_name(subject)
                                 : "";
    return "A ronda de " + name + " ficou a meio. Faltam " + std::to_string(left) +
           (left == 1 ? " pergunta!" : " perguntas!");
}

std::string goal_text(int done, int target) {
    return "Falta pouco para o objetivo: " + std::to_string(done) + " de " +
           std::to_string(target) + ". O prémio está quase!";
}
} // namespace

void register_plugin(const std::string& name, Plugin* p) {
    if (p)
        registry()[name] = p;
    else
        registry().erase(name);
}

Plugin* find_plugin(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

bool available() {
    return plugin() != nullptr;
}

bool has_permission() {
    Plugin* p = plugin();
    return p && p->has_permission();
}

void request_permission() {
    if (Plugin* p = plugin()) p->request_permission();
}

long long in_window(long long time) {
    const long long local = local_of(time);
    const long long midnight = day_start(local);
    const long long of_day = local - midnight;
    if (of_day < FIRST_HOUR * 3600LL) return unix_of(midnight + FIRST_HOUR * 3600LL);
    // Too late in the evening: the next afternoon, after school, rather than at 08:00.
    if (of_day >= LAST_HOUR * 3600LL) return unix_of(midnight + DAY + 17 * 3600LL + 1800);
    return time;
}

long long next_hour(int hour, long long now) {
    const long long wall =
        day_start(local_of(now)) + std::clamp(hour, FIRST_HOUR, LAST_HOUR) * 3600LL;
    const long long at = unix_of(wall);
    // The comparison is strict, so at exactly 18:00 a reminder for 18 goes to tomorrow. The day is
    // added to the local time because a day on which the clocks change does not last 24 hours.
    return at > now ? at : unix_of(wall + DAY);
}

std::optional<Plan> plan(const Store& store, long long now) {
    const Record& reminders = store.reminders;
    const Record& paused = store.paused;
    const long long questions =
        static_cast<long long>(Rec::list_of(Rec::at(paused, "questions")).size());
    const long long index = Rec::int_at(paused, "index");
    // Index 0 is a round not begun, and an index equal to the count has no question left; 3 of 10
    // is half way.
    const bool half_way = !paused.empty() && index > 0 && index < questions;

    enum { NONE, ROUND_T, GOAL_T, OTHER } chosen = NONE;
    std::string text;
    if (half_way && Rec::bool_at(reminders, "round")) {
        text = round_text(paused, questions - index);
        chosen = ROUND_T;
    } else if (Rec::bool_at(reminders, "goal") && !store.goal.empty() && !store.goal_reached() &&
               !store.goal_expired()) {
        auto [done, target] = store.goal_progress();
        // 3 of 4 is just enough, 7 of 10 is not. The cast avoids integer division, which would
        // give 0 for any unfinished goal.
        if (target > 0 && static_cast<double>(done) / target >= 0.75) {
            text = goal_text(done, target);
            chosen = GOAL_T;
        }
    }

    // The daily reminder takes precedence but carries the round or goal text chosen above, so one
    // notification serves for both.
    if (Rec::bool_at(reminders, "daily")) {
        if (chosen == NONE && store.streak_on && store.streak_now() >= 2) text = STREAK_TEXT;
        if (text.empty()) text = DAILY_TEXT;
        const int hour = static_cast<int>(
            std::clamp<long long>(Rec::int_at(reminders, "hour", 18), FIRST_HOUR, LAST_HOUR));
        return Plan{DAILY, next_hour(hour, now), text, 24};
    }
    if (chosen == ROUND_T) return Plan{ROUND, in_window(now + ROUND_AFTER), text, 0};
    if (chosen == GOAL_T) return Plan{GOAL, next_hour(18, now), text, 0};
    return std::nullopt;
}

std::optional<Plan> plan(long long now) {
    return plan(App, now);
}

void on_open() {
    Plugin* p = plugin();
    if (!p) return;
    for (int id : IDS) p->cancel(id);
}

void on_leave() {
    Plugin* p = plugin();
    if (!p) return;
    // The new reminder may have a different id from the last one, so the old one has to be
    // cancelled under its own.
    for (int id : IDS) p->cancel(id);
    const auto next = plan(static_cast<long long>(std::floor(Clock::now())));
    if (next) p->schedule(next->id, next->at, TITLE, next->body, next->repeat_hours);
}

void connect(Store& store) {
    store.hooks.notify_open = [] { on_open(); };
    store.hooks.notify_leave = [] { on_leave(); };
}

} // namespace Notify
