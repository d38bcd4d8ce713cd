/*
 * Exercises the store as a whole: loading and repairing a progress file, writing it back, trimming
 * day records, counting play time, resetting, and the start, leave and return cycle. Text goes in
 * through load_text or _load, is forced into valid ranges field by field, and comes out through
 * saved_text or save. The tests share the global App and files in a temporary directory, so the
 * fixture starts each one from a new store and a fixed noon. Much of the checking is on exact
 * bytes, so field order and number forms are part of what is kept.
 */
#include "core/app.h"
#include "core/clock.h"
#include "core/design.h"
#include "core/record.h"
#include "core/rewards.h"
#include "core/storage.h"
#include "tests/support/temp_store.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

// App, the clock and the design settings are global, so anything a test changes would reach the
// next one if it were not put back here.
class StoreTest : public ::testing::Test {
  protected:
    TempStore dir;
    void SetUp() override {
        App = Store{};
        Clock::set_fake(1767225600.0 + 12 * 3600, 0); // 2026-01-01 12:00 UTC
    }
    void TearDown() override {
        Clock::use_system();
        // Starting the store applies the file's text size and colour choice to Design; this
        // returns both to their defaults.
        Design::apply_access(0, false);
    }
    // Reads into a store of its own, so App keeps its state unless the caller assigns the result
    // to it.
    Store loaded(const std::string& text) {
        Store s;
        s.load_text(text);
        return s;
    }
};

} // namespace

TEST_F(StoreTest, FirstStartHasFreshValuesAndCreatesTheFileAtFirstSave) {
    App.start();
    EXPECT_EQ(App.year, 1);
    EXPECT_EQ(App.child_name, "");
    EXPECT_TRUE(App.sound);
    EXPECT_EQ(App.games_per_day, 3);
    EXPECT_EQ(App.reminders,
              (Record{{"round", false}, {"daily", false}, {"goal", false}, {"hour", 18}}));
    EXPECT_EQ(App.time_limit, 0);
    EXPECT_EQ(App.skin, "coral");
    // Starting without a file must not write one; only the explicit save below creates it.
    EXPECT_FALSE(Storage::exists("progress.json"));
    ASSERT_TRUE(App.save());
    Record saved = Rec::parse(dir.read("progress.json"));
    ASSERT_TRUE(saved.is_object());
    // The count catches a field added without being listed below, and the loop catches one renamed
    // or lost. A new stored field needs both changed.
    EXPECT_EQ(saved.size(), 31u);
    for (const char* k :
         {"year",           "stars",      "name",      "sound",      "review",      "topics",
          "days",           "shells",     "owned",     "wearing",    "paused",      "goal",
          "games_per_day",  "reminders",  "medals",    "stats",      "best_streak", "level_seen",
          "missions",       "streak_on",  "text_size", "colorblind", "captions",    "adaptive",
          "time_limit",     "extra_time", "spent",     "bought",     "skin",        "content_on",
          "content_checked"})
        EXPECT_TRUE(saved.contains(k)) << k;
    EXPECT_EQ(dir.read("progress.json").find('\n'), std::string::npos);
}

