/*
 * Holds Rec's JSON reading and writing to what nlohmann gives, and pins down where it differs on
 * purpose: limits on depth and keys, sums that saturate, and broken UTF-8 that is replaced. Two
 * helpers build texts that land exactly on a limit or one past it. The multi-threaded parse is
 * compared with the plain one, and the plain one with nlohmann, so a change to the plain parser
 * shifts the baseline of the spread tests too.
 */
#include "core/record.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// Gives one flat object with distinct key names, so the number of keys is exactly the argument: 2
// gives {"k0":0,"k1":0}.
std::string object_of(int keys) {
    std::string s = "{";
    for (int k = 0; k < keys; ++k) s += (k ? ",\"k" : "\"k") + std::to_string(k) + "\":0";
    return s + "}";
}

// 3 gives [[[]]]. The depth must not be negative, as the cast would turn it into an enormous
// length.
std::string nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

} // namespace

TEST(RecordParse, DepthAndKeyLimitsRefuseTheWholeFile) {
    const std::string big = object_of(Rec::MAX_KEYS);
    // Counting colons instead of keys would find 5001 here, though the object has a single key.
    const std::string colons = "{\"a\":\"" + std::string(5000, ':') + "\"}";
    // 100001 objects without a key between them: the limit is per object, so their number must not
    // matter.
    std::string list = "[{}";
    for (int i = 0; i < 100000; ++i) list += ",{}";
    list += "]";
    // In the row about an inner object's keys, big.substr(1) drops the opening brace, so its keys
    // join "a" in the outer object. That makes MAX_KEYS + 1 there, and the count has to carry on
    // correctly after the inner object closes.
    struct Row {
        const char* name;
        std::string text;
        bool taken;
    } rows[] = {
        {"nesting at the limit", nested(Rec::MAX_DEPTH), true},
        {"nesting one beyond", nested(Rec::MAX_DEPTH + 1), false},
        {"closing brackets first do not buy depth", "]]]]" + nested(Rec::MAX_DEPTH + 1), false},
        {"keys at the limit", big, true},
        {"one key beyond", object_of(Rec::MAX_KEYS + 1), false},
        {"one key beyond, deep inside", "[{\"a\":[" + object_of(Rec::MAX_KEYS + 1) + "]}]", false},
        {"keys counted per object", "[" + big + "," + big + "]", true},
        {"an inner object's keys are its own", "{\"a\":" + big + "," + big.substr(1), false},
        {"colons inside texts are no keys", colons, true},
        {"a long list of small objects", list, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // A refused text comes back as a discarded Record, not as an exception.
        EXPECT_EQ(!Rec::parse(r.text).is_discarded(), r.taken);
    }
    EXPECT_EQ(Rec::parse(big).size(), static_cast<std::size_t>(Rec::MAX_KEYS));
}

// Keys are appended, not inserted through the map: the result must still be the
// map nlohmann builds, key order and repeated keys included.
TEST(RecordParse, GivesWhatNlohmannGives) {
    std::string many = "{";
    // 100 members share 40 names, and the last value of each name must win: "k0" is written as 0,
    // 40 and 80 and ends as 80. The names also arrive out of map order, since "k10" sorts before
    // "k2".
    for (int k = 0; k < 100; ++k)
        many += "\"k" + std::to_string(k % 40) + "\":" + std::to_string(k) + ",";
    many += "\"z\":[1,{\"y\":2,\"x\":null}]}";
    for (const std::string& text :
         std::vector<std::string>{R"({"b":1,"a":2,"b":3})", many,
                                  R"([1,-2,3.5,"é",true,null,{},[],18446744073709551615])",
                                  R"("just text")", R"(["a\"b\\c\n\u0001\u001fé€😀", "", "plain"])",
                                  R"({"a":{"b":{"a":1,"a":{"c":2}}}})"}) {
        SCOPED_TRACE(text);
        const Record ours = Rec::parse(text);
        const Record theirs = Record::parse(text);
        EXPECT_EQ(ours, theirs);
        // Equality alone is too weak, as nlohmann holds 1 and 1.0 to be equal; the written text
        // tells them apart.
        EXPECT_EQ(Rec::dump(ours), theirs.dump());
    }
    // In turn: a trailing comma, an unclosed list, a missing colon, a byte that is not UTF-8, an
    // empty text and a second value after the first.
    for (const char* bad : {"{\"a\":1,}", "[1,2", "{\"a\" 1}", "\"\xff\"", "", "{} {}"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(Rec::parse(bad).is_discarded());
    }
}

