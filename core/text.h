#pragma once
// UTF-8 text helpers: counts and cuts are in characters, never bytes, and
// lower-casing knows the Portuguese accented letters.
#include <string>
#include <string_view>
#include <vector>

namespace Text {

bool valid_utf8(std::string_view s);
// The code points of s; invalid bytes become U+FFFD.
std::vector<char32_t> code_points(std::string_view s);
std::string from_code_points(const std::vector<char32_t>& cps);
std::string encode(char32_t cp);
std::size_t length(std::string_view s);
// The first n characters of s.
std::string cut(std::string_view s, std::size_t n);
// s without white space at either end.
std::string trim(std::string_view s);
char32_t lower(char32_t c);
std::string lower(std::string_view s);
std::vector<std::string> characters(std::string_view s);
std::string replace_all(std::string s, std::string_view from, std::string_view to);
std::string format_int(long long n);

} // namespace Text
