#pragma once
// Records are plain key-value maps that keep the key order of the file they came
// from. Readers never trust a type: the helpers below convert where a value is
// used and fall back to a default otherwise.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using Record = nlohmann::ordered_json;

namespace Rec {

// Files from disk or network never hold structures this deep; anything deeper is
// refused before parsing, before copying or dumping it could exhaust the stack.
constexpr int MAX_DEPTH = 64;
// The biggest object of ours holds 140 keys (the best stars of every year, subject
// and island). A file with an object of more keys than this is refused whole:
// every lookup in an ordered object walks its keys one by one.
constexpr int MAX_KEYS = 1000;

// Parses text as JSON; gives a discarded value (is_discarded()) when the text is
// not JSON, not valid UTF-8, nested deeper than max_depth or holds an object of
// more than max_keys keys.
Record parse(std::string_view text, int max_depth = MAX_DEPTH, int max_keys = MAX_KEYS);
// The size of a part below which parse_spread reads it on one thread.
constexpr std::size_t SPREAD_FROM = 32768;
// Where a part and each of its members stand in the text it was read from.
struct PartTexts {
    std::string_view whole;
    std::vector<std::pair<std::string, std::string_view>> members; // key, value's text
};
// Parses text as parse() does, with the same result, but reads the members of
// the top-level object's member part on several threads at once when its text
// is at least min_bytes long: the largest part of a big file. Read that way, and
// with no key in the part twice, part_texts (when given) gets where the part
// and its members stand in text; else it is left empty.
Record parse_spread(std::string_view text, std::string_view part,
                    std::size_t min_bytes = SPREAD_FROM, PartTexts* part_texts = nullptr);
// The scan parse runs first: true when text nests deeper than max_depth or
// holds an object of more than max_keys keys.
bool beyond_limits(std::string_view text, int max_depth, int max_keys);

// Compact one-line JSON; invalid UTF-8 (which never reaches a record through the
// parser) is replaced instead of throwing.
std::string dump(const Record& r);
void dump_into(std::string& out, const Record& r);

// Writes compact JSON straight into the storage of a string: the text of a value
// is exactly dump's. The string keeps its memory, so a buffer used again needs no
// fresh memory. The string ends where the text does once finish() has run (or the
// writer is gone); until then it holds room beyond it, and nothing else may use it.
class Writer {
  public:
    // Appends to what out holds.
    explicit Writer(std::string& out);
    // Writes from byte at on, over what out holds there (0: a buffer used again
    // for a whole new text).
    Writer(std::string& out, std::size_t at);
    ~Writer() { finish(); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void value(const Record& r);
    void text(std::string_view s);
    void number(long long v);
    void truth(bool v);
    // Punctuation, written as it is.
    void raw(char c);
    // Text already written as JSON (a value's dump), copied as it is.
    void raw(std::string_view json);
    // A member's "key": of an object being written, after a comma unless first.
    void key(std::string_view k, bool first);
    // Where what is written so far ends in out.
    std::size_t size() const { return static_cast<std::size_t>(at_ - out_.data()); }
    void finish();

  private:
    static constexpr std::size_t SLACK = 4096;
    std::string& out_;
    char* at_;
    char* end_;
    // The writing functions take the place to write at and give the place after
    // what they wrote, so that the place stays in a register.
    [[gnu::always_inline]] char* room(char* o, std::size_t k) {
        return static_cast<std::size_t>(end_ - o) < k ? grow(o, k) : o;
    }
    char* grow(char* o, std::size_t k);
    char* put(char* o, const Record& r, char before);
    [[gnu::always_inline]] inline char* item(char* o, const Record& r, char before);
    [[gnu::always_inline]] inline char* quoted(char* o, const char* p, std::size_t n, char before,
                                               char after);
    [[gnu::noinline]] char* escaped(char* o, const char* p, std::size_t n, char after);
    [[gnu::always_inline]] inline char* integer(char* o, long long v);
    [[gnu::always_inline]] inline char* literal(char* o, std::string_view s);
};

// A record that knows when it may have changed: every way in that can change
// it (a member through [], an assignment, change()) gives it a new version,
// unique across all records watched, so a text made from it at one version
// can be used again for as long as the version stays. A member taken through
// [] gets the new version alone, so the texts of the other members stay
// good; the other ways give it to every member. A copy keeps the versions
// along with the content. A reference got from it for changing must not be
// kept and used after the text is next made.
class Watched {
  public:
    Watched() : Watched(Record::object()) {}
    Watched(Record r) : r_(std::move(r)), version_(next_version()), all_(version_) {}
    Watched(const Watched&) = default;
    Watched(Watched&& o) noexcept
        : r_(std::move(o.r_)), version_(o.version_), all_(o.all_), members_(std::move(o.members_)) {
        o.renew();
    }
    Watched& operator=(const Watched& o) {
        r_ = o.r_;
        renew();
        return *this;
    }
    Watched& operator=(Watched&& o) noexcept {
        r_ = std::move(o.r_);
        renew();
        o.renew();
        return *this;
    }
    Watched& operator=(Record r) {
        r_ = std::move(r);
        renew();
        return *this;
    }
    operator const Record&() const { return r_; }
    Record& change() {
        renew();
        return r_;
    }
    // A member of an object, made when missing.
    Record& operator[](std::string_view key);
    bool is_object() const { return r_.is_object(); }
    std::uint64_t version() const { return version_; }
    // The version the member of this key last changed at.
    std::uint64_t version_of(std::string_view key) const;

  private:
    static std::uint64_t next_version();
    void renew() {
        version_ = all_ = next_version();
        members_.clear();
    }
    Record r_;
    std::uint64_t version_;
    // The version every member changed at last, and the members changed alone
    // since, with theirs (each newer than all_).
    std::uint64_t all_;
    std::vector<std::pair<std::string, std::uint64_t>> members_;
};

long long int_of(const Record& v, long long fallback = 0);
double real_of(const Record& v, double fallback = 0.0);
std::string text_of(const Record& v, const std::string& fallback = "");
bool bool_of(const Record& v, bool fallback = false);
// The value itself when it is a list (or map), else an empty one.
Record list_of(const Record& v);
Record map_of(const Record& v);
// The same list read where it stands, without a copy: for a value that
// outlives the reading, never a temporary.
const Record& items_of(const Record& v);
const Record& items_of(Record&&) = delete;

// A member of a map, or null when r is not a map or lacks the key.
const Record& at(const Record& r, std::string_view key);
long long int_at(const Record& r, std::string_view key, long long fallback = 0);
double real_at(const Record& r, std::string_view key, double fallback = 0.0);
std::string text_at(const Record& r, std::string_view key, const std::string& fallback = "");
bool bool_at(const Record& r, std::string_view key, bool fallback = false);

bool is_whole_number(std::string_view s);

// a + b, held to the range of long long instead of overflowing.
long long sum(long long a, long long b);

} // namespace Rec
