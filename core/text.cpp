/*
 * Decodes UTF-8 into code points, works on those and encodes them again, so that an accented
 * letter counts as one character. The decoder next() is shared by validation, decoding and
 * trimming; it replaces a bad byte with U+FFFD and carries on. Functions that decode and encode
 * again therefore return valid UTF-8 even for damaged input, while replace_all works directly on
 * the bytes.
 */
#include "core/text.h"

namespace Text {

namespace {

// Decodes one code point at s[i], advancing i; gives U+FFFD for a bad sequence.
char32_t next(std::string_view s, std::size_t& i, bool& ok) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra;
    char32_t cp;
    if (b < 0x80) {
        ++i;
        return b;
    } else if ((b & 0xE0) == 0xC0) {
        // extra is the number of continuation bytes still to come, and also the index into min_of
        // below.
        extra = 1;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
        cp = b & 0x07;
    } else {
        ++i;
        ok = false;
        return 0xFFFD;
    }
    std::size_t start = i;
    ++i;
    for (int k = 0; k < extra; ++k, ++i) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            ok = false;
            // Goes back to just after the lead byte, so the byte that broke the sequence is read
            // afresh: C3 followed by "A" gives U+FFFD and then "A".
            i = start + 1;
            return 0xFFFD;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    }
    static const char32_t min_of[] = {0, 0x80, 0x800, 0x10000};
    // Refuses values written with more bytes than they need, such as C0 80 for zero, as well as
    // surrogates and values above the Unicode range.
    if (cp < min_of[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ok = false;
        i = start + 1;
        return 0xFFFD;
    }
    return cp;
}

} // namespace

bool valid_utf8(std::string_view s) {
    bool ok = true;
    for (std::size_t i = 0; i < s.size() && ok;) next(s, i, ok);
    return ok;
}

std::vector<char32_t> code_points(std::string_view s) {
    std::vector<char32_t> out;
    bool ok = true;
    for (std::size_t i = 0; i < s.size();) out.push_back(next(s, i, ok));
    return out;
}

// The lead byte holds the top bits and each later byte six more: U+00E9 (é) becomes C3 A9. The
// value is not checked, so callers pass a real code point.
std::string encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string from_code_points(const std::vector<char32_t>& cps) {
    std::string out;
    for (char32_t c : cps) out += encode(c);
    return out;
}

std::size_t length(std::string_view s) {
    return code_points(s).size();
}

std::string cut(std::string_view s, std::size_t n) {
    auto cps = code_points(s);
    // Text that is short enough is still encoded again, which turns its bad bytes into U+FFFD.
    if (cps.size() > n) cps.resize(n);
    return from_code_points(cps);
}

namespace {
bool space(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == 0xA0 ||
           c == 0x2007 || c == 0x202F || c == 0x3000 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x1680 || c == 0x2028 || c == 0x2029 || c == 0x205F || c == 0x85;
}
} // namespace

std::string trim(std::string_view s) {
    // Valid UTF-8, the common case, is cut where its first and last characters
    // that are not spaces begin and end; anything else is written again, each
    // bad sequence as U+FFFD.
    std::size_t first = s.size(), last = 0;
    bool ok = true;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t at = i;
        if (!space(next(s, i, ok))) {
            // first equal to s.size() means that no visible character was found yet; last is the
            // end of the latest one, in bytes.
            if (first == s.size()) first = at;
            last = i;
        }
    }
    // For text of spaces alone first stays at the end and last at 0, which gives an empty string.
    if (ok) return first < last ? std::string(s.substr(first, last - first)) : std::string();
    auto cps = code_points(s);
    std::size_t a = 0, b = cps.size();
    while (a < b && space(cps[a])) ++a;
    while (b > a && space(cps[b - 1])) --b;
    return from_code_points(std::vector<char32_t>(cps.begin() + a, cps.begin() + b));
}

// Handles ASCII and Latin-1 capitals, which lie 32 below their small letters: É (C9) becomes é
// (E9). Other characters come back unchanged.
char32_t lower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    // Latin-1 capitals À..Þ except ×.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    return c;
}

std::string lower(std::string_view s) {
    auto cps = code_points(s);
    for (auto& c : cps) c = lower(c);
    return from_code_points(cps);
}

std::vector<std::string> characters(std::string_view s) {
    std::vector<std::string> out;
    for (char32_t c : code_points(s)) out.push_back(encode(c));
    return out;
}

std::string replace_all(std::string s, std::string_view from, std::string_view to) {
    // An empty pattern is found at every position, so the loop below would not end.
    if (from.empty()) return s;
    std::size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        // Skips the inserted text, so a replacement that contains the pattern is not replaced
        // again.
        pos += to.size();
    }
    return s;
}

std::string format_int(long long n) {
    return std::to_string(n);
}

} // namespace Text
