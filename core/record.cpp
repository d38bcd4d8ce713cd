#include "core/record.h"

#include "core/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <vector>

namespace Rec {

// Refuses, in one pass before parsing, what no file of ours ever holds: nesting
// deeper than max_depth (even a parse that keeps nothing holds a pointer per open
// bracket, and copying or dumping a deep value recurses), or an object with more
// than max_keys keys (an ordered object compares every new key with all earlier
// ones, so a big one takes time that grows with the square of its size).
// Keys are counted by the colons outside strings: in valid JSON each one follows
// a key of the innermost open object.
bool beyond_limits(std::string_view text, int max_depth, int max_keys) {
    std::vector<int> keys; // per open bracket: the keys of an object so far, -1 for a list
    keys.reserve(static_cast<std::size_t>(std::max(max_depth, 0)) + 1);
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (static_cast<int>(keys.size()) >= max_depth) return true;
            keys.push_back(c == '{' ? 0 : -1);
        } else if (c == ']' || c == '}') {
            if (!keys.empty()) keys.pop_back();
        } else if (c == ':') {
            if (!keys.empty() && keys.back() >= 0 && ++keys.back() > max_keys) return true;
        }
    }
    return false;
}

namespace {

// Builds the record as the parser reads it. nlohmann's own builder inserts each
// key through the ordered map, which compares it with every earlier key, and
// grows the map's vector of (const key, value) pairs, which copies every value
// already in it at each growth, since a const key cannot be moved. Here an
// object's members are gathered in a vector of movable pairs and moved into the
// map once, at its end; a repeated key (the later value wins, in the place of the
// first, as with nlohmann) is looked up through an index once the object is big.
class Builder {
  public:
    using number_integer_t = Record::number_integer_t;
    using number_unsigned_t = Record::number_unsigned_t;
    using number_float_t = Record::number_float_t;
    using string_t = Record::string_t;
    using binary_t = Record::binary_t;

    explicit Builder(int max_depth) { levels_.resize(static_cast<std::size_t>(max_depth) + 1); }

    Record root;