// Each row loads one small file and checks the field it is about. A value of the wrong type gives
// the field's default, while a number out of range is moved to the nearest bound: year 7 becomes
// 4, but the text "3" becomes 1. Time limits are the exception, since 20 is not one of the choices
// and falls back to 0.
TEST_F(StoreTest, LoadRulesFieldByField) {
    // Brackets inside texts (after an escaped quote too) are no nesting.
    const std::string brackets = R"({"year":2,"name":"\")" + std::string(200, '[') + R"("})";
    struct Row {
        const char* name;
        const char* file;
        std::function<void(const Store&)> expect;
    } rows[] = {
        {"year above", R"({"year":7})", [](const Store& s) { EXPECT_EQ(s.year, 4); }},
        {"year zero", R"({"year":0})", [](const Store& s) { EXPECT_EQ(s.year, 1); }},
        {"year real", R"({"year":3.9})", [](const Store& s) { EXPECT_EQ(s.year, 3); }},
        {"year text", R"({"year":"3"})", [](const Store& s) { EXPECT_EQ(s.year, 1); }},
        {"name trimmed then cut", R"({"name":"  Maria Leonor Sousa Pereira Lopes  "})",
         [](const Store& s) { EXPECT_EQ(s.child_name, "Maria Leonor Sousa P"); }},
        {"name trimmed of every kind of space",
         R"({"name":"\u00a0\u205f\u3000Ana Rita\u2009\u202f\u0085"})",
         [](const Store& s) { EXPECT_EQ(s.child_name, "Ana Rita"); }},
        {"brackets in a text", brackets.c_str(),
         [](const Store& s) {
             EXPECT_EQ(s.year, 2);
             // The quotation mark and 19 brackets make up the 20 characters a name may have. The
             // 200 brackets must not be taken for deep nesting.
             EXPECT_EQ(s.child_name, "\"" + std::string(19, '['));
         }},
        {"name cut by characters", R"({"name":"ÇÃÕÉÍÓÚçãõéíóúâêôàÀÂÊÔ"})",
         [](const Store& s) { EXPECT_EQ(s.child_name, "ÇÃÕÉÍÓÚçãõéíóúâêôàÀÂ"); }},
        {"owned filtered, wearing follows owned",
         R"({"owned":["coroa","nave",7],"wearing":{"head":"coroa","face":"oculos","neck":5}})",
         [](const Store& s) {
             // "nave" is no known item and 7 is no text, so both are dropped. The wearing list is
             // then held against what is left: "oculos" is not owned and 5 is not a text, which
             // leaves the head.
             EXPECT_EQ(s.owned, std::vector<std::string>{"coroa"});
             EXPECT_EQ(s.wearing, (std::map<std::string, std::string>{{"head", "coroa"}}));
         }},
        {"slot not compared", R"({"owned":["peixe"],"wearing":{"head":"peixe"}})",
         [](const Store& s) { EXPECT_EQ(s.wearing.at("head"), "peixe"); }},
        {"spent clamped to shells", R"({"shells":30,"spent":99})",
         [](const Store& s) { EXPECT_EQ(s.spent, 30); }},
        {"negative shells", R"({"shells":-4,"spent":-1})",
         [](const Store& s) {
             // Spent may not exceed shells, so once shells are raised to 0 there is only one value
             // left for spent, and the wallet cannot be negative.
             EXPECT_EQ(s.shells, 0);
             EXPECT_EQ(s.spent, 0);
         }},
        {"skin not bought", R"({"skin":"roxo"})",
         [](const Store& s) { EXPECT_EQ(s.skin, "coral"); }},
        {"skin bought", R"({"skin":"roxo","bought":["roxo","nada","coroa"]})",
         [](const Store& s) {
             // The skin is kept because "roxo" is in the bought list; in the row before, without
             // that list, it fell back to "coral". Items may be in this list too, so "coroa" stays
             // and only "nada" goes.
             EXPECT_EQ(s.skin, "roxo");
             EXPECT_EQ(s.bought, (std::vector<std::string>{"roxo", "coroa"}));
         }},
        {"level seen from shells", R"({"shells":100})",
         [](const Store& s) { EXPECT_EQ(s.level_seen, 4); }},
        {"level seen kept", R"({"shells":100,"level_seen":2})",
         [](const Store& s) { EXPECT_EQ(s.level_seen, 2); }},
        {"level seen at least 1", R"({"level_seen":-3})",
         [](const Store& s) { EXPECT_EQ(s.level_seen, 1); }},
        {"time limit not a choice", R"({"time_limit":20})",
         [](const Store& s) { EXPECT_EQ(s.time_limit, 0); }},
        {"time limit choice as real", R"({"time_limit":45.0})",
         [](const Store& s) { EXPECT_EQ(s.time_limit, 45); }},
        {"reminders hour clamped", R"({"reminders":{"hour":23}})",
         [](const Store& s) {
             // The hour is held between 8 and 20, so 23 becomes 20 here and 5 becomes 8 in the
             // next row. Switches missing from the file are filled in as false.
             EXPECT_EQ(s.reminders,
                       (Record{{"round", false}, {"daily", false}, {"goal", false}, {"hour", 20}}));
         }},
        {"reminders read", R"({"reminders":{"round":true,"daily":1,"hour":5}})",
         [](const Store& s) {
             EXPECT_EQ(s.reminders["round"], true);
             // The file has the number 1, which is not a truth value, so the default false stands.
             EXPECT_EQ(s.reminders["daily"], false);
             EXPECT_EQ(s.reminders["hour"], 8);
         }},
        {"reminders not a map", R"({"reminders":[1]})",
         [](const Store& s) { EXPECT_EQ(s.reminders["hour"], 18); }},
        {"missions without list", R"({"missions":{"date":"2026-01-01"}})",
         [](const Store& s) { EXPECT_TRUE(s.missions.empty()); }},
        {"missions with list", R"({"missions":{"list":[]}})",
         [](const Store& s) { EXPECT_TRUE(s.missions.contains("list")); }},
        {"goal without end dropped",
         R"({"goal":{"kind":"rounds","target":5,"start":"2026-01-01"}})",
         [](const Store& s) { EXPECT_TRUE(s.goal.empty()); }},
        {"goal kept", R"({"goal":{"kind":"rounds","target":5,"start":"a","end":"b","reward":"x"}})",
         [](const Store& s) { EXPECT_EQ(s.goal["reward"], "x"); }},
        {"games clamped", R"({"games_per_day":40})",
         [](const Store& s) { EXPECT_EQ(s.games_per_day, 10); }},
        {"text size clamped", R"({"text_size":9})",
         [](const Store& s) { EXPECT_EQ(s.text_size, 2); }},
        {"truth values of wrong type",
         R"({"sound":0,"adaptive":"no","colorblind":1,"streak_on":null})",
         [](const Store& s) {
             // Only true and false are accepted. 0, "no", 1 and null each leave the default, which
             // is true for all of these but colorblind.
             EXPECT_TRUE(s.sound);
             EXPECT_TRUE(s.adaptive);
             EXPECT_FALSE(s.colorblind);
             EXPECT_TRUE(s.streak_on);
         }},
        {"maps of wrong type", R"({"stars":[],"days":"x","topics":3,"review":null,"paused":[1]})",
         [](const Store& s) {
             // The fields have to end up as objects whatever the file holds, because the store
             // looks up keys in them later.
             EXPECT_TRUE(s.stars.is_object() && s.stars.empty());
             EXPECT_TRUE(s.days.is_object() && s.days.empty());
             EXPECT_TRUE(s.topics.is_object() && s.review.is_object() && s.paused.is_object());
         }},
        {"name whose twentieth character is a space", R"({"name":"Ana Beatriz Sousa Pe Lopes"})",
         [](const Store& s) { EXPECT_EQ(s.child_name, "Ana Beatriz Sousa Pe"); }},
        {"huge numbers", R"({"shells":1e300,"year":-1e300,"best_streak":18446744073709551615})",
         [](const Store& s) {
             // A real such as 1e300 does not fit an integer and converting it would be undefined
             // behaviour, so the bound has to be applied first. 18446744073709551615 is the
             // largest unsigned 64-bit value and would turn negative if read as signed.
             EXPECT_EQ(s.shells, Store::COUNT_MAX);
             EXPECT_EQ(s.year, 1);
             EXPECT_EQ(s.best_streak, Store::COUNT_MAX);
         }},
        {"counters held to their bounds, integers as integers and reals as reals",
         R"({"days":{"d":{"n":-5,"ok":9e18,"secs":1e308,"games":5.0,"subj":{"math":99999999999}}},
             "topics":{"1:math:somar":{"n":18446744073709551615,"last":"1"}},
             "stats":{"right":-1,"kinds":{"pairs":1e19}},"extra_time":{"minutes":-3},
             "goal":{"kind":"islands","target":1e300,"start":"","end":"","base":-9223372036854775808},
             "paused":{"index":-1e300,"right":7,"missed":9223372036854775807}})",
         [](const Store& s) {
             // The bound is one thousand million, and a value keeps its number form when it is
             // moved: the real 9e18 is written 1e+09, the integer 99999999999 becomes 1000000000.
             // A real already in range, 5.0, stays a real.
             EXPECT_EQ(Rec::dump(s.days), R"({"d":{"n":0,"ok":1e+09,"secs":1e+09,)"
                                          R"("games":5.0,"subj":{"math":1000000000}}})");
             EXPECT_EQ(Rec::dump(s.topics), R"({"1:math:somar":{"n":1000000000,"last":"1"}})");
             EXPECT_EQ(Rec::dump(s.stats), R"({"right":0,"kinds":{"pairs":1e+09}})");
             EXPECT_EQ(Rec::dump(s.extra_time), R"({"minutes":0})");
             EXPECT_EQ(Rec::int_at(s.goal, "target"), Store::COUNT_MAX);
             EXPECT_EQ(Rec::int_at(s.goal, "base"), 0);
             // -1e300 becomes 0.0 and not 0, because it was a real; 7 is in range and untouched.
             EXPECT_EQ(Rec::dump(s.paused), R"({"index":0.0,"right":7,"missed":1000000000})");
         }},
        {"level seen above any level a round announces",
         R"({"shells":9223372036854775807,"level_seen":9223372036854775807})",
         [](const Store& s) {
             // Shells stop at COUNT_MAX, so no level beyond the one for that total can be reached.
             // Both lines agree because the huge shell count was cut to the same bound.
             EXPECT_EQ(s.level_seen, Rewards::level_for(Store::COUNT_MAX));
             EXPECT_EQ(s.level_seen, Rewards::level_for(s.shells));
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The store made here lives until the end of this statement, so the check may use it by
        // reference but not keep it.
        r.expect(loaded(r.file));
    }
}