TEST(RecordSum, SaturatesInsteadOfOverflowing) {
    constexpr long long MAX = std::numeric_limits<long long>::max();
    constexpr long long MIN = std::numeric_limits<long long>::min();
    // Opposite signs cannot overflow, so MIN + MAX must be the exact -1. Only sums past either end
    // stop at that end, where plain signed addition would be undefined behaviour.
    struct Row {
        long long a, b, sum;
    } rows[] = {{2, 3, 5},      {MAX, 1, MAX},  {MAX, MAX, MAX},
                {MIN, -1, MIN}, {MIN, MAX, -1}, {-5, 2, -3}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.a) + " + " + std::to_string(r.b));
        EXPECT_EQ(Rec::sum(r.a, r.b), r.sum);
    }
}

// The parse that reads one part's members on several threads gives what the
// plain parse gives, refusals included, for files that split and files that do not.
TEST(RecordParse, SpreadGivesWhatThePlainParseGives) {
    // True when both parses refuse the text or both write the same JSON. Results are compared as
    // text, so a number that changed type also counts as a difference. A min_bytes of 0 lets even
    // tiny texts take the spread path.
    auto same = [](const std::string& text, std::size_t min_bytes) {
        const Record plain = Rec::parse(text);
        const Record spread = Rec::parse_spread(text, "review", min_bytes);
        if (plain.is_discarded() || spread.is_discarded())
            return plain.is_discarded() == spread.is_discarded();
        return Rec::dump(plain) == Rec::dump(spread);
    };
    // Packs what could mislead a scan for member boundaries: a brace and an escaped quote inside a
    // text, odd white space, "1:mat" twice, a key written with an escape, and members on both
    // sides of "review".
    const std::string base =
        "{\"year\": 2, \"review\" : {\n \"1:mat\": [{\"q\": {\"t\": \"}\\\"{\"}, \"due\": 3}],"
        "\t\"1:por\":[], \"1:mat\" : [1, {\"a\": [true, null, -2.5e3]}], \"\\u0031:x\": \"é\"\r},"
        " \"days\": {\"2026-01-02\": [1, 2]}}";
    std::vector<std::string> texts = {
        base,
        "{\"review\":{}}",
        "{\"review\": { } , \"a\": 1}",
        "  {\"review\":{\"a\":1}}  ",
        "{\"review\":[1,2]}",
        "{\"review\":5}",
        "{\"review\":{\"a\":1},\"review\":{\"b\":2}}",
        "{\"\\u0072eview\":{\"a\":1},\"review\":{\"b\":2}}",
        "{\"review\":{\"a\":1},\"\\u0072eview\":{\"b\":2}}",
        "{\"review\":{\"a\":[1,}}",
        "{\"review\":{\"a\":tru}}",
        "{\"review\":{\"a\":1 2}}",
        "{\"review\":{\"a\" 1}}",
        "{\"review\":{\"a\":1,}}",
        "{\"review\":{\"a\":\"open}}",
        "{\"review\":{\"a\":\"\xff\"}}",
        std::string("{\"review\":{\"a\":\"\0\"}}", 19),
        "{\"review\":{\"a\":1}} x",
        "\xef\xbb\xbf{\"review\":{\"a\":1}}",
        "{\"review\":{\"a\":" + nested(Rec::MAX_DEPTH - 2) + "}}",
        "{\"review\":{\"a\":" + nested(Rec::MAX_DEPTH - 1) + "}}",
        "{\"review\":{\"a\":" + object_of(Rec::MAX_KEYS + 1) + "}}",
        "{\"review\":" + object_of(Rec::MAX_KEYS) + "}",
        "[{\"review\":{}}]",
        "\"review\"",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(same(text, 0));
    }
    // Every byte of a file that splits taken out, or written over with one that
    // matters to the scan, in turn.
    for (std::size_t i = 0; i < base.size(); ++i)
        for (const char* with : {"", "{", "}", "[", "]", "\"", ",", ":", "\\", " ", "x"}) {
            // Starts from a fresh copy each time, so exactly one byte is changed or missing. Hits
            // inside the two-byte "é" also produce broken UTF-8.
            std::string text = base;
            text.replace(i, 1, with);
            SCOPED_TRACE(text);
            EXPECT_TRUE(same(text, 0));
        }
    // A file big enough to be read on several threads.
    std::string big = "{\"year\":1,\"review\":{";
    for (int q = 0; q < 20; ++q) {
        // 20 members use 17 names, so 17, 18 and 19 repeat "0:q", "1:q" and "2:q". The later list
        // must win even if the two are read on different threads.
        big += (q ? ",\"" : "\"") + std::to_string(q % 17) + ":q\":[";
        for (int e = 0; e < 60; ++e)
            big += (e ? "," : "") + std::string("{\"q\":{\"t\":\"") + std::to_string(q * 100 + e) +
                   "\"},\"due\":" + std::to_string(e) + "}";
        big += "]";
    }
    big += "},\"days\":{}}";
    // Guards the test itself: below this size the comparison would no longer reach the threaded
    // path.
    ASSERT_GT(big.size(), 32768u);
    EXPECT_TRUE(same(big, 32768));
    EXPECT_EQ(Rec::parse_spread(big, "review").at("review").size(), 17u);
}

