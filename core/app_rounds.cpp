// The end of a round and what it brings: the day's missions, medals and levels.
#include "core/app.h"

#include "core/clock.h"
#include "core/exercises.h"
#include "core/rewards.h"

#include <algorithm>

namespace {
// Expects r to be a map already; unlike map_in, it does not repair an entry.
void add(Record& r, const std::string& key, long long n = 1) {
    r[key] = Rec::sum(Rec::int_at(r, key), n);
}

// Replaces a missing or damaged entry with an empty map and returns a reference into r, so nested
// calls can build several levels.
Record& map_in(Record& r, const std::string& key) {
    if (!r.contains(key) || !r[key].is_object()) r[key] = Record::object();
    return r[key];
}
} // namespace

// The counters must be updated before collect_news, which judges missions and medals by them and
// also does the saving.
Record Store::finish_round(const std::string& subject, int right, int total, bool reviewing) {
    Record& day = _day(Clock::local_date());
    add(day, "rounds");
    add(map_in(day, "subj"), subject);
    // Review rounds count as rounds and for their subject, but not towards the day's three-star
    // rounds.
    if (!reviewing && stars_for(right, total) == 3) add(day, "stars3");

    add(stats, "rounds");
    // Shorter rounds are left out, so getting one single question right is not a perfect round.
    if (right == total && total >= 5) add(stats, "perfect");
    // Works as a set of subjects played per year: playing one again writes the same true.
    if (subject != "extra") map_in(map_in(stats, "subjects"), std::to_string(year))[subject] = true;
    return collect_news();
}

// Pays out and reports what was newly reached. Each thing is marked as it is reported, in the done
// list, in medals or in level_seen, so a second call does not report it again.
Record Store::collect_news() {
    Record news = Record::array();
    const std::string today = Clock::local_date();
    if (streak_on) {
        // The list is a separate copy, so adding to missions["done"] inside the loop does not
        // disturb it.
        for (const auto& item : today_missions()) {
            if (Rec::bool_at(item, "complete")) continue;
            if (Rec::int_at(item, "done") < Rec::int_at(item, "need")) continue;
            if (!missions["done"].is_array()) missions["done"] = Record::array();
            missions["done"].push_back(Rec::text_at(item, "id"));
            // Added before the level is worked out below, so a mission can raise the level in the
            // same call.
            shells = Rec::sum(shells, Rewards::MISSION_SHELLS);
            add(stats, "missions");
            news.push_back(Record{{"kind", "mission"}, {"text", Rec::text_at(item, "text")}});
        }
    }

    // Brought up to date before the medals, whose test is given the whole store.
    best_streak = std::max(best_streak, static_cast<long long>(streak_now()));

    for (const auto& medal : Rewards::MEDALS) {
        // A medal already held is skipped, so the date stored stays that of the first win.
        if (medals.contains(medal.id) || !Rewards::medal_won(medal.id, *this)) continue;
        medals[medal.id] = today;
        news.push_back(Record{{"kind", "medal"}, {"id", medal.id}});
    }

    // Shells beyond what a file loads earn no further level, so the level seen
    // is never saved above what loading keeps.
    const int level = Rewards::level_for(std::min(shells, COUNT_MAX));
    // A jump over several levels gives one piece of news, with the highest. The level seen does
    // not go down.
    if (level > level_seen) {
        level_seen = level;
        news.push_back(Record{{"kind", "level"}, {"n", level}});
    }
    save();
    return news;
}

int Store::streak_now() const {
    return Rewards::streak(days, Clock::local_date());
}

// Today's list is kept if the year is unchanged or a mission is already done. Changing the year
// thus brings new missions only before the first is completed; afterwards it would allow a second
// set on one day. A new list is not saved here.
Record Store::today_missions() {
    const std::string today = Clock::local_date();
    const bool keep =
        Rec::text_at(missions, "date") == today && Rec::at(missions, "list").is_array() &&
        (Rec::int_at(missions, "year") == year || !Rec::list_of(Rec::at(missions, "done")).empty());
    if (!keep) {
        bool has_reviews = false;
        // Any playable entry counts, due or not, in any subject of the year.
        for (const auto& s : Exercises::SUBJECTS)
            if (review_count(year, s) > 0) has_reviews = true;
        missions = Record{{"date", today},
                          {"year", year},
                          {"list", Rewards::missions_for(today, year, has_reviews)},
                          {"done", Record::array()}};
    }

    const Record& day = Rec::at(days, today);
    const Record done = Rec::list_of(Rec::at(missions, "done"));
    Record items = Record::array();
    for (const auto& entry : Rec::items_of(Rec::at(missions, "list"))) {
        const std::string id = Rec::text_of(entry);
        auto [have, need] = Rewards::mission_progress(id, day);
        // True only once collect_news has paid the mission, so "done" can already reach "need"
        // while this is still false.
        const bool complete = std::find(done.begin(), done.end(), Record(id)) != done.end();
        items.push_back(Record{{"id", id},
                               {"text", Rewards::mission_text(id)},
                               {"done", have},
                               {"need", need},
                               {"complete", complete}});
    }
    return items;
}
