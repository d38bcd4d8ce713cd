// Trimming: the spaces of any script at either end go, what lies between stays
// byte for byte, and a bad UTF-8 sequence comes out as U+FFFD.
#include "core/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Text, TrimCutsSpacesAtBothEndsAndMendsBadSequences) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"Rita", "Rita"},
        {"  Rita \t\n", "Rita"},
        {" Ana  Rita ", "Ana  Rita"},
        {"\u00a0\u3000Zoë\u2009\u205f", "Zoë"},
        {"\u2028\u0085 \u2007", ""},
        {"\xef\xbb\xbfpato", "\xef\xbb\xbfpato"}, // a byte order mark is no space
        {"Olena, Олена 🐙", "Olena, Олена 🐙"},
        {" ab\xff"
         "cd ",
         "ab\uFFFDcd"},
        {"\xc3 x", "\uFFFD x"},
        {"x \xe2\x80", "x \uFFFD\uFFFD"},
        {"\xc0\xaf", "\uFFFD\uFFFD"},             // an overlong slash
        {"\xed\xa0\x80!", "\uFFFD\uFFFD\uFFFD!"}, // a surrogate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Text::trim(c.in), c.out);
    }
}

} // namespace
