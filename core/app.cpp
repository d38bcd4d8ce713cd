#include "core/app.h"

#include "core/clock.h"
#include "core/design.h"
#include "core/rewards.h"
#include "core/storage.h"
#include "core/text.h"
#include "core/wear.h"

#include <algorithm>
#include <initializer_list>

Store App;

Record Store::fresh_reminders() {
    return Record{{"round", false}, {"daily", false}, {"goal", false}, {"hour", 18}};
}

namespace {

long long clamp_ll(long long v, long long lo, long long hi) {
    return std::clamp(v, lo, hi);
}

// The map under key, moved out of the parsed file (the review queues and day
// records are most of it, and copying them would cost more than parsing them).
Record object_or_empty(Record& r, std::string_view key) {
    auto it = r.find(key);
    if (it == r.end() || !it->is_object()) return Record::object();
    return std::move(*it);
}

// Holds a number to 0..COUNT_MAX, keeping an integer an integer and a real a real,
// and leaving a number in range exactly as it was written.
void hold_count(Record& v) {
    constexpr long long top = Store::COUNT_MAX;
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (!(d >= 0.0))
            v = 0.0;
        else if (d > static_cast<double>(top))
            v = static_cast<double>(top);
    } else if (v.is_number_unsigned()) {
        if (v.get<unsigned long long>() > static_cast<unsigned long long>(top)) v = top;
    } else if (v.is_number_integer()) {
        v = std::clamp(v.get<long long>(), 0LL, top);
    }
}

// Every number in r and in the maps and lists nested in it, `levels` deep.
void hold_counts(Record& r, int levels) {
    if (r.is_number()) {
        hold_count(r);
        return;
    }
    if (levels > 0 && r.is_structured())
        for (auto& v : r) hold_counts(v, levels - 1);
}

void hold_counts_at(Record& r, std::initializer_list<const char*> keys) {
    for (const char* k : keys) {
        auto it = r.find(k);
        if (it != r.end()) hold_count(*it);
    }
}

} // namespace

void Store::start() {
    Storage::remove_stale_temps();
    if (!folder.empty()) Storage::remove_stale_temps_in(folder);
    _load();
    apply_access();
    if (hooks.load_cached) hooks.load_cached();
    if (hooks.notify_open) hooks.notify_open();
}

void Store::_load() {
    if (!Storage::exists(file(SAVE_PATH))) return;
    auto text = Storage::read(file(SAVE_PATH));
    if (!text) return;
    load_text(std::move(*text));
}

// By value: the folder given is often the store's own, which the reset clears.
void Store::load_folder(std::string to) {
    Hooks kept = std::move(hooks);
    *this = Store{};
    hooks = std::move(kept);
    folder = std::move(to);
    Storage::remove_stale_temps_in(folder);
    _load();
    apply_access();
}

