// The round being played and the unfinished round kept in the store.
#include "core/round.h"

#include "core/exercises.h"
#include "core/random.h"
#include "core/rounds.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace {

// Counters read back from the file, which may hold reals or anything at all.
int int_in(const Record& r, const char* key, long long fallback) {
    // Clamping comes before the cast so that a huge stored number stays at the limit instead of
    // wrapping: 5000000000 becomes 2147483647.
    const long long v = Rec::int_at(r, key, fallback);
    return static_cast<int>(
        std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool known_subject(const std::string& id) {
    return std::any_of(Exercises::SUBJECT_NAMES.begin(), Exercises::SUBJECT_NAMES.end(),
                       [&](const Exercises::Name& n) { return n.id == id; });
}

bool has(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// Every order equally likely.
Record shuffled(std::vector<Record> list) {
    // Records are shuffled as a plain vector and then moved one by one into an array, so the
    // caller's list is consumed.
    Random::rng().shuffle(list);
    Record out = Record::array();
    for (auto& q : list) out.push_back(std::move(q));
    return out;
}

} // namespace

// A reviews-only round is drawn by year and subject; the topic does not narrow it and is only
// remembered. Passing only_reviews on as the reviewing flag is what later makes practice() true.
bool Round::start_round(const std::string& subject, const std::string& topic, bool only_reviews) {
    const int year = store_->year;
    Record questions = only_reviews
                           ? store_->all_reviews(year, subject, Store::QUESTIONS_PER_ROUND)
                           : round_with_reviews(subject, year, Store::QUESTIONS_PER_ROUND, topic);
    return begin(subject, topic, questions, only_reviews);
}

bool Round::start_revision(const std::string& subject, const std::vector<std::string>& topics) {
    // A revision round is recognised later by its non-empty topic list, so it cannot start without
    // one.
    if (topics.empty()) return false;
    return begin(subject, "", revision_round(subject, store_->year, topics, REVISION_COUNT), false,
                 topics);
}

// Both sources pass through one set of keys, which keeps a new question from repeating a review.
// Fewer than count questions come back when the sources run out.
Record Round::round_with_reviews(const std::string& subject, int year, int count,
                                 const std::string& topic) const {
    std::vector<Record> round;
    std::set<std::string> keys;
    const Record reviews = store_->due_reviews(year, subject, topic);
    for (const auto& q : reviews) {
        if (static_cast<int>(round.size()) >= count) break;
        if (keys.insert(Exercises::key(q)).second) round.push_back(q);
    }
    // Asks for as many extra questions as there are reviews, since each review may knock out one
    // duplicate. With count 10 and 4 reviews, 14 are requested; even if 4 repeat, 10 remain to
    // fill from.
    const Record more =
        Exercises::round_for(subject, year, count + static_cast<int>(reviews.size()), topic,
                             store_->levels(year, subject));
    for (const auto& q : more) {
        if (static_cast<int>(round.size()) >= count) break;
        if (keys.insert(Exercises::key(q)).second) round.push_back(q);
    }
    return shuffled(std::move(round));
}

// Fills the round in three steps: up to REVISION_REVIEWS missed questions, then a share of places
// for each topic, then new questions for those places. One key set spans all steps, so nothing
// repeats across topics or reviews.
Record Round::revision_round(const std::string& subject, int year,
                             const std::vector<std::string>& topics, int count) const {
    std::vector<Record> taken;
    std::set<std::string> keys;
    const Record& queue = Rec::at(store_->review, Store::progress_key(year, subject));
    for (const auto& entry : Rec::items_of(queue)) {
        if (static_cast<int>(taken.size()) >= REVISION_REVIEWS) break;
        const Record& q = Rec::at(entry, "q");
        // Skips damaged entries as well as questions from topics that were not chosen.
        if (!q.is_object() || !has(topics, Rec::text_at(q, "topic"))) continue;
        if (keys.insert(Exercises::key(q)).second) taken.push_back(Store::_reshuffled(q));
    }

    std::vector<std::string> turns;
    for (const auto& t : topics) {
        turns.push_back(t);
        // A weak topic is entered twice in a row. With A weak and B not, the turns are A, A, B; if
        // 3 reviews were taken out of 12, the 9 places left give A 6 and B 3.
        if (store_->topic_share(year, subject, t) < WEAK_SHARE) turns.push_back(t);
    }
    std::map<std::string, int> wanted;
    std::vector<std::string> order; // as the topics first get a place
    const int places = count - static_cast<int>(taken.size());
    for (int p = 0; p < places && !turns.empty(); ++p) {
        const std::string& t = turns[static_cast<std::size_t>(p) % turns.size()];
        // The old value is 0 only on a topic's first place, so each topic enters the order once
        // while its count keeps growing.
        if (wanted[t]++ == 0) order.push_back(t);
    }
    for (const auto& t : order) {
        int added = 0;
        // Two spare questions cover duplicates already in the key set. If more than two are
        // dropped, the topic gets fewer than wanted and the round can end up shorter than count.
        for (const auto& q : Exercises::round_for(subject, year, wanted[t] + 2, t)) {
            if (added >= wanted[t]) break;
            if (keys.insert(Exercises::key(q)).second) {
                taken.push_back(q);
                ++added;
            }
        }
    }

    // Shuffling before trimming matters when count is smaller than the reviews taken: the
    // questions dropped from the end are then random ones.
    Record round = shuffled(std::move(taken));
    while (static_cast<int>(round.size()) > std::max(count, 0)) round.erase(round.size() - 1);
    return round;
}

bool Round::begin(const std::string& subject, const std::string& topic, const Record& questions,
                  bool reviewing, std::vector<std::string> revision) {
    // Checked before any assignment, so a refused start leaves both this round and the store as
    // they were.
    if (!questions.is_array() || questions.empty()) return false;
    store_->subject = subject;
    store_->topic = topic;
    // The year is copied at the start, so answers are recorded under it even if the store's year
    // changes during the round.
    year_ = store_->year;
    subject_ = subject;
    topic_ = topic;
    questions_ = questions;
    index_ = right_ = missed_ = 0;
    results_.clear();
    reviewing_ = reviewing;
    revision_ = std::move(revision);
    locked_ = held_ = completed_ = false;
    return true;
}

bool Round::resumable() const {
    const Record& p = store_->paused;
    if (!p.is_object() || p.empty()) return false;
    // A missing year reads as -1.
    if (Rec::int_at(p, "year", -1) != store_->year) return false;
    const Record& questions = Rec::at(p, "questions");
    if (!questions.is_array()) return false;
    // A damaged entry could not be shown as a question.
    for (const auto& q : questions)
        if (!q.is_object()) return false;
    const long long index = Rec::int_at(p, "index", -1);
    // _keep_round stores only positions after an answered question and before the end, so 0 or
    // anything from the size upward marks a record that cannot be continued. For 10 questions the
    // valid range is 1 to 9.
    if (index <= 0 || index >= static_cast<long long>(questions.size())) return false;
    return known_subject(Rec::text_at(p, "subject"));
}

// All checks are made by resumable before the first assignment. The keys read here must match
// those _keep_round writes.
bool Round::resume_round() {
    if (!resumable()) return false;
    const Record& p = store_->paused;
    year_ = store_->year;
    subject_ = Rec::text_at(p, "subject");
    topic_ = Rec::text_at(p, "topic");
    store_->subject = subject_;
    store_->topic = topic_;
    reviewing_ = Rec::bool_at(p, "reviewing");
    revision_.clear();
    for (const auto& t : Rec::list_of(Rec::at(p, "revision"))) {
        std::string id = Rec::text_of(t);
        // Empty ids are dropped because a single one would make revision_ non-empty and turn an
        // ordinary round into practice.
        if (!id.empty()) revision_.push_back(std::move(id));
    }
    results_.clear();
    for (const auto& r : Rec::list_of(Rec::at(p, "results"))) results_.push_back(Rec::bool_of(r));
    // The questions were stored in playing order, so the saved index still points at the right one
    // without another shuffle.
    questions_ = Rec::at(p, "questions");
    index_ = int_in(p, "index", 0);
    right_ = int_in(p, "right", 0);
    missed_ = int_in(p, "missed", 0);
    // The stored index already lies past the last answered question, so the one now on show starts
    // unanswered.
    locked_ = held_ = completed_ = false;
    return true;
}

const Record& Round::current_question() const {
    // Static because a reference is returned and must outlive the call.
    static const Record none = Record::object();
    if (index_ < 0 || finished()) return none;
    return questions_[static_cast<std::size_t>(index_)];
}

// Multiple-choice questions are told apart by having no kind. Questions to be written, which
// as_write marks with the kind "write", therefore go through board_done and not answer.
bool Round::is_board() const {
    return !Rec::text_at(current_question(), "kind").empty();
}

std::optional<bool> Round::answer(int option) {
    if (finished() || locked_ || is_board()) return std::nullopt;
    // Locked before recording, so a second tap on the same question returns nothing and is not
    // counted twice.
    locked_ = true;
    // A missing answer reads as -1; requiring option to be at least 0 keeps a pick of -1 from
    // matching it.
    const bool ok = option >= 0 && option == Rec::int_at(current_question(), "answer", -1);
    _answered(ok);
    return ok;
}

// The caller has already judged the board, so ok is recorded as given.
std::optional<bool> Round::board_done(bool ok) {
    if (finished() || locked_ || !is_board()) return std::nullopt;
    locked_ = true;
    _answered(ok);
    return ok;
}

std::string Round::right_option() const {
    const Record& q = current_question();
    const Record& options = Rec::at(q, "options");
    const long long i = Rec::int_at(q, "answer", -1);
    // An answer index outside the options gives an empty text instead of reading past the list.
    if (!options.is_array() || i < 0 || i >= static_cast<long long>(options.size())) return "";
    return Rec::text_of(options[static_cast<std::size_t>(i)]);
}

void Round::_answered(bool ok) {
    ++(ok ? right_ : missed_);
    results_.push_back(ok);
    // The round is stored before the answer is recorded, so that the one save
    // of the answer writes both: the file never holds an answer counted while
    // its round still waits at the same question.
    _keep_round(index_ + 1);
    // index_ has not moved yet, so current_question() is still the one just answered; only
    // next_question advances it.
    store_->note_answer(year_, subject_, current_question(), ok);
    held_ = false;
}

void Round::_keep_round(int next) {
    // After the last answer nothing is left to continue, so the stored round is emptied: with 10
    // questions this happens when next is 10. Closing the app before complete() then offers no
    // round to resume.
    if (next >= question_count()) {
        store_->paused = Record::object();
        return;
    }
    Record results = Record::array();
    for (bool r : results_) results.push_back(r);
    // index holds the next question, while right, missed and results already include the answer
    // just given.
    store_->paused = Record{{"year", year_},           {"subject", subject_},
                            {"topic", topic_},         {"reviewing", reviewing_},
                            {"questions", questions_}, {"index", next},
                            {"right", right_},         {"missed", missed_},
                            {"revision", revision_},   {"results", std::move(results)}};
}

bool Round::hold() {
    if (!locked_ || held_ || finished()) return false;
    held_ = true;
    return true;
}

// Stepping past the last question makes index_ equal the question count, which is what finished()
// tests and complete() waits for.
bool Round::next_question() {
    if (!locked_ || finished()) return false;
    held_ = locked_ = false;
    ++index_;
    return true;
}

std::optional<Round::Outcome> Round::complete() {
    // A round that was never begun has index 0 of 0 questions and counts as finished, so emptiness
    // is checked separately. completed_ keeps a second call from counting the round again.
    if (completed_ || questions_.empty() || !finished()) return std::nullopt;
    completed_ = true;
    Outcome out;
    const int total = question_count();
    out.stars = Store::stars_for(right_, total);
    if (!practice()) out.best = store_->record_round(right_, total);
    // Emptied before finish_round saves, so the file does not keep a finished round as unfinished.
    store_->paused = Record::object();
    // Counts the round with its news and saves.
    out.news = store_->finish_round(subject_, right_, total, practice());
    return out;
}

Round::Score Round::topic_score(const std::string& topic) const {
    Score s;
    // results_ grows only as questions are answered: after 3 of 10, just the first three are
    // scored. The minimum also covers a resumed record whose results are longer than its
    // questions.
    const std::size_t n = std::min(results_.size(), questions_.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (Rec::text_at(questions_[i], "topic") != topic) continue;
        ++s.n;
        if (results_[i]) ++s.ok;
    }
    return s;
}
