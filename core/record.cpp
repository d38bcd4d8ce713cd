#include "core/record.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <thread>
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

// An object's members as they are read, in a vector of movable pairs, moved
// into the object's map once, at its end. nlohmann's own builder inserts each
// key through the ordered map, which compares it with every earlier key, and
// grows the map's vector of (const key, value) pairs, which copies every value
// already in it at each growth, since a const key cannot be moved. A repeated
// key (the later value wins, in the place of the first, as with nlohmann) is
// looked up through an index once the object is big.
class MemberList {
  public:
    // The value of the member of key k: the one already there, else a new null.
    Record& slot(std::string& k) {
        if (members_.size() >= INDEX_FROM && index_.empty())
            for (std::size_t i = 0; i < members_.size(); ++i) index_.emplace(members_[i].first, i);
        if (!index_.empty()) {
            auto it = index_.find(k);
            if (it != index_.end()) return members_[it->second].second;
            index_.emplace(k, members_.size());
        } else {
            for (auto& [key, value] : members_)
                if (key == k) return value;
        }
        return members_.emplace_back(std::move(k), nullptr).second;
    }
    // Moves the members into object, a map, and starts again empty.
    void move_into(Record& object) {
        Record::object_t::Container& into = object.get_ref<Record::object_t&>();
        into.reserve(members_.size());
        for (auto& [k, v] : members_) into.emplace_back(std::move(k), std::move(v));
        members_.clear();
        index_.clear();
    }

  private:
    static constexpr std::size_t INDEX_FROM = 32;
    std::vector<std::pair<std::string, Record>> members_;
    std::unordered_map<std::string, std::size_t> index_;
};