void Store::load_text(std::string text) {
    // The review queues are most of a big file: their text is read on a few
    // threads at once.
    Rec::PartTexts review_texts;
    Record f = Rec::parse_spread(text, "review", Rec::SPREAD_FROM, &review_texts);
    if (f.is_discarded() || !f.is_object()) return;

    year = static_cast<int>(clamp_ll(Rec::int_at(f, "year", 1), 1, 4));
    stars = object_or_empty(f, "stars");
    review = object_or_empty(f, "review");
    topics = object_or_empty(f, "topics");
    days = object_or_empty(f, "days");
    hold_counts(topics, 2);
    hold_counts(days, 3);
    // Trimmed after the cut as well, so that the name saved loads back the same.
    child_name = Text::trim(Text::cut(Text::trim(Rec::text_at(f, "name")), 20));
    sound = Rec::bool_at(f, "sound", true);
    shells = clamp_ll(Rec::int_at(f, "shells", 0), 0, COUNT_MAX);

    owned.clear();
    for (const auto& id : Rec::list_of(Rec::at(f, "owned")))
        if (id.is_string() && Wear::is_item(id.get<std::string>()))
            owned.push_back(id.get<std::string>());

    wearing.clear();
    const Record worn = Rec::map_of(Rec::at(f, "wearing"));
    for (const auto& [slot, id] : worn.items())
        if (id.is_string() && owns_item(id.get<std::string>()))
            wearing[slot] = id.get<std::string>();

    paused = object_or_empty(f, "paused");
    hold_counts_at(paused, {"index", "right", "missed"});
    goal = object_or_empty(f, "goal");
    hold_counts_at(goal, {"target", "minutes", "base"});
    if (!goal.empty())
        for (const char* k : {"kind", "target", "start", "end"})
            if (!goal.contains(k)) {
                goal = Record::object();
                break;
            }

    games_per_day = static_cast<int>(clamp_ll(Rec::int_at(f, "games_per_day", 3), 0, 10));
    medals = object_or_empty(f, "medals");
    stats = object_or_empty(f, "stats");
    hold_counts(stats, 3);
    best_streak = clamp_ll(Rec::int_at(f, "best_streak", 0), 0, COUNT_MAX);
    // Up to the level of the most shells that load, the most a round announces.
    const Record& seen = Rec::at(f, "level_seen");
    level_seen =
        seen.is_null()
            ? Rewards::level_for(shells)
            : static_cast<int>(clamp_ll(Rec::int_of(seen, 1), 1, Rewards::level_for(COUNT_MAX)));

    missions = object_or_empty(f, "missions");
    if (!missions.contains("list")) missions = Record::object();

    streak_on = Rec::bool_at(f, "streak_on", true);
    colorblind = Rec::bool_at(f, "colorblind", false);
    captions = Rec::bool_at(f, "captions", false);
    adaptive = Rec::bool_at(f, "adaptive", true);
    content_on = Rec::bool_at(f, "content_on", true);
    text_size = static_cast<int>(clamp_ll(Rec::int_at(f, "text_size", 0), 0,
                                          static_cast<long long>(Design::TEXT_SCALES.size()) - 1));
    content_checked = Rec::text_at(f, "content_checked");

    bought.clear();
    for (const auto& id : Rec::list_of(Rec::at(f, "bought")))
        if (id.is_string() && price_of(id.get<std::string>()) >= 0)
            bought.push_back(id.get<std::string>());

    spent = clamp_ll(Rec::int_at(f, "spent", 0), 0, shells);

    skin = Rec::text_at(f, "skin", "coral");
    if (skin != "coral" && std::find(owned.begin(), owned.end(), skin) == owned.end() &&
        std::find(bought.begin(), bought.end(), skin) == bought.end())
        skin = "coral";

    long long limit = Rec::int_at(f, "time_limit", 0);
    time_limit = std::find(TIME_LIMITS.begin(), TIME_LIMITS.end(), limit) != TIME_LIMITS.end()
                     ? static_cast<int>(limit)
                     : 0;
    extra_time = object_or_empty(f, "extra_time");
    hold_counts_at(extra_time, {"minutes"});

    const Record& r = Rec::at(f, "reminders");
    if (r.is_object()) {
        reminders = Record{{"round", Rec::bool_at(r, "round", false)},
                           {"daily", Rec::bool_at(r, "daily", false)},
                           {"goal", Rec::bool_at(r, "goal", false)},
                           {"hour", clamp_ll(Rec::int_at(r, "hour", 18), 8, 20)}};
    }
    // Last: the file's text is kept, not copied.
    _keep_review_text(std::move(text), review_texts);
}

bool Store::owns_item(const std::string& id) const {
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

// Written field by field straight into one buffer rather than through one big
// copied record: the review queues and day records are the bulk of the file and
// are written in place.
std::string Store::saved_text() const {
    std::string out;
    _write_text(out);
    return out;
}

namespace {

// The members of one JSON object, each after its key.
class Members {
  public:
    explicit Members(Rec::Writer& w) : w_(w) {}
    Rec::Writer& operator[](std::string_view key) {
        w_.key(key, first_);
        first_ = false;
        return w_;
    }

  private:
    Rec::Writer& w_;
    bool first_ = true;
};

void put_texts(Rec::Writer& w, const std::vector<std::string>& texts) {
    w.raw('[');
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i) w.raw(',');
        w.text(texts[i]);
    }
    w.raw(']');
}

} // namespace

// The file's text kept as the review queues' last written text: the first
// save after the file is read writes again only the queues that changed
// since, as every later one does. Kept only when the file's text gives every
// queue the store holds, in its order.
void Store::_keep_review_text(std::string&& text, const Rec::PartTexts& texts) {
    const Record& queues = review;
    if (texts.whole.empty() || !queues.is_object() || queues.size() != texts.members.size()) return;
    auto at = [&](std::string_view part) {
        return static_cast<std::size_t>(part.data() - text.data());
    };
    std::vector<ReviewPart> parts;
    parts.reserve(texts.members.size());
    std::size_t i = 0;
    for (const auto& item : queues.items()) {
        const auto& [key, value] = texts.members[i++];
        if (key != item.key()) return;
        parts.push_back({key, review.version_of(key), at(value), value.size()});
    }
    _review_from = at(texts.whole);
    _review_size = texts.whole.size();
    // Moved, the string keeps its bytes where they are.
    _review_text = std::move(text);
    _review_parts = std::move(parts);
    _review_text_version = review.version();
}