    bool null() { return put(nullptr); }
    bool boolean(bool v) { return put(v); }
    bool number_integer(number_integer_t v) { return put(v); }
    bool number_unsigned(number_unsigned_t v) { return put(v); }
    bool number_float(number_float_t v, const string_t&) { return put(v); }
    bool string(string_t& v) { return put(std::move(v)); }
    bool binary(binary_t&) { return false; }
    bool start_object(std::size_t) { return open(put(Record::object())); }
    bool start_array(std::size_t) { return open(put(Record::array())); }
    bool end_array() {
        --depth_;
        return true;
    }
    bool end_object() {
        Level& level = levels_[--depth_];
        Record::object_t::Container& into = level.value->get_ref<Record::object_t&>();
        into.reserve(level.members.size());
        for (auto& [k, v] : level.members) into.emplace_back(std::move(k), std::move(v));
        level.members.clear();
        level.index.clear();
        return true;
    }
    bool key(string_t& k) {
        Level& level = levels_[depth_ - 1];
        auto& members = level.members;
        if (members.size() >= INDEX_FROM && level.index.empty())
            for (std::size_t i = 0; i < members.size(); ++i)
                level.index.emplace(members[i].first, i);
        std::size_t found = members.size();
        if (!level.index.empty()) {
            auto it = level.index.find(k);
            if (it != level.index.end()) found = it->second;
        } else {
            for (std::size_t i = 0; i < members.size(); ++i)
                if (members[i].first == k) {
                    found = i;
                    break;
                }
        }
        if (found == members.size()) {
            if (!level.index.empty()) level.index.emplace(k, members.size());
            members.emplace_back(std::move(k), nullptr);
        }
        slot_ = &members[found].second;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

  private:
    static constexpr std::size_t INDEX_FROM = 32;
    struct Level {
        Record* value = nullptr;
        bool is_object = false;
        std::vector<std::pair<std::string, Record>> members; // of an object, until its end
        std::unordered_map<std::string, std::size_t> index;
    };
    // One level per open bracket, kept from one object to the next so that their
    // vectors are reused. Depth never passes the limit checked before parsing.
    std::vector<Level> levels_;
    std::size_t depth_ = 0;
    Record* slot_ = nullptr; // the member that the next value of an object fills

    template <class V> Record* put(V&& v) {
        if (depth_ == 0) {
            root = Record(std::forward<V>(v));
            return &root;
        }
        Level& parent = levels_[depth_ - 1];
        if (!parent.is_object) {
            auto& items = parent.value->get_ref<Record::array_t&>();
            items.emplace_back(std::forward<V>(v));
            return &items.back();
        }
        *slot_ = Record(std::forward<V>(v));
        return slot_;
    }
    bool open(Record* value) {
        if (depth_ >= levels_.size()) return false;
        Level& level = levels_[depth_++];
        level.value = value;
        level.is_object = value->is_object();
        return true;
    }
};

} // namespace

Record parse(std::string_view text, int max_depth, int max_keys) {
    // A raw NUL is never valid JSON, but the parser takes it for the end of input.
    if (text.find('\0') != std::string_view::npos) return Record(Record::value_t::discarded);
    if (beyond_limits(text, max_depth, max_keys)) return Record(Record::value_t::discarded);
    // No parser callback either: with one, nlohmann looks back over the parent list
    // after every value, which makes a long list take quadratic time.
    Builder b(max_depth);
    if (!Record::sax_parse(text.begin(), text.end(), &b)) return Record(Record::value_t::discarded);
    return std::move(b.root);
}

namespace {

// Bytes that go out as they are inside a JSON text: printable ASCII but the quote
// and the backslash.
constexpr std::array<bool, 256> PLAIN = [] {
    std::array<bool, 256> t{};
    for (int c = 0x20; c < 0x80; ++c) t[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return t;
}();

// Collects output in a small buffer of its own and hands it to the string in
// blocks: a character at a time into a std::string costs a call each.
class Sink {
  public:
    explicit Sink(std::string& out) : out_(out) {}
    ~Sink() { flush(); }
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;

    void put(char c) {
        if (n_ == SIZE) flush();
        buf_[n_++] = c;
    }
    void put(const char* p, std::size_t k) {
        if (k > SIZE - n_) {
            flush();
            if (k > SIZE) {
                out_.append(p, k);
                return;
            }
        }
        std::memcpy(buf_ + n_, p, k);
        n_ += k;
    }
    void put(std::string_view s) { put(s.data(), s.size()); }
    // Room for k bytes (k at most SIZE) to be written in place, then kept by done.
    char* room(std::size_t k) {
        if (k > SIZE - n_) flush();
        return buf_ + n_;
    }
    void done(std::size_t k) { n_ += k; }
    static constexpr std::size_t SIZE = 8192;

  private:
    std::string& out_;
    char buf_[SIZE];
    std::size_t n_ = 0;
    void flush() {
        out_.append(buf_, n_);
        n_ = 0;
    }
};

void put_string(Sink& out, const std::string& s) {
    const char* p = s.data();
    std::size_t i = 0;
    const std::size_t n = s.size();
    // Most texts are short and plain: quoted and copied in one go.
    while (i < n && PLAIN[static_cast<unsigned char>(p[i])]) ++i;
    if (i == n && n + 2 <= Sink::SIZE) {
        char* to = out.room(n + 2);
        to[0] = '"';
        std::memcpy(to + 1, p, n);
        to[n + 1] = '"';
        out.done(n + 2);
        return;
    }
    out.put('"');
    out.put(p, i);
    while (i < n) {
        // Runs of plain ASCII go out in one piece.
        std::size_t j = i;
        while (j < n && PLAIN[static_cast<unsigned char>(p[j])]) ++j;
        out.put(p + i, j - i);
        if (j == n) break;
        auto c = static_cast<unsigned char>(p[j]);
        if (c >= 0x80) {
            // A whole UTF-8 sequence, or U+FFFD for a broken one.
            const std::size_t len = (c & 0xE0) == 0xC0   ? 2
                                    : (c & 0xF0) == 0xE0 ? 3
                                    : (c & 0xF8) == 0xF0 ? 4
                                                         : 0;
            if (len != 0 && j + len <= n && Text::valid_utf8(std::string_view(p + j, len))) {
                out.put(p + j, len);
                i = j + len;
            } else {
                out.put("\xef\xbf\xbd");
                i = j + 1;
            }
            continue;
        }
        switch (c) {
        case '"':
            out.put("\\\"");
            break;
        case '\\':
            out.put("\\\\");
            break;
        case '\b':
            out.put("\\b");
            break;
        case '\f':
            out.put("\\f");
            break;
        case '\n':
            out.put("\\n");
            break;
        case '\r':
            out.put("\\r");
            break;
        case '\t':
            out.put("\\t");
            break;
        default: {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out.put(buf, 6);
        }
        }
        i = j + 1;
    }
    out.put('"');
}

void put(Sink& out, const Record& r) {
    char buf[64];
    switch (r.type()) {
    case Record::value_t::object: {
        out.put('{');
        bool first = true;
        for (const auto& [key, value] : r.get_ref<const Record::object_t&>()) {
            if (!first) out.put(',');
            first = false;
            put_string(out, key);
            out.put(':');
            put(out, value);
        }
        out.put('}');
        break;
    }
    case Record::value_t::array: {
        out.put('[');
        bool first = true;
        for (const auto& e : r.get_ref<const Record::array_t&>()) {
            if (!first) out.put(',');
            first = false;
            put(out, e);
        }
        out.put(']');
        break;
    }
    case Record::value_t::string:
        put_string(out, r.get_ref<const std::string&>());
        break;
    case Record::value_t::boolean:
        out.put(r.get<bool>() ? std::string_view("true") : std::string_view("false"));
        break;
    case Record::value_t::number_integer: {
        char* to = out.room(24);
        auto res = std::to_chars(to, to + 24, r.get_ref<const Record::number_integer_t&>());
        out.done(static_cast<std::size_t>(res.ptr - to));
        break;
    }
    case Record::value_t::number_unsigned: {
        auto res = std::to_chars(buf, buf + sizeof buf, r.get<unsigned long long>());
        out.put(buf, static_cast<std::size_t>(res.ptr - buf));
        break;
    }
    case Record::value_t::number_float: {
        double d = r.get<double>();
        if (!std::isfinite(d)) {
            out.put("null");
            break;
        }
        auto res = std::to_chars(buf, buf + sizeof buf, d);
        std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
        out.put(text);
        // Keep a real a real when it is read back.
        if (text.find_first_of(".e") == std::string_view::npos) out.put(".0");
        break;
    }
    default:
        out.put("null");
        break;
    }
}

} // namespace

std::string dump(const Record& r) {
    std::string out;
    dump_into(out, r);
    return out;
}

void dump_into(std::string& out, const Record& r) {
    Sink sink(out);
    put(sink, r);
}

long long int_of(const Record& v, long long fallback) {
    if (v.is_number_unsigned()) {
        auto u = v.get<unsigned long long>();
        return u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                   ? std::numeric_limits<long long>::max()
                   : static_cast<long long>(u);
    }
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (std::isnan(d)) return fallback;
        // Clamp first: converting an out-of-range double is undefined.
        constexpr double lim = 9.0e18;
        if (d >= lim) return static_cast<long long>(lim);
        if (d <= -lim) return static_cast<long long>(-lim);
        return static_cast<long long>(std::trunc(d));
    }
    return fallback;
}

double real_of(const Record& v, double fallback) {
    if (v.is_number()) return v.get<double>();
    return fallback;
}

std::string text_of(const Record& v, const std::string& fallback) {
    if (v.is_string()) return v.get<std::string>();
    return fallback;
}

bool bool_of(const Record& v, bool fallback) {
    if (v.is_boolean()) return v.get<bool>();
    return fallback;
}

Record list_of(const Record& v) {
    return v.is_array() ? v : Record::array();
}
Record map_of(const Record& v) {
    return v.is_object() ? v : Record::object();
}

const Record& at(const Record& r, std::string_view key) {
    static const Record null_value;
    if (!r.is_object()) return null_value;
    auto it = r.find(key);
    return it == r.end() ? null_value : *it;
}

long long int_at(const Record& r, std::string_view key, long long fallback) {
    return int_of(at(r, key), fallback);
}
double real_at(const Record& r, std::string_view key, double fallback) {
    return real_of(at(r, key), fallback);
}
std::string text_at(const Record& r, std::string_view key, const std::string& fallback) {
    return text_of(at(r, key), fallback);
}
bool bool_at(const Record& r, std::string_view key, bool fallback) {
    return bool_of(at(r, key), fallback);
}

long long sum(long long a, long long b) {
    long long out;
    if (!__builtin_add_overflow(a, b, &out)) return out;
    return b > 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
}

bool is_whole_number(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace Rec