// Builds the record as the parser reads it, each object's members through a
// MemberList.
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
        level.members.move_into(*level.value);
        return true;
    }
    bool key(string_t& k) {
        slot_ = &levels_[depth_ - 1].members.slot(k);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

  private:
    struct Level {
        Record* value = nullptr;
        bool is_object = false;
        MemberList members; // of an object, until its end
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

// The parse itself, once the text has passed the checks of parse(): nesting
// beyond max_depth still fails it rather than overrun the builder.
Record build(std::string_view text, int max_depth) {
    // No parser callback either: with one, nlohmann looks back over the parent list
    // after every value, which makes a long list take quadratic time.
    Builder b(max_depth);
    if (!Record::sax_parse(text.begin(), text.end(), &b)) return Record(Record::value_t::discarded);
    return std::move(b.root);
}

} // namespace

Record parse(std::string_view text, int max_depth, int max_keys) {
    // A raw NUL is never valid JSON, but the parser takes it for the end of input.
    if (text.find('\0') != std::string_view::npos) return Record(Record::value_t::discarded);
    if (beyond_limits(text, max_depth, max_keys)) return Record(Record::value_t::discarded);
    return build(text, max_depth);
}

namespace {

// Where each member of the object whose text starts at from lies: its key (the
// quoted text) and its value. Checked only as far as the scan goes: the spaces,
// colons and commas between them are JSON's, and every value ends where its
// brackets close outside strings; the pieces themselves are parsed after.
struct Member {
    std::string_view key, value;
};

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::size_t skip_spaces(std::string_view t, std::size_t i) {
    while (i < t.size() && is_space(t[i])) ++i;
    return i;
}

// The end of the string that opens at i, past its closing quote; npos if none.
std::size_t string_end(std::string_view t, std::size_t i) {
    for (++i; i < t.size(); ++i) {
        if (t[i] == '\\')
            ++i;
        else if (t[i] == '"')
            return i + 1;
    }
    return std::string_view::npos;
}

// The end of the value that starts at i: a string, a bracketed value (to where
// its brackets close), or a bare word or number (to the next space, comma or
// closing bracket). npos when the text ends first.
std::size_t value_end(std::string_view t, std::size_t i) {
    if (i >= t.size()) return std::string_view::npos;
    if (t[i] == '"') return string_end(t, i);
    if (t[i] == '{' || t[i] == '[') {
        int depth = 0;
        for (; i < t.size(); ++i) {
            const char c = t[i];
            if (c == '"') {
                i = string_end(t, i);
                if (i == std::string_view::npos) return i;
                --i;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                return i + 1;
            }
        }
        return std::string_view::npos;
    }
    while (i < t.size() && !is_space(t[i]) && t[i] != ',' && t[i] != '}' && t[i] != ']') ++i;
    return i;
}

// The members of the object whose text starts at from, and the end of the
// object, past its closing brace; false when the text does not read as one.
bool object_members(std::string_view t, std::size_t from, std::vector<Member>& out,
                    std::size_t& end) {
    if (from >= t.size() || t[from] != '{') return false;
    std::size_t i = skip_spaces(t, from + 1);
    if (i < t.size() && t[i] == '}') {
        end = i + 1;
        return true;
    }
    while (i < t.size()) {
        if (t[i] != '"') return false;
        const std::size_t key_end = string_end(t, i);
        if (key_end == std::string_view::npos) return false;
        std::size_t at = skip_spaces(t, key_end);
        if (at >= t.size() || t[at] != ':') return false;
        at = skip_spaces(t, at + 1);
        const std::size_t v_end = value_end(t, at);
        if (v_end == std::string_view::npos || v_end == at) return false;
        out.push_back({t.substr(i, key_end - i), t.substr(at, v_end - at)});
        i = skip_spaces(t, v_end);
        if (i >= t.size()) return false;
        if (t[i] == '}') {
            end = i + 1;
            return true;
        }
        if (t[i] != ',') return false;
        i = skip_spaces(t, i + 1);
    }
    return false;
}

} // namespace

Record parse_spread(std::string_view text, std::string_view part, std::size_t min_bytes,
                    PartTexts* part_texts) {
    if (part_texts) *part_texts = {};
    if (text.find('\0') != std::string_view::npos) return Record(Record::value_t::discarded);
    std::vector<Member> top;
    std::size_t end = 0;
    const std::size_t start = skip_spaces(text, 0);
    if (!object_members(text, start, top, end)) return parse(text);
    // The part: one member of that name, spelt plainly, whose value is an object.
    const std::string quoted = "\"" + std::string(part) + "\"";
    const Member* found = nullptr;
    for (const Member& m : top) {
        // A key written with escapes could be the part's name again.
        if (m.key.find('\\') != std::string_view::npos) return parse(text);
        if (m.key == quoted) {
            if (found) return parse(text);
            found = &m;
        }
    }
    if (!found || found->value.size() < min_bytes || found->value.front() != '{')
        return parse(text);
    std::vector<Member> members;
    std::size_t part_end = 0;
    const auto part_from = static_cast<std::size_t>(found->value.data() - text.data());
    if (!object_members(text, part_from, members, part_end)) return parse(text);

    // The members' keys and values are parsed in turns by a few threads, and
    // the rest of the file, with the part read as {}, by this one. The text is
    // JSON exactly when every piece is: a value can stand in for another. The
    // pieces are held to the whole text's limits, checked here meanwhile.
    std::vector<Record> keys(members.size()), values(members.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < members.size();) {
            keys[i] = build(members[i].key, MAX_DEPTH);
            values[i] = build(members[i].value, MAX_DEPTH);
        }
    };
    // Two helpers: the file is read as the app starts, and every thread more
    // takes the system's time to make, and its memory's first use, from the
    // interface thread starting beside it; more helpers read the file alone
    // sooner but put the first frame later.
    const unsigned helpers =
        std::min<unsigned>(2, std::max(1u, std::thread::hardware_concurrency()) - 1);
    std::vector<std::thread> threads;
    for (unsigned k = 0; k < helpers; ++k) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break; // this thread does the rest
        }
    }
    std::string rest;
    rest.reserve(text.size() - found->value.size() + 2);
    rest.append(text.substr(0, part_from)).append("{}").append(text.substr(part_end));
    // The rest is the text with one object emptied: within the whole text's
    // limits it is within them too, and holds no NUL either.
    const bool beyond = beyond_limits(text, MAX_DEPTH, MAX_KEYS);
    Record out = beyond ? Record(Record::value_t::discarded) : build(rest, MAX_DEPTH);
    work();
    for (auto& t : threads) t.join();
    if (out.is_discarded()) return out;

    // Gathered as parse() gathers an object's members.
    MemberList gathered;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!keys[i].is_string() || values[i].is_discarded())
            return Record(Record::value_t::discarded);
        if (part_texts)
            part_texts->members.emplace_back(keys[i].get<std::string>(), members[i].value);
        gathered.slot(keys[i].get_ref<std::string&>()) = std::move(values[i]);
    }
    Record& gathered_part = out[std::string(part)];
    gathered.move_into(gathered_part);
    // A key given twice holds its last value at its first place.
    if (part_texts) {
        if (gathered_part.size() == members.size())
            part_texts->whole = found->value;
        else
            *part_texts = {};
    }
    return out;
}