// Damage anywhere in the file gives the whole fresh store, not the fields read before the damage:
// several rows begin with year 3, and none of it may survive. Saving must still work afterwards.
TEST_F(StoreTest, DamagedFilesGiveTheFreshStore) {
    const Record fresh = Store{}.saved();
    // One hundred thousand levels would exhaust the stack of a reader that calls itself for each
    // level.
    std::string deep(100000, '[');
    deep += std::string(100000, ']');
    // The outer object is fine and the nesting sits inside one field, so a check on the first
    // characters alone would let it through.
    std::string deep_field =
        R"({"year":3,"stats":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // 50 MiB inside one text. It is large but shallow and valid, so size alone must not make the
    // loader refuse it.
    std::string big = R"({"year":2,"days":{"x":")" + std::string(50 * 1024 * 1024, 'a') + "\"}}";
    // The bytes are std::string because one row holds a NUL. Its length of 11 is given explicitly;
    // without it the text would end after the 9 bytes before the NUL.
    struct Row {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"empty", ""},
        {"truncated", R"({"year":3,"name":"Ana)"},
        {"not json", "hello"},
        {"array", "[1,2,3]"},
        {"number", "3"},
        {"invalid utf-8", "{\"year\":3,\"name\":\"\xff\xfe\"}"},
        {"deep nesting", deep},
        {"deep field", deep_field},
        {"nul bytes", std::string("{\"year\":3\0}", 11)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Written again for each row, since the save at the end of the loop replaced the file.
        dir.write("progress.json", r.bytes);
        App = Store{};
        App._load();
        EXPECT_EQ(App.saved(), fresh);
        EXPECT_TRUE(App.save());
    }
    // A large file that is valid is still read.
    dir.write("progress.json", big);
    App = Store{};
    App._load();
    EXPECT_EQ(App.year, 2);
    EXPECT_TRUE(App.save());
}

