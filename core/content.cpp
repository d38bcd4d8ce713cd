/*
 * Holds the downloaded questions and decides which entries of a question file are taken. A text,
 * from a download or from the cache, goes through use(): it is parsed within limits, each entry of
 * a known subject gets a verdict, and the accepted ones are gathered apart and replace g_bank and
 * g_activities at the end. take_download writes the cache after use() has accepted the text, and
 * load_cached sends that text through the same checks again.
 */
#include "core/content.h"
#include "core/content_report.h"
#include "core/content_testing.h"

#include "core/app.h"
#include "core/clock.h"
#include "core/emoji.h"
#include "core/exercises.h"
#include "core/rounds.h"
#include "core/storage.h"
#include "core/text.h"

#include <algorithm>
#include <limits>

namespace Content {

namespace {
// Both map a subject to its list. bank() and activities() hand out references into them, so such a
// reference must not be kept across use() or the testing setters, which replace the contents.
Record g_bank = Record::object();
Record g_activities = Record::object();

const Record& list_in(const Record& per_subject, const std::string& subject) {
    // Static, because the function returns a reference that must outlive the call.
    static const Record empty = Record::array();
    auto it = per_subject.find(subject);
    return it != per_subject.end() && it->is_array() ? *it : empty;
}

// The subjects whose entries a question file may bring: those with topics.
bool counts(const std::string& subject) {
    return subject == "math" || subject == "portuguese" || subject == "science" ||
           subject == "english";
}

bool is_topic(const std::string& subject, const Record& t) {
    if (!t.is_string()) return false;
    const auto& list = Exercises::topics(subject);
    return std::any_of(list.begin(), list.end(), [&](const Exercises::Topic& topic) {
        return topic.id == t.get<std::string>();
    });
}

// The year range rule shared by rows and activities.
bool years_ok(const std::string& subject, long long first, long long last) {
    // English starts in year 3: years 2 to 4 are refused for it but accepted for math.
    return first >= (subject == "english" ? 3 : 1) && last <= 4 && first <= last;
}

// Only t, why and pics (when all four are drawn) stay in the extras; the years
// become whole numbers. The row has passed its checks.
Record normalised(Record row) {
    // extras refers into row, so what is kept is moved out of it before the new row is put
    // together. A why that is not text is dropped here, and pics are kept or dropped as a whole:
    // three pictures, or four with one undrawn, leave the row accepted but without pics.
    Record& extras = row[5];
    Record kept = Record::object();
    kept["t"] = std::move(extras["t"]);
    auto why = extras.find("why");
    if (why != extras.end() && why->is_string()) kept["why"] = std::move(*why);
    auto pics = extras.find("pics");
    if (pics != extras.end() && pics->is_array() && pics->size() == 4 &&
        std::all_of(pics->begin(), pics->end(), [](const Record& p) {
            return p.is_string() && Pics::has_drawing(p.get<std::string>());
        }))
        kept["pics"] = std::move(*pics);
    long long first = Rec::int_of(row[3]), last = Rec::int_of(row[4]);
    return Record::array(
        {std::move(row[0]), std::move(row[1]), std::move(row[2]), first, last, std::move(kept)});
}

// Blank after trimming; any printable ASCII character settles it at once.
bool blank(const std::string& s) {
    for (unsigned char c : s)
        if (c > 0x20 && c < 0x7F) return false;
    // Bytes from 0x80 up do not settle it above, so a text with no printable ASCII, such as a
    // single accented letter, is decided by the trim.
    return Text::trim(s).empty();
}

} // namespace

const Record& bank(const std::string& subject) {
    return list_in(g_bank, subject);
}
const Record& activities(const std::string& subject) {
    return list_in(g_activities, subject);
}

long long count() {
    long long n = 0;
    for (const Record* per : {&g_bank, &g_activities})
        for (const auto& list : *per) n += static_cast<long long>(list.size());
    return n;
}

namespace {
void set_entries(const Record& bank, const Record& activities) {
    g_bank = bank.is_object() ? bank : Record::object();
    g_activities = activities.is_object() ? activities : Record::object();
}

void clear_entries() {
    set_entries(Record::object(), Record::object());
}
} // namespace

// The checks go from shape to content, because get_ref throws on a value of another type. Cells
// after the sixth are tolerated, and normalised() leaves them out. row_out is written only when
// the row is accepted, from a copy, so the caller's row stays whole.
std::string row_verdict(const std::string& subject, const Record& row, Record* row_out) {
    if (!row.is_array() || row.size() < 6) return "not a list of six";
    const Record& q = row[0];
    const Record& right = row[1];
    const Record& wrong = row[2];
    const Record& extras = row[5];
    if (!q.is_string() || !right.is_string() || !wrong.is_array() || !extras.is_object())
        return "wrong types";
    if (wrong.size() != 3 ||
        !std::all_of(wrong.begin(), wrong.end(), [](const Record& w) { return w.is_string(); }))
        return "not three wrong answers";
    const auto& r = right.get_ref<const std::string&>();
    const auto& w0 = wrong[0].get_ref<const std::string&>();
    const auto& w1 = wrong[1].get_ref<const std::string&>();
    const auto& w2 = wrong[2].get_ref<const std::string&>();
    if (r == w0 || r == w1 || r == w2 || w0 == w1 || w0 == w2 || w1 == w2)
        return "answers not all different";
    const auto& text = q.get_ref<const std::string&>();
    if (blank(text) || Text::length(text) > 200) return "question blank or over 200 characters";
    long long first = Rec::int_of(row[3]), last = Rec::int_of(row[4]);
    if (!years_ok(subject, first, last)) return "years";
    const Record& t = Rec::at(extras, "t");
    if (!is_topic(subject, t)) return "topic";
    // A row for years 1 to 3 may lack a why; one for years 3 to 4 may not.
    if (last == 4 && !Rec::at(extras, "why").is_string()) return "no why for year 4";
    if (row_out) *row_out = normalised(Record(row));
    return "";
}

std::string activity_verdict(const std::string& subject, const Record& entry) {
    if (!entry.is_object()) return "not a map";
    const Record& y = Rec::at(entry, "y");
    if (!y.is_array() || y.size() != 2) return "years";
    long long first = Rec::int_of(y[0]), last = Rec::int_of(y[1]);
    if (!years_ok(subject, first, last)) return "years";
    if (!is_topic(subject, Rec::at(entry, "t"))) return "topic";
    if (last == 4 && !Rec::at(entry, "why").is_string()) return "no why for year 4";
    // The entry is judged as the exercise built from it, not as raw fields. One picture without a
    // drawing refuses the whole activity, whereas a bank row only loses its pics.
    Record record = Exercises::activity(entry);
    std::string reason = Exercises::check(record);
    if (!reason.empty()) return "check: " + reason;
    for (const auto& pic : Exercises::pics_in(record))
        if (!Pics::has_drawing(pic)) return "no drawing: " + pic;
    return "";
}

Record check_item(const std::string& subject, const Record& row) {
    Record out = Record::array();
    if (!row_verdict(subject, row, &out).empty()) return Record::array();
    return out;
}

bool check_activity(const std::string& subject, const Record& entry) {
    return activity_verdict(subject, entry).empty();
}

long long use(const std::string& text, Report* report) {
    auto refuse = [&](const char* why) {
        if (report) report->refused_file = why;
        return -1LL;
    };
    // Characters are counted only when the bytes exceed the limit, since a text never has more
    // characters than bytes. A text of 1,500,000 bytes and 1,000,000 characters passes.
    if (static_cast<long long>(text.size()) > MAX_BYTES &&
        static_cast<long long>(Text::length(text)) > MAX_BYTES)
        return refuse("too large");
    Record file = Rec::parse(text, MAX_DEPTH);
    // The parse is discarded both for bad syntax and for passing a limit. accept() separates the
    // two; then the limits are tried again with the key limit at its maximum, so only depth can
    // fail, and otherwise the keys were too many.
    if (file.is_discarded()) {
        if (!Record::accept(text)) return refuse("not JSON");
        bool deep = Rec::beyond_limits(text, MAX_DEPTH, std::numeric_limits<int>::max());
        return refuse(deep ? "nested too deep" : "too many keys");
    }
    if (!file.is_object()) return refuse("not an object");
    if (!file.contains("version")) return refuse("no version");

    long long taken = 0;
    auto note = [&](const std::string& subject, const char* kind, std::size_t index,
                    const std::string& verdict) {
        if (report)
            report->entries.push_back({subject, kind, static_cast<long long>(index),
                                       verdict.empty() ? "taken" : verdict});
    };
    Record new_bank = Record::object();
    Record new_activities = Record::object();
    // Rows go first and share MAX_ITEMS with the activities, so 3000 accepted rows leave no room
    // for an activity. A part that is absent or not a map is skipped without refusing the file.
    for (const char* part : {"bank", "activities"}) {
        const bool rows = std::string(part) == "bank";
        auto found = file.find(part);
        if (found == file.end() || !found->is_object()) continue;
        Record& per_subject = *found;
        for (auto it = per_subject.begin(); it != per_subject.end(); ++it) {
            const std::string& subject = it.key();
            if (!counts(subject) || !it->is_array()) continue;
            Record& into = (rows ? new_bank : new_activities)[subject];
            // A new subject starts as null; making it a list here keeps it a list even when its
            // entries are all refused.
            if (!into.is_array()) into = Record::array();
            for (std::size_t i = 0; i < it->size(); ++i) {
                Record& e = (*it)[i];
                // Only accepted entries count towards the limit. The loop goes on past it so that
                // the report still names each remaining entry.
                if (taken >= MAX_ITEMS) {
                    note(subject, rows ? "row" : "activity", i, "over the limit of entries");
                    continue;
                }
                std::string verdict;
                if (rows) {
                    verdict = row_verdict(subject, e, nullptr);
                    // The verdict is asked for without row_out, which saves a copy; the accepted
                    // row is then moved out of the file, so e must not be read afterwards.
                    if (verdict.empty()) into.push_back(normalised(std::move(e)));
                } else {
                    verdict = activity_verdict(subject, e);
                    if (verdict.empty()) into.push_back(std::move(e));
                }
                if (verdict.empty()) ++taken;
                note(subject, rows ? "row" : "activity", i, verdict);
            }
        }
    }
    // Reached only by a file accepted as a whole; each refusal returned earlier and left the old
    // entries in use. A file with no acceptable entry still gets here, returns 0 and empties the
    // downloaded content.
    g_bank = std::move(new_bank);
    g_activities = std::move(new_activities);
    return taken;
}

long long use(const std::string& text) {
    return use(text, nullptr);
}

long long load_cached(Report* report) {
    // A missing cache gives -1 with refused_file left as it was; an unreadable or refused one
    // gives -1 and a reason.
    if (!Storage::exists(CACHE)) return -1;
    // A UTF-8 character takes at most four bytes; a bigger file cannot pass.
    auto text = Storage::read(CACHE, 4 * static_cast<std::uint64_t>(MAX_BYTES));
    if (!text) {
        if (report) report->refused_file = "unreadable or too large";
        return -1;
    }
    return use(*text, report);
}

void load_cached() {
    load_cached(nullptr);
}

// A refused body changes neither the cache nor the date. A result of 0 counts as accepted, so it
// replaces the cache and marks today.
long long take_download(Store& store, const std::string& body) {
    long long taken = use(body);
    if (taken < 0) return -1;
    Storage::write_atomic(CACHE, body);
    store.content_checked = Clock::local_date();
    store.save();
    return taken;
}

void switch_downloads(Store& store, bool on) {
    // Set before check_content() runs, so that the check sees the new choice.
    store.content_on = on;
    store.save();
    store.check_content();
}

namespace Testing {

void set(const Record& bank, const Record& activities) {
    set_entries(bank, activities);
}

void clear() {
    clear_entries();
}

} // namespace Testing

} // namespace Content