namespace {

// Bytes that go out as they are inside a JSON text: printable ASCII but the quote
// and the backslash.
constexpr std::array<bool, 256> PLAIN = [] {
    std::array<bool, 256> t{};
    for (int c = 0x20; c < 0x80; ++c) t[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return t;
}();

constexpr std::uint64_t ONES = 0x0101010101010101ull;
constexpr std::uint64_t HIGHS = 0x8080808080808080ull;

// The high bit of each byte of w, eight bytes of text in memory order, that does
// not go out as it is: a control character, the quote, the backslash or a byte of
// a multi-byte character. Zero exactly when all eight are plain. Otherwise the
// lowest flagged byte is the first such byte (a borrow of the subtractions only
// runs upwards, so bytes above it may be flagged too).
inline std::uint64_t specials(std::uint64_t w) {
    const std::uint64_t quote = w ^ (ONES * '"');
    const std::uint64_t slash = w ^ (ONES * '\\');
    return ((w - ONES * 0x20) | (quote - ONES) | (slash - ONES) | w) & HIGHS;
}

// The first plain bytes are counted by the lowest flagged bit.
inline std::size_t plain_bytes(std::uint64_t flags) {
    return static_cast<std::size_t>(__builtin_ctzll(flags)) / 8;
}

inline std::uint64_t load8(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    return w;
}
inline std::uint32_t load4(const char* p) {
    std::uint32_t w;
    std::memcpy(&w, p, 4);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap32(w);
    return w;
}

// The length of the whole, valid UTF-8 sequence that starts at p (with n bytes
// left), or 0 for a broken one: a stray continuation byte, a missing or wrong
// continuation, an overlong form, a surrogate or a code point beyond U+10FFFF.
inline std::size_t utf8_length(const unsigned char* p, std::size_t n) {
    const unsigned c = p[0];
    auto cont = [&](std::size_t k) { return (p[k] & 0xC0u) == 0x80u; };
    if ((c & 0xE0u) == 0xC0u) {
        if (n < 2 || !cont(1)) return 0;
        const unsigned cp = (c & 0x1Fu) << 6 | (p[1] & 0x3Fu);
        return cp >= 0x80 ? 2 : 0;
    }
    if ((c & 0xF0u) == 0xE0u) {
        if (n < 3 || !cont(1) || !cont(2)) return 0;
        const unsigned cp = (c & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
        return cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF) ? 3 : 0;
    }
    if ((c & 0xF8u) == 0xF0u) {
        if (n < 4 || !cont(1) || !cont(2) || !cont(3)) return 0;
        const unsigned cp =
            (c & 0x07u) << 18 | (p[1] & 0x3Fu) << 12 | (p[2] & 0x3Fu) << 6 | (p[3] & 0x3Fu);
        return cp >= 0x10000 && cp <= 0x10FFFF ? 4 : 0;
    }
    return 0;
}

} // namespace

Writer::Writer(std::string& out) : Writer(out, out.size()) {}

Writer::Writer(std::string& out, std::size_t at) : out_(out) {
    // What the string holds from at on is room already; taking a little more costs
    // little (a string's new bytes are zeroed first).
    at = std::min(at, out_.size());
    out_.resize(std::max(out_.size(), std::min(out_.capacity(), at + SLACK)));
    at_ = out_.data() + at;
    end_ = out_.data() + out_.size();
}

void Writer::finish() {
    out_.resize(static_cast<std::size_t>(at_ - out_.data()));
    at_ = out_.data() + out_.size();
    end_ = at_;
}

char* Writer::grow(char* o, std::size_t k) {
    // Past its capacity the string doubles it; within, only the new bytes cost.
    const auto used = static_cast<std::size_t>(o - out_.data());
    out_.resize(used + k + SLACK);
    end_ = out_.data() + out_.size();
    return out_.data() + used;
}

void Writer::raw(char c) {
    char* o = room(at_, 1);
    *o = c;
    at_ = o + 1;
}

void Writer::raw(std::string_view json) {
    char* o = room(at_, json.size());
    std::memcpy(o, json.data(), json.size());
    at_ = o + json.size();
}

void Writer::text(std::string_view s) {
    at_ = quoted(at_, s.data(), s.size(), 0, 0);
}

void Writer::key(std::string_view k, bool first) {
    at_ = quoted(at_, k.data(), k.size(), first ? 0 : ',', ':');
}

void Writer::number(long long v) {
    at_ = integer(room(at_, 24), v);
}

void Writer::truth(bool v) {
    at_ = literal(at_, v ? std::string_view("true") : std::string_view("false"));
}

void Writer::value(const Record& r) {
    at_ = put(at_, r, 0);
}

char* Writer::literal(char* o, std::string_view s) {
    o = room(o, s.size());
    std::memcpy(o, s.data(), s.size());
    return o + s.size();
}

char* Writer::integer(char* o, long long v) {
    // Most counters are small.
    if (static_cast<unsigned long long>(v) < 10) {
        *o = static_cast<char>('0' + v);
        return o + 1;
    }
    if (static_cast<unsigned long long>(v) < 100) {
        o[0] = static_cast<char>('0' + v / 10);
        o[1] = static_cast<char>('0' + v % 10);
        return o + 2;
    }
    return std::to_chars(o, o + 24, v).ptr;
}

// before, the quoted text and after, where before and after are punctuation or 0
// for none. A plain text, the common case, is checked and copied eight bytes at a
// time; the first byte that needs more hands the rest to escaped.
char* Writer::quoted(char* o, const char* p, std::size_t n, char before, char after) {
    o = room(o, n + 4);
    if (before) *o++ = before;
    *o++ = '"';
    std::size_t i = 0;
    if (n >= 8) {
        for (; i + 8 <= n; i += 8) {
            std::memcpy(o + i, p + i, 8);
            if (const std::uint64_t f = specials(load8(p + i))) {
                i += plain_bytes(f);
                break;
            }
        }
        if (i + 8 > n && i < n) {
            // The last, partial word, read as the final eight bytes: those before
            // i are known to be plain.
            std::memcpy(o + n - 8, p + n - 8, 8);
            const std::uint64_t f = specials(load8(p + n - 8));
            i = f ? std::max(i, n - 8 + plain_bytes(f)) : n;
        }
    } else if (n > 0) {
        // The n bytes gathered into one word, the rest of it zero: from two
        // overlapping halves, or from the first, middle and last byte.
        std::uint64_t w;
        if (n >= 4) {
            w = load4(p) | static_cast<std::uint64_t>(load4(p + n - 4)) << (8 * (n - 4));
            std::memcpy(o, p, 4);
            std::memcpy(o + n - 4, p + n - 4, 4);
        } else {
            const auto* u = reinterpret_cast<const unsigned char*>(p);
            w = std::uint64_t{u[0]} | std::uint64_t{u[n / 2]} << (8 * (n / 2)) |
                std::uint64_t{u[n - 1]} << (8 * (n - 1));
            o[0] = p[0];
            o[n / 2] = p[n / 2];
            o[n - 1] = p[n - 1];
        }
        const std::uint64_t f = specials(w) & ((1ull << (8 * n)) - 1);
        i = f ? plain_bytes(f) : n;
    }
    if (i < n) return escaped(o + i, p + i, n - i, after);
    o += n;
    *o++ = '"';
    if (after) *o++ = after;
    return o;
}

// The rest of a text from its first byte that is not plain, its closing quote and
// after: escapes, whole UTF-8 sequences as they are, U+FFFD for each byte of a
// broken one.
char* Writer::escaped(char* o, const char* p, std::size_t n, char after) {
    // No byte takes more than six bytes out ("\u001f").
    o = room(o, 6 * n);
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    std::size_t i = 0;
    while (i < n) {
        while (i + 8 <= n) {
            const std::uint64_t f = specials(load8(p + i));
            const std::size_t k = f ? plain_bytes(f) : 8;
            std::memcpy(o, p + i, 8);
            o += k;
            i += k;
            if (k < 8) break;
        }
        while (i < n && PLAIN[u[i]]) *o++ = p[i++];
        if (i == n) break;
        const unsigned char c = u[i];
        if (c >= 0x80) {
            const std::size_t len = utf8_length(u + i, n - i);
            if (len != 0) {
                o[0] = p[i];
                o[1] = p[i + 1];
                if (len > 2) o[2] = p[i + 2];
                if (len > 3) o[3] = p[i + 3];
                o += len;
                i += len;
            } else {
                std::memcpy(o, "\xef\xbf\xbd", 3);
                o += 3;
                ++i;
            }
            continue;
        }
        *o++ = '\\';
        switch (c) {
        case '"':
        case '\\':
            *o++ = static_cast<char>(c);
            break;
        case '\b':
            *o++ = 'b';
            break;
        case '\f':
            *o++ = 'f';
            break;
        case '\n':
            *o++ = 'n';
            break;
        case '\r':
            *o++ = 'r';
            break;
        case '\t':
            *o++ = 't';
            break;
        default:
            static constexpr char HEX[] = "0123456789abcdef";
            std::memcpy(o, "u00", 3);
            o[3] = HEX[c >> 4];
            o[4] = HEX[c & 0xF];
            o += 5;
        }
        ++i;
    }
    o = room(o, 2);
    *o++ = '"';
    if (after) *o++ = after;
    return o;
}

// A member of a map or an item of a list, after before (punctuation, or 0 for
// none): texts and integers, most of them, are written here without a call.
char* Writer::item(char* o, const Record& r, char before) {
    if (r.type() == Record::value_t::string) {
        const auto& s = *r.get_ptr<const Record::string_t*>();
        return quoted(o, s.data(), s.size(), before, 0);
    }
    if (r.type() == Record::value_t::number_integer) {
        o = room(o, 25);
        if (before) *o++ = before;
        return integer(o, *r.get_ptr<const Record::number_integer_t*>());
    }
    return put(o, r, before);
}

char* Writer::put(char* o, const Record& r, char before) {
    if (before) {
        o = room(o, 1);
        *o++ = before;
    }
    switch (r.type()) {
    case Record::value_t::object: {
        const auto& members = *r.get_ptr<const Record::object_t*>();
        if (members.empty()) return literal(o, "{}");
        char open = '{';
        for (const auto& [k, v] : members) {
            o = item(quoted(o, k.data(), k.size(), open, ':'), v, 0);
            open = ',';
        }
        o = room(o, 1);
        *o++ = '}';
        return o;
    }
    case Record::value_t::array: {
        const auto& items = *r.get_ptr<const Record::array_t*>();
        if (items.empty()) return literal(o, "[]");
        char open = '[';
        for (const auto& e : items) {
            o = item(o, e, open);
            open = ',';
        }
        o = room(o, 1);
        *o++ = ']';
        return o;
    }
    case Record::value_t::string: {
        const auto& s = *r.get_ptr<const Record::string_t*>();
        return quoted(o, s.data(), s.size(), 0, 0);
    }
    case Record::value_t::boolean:
        return literal(o, *r.get_ptr<const Record::boolean_t*>() ? std::string_view("true")
                                                                 : std::string_view("false"));
    case Record::value_t::number_integer:
        return integer(room(o, 24), *r.get_ptr<const Record::number_integer_t*>());
    case Record::value_t::number_unsigned:
        o = room(o, 24);
        return std::to_chars(o, o + 24, *r.get_ptr<const Record::number_unsigned_t*>()).ptr;
    case Record::value_t::number_float: {
        const double d = *r.get_ptr<const Record::number_float_t*>();
        if (!std::isfinite(d)) return literal(o, "null");
        o = room(o, 32);
        char* end = std::to_chars(o, o + 30, d).ptr;
        // Keep a real a real when it is read back.
        if (std::string_view(o, static_cast<std::size_t>(end - o)).find_first_of(".e") ==
            std::string_view::npos) {
            std::memcpy(end, ".0", 2);
            end += 2;
        }
        return end;
    }
    default:
        return literal(o, "null");
    }
}

std::string dump(const Record& r) {
    std::string out;
    dump_into(out, r);
    return out;
}

void dump_into(std::string& out, const Record& r) {
    Writer w(out);
    w.value(r);
}

std::uint64_t Watched::next_version() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

Record& Watched::operator[](std::string_view key) {
    // Not yet an object (null becomes one): every member is new.
    if (!r_.is_object()) {
        renew();
        return r_[std::string(key)];
    }
    version_ = next_version();
    auto it = std::find_if(members_.begin(), members_.end(),
                           [&](const auto& m) { return m.first == key; });
    if (it == members_.end())
        members_.emplace_back(std::string(key), version_);
    else
        it->second = version_;
    return r_[std::string(key)];
}

std::uint64_t Watched::version_of(std::string_view key) const {
    for (const auto& [k, v] : members_)
        if (k == key) return v;
    return all_;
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
const Record& items_of(const Record& v) {
    static const Record empty = Record::array();
    return v.is_array() ? v : empty;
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
