// report FILE [--now YYYY-MM-DDTHH:MM]: what the screens would show about a saved
// progress file at a local time, as one JSON object. Reads FILE only.
#include "tools/tool/command.h"

#include "core/app.h"
#include "core/clock.h"
#include "core/notify.h"
#include "core/parents.h"
#include "core/rewards.h"
#include "core/storage.h"

#include <cmath>
#include <cstdio>
#include <iostream>

namespace {

// Unix time of a local wall-clock time in the system's zone; false for bad text.
bool parse_local(const std::string& text, long long& unix_time) {
    int y, mo, d, h, mi;
    char tail;
    if (text.size() != 16 || text[10] != 'T' ||
        std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%c", &y, &mo, &d, &h, &mi, &tail) != 5)
        return false;
    const long long day = Clock::day_number(text.substr(0, 10));
    if (day < 0 || h < 0 || h > 23 || mi < 0 || mi > 59) return false;
    const long long wall = day * 86400 + h * 3600LL + mi * 60LL;
    // The offset at the wall time itself, found again once from the first guess
    // so that a time just after a change of clocks uses the new offset.
    long long guess = wall - Clock::utc_offset(static_cast<double>(wall));
    unix_time = wall - Clock::utc_offset(static_cast<double>(guess));
    return true;
}

std::string local_text(long long t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%sT%02d:%02d", Clock::local_date(double(t)).c_str(),
                  Clock::local_hour(double(t)), Clock::local_minute(double(t)));
    return buf;
}

Tool::Register report("report", "FILE [--now YYYY-MM-DDTHH:MM]", [](const Tool::Args& args) {
    if (args.empty() || args[0].rfind("--", 0) == 0) {
        std::cerr << "usage: maralume-tool report FILE [--now YYYY-MM-DDTHH:MM]\n";
        return 2;
    }
    const std::string now_text = Tool::option(args, "now");
    if (!now_text.empty()) {
        long long t = 0;
        if (!parse_local(now_text, t)) {
            std::cerr << "report: --now wants a local time such as 2026-03-05T18:30\n";
            return 2;
        }
        Clock::set_fake(static_cast<double>(t), Clock::utc_offset(static_cast<double>(t)));
    }
    auto text = Storage::read_path(args[0]);
    if (!text) {
        std::cerr << "report: cannot read " << args[0] << "\n";
        return 1;
    }
    App = Store{};
    App.load_text(*text);

    const std::string today = Clock::local_date();
    const auto now = static_cast<long long>(std::floor(Clock::now()));
    auto [into, span] = Rewards::level_progress(App.shells);
    auto [done, target] = App.goal_progress();
    Record plan = nullptr;
    if (auto p = Notify::plan(App, now))
        plan = Record{{"id", p->id},
                      {"at", p->at},
                      {"at_local", local_text(p->at)},
                      {"body", p->body},
                      {"repeat_hours", p->repeat_hours}};

    Record out = {
        {"streak", App.streak_now()},
        {"best_streak", App.best_streak},
        {"week", Rewards::week(App.days, today)},
        {"missions", App.today_missions()},
        {"level", Rewards::level_for(App.shells)},
        {"level_progress", {into, span}},
        {"wallet", App.wallet()},
        {"chest_ready", App.chest_ready()},
        {"shells_to_chest", App.shells_to_chest()},
        {"goal_progress", {done, target}},
        {"goal_reached", App.goal_reached()},
        {"goal_expired", App.goal_expired()},
        {"goal_text", App.goal_text()},
        {"time_up", App.time_up()},
        {"minutes_today", App.minutes_today()},
        {"rated_islands", Parents::rated_islands(App.year)},
        {"plan", plan},
    };
    std::cout << Rec::dump(out) << "\n";
    return 0;
});

} // namespace