// Writes the review queues' text again, each queue copied from the text it
// was last written in while it has not changed since: a missed question
// changes one.
void Store::_write_review() const {
    _review_text_version = review.version();
    // The text written here is the review's whole; the parts' places in the
    // last text count from its start, wherever the review stood in it.
    _review_from = 0;
    _review_size = std::string::npos;
    const Record& queues = review;
    if (!queues.is_object()) {
        _review_text.clear();
        Rec::dump_into(_review_text, queues);
        _review_parts.clear();
        return;
    }
    std::vector<ReviewPart> parts;
    parts.reserve(queues.size());
    { // the writer finishes its text before the buffers change places
        const std::string_view last = _review_text;
        Rec::Writer w(_review_spare, 0);
        w.raw('{');
        for (const auto& item : queues.items()) {
            const std::string& key = item.key();
            const std::uint64_t version = review.version_of(key);
            auto old = std::find_if(_review_parts.begin(), _review_parts.end(),
                                    [&](const ReviewPart& p) { return p.key == key; });
            w.key(key, parts.empty());
            const std::size_t from = w.size();
            if (old != _review_parts.end() && old->version == version)
                w.raw(last.substr(old->from, old->size));
            else
                w.value(item.value());
            parts.push_back({key, version, from, w.size() - from});
        }
        w.raw('}');
    }
    std::swap(_review_text, _review_spare);
    _review_parts = std::move(parts);
}

void Store::_write_text(std::string& out) const {
    Rec::Writer w(out, 0);
    w.raw('{');
    Members m(w);
    m["year"].number(year);
    m["stars"].value(stars);
    m["name"].text(child_name);
    m["sound"].truth(sound);
    if (_review_text_version != review.version()) _write_review();
    m["review"].raw(std::string_view(_review_text).substr(_review_from, _review_size));
    m["topics"].value(topics);
    m["days"].value(days);
    m["shells"].number(shells);
    put_texts(m["owned"], owned);
    Members worn(m["wearing"]);
    w.raw('{');
    for (const auto& [slot, id] : wearing) worn[slot].text(id);
    w.raw('}');
    m["paused"].value(paused);
    m["goal"].value(goal);
    m["games_per_day"].number(games_per_day);
    m["reminders"].value(reminders);
    m["medals"].value(medals);
    m["stats"].value(stats);
    m["best_streak"].number(best_streak);
    m["level_seen"].number(level_seen);
    m["missions"].value(missions);
    m["streak_on"].truth(streak_on);
    m["text_size"].number(text_size);
    m["colorblind"].truth(colorblind);
    m["captions"].truth(captions);
    m["adaptive"].truth(adaptive);
    m["time_limit"].number(time_limit);
    m["extra_time"].value(extra_time);
    m["spent"].number(spent);
    put_texts(m["bought"], bought);
    m["skin"].text(skin);
    m["content_on"].truth(content_on);
    m["content_checked"].text(content_checked);
    w.raw('}');
    w.finish();
}

Record Store::saved() const {
    return Rec::parse(saved_text());
}

bool Store::save() {
    _unsaved_secs = 0;
    // A fresh buffer of this size would be fresh memory from the system, page by
    // page, at every answer.
    _write_text(_save_buffer);
    return Storage::write_atomic(file(SAVE_PATH), _save_buffer);
}

Record& Store::_day(const std::string& date) {
    // A record that is not a map (a damaged file) holds no counters to keep.
    if (days.contains(date) && !days[date].is_object()) days.erase(date);
    if (!days.contains(date)) {
        days[date] = Record{{"secs", 0.0}, {"n", 0}, {"ok", 0}};
        // The oldest record goes, but never the one just asked for: after the
        // clock was set back, that one is the oldest, and dropping it would
        // leave the caller counting into a record the store no longer holds.
        while (days.size() > static_cast<std::size_t>(DAYS_KEEP)) {
            auto oldest = days.end();
            for (auto it = days.begin(); it != days.end(); ++it)
                if (it.key() != date && (oldest == days.end() || it.key() < oldest.key()))
                    oldest = it;
            days.erase(oldest);
        }
    }
    return days[date];
}

long long Store::today() {
    return Clock::day_number(Clock::local_date());
}

void Store::apply_access() const {
    Design::apply_access(text_size, colorblind);
}

void Store::check_content() {
    if (!content_on) return;
    if (hooks.has_display && !hooks.has_display()) return;
    if (content_checked == Clock::local_date()) return;
    if (hooks.start_fetch) hooks.start_fetch();
}

void Store::count_frame(double seconds) {
    if (!counting) return;
    Record& day = _day(Clock::local_date());
    double d = std::clamp(seconds, 0.0, 1.0);
    day["secs"] = Rec::real_at(day, "secs") + d;
    _unsaved_secs += d;
    if (_unsaved_secs >= SAVE_EVERY_SECS) save();
}

void Store::on_leave() {
    save();
    if (hooks.notify_leave) hooks.notify_leave();
}

void Store::on_return() {
    if (hooks.notify_open) hooks.notify_open();
}

int Store::price_of(const std::string& id) {
    if (Wear::is_item(id)) return WEAR_PRICE;
    for (const auto& s : Design::SKINS)
        if (s.id == id) return s.price;
    return -1;
}

void Store::reset_progress() {
    stars = Record::object();
    review = Record::object();
    topics = Record::object();
    days = Record::object();
    shells = 0;
    owned.clear();
    wearing.clear();
    spent = 0;
    bought.clear();
    skin = "coral";
    paused = Record::object();
    medals = Record::object();
    stats = Record::object();
    best_streak = 0;
    level_seen = 1;
    missions = Record::object();
    clear_goal();
}
