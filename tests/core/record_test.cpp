#include "core/record.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

std::string object_of(int keys) {
    std::string s = "{";
    for (int k = 0; k < keys; ++k) s += (k ? ",\"k" : "\"k") + std::to_string(k) + "\":0";
    return s + "}";
}

std::string nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

} // namespace

TEST(RecordParse, DepthAndKeyLimitsRefuseTheWholeFile) {
    const std::string big = object_of(Rec::MAX_KEYS);
    const std::string colons = "{\"a\":\"" + std::string(5000, ':') + "\"}";
    std::string list = "[{}";
    for (int i = 0; i < 100000; ++i) list += ",{}";
    list += "]";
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
        EXPECT_EQ(!Rec::parse(r.text).is_discarded(), r.taken);
    }
    EXPECT_EQ(Rec::parse(big).size(), static_cast<std::size_t>(Rec::MAX_KEYS));
}

// Keys are appended, not inserted through the map: the result must still be the
// map nlohmann builds, key order and repeated keys included.
TEST(RecordParse, GivesWhatNlohmannGives) {
    std::string many = "{";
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
        EXPECT_EQ(Rec::dump(ours), theirs.dump());
    }
    for (const char* bad : {"{\"a\":1,}", "[1,2", "{\"a\" 1}", "\"\xff\"", "", "{} {}"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(Rec::parse(bad).is_discarded());
    }
}

TEST(RecordSum, SaturatesInsteadOfOverflowing) {
    constexpr long long MAX = std::numeric_limits<long long>::max();
    constexpr long long MIN = std::numeric_limits<long long>::min();
    struct Row {
        long long a, b, sum;
    } rows[] = {{2, 3, 5},      {MAX, 1, MAX},  {MAX, MAX, MAX},
                {MIN, -1, MIN}, {MIN, MAX, -1}, {-5, 2, -3}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.a) + " + " + std::to_string(r.b));
        EXPECT_EQ(Rec::sum(r.a, r.b), r.sum);
    }
}