// File names in the suite give the verdict by first letter: "y" must be accepted, "n" must be
// refused, and others may go either way. Whatever the verdict, the store has to load the text
// without crashing and still have something to save.
TEST_F(StoreTest, ConformanceSuiteNeverCrashesTheLoader) {
    std::filesystem::path suite = std::string(SHARED_TESTDATA_DIR) + "/jsontestsuite";
    if (!std::filesystem::exists(suite)) GTEST_SKIP() << "no conformance suite here";
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(suite)) {
        if (e.path().extension() != ".json") continue;
        ++files;
        auto text = Storage::read_path(e.path().string());
        ASSERT_TRUE(text.has_value());
        Store s;
        // Run before the verdict is looked at, so the loader meets the invalid files as well as
        // the valid ones.
        s.load_text(*text);
        std::string name = e.path().filename().string();
        Record r = Rec::parse(*text);
        if (name[0] == 'n') {
            EXPECT_TRUE(r.is_discarded()) << name;
        }
        if (name[0] == 'y') {
            EXPECT_FALSE(r.is_discarded()) << name;
        }
        EXPECT_FALSE(Rec::dump(s.saved()).empty());
    }
    // Without this, an empty directory would pass without testing anything.
    EXPECT_GT(files, 100);
}

// The values respect the load rules, or they would come back changed: 50 spent is below 120
// shells, what is worn is owned, and the skin has been bought.
TEST_F(StoreTest, SaveAndLoadRoundTrip) {
    App.year = 3;
    App.child_name = "Inês";
    App.shells = 120;
    App.spent = 50;
    App.owned = {"coroa", "peixe"};
    App.bought = {"verde", "coroa"};
    App.wearing = {{"head", "coroa"}, {"friend", "peixe"}};
    App.skin = "verde";
    App.stars["3:math"] = 2;
    App.text_size = 1;
    App.time_limit = 30;
    App.reminders["hour"] = 9;
    App.paused =
        Record{{"year", 3}, {"questions", Record::array({Record{{"q", "Quanto é 2 + 2?"}}})}};
    App._day("2026-01-01")["n"] = 4;
    ASSERT_TRUE(App.save());
    Record before = App.saved();
    App = Store{};
    App._load();
    EXPECT_EQ(App.saved(), before);
    // The file says 1, and that is kept. Had the field been missing, it would have been worked out
    // from 120 shells and come out higher.
    EXPECT_EQ(App.level_seen, 1);
}

// The bytes of the file, field order, spacing and number forms included, are what
// stored files and other readers rely on: a file the store wrote saves back as it was.
TEST_F(StoreTest, SavedTextIsTheSameBytesAsEver) {
    // Nothing here is out of range, so loading alters nothing and any difference comes from the
    // writing. The slots are in alphabetical order, "friend" before "head", as the map that holds
    // them is sorted. Reals, escaped quotation marks and accented letters are included because
    // each has more than one valid spelling in JSON.
    const std::string expected =
        R"({"year":2,"stars":{"2:math":3},"name":"Inês \"Nês\"","sound":true,)"
        R"("review":{"2:math":[{"q":{"q":"Quanto é 2 + 3?","options":["5","6"],"answer":0},)"
        R"("due":20455,"hits":0,"hit_day":-1}]},)"
        R"("topics":{"2:math:somar":{"n":12,"ok":9,"last":"1101"}},)"
        R"("days":{"2026-01-01":{"secs":61.5,"n":12,"ok":9,"subj":{"math":1}}},)"
        R"("shells":75,"owned":["coroa","peixe"],"wearing":{"friend":"peixe","head":"coroa"},)"
        R"("paused":{},"goal":{},"games_per_day":3,)"
        R"("reminders":{"round":false,"daily":false,"goal":false,"hour":18},)"
        R"("medals":{"primeira":"2026-01-01"},"stats":{},"best_streak":0,"level_seen":1,)"
        R"("missions":{},"streak_on":true,"text_size":1,"colorblind":true,"captions":false,)"
        R"("adaptive":true,"time_limit":30,"extra_time":{},"spent":50,"bought":["verde","coroa"],)"
        R"("skin":"verde","content_on":true,"content_checked":"2026-01-01"})";
    App.load_text(expected);
    EXPECT_EQ(App.saved_text(), expected);
    ASSERT_TRUE(App.save());
    EXPECT_EQ(dir.read("progress.json"), expected);
    // A second save builds the same bytes in the buffer the first one left.
    App.shells = 76;
    ASSERT_TRUE(App.save());
    // The first check finds leftovers of the earlier text in the file; the next makes sure the new
    // count is really there, as both sides could be equally out of date.
    EXPECT_EQ(dir.read("progress.json"), App.saved_text());
    EXPECT_NE(App.saved_text().find(R"("shells":76,)"), std::string::npos);
}

