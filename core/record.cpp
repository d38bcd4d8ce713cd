#include "record.h"

#include <cmath>
#include <limits>

namespace Rec {

Record parse(std::string_view text, int max_depth) {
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

std::string dump(const Record& r) {
    return r.dump(-1, ' ', false, Record::error_handler_t::replace);
}

long long int_of(const Record& v, long long fallback) {
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_number_unsigned()) {
        auto u = v.get<unsigned long long>();
        return u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                   ? std::numeric_limits<long long>::max()
                   : static_cast<long long>(u);
    }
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

Record list_of(const Record& v) { return v.is_array() ? v : Record::array(); }
Record map_of(const Record& v) { return v.is_object() ? v : Record::object(); }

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
