#include "core/record.h"

#include "core/text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace Rec {

namespace {

// The deepest nesting of brackets outside strings, counted only as far as limit.
// Even a parse that keeps nothing holds a pointer per open bracket, so a large
// file of brackets would take many times its size in memory before the parser
// callback could refuse it.
bool nested_beyond(std::string_view text, int limit) {
    int depth = 0;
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
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace

Record parse(std::string_view text, int max_depth) {
    // A raw NUL is never valid JSON, but the parser takes it for the end of input.
    if (text.find('\0') != std::string_view::npos) return Record(Record::value_t::discarded);
    if (nested_beyond(text, max_depth)) return Record(Record::value_t::discarded);
    bool too_deep = false;
    Record::parser_callback_t cb = [&](int depth, Record::parse_event_t event, Record&) {
        if (event == Record::parse_event_t::object_start ||
            event == Record::parse_event_t::array_start) {
            if (depth >= max_depth) too_deep = true;
        }
        // Once too deep, nothing more is kept, so no deep value is ever built.
        return !too_deep;
    };
    Record r = Record::parse(text.begin(), text.end(), cb, false);
    if (too_deep) return Record(Record::value_t::discarded);
    return r;
}

namespace {

void put_string(std::string& out, const std::string& s) {
    out += '"';
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        // Runs of plain ASCII go out in one piece.
        std::size_t j = i;
        while (j < n) {
            auto c = static_cast<unsigned char>(s[j]);
            if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
            ++j;
        }
        out.append(s, i, j - i);
        if (j == n) break;
        auto c = static_cast<unsigned char>(s[j]);
        if (c >= 0x80) {
            // A whole UTF-8 sequence, or U+FFFD for a broken one.
            std::size_t k = j;
            bool ok = true;
            std::vector<char32_t> one;
            std::size_t len = (c & 0xE0) == 0xC0   ? 2
                              : (c & 0xF0) == 0xE0 ? 3
                              : (c & 0xF8) == 0xF0 ? 4
                                                   : 0;
            if (len == 0 || j + len > n || !Text::valid_utf8(std::string_view(s).substr(j, len)))
                ok = false;
            if (ok) {
                out.append(s, j, len);
                i = j + len;
            } else {
                out += "\xef\xbf\xbd";
                i = k + 1;
            }
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default: {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        }
        }
        i = j + 1;
    }
    out += '"';
}

void put(std::string& out, const Record& r) {
    char buf[64];
    switch (r.type()) {
    case Record::value_t::object: {
        out += '{';
        bool first = true;
        for (auto it = r.begin(); it != r.end(); ++it) {
            if (!first) out += ',';
            first = false;
            put_string(out, it.key());
            out += ':';
            put(out, it.value());
        }
        out += '}';
        break;
    }
    case Record::value_t::array: {
        out += '[';
        bool first = true;
        for (const auto& e : r) {
            if (!first) out += ',';
            first = false;
            put(out, e);
        }
        out += ']';
        break;
    }
    case Record::value_t::string:
        put_string(out, r.get_ref<const std::string&>());
        break;
    case Record::value_t::boolean:
        out += r.get<bool>() ? "true" : "false";
        break;
    case Record::value_t::number_integer: {
        auto res = std::to_chars(buf, buf + sizeof buf, r.get<long long>());
        out.append(buf, res.ptr);
        break;
    }
    case Record::value_t::number_unsigned: {
        auto res = std::to_chars(buf, buf + sizeof buf, r.get<unsigned long long>());
        out.append(buf, res.ptr);
        break;
    }
    case Record::value_t::number_float: {
        double d = r.get<double>();
        if (!std::isfinite(d)) {
            out += "null";
            break;
        }
        auto res = std::to_chars(buf, buf + sizeof buf, d);
        std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
        out += text;
        // Keep a real a real when it is read back.
        if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
        break;
    }
    default:
        out += "null";
        break;
    }
}

} // namespace

std::string dump(const Record& r) {
    std::string out;
    put(out, r);
    return out;
}

void dump_into(std::string& out, const Record& r) {
    put(out, r);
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

bool is_whole_number(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace Rec