// The review queues' text is kept from one save to the next: every way of
// changing them must reach the next save, and copies keep their own.
TEST_F(StoreTest, EveryChangeToTheReviewQueuesReachesTheNextSave) {
    // The queues' text as the file holds it, byte for byte.
    auto review_in_file = [&] {
        // Relies on "topics" being the field right after "review". The 9 is the length of
        // "review": with its quotation marks and colon, so the slice begins at the value itself.
        const std::string text = dir.read("progress.json");
        const auto from = text.find("\"review\":") + 9, to = text.find(",\"topics\":");
        // When the markers are not found in order the whole file is returned, so the comparison
        // fails and shows the text.
        return from < to && to != std::string::npos ? text.substr(from, to - from) : text;
    };
    // A wrong answer puts the question into the queue of its year and subject, here "1:math",
    // which the first way below changes.
    App.note_answer(1, "math", Record{{"q", "Quanto é 1 + 1?"}, {"options", {"2", "3"}}}, false);
    ASSERT_EQ(review_in_file(), Rec::dump(App.review));
    // The ways run in this order on the same App, and later ones need the queues that earlier ones
    // made: the two answers create "2:math" and "3:math", which the next three then change one at
    // a time.
    struct Way {
        const char* name;
        std::function<void()> change;
    } ways[] = {
        {"a member through []", [] { App.review["1:math"][0]["due"] = 12345; }},
        {"a new queue through []",
         [] {
             App.review["2:science"] = Record::array({Record{{"q", {{"q", "?"}}}}});
         }},
        {"the whole record",
         [] {
             App.review = Record{{"3:math", Record::array()}};
         }},
        {"another store's",
         [] {
             // This store is gone when the function returns, so App must hold its own queues and
             // its own text by then.
             Store other;
             other.review["4:english"] = Record::array();
             App.review = other.review;
         }},
        {"change()", [] { App.review.change().erase("4:english"); }},
        {"an answer",
         [] {
             App.note_answer(2, "math", Record{{"q", "Quanto é 2 + 2?"}}, false);
         }},
        {"another answer, to a queue of its own",
         [] {
             App.note_answer(3, "math", Record{{"q", "Quanto é 3 + 3?"}}, false);
         }},
        {"the first queue's member, the second left", [] { App.review["2:math"][0]["hits"] = 1; }},
        {"the second queue's member, the first left", [] { App.review["3:math"][0]["hits"] = 2; }},
        {"the first queue removed, the others moving up",
         [] { App.review.change().erase("2:math"); }},
        {"a reset", [] { App.reset_progress(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const std::string before = Rec::dump(App.review);
        way.change();
        // Proves that the way altered the queues. Otherwise a save that wrote stale text would
        // still match.
        ASSERT_NE(Rec::dump(App.review), before);
        ASSERT_TRUE(App.save());
        EXPECT_EQ(review_in_file(), Rec::dump(App.review));
    }
    // A copy's queues are its own, and both save their own.
    App.review["1:math"] = Record::array({Record{{"q", {{"q", "A"}}}}});
    // Saving first means that the copy is taken while the queues' text is already built, the case
    // in which a shared text would show up in both stores.
    ASSERT_TRUE(App.save());
    Store copy = App;
    copy.review["1:math"][0]["q"]["q"] = "B";
    EXPECT_NE(copy.saved_text(), App.saved_text());
    EXPECT_NE(copy.saved_text().find(R"({"q":"B"})"), std::string::npos);
    EXPECT_NE(App.saved_text().find(R"({"q":"A"})"), std::string::npos);
}

// A big file's review queues keep the text the file gives them until they
// change: the first save after a load writes again only the queues changed
// since, and what every save writes reads back as the queues the store holds.
TEST_F(StoreTest, TheFirstSaveAfterALoadWritesAgainOnlyTheQueuesChangedSince) {
    // Spaced as the store never writes them, so a queue written again shows.
    auto queue = [](int n) {
        std::string q = "[";
        // Every entry has a space after its colons and commas, and the number i makes its question
        // different from the others.
        for (int i = 0; i < n; ++i)
            q += std::string(i ? ", " : "") + R"({"q": {"q": "Quanto é )" + std::to_string(i) +
                 R"( + 1?", "topic": "somar"}, "due": 20450, "hits": 0, "hit_day": -1})";
        return q + "]";
    };
    const std::string spaced = queue(150);
    // The extra text goes inside the review object, after the third queue, so a caller can add a
    // further queue or repeat a name.
    auto file_with = [&](const std::string& extra) {
        return R"({"year":2,"review":{"1:math":)" + spaced + R"(,"2:math":)" + spaced +
               R"(,"3:math":)" + spaced + extra + R"(},"shells":5})";
    };
    auto review_in_file = [&] { return Rec::at(Rec::parse(dir.read("progress.json")), "review"); };

    App.load_text(file_with(""));
    // Reading through a const reference means that this check cannot change a queue before the
    // save that is being tested.
    ASSERT_EQ(static_cast<const Record&>(App.review).size(), 3u);
    ASSERT_TRUE(App.save());
    const std::string first = dir.read("progress.json");
    // The end of the expected text is taken from the file itself, so only what comes before
    // "topics" is really compared: the queues with their odd spacing, and the fields ahead of them
    // in the store's own form.
    EXPECT_EQ(first, R"({"year":2,"stars":{},"name":"","sound":true,"review":{"1:math":)" + spaced +
                         R"(,"2:math":)" + spaced + R"(,"3:math":)" + spaced + "}," +
                         first.substr(first.find(R"("topics":)")));
    EXPECT_EQ(review_in_file(), static_cast<const Record&>(App.review));

    // Touches one entry of the middle queue, so that a kept queue is left on either side of it.
    App.review["2:math"][0]["due"] = 1;
    ASSERT_TRUE(App.save());
    const std::string second = dir.read("progress.json");
    // The first queue still has its spaces, while the second now starts without any: it was
    // written again from the record.
    EXPECT_NE(second.find(R"("1:math":)" + spaced + R"(,"2:math":[{"q":{"q":"Quanto é 0 + 1?")"),
              std::string::npos);
    EXPECT_NE(second.find(R"("3:math":)" + spaced + "}"), std::string::npos);
    EXPECT_EQ(review_in_file(), static_cast<const Record&>(App.review));

    // A queue named twice holds its last text, and is written as the store holds it.
    App = Store{};
    // The name "1:math" appears first with 150 entries and then with none. The last one counts, so
    // keeping the text of the first would bring back entries the store does not hold.
    App.load_text(file_with(R"(,"1:math":[])"));
    ASSERT_TRUE(App.save());
    EXPECT_EQ(review_in_file(), static_cast<const Record&>(App.review));
    EXPECT_TRUE(Rec::at(review_in_file(), "1:math").empty());
}

