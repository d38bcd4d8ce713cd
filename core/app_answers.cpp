// The learner record: what every answer changes, the adaptive level per topic,
// stars per round and island, and the queue of missed questions.
#include "core/app.h"

#include "core/clock.h"
#include "core/exercises.h"
#include "core/random.h"
#include "core/text.h"

#include <algorithm>

namespace {

// Adds to a counter of a map that may come from a damaged file.
void bump(Record& map, const std::string& key, long long by = 1) {
    // A value that is not an object is replaced by an empty map here, so damage costs the old
    // counts but the new one is still taken.
    if (!map.is_object()) map = Record::object();
    map[key] = Rec::sum(Rec::int_at(map, key), by);
}

// The reference points into the parent, so whatever the caller writes lands in the record itself.
// The parent and the entry are both turned into empty maps if they were anything else.
Record& map_at(Record& map, const std::string& key) {
    if (!map.is_object()) map = Record::object();
    Record& v = map[key];
    if (!v.is_object()) v = Record::object();
    return v;
}

// The text holds one character an answer, "1" for right and "0" for wrong, with the newest at the
// end; note_answer writes it.
std::string history(const Record& topics, const std::string& key) {
    return Rec::text_at(Rec::at(topics, key), "last");
}

// An empty topic stands for the whole subject and matches every entry.
bool topic_matches(const Record& entry, const std::string& topic) {
    return topic.empty() || Rec::text_at(Rec::at(entry, "q"), "topic") == topic;
}

// Entries whose question a round could play: damaged ones are passed over.
bool playable(const Record& entry) {
    return Rec::at(entry, "q").is_object();
}

} // namespace

// Year 3, subject "mat" and topic "soma" give "3:mat:soma"; without a topic the key is "3:mat".
// The number of colons tells the two forms apart, and islands_with_3_stars relies on that.
std::string Store::progress_key(int year, const std::string& subject, const std::string& topic) {
    std::string k = std::to_string(year) + ":" + subject;
    if (!topic.empty()) k += ":" + topic;
    return k;
}

// Counts the answer for the day, the topic and the board kind, then moves the question in or out
// of the review queue. Everything is saved once, at the end.
void Store::note_answer(int year, const std::string& subject, const Record& question, bool right) {
    Record& day = _day(Clock::local_date());
    bump(day, "n");
    if (right) bump(day, "ok");

    const std::string topic = Rec::text_at(question, "topic");
    if (!topic.empty()) {
        Record& t = map_at(topics, progress_key(year, subject, topic));
        bump(t, "n");
        // Adding 0 for a wrong answer still writes the "ok" counter, so a topic has both counters
        // from its first answer.
        bump(t, "ok", right ? 1 : 0);
        std::string last = Rec::text_at(t, "last") + (right ? "1" : "0");
        auto chars = Text::characters(last);
        // Only the newest RECENT answers are kept. With one too many the loop starts at index 1
        // and drops the oldest; a longer text from a file is cut to size in the same step.
        if (chars.size() > static_cast<std::size_t>(RECENT)) {
            last.clear();
            for (std::size_t i = chars.size() - RECENT; i < chars.size(); ++i) last += chars[i];
        }
        t["last"] = last;
    }

    // Questions without a kind skip this block. The kind is counted for wrong answers too, the
    // day's "boards" only for right ones.
    const std::string kind = Rec::text_at(question, "kind");
    if (!kind.empty()) {
        if (!stats.is_object()) stats = Record::object();
        bump(map_at(stats, "kinds"), kind);
        if (right) bump(day, "boards");
    }

    if (right) {
        shells = Rec::sum(shells, 1);
        bump(stats, "right");
        // _reshuffled sets "again" on questions that come back from the queue, so this counts
        // successful reviews.
        if (Rec::bool_at(question, "again")) bump(day, "again_ok");
    }

    // Entries are matched by key. A question that comes back may have its options in another order
    // and carries "again", so comparing whole records would miss it.
    const std::string qkey = Exercises::key(question);
    // One queue serves a year and subject. The topic is left out here and filtered when the queue
    // is read.
    const std::string rkey = progress_key(year, subject);
    // Read first and taken for changing only when it changes: the queues'
    // saved text is kept until then, and most answers leave them as they are.
    if (!Rec::at(review, rkey).is_array()) {
        if (!review.is_object()) review = Record::object();
        review[rkey] = Record::array();
    }
    // Taken after the step above, so the queue is sure to be an array inside review.
    const Record& queued = Rec::at(review, rkey);
    // The queue's size stands for "not found"; both branches below test against it.
    std::size_t found = queued.size();
    for (std::size_t i = 0; i < queued.size(); ++i)
        if (Exercises::key(Rec::at(queued[i], "q")) == qkey) {
            found = i;
            break;
        }
    if (!right) {
        Record& queue = review[rkey];
        Record copy = question;
        // The stored copy stays free of the mark, which _reshuffled adds anew at each replay.
        if (copy.is_object()) copy.erase("again");
        // The old entry goes before the new one is added, so a question missed again moves to the
        // end instead of standing there twice.
        if (found < queue.size()) queue.erase(found);
        // Due at once, so the question can return in a round on the same day. The loop that
        // follows drops entries from the front, which are the ones added longest ago.
        queue.push_back(
            Record{{"q", std::move(copy)}, {"due", today()}, {"hits", 0}, {"hit_day", -1}});
        while (queue.size() > static_cast<std::size_t>(REVIEW_KEEP)) queue.erase(0);
    } else if (found < queued.size()) {
        // One right answer is enough to leave the queue, whether the question came from a review
        // or from an ordinary round.
        review[rkey].erase(found);
        bump(stats, "learnt");
    }
    save();
}