// A list is read where it stands; anything else reads as one shared empty list.
TEST(RecordItems, AListItselfAndAnEmptyListForAnythingElse) {
    const Record list = Record::array({1, 2, 3});
    // Comparing addresses proves that no copy is made, so the reference is only good for as long
    // as the list lives.
    EXPECT_EQ(&Rec::items_of(list), &list);
    // The object holds a list under "a", but it is not searched: what counts is the type of the
    // value itself.
    for (const Record& other :
         {Record(), Record(7), Record("abc"), Record::object({{"a", Record::array({1})}})}) {
        SCOPED_TRACE(other.dump());
        const Record& items = Rec::items_of(other);
        EXPECT_TRUE(items.is_array());
        EXPECT_TRUE(items.empty());
    }
}

// Texts are checked and copied eight bytes at a time: every length around those
// words, with each kind of byte that needs care at every place, must come out as
// nlohmann writes it, as a value and as a key.
TEST(RecordDump, TextsComeOutAsNlohmannWritesThemAtEveryPlace) {
    // Characters with short escapes, other control characters, 0x7f, and characters of two, three
    // and four bytes, which may straddle a word boundary.
    const std::vector<std::string> odd = {"\"",   "\\",   "\n",   "\t", "\b", "\f", "\r",
                                          "\x01", "\x1f", "\x7f", "é",  "€",  "😀",  " "};
    int checked = 0;
    // Up to 26 covers three full words of eight bytes and two bytes more.
    for (std::size_t len = 0; len <= 26; ++len) {
        const std::string plain(len, 'a');
        EXPECT_EQ(Rec::dump(Record(plain)), Record(plain).dump());
        for (const auto& o : odd)
            for (std::size_t at = 0; at <= len; ++at) {
                std::string s = plain;
                s.insert(at, o);
                const Record value(s);
                // The nested braces make an object with s as its key, so keys go through the same
                // check as values.
                const Record keyed{{s, 1}};
                ASSERT_EQ(Rec::dump(value), value.dump()) << len << " " << at;
                ASSERT_EQ(Rec::dump(keyed), keyed.dump()) << len << " " << at;
                ++checked;
            }
    }
    // Shows that the loops really ran: the 27 lengths offer 378 places, and 14 texts at each make
    // 5292.
    EXPECT_GT(checked, 5000);
}