// Whatever a file holds, what the store saves from it loads back to the same bytes.
TEST_F(StoreTest, SavedTextIsAFixedPointOfLoadingEveryFixtureAndBadFile) {
    // Loading may repair a file, so the first save can differ from the input. The second cannot:
    // once the values are in range and the fields in order, there is nothing left to change. Input
    // that cannot be read follows the same path, starting from the fresh store.
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(TEST_DATA_DIR))
        if (e.is_regular_file()) files.push_back(e.path());
    const std::filesystem::path bad = std::string(SHARED_TESTDATA_DIR) + "/bad-files";
    // This directory is optional; the fixtures above are not, and iterating a missing directory
    // throws.
    if (std::filesystem::is_directory(bad))
        for (const auto& e : std::filesystem::directory_iterator(bad))
            if (e.path().extension() == ".bin") files.push_back(e.path());
    for (const auto& path : files) {
        SCOPED_TRACE(path.string());
        auto text = Storage::read_path(path.string());
        ASSERT_TRUE(text);
        // The first byte of the store's fuzzer files chose its operations.
        if (path.filename().string().rfind("store-", 0) == 0) text->erase(0, 1);
        const std::string once = loaded(*text).saved_text();
        EXPECT_EQ(loaded(once).saved_text(), once);
    }
    // Keeps the test from passing on a nearly empty directory.
    EXPECT_GE(files.size(), 5u);
}