// The result lies between 0 and 1, or is -1 with fewer than five answers on record. "11011" gives
// 4 / 5 = 0.8.
double Store::topic_share(int year, const std::string& subject, const std::string& topic) const {
    const std::string last = history(topics, progress_key(year, subject, topic));
    if (last.size() < 5) return -1;
    return static_cast<double>(std::count(last.begin(), last.end(), '1')) /
           static_cast<double>(last.size());
}

// Gives -1, 0 or 1, and 0 whenever adaptive is off. Two right of six gives -1, as 4 < 6, but three
// of six stays at 0.
int Store::level(int year, const std::string& subject, const std::string& topic) const {
    if (!adaptive) return 0;
    const std::string last = history(topics, progress_key(year, subject, topic));
    auto len = static_cast<long long>(last.size());
    auto ones = static_cast<long long>(std::count(last.begin(), last.end(), '1'));
    // Shares compared in whole numbers: below one half, at least 85 %.
    if (len >= 6 && 2 * ones < len) return -1;
    // With ten answers, nine right pass, as 180 >= 170, and eight do not, as 160 < 170.
    if (len >= 10 && 20 * ones >= 17 * len) return 1;
    return 0;
}

std::map<std::string, int> Store::levels(int year, const std::string& subject) const {
    std::map<std::string, int> out;
    for (const auto& t : Exercises::topics(subject)) out[t.id] = level(year, subject, t.id);
    return out;
}

// Of ten questions, nine right give three stars, seven give two and five give one; four give none.
int Store::stars_for(long long right, long long total) {
    // Held to counts that the products below cannot overflow.
    right = std::clamp(right, 0LL, COUNT_MAX);
    // An empty round counts as one question. With a total of 0 the first test would read 0 >= 0
    // and give three stars for nothing.
    total = std::clamp(total, 1LL, COUNT_MAX);
    if (10 * right >= 9 * total) return 3;
    if (10 * right >= 7 * total) return 2;
    if (2 * right >= total) return 1;
    return 0;
}

// Works on the store's current year, subject and topic. Returns true only for a new best; an equal
// or lower result changes nothing and is not saved.
bool Store::record_round(long long right, long long total) {
    const std::string k = progress_key(year, subject, topic);
    int got = stars_for(right, total);
    if (got <= Rec::int_at(stars, k)) return false;
    if (!stars.is_object()) stars = Record::object();
    stars[k] = got;
    save();
    return true;
}

