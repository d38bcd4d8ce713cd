/*
 * Checks that App's progress and the goal photo survive the trip through Backup::make and
 * Backup::take, and that take refuses what is not a copy of this version. A copy is a JSON object
 * with a version mark, its date, the progress and an optional photo in base64. Refusal is looked
 * at first, since a refused copy leaves progress empty. The last test runs the base64 pair by
 * itself.
 */
#include "core/backup.h"

#include "core/app.h"
#include "core/record.h"
#include "tests/support/store_test.h"

#include <gtest/gtest.h>

namespace {

using Refusal = Backup::Taken::Refusal;

class BackupTest : public StoreTest {};

} // namespace

TEST_F(BackupTest, ACopyTakesBackExactlyWhatWasSaved) {
    App.child_name = "Rita";
    App.year = 2;
    App.shells = 78;
    // The later day is assigned first and the copy is dated 2027-03-15, so the last_day expected
    // below follows neither the order of assignment nor the date of the copy.
    App.days["2027-03-14"] = Record{{"secs", 600.5}, {"n", 10}, {"ok", 9}};
    App.days["2027-03-02"] = Record{{"secs", 60}, {"n", 1}, {"ok", 1}};
    App.paused = Record{{"subject", "math"}, {"index", 3}};
    // The length is given because the ninth byte is a NUL: from the literal alone the string would
    // end after 8 bytes.
    const std::string photo("\x89PNG\r\n\x1a\n\0\xff", 10);
    const std::string text = Backup::make(App, photo, "2027-03-15");
    const Record r = Rec::parse(text);
    EXPECT_EQ(r["maralume_backup"], 1);
    EXPECT_EQ(r["made"], "2027-03-15");
    // Counts the top-level keys of the progress, so a change to what is saved can change this
    // number.
    EXPECT_EQ(r["progress"].size(), 31u);

    const Backup::Taken t = Backup::take(text);
    ASSERT_EQ(t.refusal, Refusal::NONE);
    EXPECT_EQ(t.progress, App.saved_text());
    EXPECT_EQ(t.photo, photo);
    EXPECT_EQ(t.name, "Rita");
    EXPECT_EQ(t.year, 2);
    EXPECT_EQ(t.shells, 78);
    EXPECT_EQ(t.last_day, "2027-03-14");
    EXPECT_FALSE(Rec::parse(Backup::make(App, "", "2027-03-15")).contains("goal_photo"));
}

TEST_F(BackupTest, EveryLoadRuleAppliesToTheProgressOfACopy) {
    // The name loses its outer spaces before the cut to 20 characters, with ç counted as one.
    // Numbers are clamped: year 7 to 4, shells -4 to 0.
    const Backup::Taken t = Backup::take(R"({"maralume_backup": 1, "progress": {
        "name": "  Uma criança com um nome muito comprido  ", "year": 7, "shells": -4,
        "owned": ["coroa", "nada"], "skin": "roxo", "time_limit": 20}})");
    ASSERT_EQ(t.refusal, Refusal::NONE);
    const Record p = Rec::parse(t.progress);
    EXPECT_EQ(p["name"], "Uma criança com um n");
    EXPECT_EQ(p["year"], 4);
    EXPECT_EQ(p["shells"], 0);
    EXPECT_EQ(p["owned"], Record::array({"coroa"}));
    EXPECT_EQ(p["skin"], "coral");
    EXPECT_EQ(p["time_limit"], 0);
    EXPECT_EQ(t.last_day, "");
}

TEST_F(BackupTest, AnythingButACopyOfThisVersionIsRefused) {
    // Seventy lists inside two objects make 72 levels; the brackets balance, so the text is still
    // well-formed JSON.
    std::string deep = R"({"maralume_backup": 1, "progress": {"stats": )";
    for (int i = 0; i < 70; ++i) deep += "[";
    for (int i = 0; i < 70; ++i) deep += "]";
    deep += "}}";
    const struct {
        const char* name;
        std::string text;
        Refusal refusal;
    } rows[] = {
        {"empty", "", Refusal::DAMAGED},
        {"not JSON", "{\"maralume_backup\": 1,", Refusal::DAMAGED},
        {"a list", "[1]", Refusal::DAMAGED},
        {"a plain progress file", R"({"name": "Rita", "shells": 3})", Refusal::DAMAGED},
        {"the mark as text", R"({"maralume_backup": "1", "progress": {}})", Refusal::DAMAGED},
        {"the mark 0", R"({"maralume_backup": 0, "progress": {}})", Refusal::DAMAGED},
        {"the mark a fraction", R"({"maralume_backup": 1.5, "progress": {}})", Refusal::DAMAGED},
        {"no progress", R"({"maralume_backup": 1})", Refusal::DAMAGED},
        {"progress not a map", R"({"maralume_backup": 1, "progress": "{}"})", Refusal::DAMAGED},
        {"photo not base64", R"({"maralume_backup": 1, "progress": {}, "goal_photo": "a*b="})",
         Refusal::DAMAGED},
        {"photo a number", R"({"maralume_backup": 1, "progress": {}, "goal_photo": 12})",
         Refusal::DAMAGED},
        {"nested too deep", deep, Refusal::DAMAGED},
        {"a newer version", R"({"maralume_backup": 2, "progress": {}})", Refusal::NEWER},
        {"too large", std::string(Backup::MAX_BYTES + 1, ' '), Refusal::DAMAGED},
        {"the smallest copy", R"({"maralume_backup": 1, "progress": {}})", Refusal::NONE},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Backup::Taken t = Backup::take(row.text);
        EXPECT_EQ(t.refusal, row.refusal);
        if (row.refusal != Refusal::NONE) EXPECT_TRUE(t.progress.empty());
    }
}

TEST_F(BackupTest, Base64OfTheStandardAlphabetWithPadding) {
    const struct {
        const char* bytes;
        const char* text;
    } rows[] = {{"", ""},
                {"f", "Zg=="},
                {"fo", "Zm8="},
                {"foo", "Zm9v"},
                {"foob", "Zm9vYg=="},
                {"fooba", "Zm9vYmE="},
                {"foobar", "Zm9vYmFy"},
                {"\xff\xfe", "//4="}};
    // The last row reaches the end of the alphabet: FF FE splits into 111111 111111 1110, filled
    // up with two zero bits to 63, 63, 56, which is "//4" and one "=".
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Backup::base64(row.bytes), row.text);
        std::string back;
        ASSERT_TRUE(Backup::from_base64(row.text, back));
        EXPECT_EQ(back, row.bytes);
    }
    std::string out;
    // Padding must be complete and stand at the very end; line breaks and the URL alphabet's "-"
    // are refused too.
    for (const char* bad : {"Zg", "Zg=", "Z===", "====", "Zg==Zg==", "Zm9v\n", "Zm-v", "Z=g="})
        EXPECT_FALSE(Backup::from_base64(bad, out)) << bad;
}