TEST_F(StoreTest, DayRecordsAreTrimmedToSixtyWhenOneIsAdded) {
    // Fills the record exactly to its limit with days 20000 to 20059, so that the next new date
    // must push one out.
    for (int d = 0; d < 60; ++d) App._day(Clock::date_of_day(20000 + d))["n"] = d;
    EXPECT_EQ(App.days.size(), 60u);
    // Reading an existing day trims nothing.
    App._day(Clock::date_of_day(20010));
    EXPECT_EQ(App.days.size(), 60u);
    Record& fresh = App._day(Clock::date_of_day(20060));
    // A new day starts with these three counters, seconds as a real and the others as integers;
    // further counters are added by whatever counts them.
    EXPECT_EQ(fresh, (Record{{"secs", 0.0}, {"n", 0}, {"ok", 0}}));
    EXPECT_EQ(App.days.size(), 60u);
    EXPECT_FALSE(App.days.contains(Clock::date_of_day(20000)));
    EXPECT_TRUE(App.days.contains(Clock::date_of_day(20001)));
    // The live record is returned.
    App._day(Clock::date_of_day(20060))["ok"] = 2;
    EXPECT_EQ(App.days[Clock::date_of_day(20060)]["ok"], 2);
    // The smallest date goes, whatever the order of insertion.
    Store s;
    // Inserted from the newest to the oldest, so the first in the record is the latest date.
    // Dropping the first entry instead of the smallest date would show here.
    for (int d = 59; d >= 0; --d) s._day(Clock::date_of_day(30000 + d));
    s._day(Clock::date_of_day(30070));
    EXPECT_FALSE(s.days.contains(Clock::date_of_day(30000)));
    EXPECT_EQ(s.days.size(), 60u);
    // A date older than all others (the clock was set back) keeps its record,
    // so what is counted into it stays in the store.
    s._day(Clock::date_of_day(29000))["n"] = 7;
    EXPECT_EQ(s.days[Clock::date_of_day(29000)]["n"], 7);
    // The record was full with 30001 as its oldest date. The new 29000 is older still, but the
    // entry just asked for is spared, so 30001 goes instead.
    EXPECT_FALSE(s.days.contains(Clock::date_of_day(30001)));
    EXPECT_EQ(s.days.size(), 60u);
}