// Broken UTF-8 never reaches a record through the parser, but a record built in
// code may hold it: each byte of a broken sequence becomes one U+FFFD.
TEST(RecordDump, BrokenUtf8BecomesOneReplacementPerByte) {
    const std::string R = "\xef\xbf\xbd";
    // The expected texts are spelled out because nlohmann's own dump() throws on broken UTF-8 by
    // default. One literal is split after \x82 because a hex escape would otherwise swallow the
    // letters a to f that follow. The surrogate row loses three bytes and so gets three
    // replacements, not one for the whole sequence.
    struct Row {
        const char* name;
        std::string text, written;
    } rows[] = {
        {"stray byte", "\xff", R},
        {"lone continuation", "a\x80z", "a" + R + "z"},
        {"cut short at the end", "abcdefghij\xe2\x82", "abcdefghij" + R + R},
        {"cut short by ASCII",
         "\xe2\x82"
         "abcdefghijk",
         R + R + "abcdefghijk"},
        {"overlong", "\xc0\xaf", R + R},
        {"surrogate", "xyz\xed\xa0\x80", "xyz" + R + R + R},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", R + R + R + R},
        {"good beside bad", "ção\xff€😀", "ção" + R + "€😀"},
        {"escape after the bad", "12345678\xfe\"\x02", "12345678" + R + "\\\"\\u0002"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Rec::dump(Record(r.text)), "\"" + r.written + "\"");
    }
}

TEST(RecordDump, NumbersAndOtherValues) {
    // 9, 10, 99 and 100 sit where the number of digits changes, and the smallest long long has no
    // positive counterpart in its type. 3.0 keeps its ".0" so that it reads back as a real number.
    // NaN and infinity have no JSON form and become null.
    struct Row {
        Record value;
        const char* written;
    } rows[] = {
        {0, "0"},
        {9, "9"},
        {10, "10"},
        {99, "99"},
        {100, "100"},
        {-1, "-1"},
        {-10, "-10"},
        {std::numeric_limits<long long>::min(), "-9223372036854775808"},
        {std::numeric_limits<unsigned long long>::max(), "18446744073709551615"},
        {1234.567, "1234.567"},
        {3.0, "3.0"},
        {-0.0, "-0.0"},
        {1e9, "1e+09"},
        {1e-7, "1e-07"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
        {true, "true"},
        {false, "false"},
        {nullptr, "null"},
        {Record::object(), "{}"},
        {Record::array(), "[]"},
        {Record::array({Record::array(), Record::object(), 1}), "[[],{},1]"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.written);
        EXPECT_EQ(Rec::dump(r.value), r.written);
    }
}

// The writer appends to what the buffer holds, or writes over it from the start:
// a buffer used again keeps its memory, and a shorter text leaves nothing behind.
TEST(RecordWriter, AppendsOrWritesOverAndReusesTheBuffer) {
    // Large enough that the later, shorter write easily fits in the memory this one claims.
    Record big = Record::array();
    for (int i = 0; i < 2000; ++i) big.push_back(Record{{"q", "Quanto é " + std::to_string(i)}});
    std::string out = "prefix:";
    Rec::dump_into(out, big);
    EXPECT_EQ(out, "prefix:" + big.dump());
    auto write = [&](const Record& list) {
        // Position 0 means writing over whatever out holds. The writer lives only inside this
        // lambda, so out is compared after it has been destroyed.
        Rec::Writer w(out, 0);
        w.raw('{');
        // The flag marks the first member; with false, a comma goes before the key.
        w.key("a", true);
        w.value(list);
        w.key("n\"", false);
        w.number(-7);
        w.key("t", false);
        w.truth(false);
        w.key("s", false);
        w.text("é\n");
        w.raw('}');
    };
    auto expected = [](const Record& list) {
        // In a raw string the backslashes are literal, so these are the escapes expected in the
        // output.
        return R"({"a":)" + list.dump() + R"(,"n\"":-7,"t":false,"s":"é\n"})";
    };
    write(big);
    EXPECT_EQ(out, expected(big));
    // Taken after the first full write, which may still have to grow the buffer; from here on
    // nothing longer is written, so the address must stay the same.
    const char* storage = out.data();
    write(big);
    EXPECT_EQ(out, expected(big));
    EXPECT_EQ(out.data(), storage);
    // A much shorter text over a long one: any leftover tail would break the comparison.
    write(Record::array({1}));
    EXPECT_EQ(out, expected(Record::array({1})));
    EXPECT_EQ(out.data(), storage);
}
