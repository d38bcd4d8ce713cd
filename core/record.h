#pragma once
// Records are plain key-value maps that keep the key order of the file they came
// from. Readers never trust a type: the helpers below convert where a value is
// used and fall back to a default otherwise.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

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
// The scan parse runs first: true when text nests deeper than max_depth or
// holds an object of more than max_keys keys.
bool beyond_limits(std::string_view text, int max_depth, int max_keys);

// Compact one-line JSON; invalid UTF-8 (which never reaches a record through the
// parser) is replaced instead of throwing.
std::string dump(const Record& r);
void dump_into(std::string& out, const Record& r);

long long int_of(const Record& v, long long fallback = 0);
double real_of(const Record& v, double fallback = 0.0);
std::string text_of(const Record& v, const std::string& fallback = "");
bool bool_of(const Record& v, bool fallback = false);
// The value itself when it is a list (or map), else an empty one.
Record list_of(const Record& v);
Record map_of(const Record& v);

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
