/*
 * Builds the question lists that rounds are made of, mixing hands-on activities with
 * multiple-choice or written questions. round_for reserves some slots for activities, has _choices
 * fill the rest, tops up with spare activities and shuffles the whole. Questions come from the
 * built-in bank, from added content or, for mathematics, from a generator. Raw rows are turned
 * into question records on the way, where the player's level in the topic decides whether an
 * option is removed or the answer has to be written. The shared random generator drives the
 * choices, so results differ between calls.
 */
#include "core/rounds.h"

#include "core/content.h"
#include "core/exercises.h"
#include "core/random.h"

#include <algorithm>
#include <cmath>

namespace Exercises {

namespace {

// When off, _pool and _activity_pool draw only on the added content; generated mathematics is not
// affected.
bool g_builtin = true;

const Record& no_entries() {
    // A lasting empty array, because the pool functions take its address in place of a
    // switched-off bank.
    static const Record none = Record::array();
    return none;
}

// An empty topic means the whole subject and counts as generated. A mathematics topic outside the
// year's generated list is served from the bank instead.
bool generated_here(const std::string& subject, int year, const std::string& topic) {
    if (subject != "math") return false;
    if (topic.empty()) return true;
    const auto& g = math_topics(year);
    return std::find(g.begin(), g.end(), topic) != g.end();
}

// The entries are moved out into a vector for the shuffle and moved back into a fresh array, so
// nothing is lost or copied.
void shuffle_list(Record& list) {
    std::vector<Record> v;
    v.reserve(list.size());
    for (auto& e : list) v.push_back(std::move(e));
    Random::rng().shuffle(v);
    list = Record::array();
    for (auto& e : v) list.push_back(std::move(e));
}

Record bank_question(const Record& row, const Levels& levels) {
    return _leveled(_from_bank(row), level_in(levels, topic_of(row)));
}

} // namespace

void _use_builtin(bool on) {
    g_builtin = on;
}

Record _pool(const std::string& subject, int year, const std::string& topic) {
    Record out = Record::array();
    // Built-in rows and added content are treated alike, and the matching rows are copied, so
    // callers may shuffle or consume the result without touching the banks.
    for (const Record* rows : {g_builtin ? &bank(subject) : &no_entries(), &Content::bank(subject)})
        for (const auto& row : *rows)
            if (row_in_year(row, year) && (topic.empty() || topic_of(row) == topic))
                out.push_back(row);
    return out;
}

Record _activity_pool(const std::string& subject, int year, const std::string& topic) {
    Record out = Record::array();
    for (const Record* list :
         {g_builtin ? &activities(subject) : &no_entries(), &Content::activities(subject)})
        for (const auto& e : *list)
            if (entry_in_year(e, year) && (topic.empty() || Rec::text_at(e, "t") == topic))
                out.push_back(e);
    return out;
}

// order[i] is the source position of the option shown at place i, so the pictures follow the
// shuffled options: with order 2, 0, 1 they become pics[2], pics[0], pics[1]. A missing picture
// becomes an empty text to keep the places aligned.
void _add_extras(Record& record, const Record& extras, const std::vector<std::size_t>& order) {
    const Record& pics = Rec::at(extras, "pics");
    if (pics.is_array()) {
        Record shown = Record::array();
        for (std::size_t src : order)
            shown.push_back(src < pics.size() ? Rec::text_of(pics[src]) : std::string());
        record["pics"] = std::move(shown);
    }
    const Record& why = Rec::at(extras, "why");
    if (why.is_string()) record["why"] = why;
    const Record& story = Rec::at(extras, "story");
    if (story.is_string()) {
        // The row holds only the key of a story; the record gets the story itself, or nothing when
        // the key is unknown.
        const Record& s = Rec::at(STORIES(), story.get<std::string>());
        if (s.is_object()) record["story"] = s;
    }
    const Record& grafico = Rec::at(extras, "grafico");
    if (!grafico.is_null()) record["grafico"] = grafico;
    record["topic"] = Rec::text_at(extras, "t");
}

// Row positions are fixed: 0 the question, 1 the right answer, 2 the wrong ones, 5 the optional
// extras. A row with fewer than three fields gives an empty record. The topic is set only through
// the extras.
Record _from_bank(const Record& row) {
    if (!row.is_array() || row.size() < 3) return Record::object();
    std::vector<std::string> wrong;
    for (const auto& w : Rec::list_of(row[2])) wrong.push_back(Rec::text_of(w));
    std::vector<std::size_t> order;
    Record q = _choice_order(Rec::text_of(row[0]), Rec::text_of(row[1]), wrong, order);
    if (row.size() >= 6 && row[5].is_object()) _add_extras(q, row[5], order);
    return q;
}

// Below level 0 a question with four options loses one wrong option; other records come back
// unchanged.
Record _leveled(const Record& record, int level) {
    const Record& options = Rec::at(record, "options");
    if (level >= 0 || !options.is_array() || options.size() < 4) return record;
    long long answer = Rec::int_at(record, "answer");
    // Adding 1 to 3 modulo 4 can never land on the answer itself. With answer 3 and a draw of 1,
    // position 0 is removed.
    auto pos = static_cast<std::size_t>((answer + Random::rng().range(1, 3)) % 4);
    if (pos >= options.size()) return record;
    Record out = record;
    out["options"].erase(pos);
    auto pics = out.find("pics");
    // The picture at the same place goes too, or the later pictures would sit beside the wrong
    // options.
    if (pics != out.end() && pics->is_array() && pos < pics->size()) pics->erase(pos);
    // Removing an option before the answer moves it down by one: answer 3 becomes 2 once position
    // 0 is gone.
    if (static_cast<long long>(pos) < answer) out["answer"] = answer - 1;
    return out;
}

// Keeps only the prompt, the topic and the text of the right option; options and extras are left
// behind. An answer index out of range leaves the expected text empty.
Record as_write(const Record& record) {
    const Record& options = Rec::at(record, "options");
    long long answer = Rec::int_at(record, "answer", -1);
    std::string right;
    if (options.is_array() && answer >= 0 && answer < static_cast<long long>(options.size()))
        right = Rec::text_of(options[static_cast<std::size_t>(answer)]);
    std::string q = Rec::text_at(record, "q");
    Record w = Record::object();
    w["kind"] = "write";
    w["q"] = q;
    w["write"] = right;
    w["topic"] = Rec::text_at(record, "topic");
    w["id"] = "write|" + q;
    return w;
}

Record activity(const Record& entry) {
    Record a = Record::object();
    for (auto it = entry.begin(); entry.is_object() && it != entry.end(); ++it)
        if (it.key() != "y" && it.key() != "t") a[it.key()] = it.value();
    a["topic"] = Rec::text_at(entry, "t");
    std::string content;
    // The first of these fields that is present becomes part of the id, so two activities with the
    // same kind and prompt but different content stay distinct.
    for (const char* k : {"pairs", "pieces", "text", "items", "write"}) {
        const Record& v = Rec::at(entry, k);
        if (!v.is_null()) {
            content = Rec::dump(v);
            break;
        }
    }
    a["id"] = Rec::text_at(entry, "kind") + "|" + Rec::text_at(entry, "q") + "|" + content;
    return a;
}

Record _choices(const std::string& subject, int year, int count, const std::string& topic,
                const Levels& levels) {
    Record out = Record::array();
    if (count <= 0) return out;
    if (generated_here(subject, year, topic)) {
        Record candidates = Record::array();
        // Bank rows are mixed in only when no topic was asked for; with a generated topic the list
        // stays empty and each slot is generated.
        if (topic.empty()) {
            candidates = _pool("math", year);
            shuffle_list(candidates);
        }
        for (int slot = 0; slot < count; ++slot) {
            // The draw is made for each slot, so the number of bank rows varies from round to
            // round. Rows are taken off the end of the shuffled list, so none is used twice.
            if (!candidates.empty() && Random::rng().real() < MATH_BANK_SHARE) {
                Record row = std::move(candidates.back());
                candidates.erase(candidates.size() - 1);
                out.push_back(bank_question(row, levels));
                continue;
            }
            Record q = math_question(year, topic, levels);
            int level = level_in(levels, Rec::text_at(q, "topic"));
            // Levels start at -1, so adding one turns them into table positions: level -1 reads
            // entry 0. A level outside the table would read past it.
            if (Random::rng().real() < WRITE_SHARE[static_cast<std::size_t>(level + 1)])
                q = as_write(q);
            out.push_back(std::move(q));
        }
        return out;
    }
    // The bank cannot invent questions, so fewer than count may come back here.
    Record pool = _pool(subject, year, topic);
    shuffle_list(pool);
    for (std::size_t i = 0; i < pool.size() && i < static_cast<std::size_t>(count); ++i)
        out.push_back(bank_question(pool[i], levels));
    return out;
}

Record round_for(const std::string& subject, int year, int count, const std::string& topic,
                 const Levels& levels) {
    Record out = Record::array();
    if (count <= 0) return out;
    Record pool = _activity_pool(subject, year, topic);
    shuffle_list(pool);
    // Rounded half away from zero: 3 of 10, 2 of 5, 4 of 12.
    auto slots = static_cast<std::size_t>(std::lround(count * ACTIVITY_SHARE));
    slots = std::min(slots, pool.size());
    std::size_t next = 0;
    for (; next < slots; ++next) out.push_back(activity(pool[next]));
    for (auto& q : _choices(subject, year, count - static_cast<int>(slots), topic, levels))
        out.push_back(std::move(q));
    // Leftover activities cover a short bank: for count 10 with 3 slots and only 5 questions
    // found, up to 2 more are added. If those run out as well, the round stays shorter.
    while (out.size() < static_cast<std::size_t>(count) && next < pool.size())
        out.push_back(activity(pool[next++]));
    // Without this last shuffle the activities would come first.
    shuffle_list(out);
    return out;
}

} // namespace Exercises