int Store::best_stars(int year, const std::string& subject, const std::string& topic) const {
    return static_cast<int>(
        std::clamp(Rec::int_at(stars, progress_key(year, subject, topic)), 0LL, 3LL));
}

// Only keys with exactly two colons name a topic, so a subject's own stars, as under "3:mat", are
// left out. Topics of all years count.
int Store::islands_with_3_stars() const {
    int n = 0;
    for (auto it = stars.begin(); stars.is_object() && it != stars.end(); ++it)
        if (std::count(it.key().begin(), it.key().end(), ':') == 2 && Rec::int_of(it.value()) >= 3)
            ++n;
    return n;
}

// Counts entries whether or not they are due, unlike due_reviews.
int Store::review_count(int year, const std::string& subject, const std::string& topic) const {
    int n = 0;
    for (const auto& e : Rec::items_of(Rec::at(review, progress_key(year, subject))))
        if (playable(e) && topic_matches(e, topic)) ++n;
    return n;
}

Record Store::due_reviews(int year, const std::string& subject, const std::string& topic) const {
    const Record& queue = Rec::at(review, progress_key(year, subject));
    std::vector<const Record*> due;
    const long long now = today();
    // Must come before the loop, which expects the elements of a list.
    if (!queue.is_array()) return Record::array();
    for (const auto& e : queue)
        if (playable(e) && topic_matches(e, topic) && Rec::int_at(e, "due") <= now)
            due.push_back(&e);
    // Earliest due first; the stable sort keeps queue order among entries of the same day. The
    // pointers stay good because the queue is not changed in this method.
    std::stable_sort(due.begin(), due.end(), [](const Record* a, const Record* b) {
        return Rec::int_at(*a, "due") < Rec::int_at(*b, "due");
    });
    Record out = Record::array();
    for (std::size_t i = 0; i < due.size() && i < static_cast<std::size_t>(REVIEW_PER_ROUND); ++i)
        out.push_back(_reshuffled(Rec::at(*due[i], "q")));
    return out;
}

// Takes entries in queue order without looking at due dates. A limit of 0 or less gives an empty
// list.
Record Store::all_reviews(int year, const std::string& subject, int limit) const {
    Record out = Record::array();
    for (const auto& e : Rec::items_of(Rec::at(review, progress_key(year, subject)))) {
        if (static_cast<int>(out.size()) >= limit) break;
        if (playable(e)) out.push_back(_reshuffled(Rec::at(e, "q")));
    }
    return out;
}

// Works on a copy, so the queue keeps its own order. Questions with a kind, or without options,
// only get the "again" mark.
Record Store::_reshuffled(const Record& question) {
    Record q = question;
    if (!q.is_object()) return q;
    const Record& options = Rec::at(question, "options");
    if (Rec::at(q, "kind").is_null() && options.is_array() && !options.empty()) {
        std::vector<std::size_t> order(options.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        Random::rng().shuffle(order);
        // Read before the loop, which overwrites q["answer"]. A missing answer becomes -1, which
        // equals no index, so none is made up.
        const long long answer = Rec::int_at(q, "answer", -1);
        const Record& pics = Rec::at(question, "pics");
        // Pictures move with their options only when there is one for each; otherwise they stay as
        // they were.
        const bool with_pics = pics.is_array() && pics.size() == options.size();
        Record new_options = Record::array(), new_pics = Record::array();
        for (std::size_t k = 0; k < order.size(); ++k) {
            new_options.push_back(options[order[k]]);
            if (with_pics) new_pics.push_back(pics[order[k]]);
            // The right option's new place becomes the answer: with order 2, 0, 1 and answer 0,
            // the match comes at k = 1.
            if (static_cast<long long>(order[k]) == answer) q["answer"] = k;
        }
        q["options"] = std::move(new_options);
        if (with_pics) q["pics"] = std::move(new_pics);
    }
    q["again"] = true;
    return q;
}