// A day record that is not an object (a damaged file) is started afresh by
// whatever counts into it, instead of throwing out of the store.
TEST_F(StoreTest, DamagedDayRecordIsStartedAfreshWhenCountedInto) {
    // Plain function pointers are enough, as App is global and the functions capture nothing. The
    // key is the counter each action must leave above zero.
    struct Row {
        const char* name;
        void (*count)();
        const char* key;
    } rows[] = {
        {"play time", [] { App.count_frame(1.0); }, "secs"},
        {"an answer",
         [] {
             App.note_answer(1, "math", Record{{"q", "1 + 1"}}, true);
         },
         "n"},
        {"a round", [] { App.finish_round("math", 5, 10, false); }, "rounds"},
        {"a game", [] { App.count_game(); }, "games"},
        {"a tracing shell", [] { (void)App.trace_shell(); }, "traced"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // A number, an array and a text, none of which can be counted into by key.
        for (const Record& bad : {Record(5), Record::array({1, 2}), Record("x")}) {
            App = loaded(R"({"days":{"2026-01-01":)" + Rec::dump(bad) + "}}");
            r.count();
            const Record& day = App.days["2026-01-01"];
            ASSERT_TRUE(day.is_object());
            EXPECT_GT(Rec::real_at(day, r.key), 0.0);
        }
    }
}

TEST_F(StoreTest, PlayTimeIsCountedPerFrameAndSavedEveryThirtySeconds) {
    // One frame counts for at most 1 second, so a long pause between frames does not become play
    // time: 5.0 adds 1.0.
    App.count_frame(5.0);
    EXPECT_DOUBLE_EQ(App.days["2026-01-01"]["secs"].get<double>(), 1.0);
    EXPECT_FALSE(Storage::exists("progress.json"));
    // 1 + 28 = 29 seconds, and the first half second makes 29.5, still without a save. The second
    // reaches 30 and writes the file. Halves are exact in binary, so the sum is exactly 30.
    for (int i = 0; i < 28; ++i) App.count_frame(1.0);
    EXPECT_FALSE(Storage::exists("progress.json"));
    App.count_frame(0.5);
    EXPECT_FALSE(Storage::exists("progress.json"));
    App.count_frame(0.5);
    ASSERT_TRUE(Storage::exists("progress.json"));
    // The count towards the next save starts again at zero, while the day's total keeps its 30
    // seconds.
    EXPECT_DOUBLE_EQ(App._unsaved_secs, 0.0);
    EXPECT_DOUBLE_EQ(
        Rec::parse(dir.read("progress.json"))["days"]["2026-01-01"]["secs"].get<double>(), 30.0);
    // Time on the parents' screens is not counted.
    App.counting = false;
    App.count_frame(1.0);
    EXPECT_DOUBLE_EQ(App.days["2026-01-01"]["secs"].get<double>(), 30.0);
    // Counting creates the day record of each new date.
    App.counting = true;
    Clock::advance(86400);
    App.count_frame(0.016);
    EXPECT_TRUE(App.days.contains("2026-01-02"));
}

// Fields on both sides are first set away from their defaults, so a kept setting cannot be
// mistaken for a cleared one. Extra time belongs with the settings: it is today's grant on the
// time limit, not progress.
TEST_F(StoreTest, ResetKeepsSettingsAndRemovesTheGoalPhoto) {
    App.year = 2;
    App.child_name = "Rui";
    App.sound = false;
    App.games_per_day = 5;
    App.time_limit = 60;
    App.text_size = 2;
    App.content_checked = "2026-01-01";
    App.extra_time = Record{{"date", "2026-01-01"}, {"minutes", 10}};
    App.shells = 300;
    App.spent = 40;
    App.owned = {"coroa"};
    App.bought = {"azul"};
    App.skin = "azul";
    App.stars["2:math"] = 3;
    App.medals["primeira"] = "2026-01-01";
    App.best_streak = 4;
    App.level_seen = 6;
    App.goal =
        Record{{"kind", "rounds"}, {"target", 3}, {"start", "a"}, {"end", "b"}, {"photo", true}};
    dir.write("goal_photo.png", "png");
    App.reset_progress();
    EXPECT_FALSE(Storage::exists("goal_photo.png"));
    // The copy holds the state in memory, and App is then read back from the file. Checking both
    // shows that the reset also saved what it did.
    Store kept = App;
    App = Store{};
    App._load();
    for (const Store* s : {&kept, &App}) {
        EXPECT_EQ(s->year, 2);
        EXPECT_EQ(s->child_name, "Rui");
        EXPECT_FALSE(s->sound);
        EXPECT_EQ(s->games_per_day, 5);
        EXPECT_EQ(s->time_limit, 60);
        EXPECT_EQ(s->text_size, 2);
        EXPECT_EQ(s->content_checked, "2026-01-01");
        EXPECT_EQ(s->extra_time["minutes"], 10);
        EXPECT_EQ(s->shells, 0);
        EXPECT_EQ(s->spent, 0);
        EXPECT_TRUE(s->owned.empty() && s->bought.empty());
        EXPECT_EQ(s->skin, "coral");
        EXPECT_TRUE(s->stars.empty() && s->medals.empty() && s->goal.empty());
        EXPECT_EQ(s->best_streak, 0);
        EXPECT_EQ(s->level_seen, 1);
    }
}

// Settings are loaded and applied before the cached content, which is why the first hook already
// sees the larger text scale. Leaving saves first and notifies afterwards; returning notifies in
// the same way as opening.
TEST_F(StoreTest, StartUpOrderAndLifeCycle) {
    std::vector<std::string> calls;
    dir.write("progress.json", R"({"text_size":2,"colorblind":true})");
    // Stands for an atomic write cut short before its rename; starting must clear it away.
    dir.write(".progress.json.tmp-abc123", "half a file");
    App.hooks.load_cached = [&] { calls.push_back("cache:" + std::to_string(Design::text_scale)); };
    App.hooks.notify_open = [&] { calls.push_back("open"); };
    App.hooks.notify_leave = [&] {
        calls.push_back(Storage::exists("progress.json") ? "leave after save"
                                                         : "leave before save");
    };
    App.start();
    EXPECT_FALSE(Storage::exists(".progress.json.tmp-abc123"));
    EXPECT_EQ(Design::CERTO, Design::CERTO_DALTONICO);
    EXPECT_DOUBLE_EQ(Design::text_scale, 1.3);
    // Without removing the file, the leave hook would find the one written at the top and report a
    // save that never happened.
    std::remove((dir.path + "/progress.json").c_str());
    App.on_leave();
    App.on_return();
    // std::to_string writes a double with six decimals, hence 1.300000.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"cache:1.300000", "open", "leave after save", "open"}));
}

// A fetch needs three things: questions switched on, a display, and a last check on another date.
// After the first call each step leaves just one of them unmet, so the count staying at 1 shows
// that each can stop the fetch alone. The date is set by hand here, since the replaced hook only
// counts.
TEST_F(StoreTest, DailyQuestionCheckRunsOncePerDateWithADisplay) {
    int fetches = 0;
    bool display = true;
    App.hooks.start_fetch = [&] { ++fetches; };
    App.hooks.has_display = [&] { return display; };
    App.check_content();
    EXPECT_EQ(fetches, 1);
    App.content_checked = "2026-01-01";
    App.check_content();
    EXPECT_EQ(fetches, 1);
    App.content_checked = "2025-12-31";
    App.content_on = false;
    App.check_content();
    EXPECT_EQ(fetches, 1);
    App.content_on = true;
    display = false;
    App.check_content();
    EXPECT_EQ(fetches, 1);
}

// Uses no fixture, so it has to give the system clock back itself at the end.
TEST(Today, IsTheDayNumberOfTheLocalDate) {
    // 23:30 on 1 Jan 2026 in UTC-1 is still 1 Jan locally, 2 Jan in UTC.
    Clock::set_fake(1767225600.0 + 86400 + 1800, -3600);
    EXPECT_EQ(Clock::local_date(), "2026-01-01");
    EXPECT_EQ(Store::today(), 20454);
    // The opposite case: 23:30 UTC on 1 January is 00:30 on 2 January one hour to the east, so the
    // local day is ahead of the UTC day.
    Clock::set_fake(1767225600.0 + 86400 - 1800, 3600);
    EXPECT_EQ(Clock::local_date(), "2026-01-02");
    // 1767225600 / 86400 is 20454, the number of 1 January 2026, so the next day is 20455.
    EXPECT_EQ(Store::today(), 20455);
    Clock::use_system();
}
