// What the app does with a downloaded question file once it has arrived, and
// the parents' switch; the transfer itself is tested in tests/platform.
#include "core/app.h"
#include "core/clock.h"
#include "core/content.h"
#include "core/content_testing.h"
#include "core/storage.h"
#include "tests/support/temp_store.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const char* PREVIOUS =
    R"({"version": 1, "bank": {"math": [["Quanto é 2 + 2?", "4", ["3", "5", "6"], 1, 1, {"t": "somar"}]]}})";
const char* TODAY = "2026-01-01";
const char* OLD_DATE = "2025-12-31";

class DownloadTest : public ::testing::Test {
  protected:
    // Declared before the store, so it is constructed first and destroyed last.
    TempStore dir;
    Store store;

    void SetUp() override {
        // Set before anything is stamped, because the tests compare the date of a download with
        // TODAY.
        Clock::set_fake(1767225600.0 + 12 * 3600, 0); // 2026-01-01 12:00 UTC
        dir.write(Content::CACHE, PREVIOUS);
        Content::load_cached();
        // One known question in use is the starting point that "changes nothing" is measured
        // against, so the test stops here without it.
        ASSERT_EQ(Content::count(), 1);
        store.content_checked = OLD_DATE;
        // Saved to disk too, so that a test can tell an old date in the file from a new one.
        store.save();
    }
    // The questions and the clock are shared by the whole process, and later tests would see them
    // if they were left in place.
    void TearDown() override {
        Content::Testing::clear();
        Clock::use_system();
    }
};

TEST_F(DownloadTest, AFileWithOnlyAVersionEmptiesTheQuestionsAndCountsAsToday) {
    const std::string file = R"({"version": "2026-01"})";
    // Zero questions is a success and differs from the -1 of a refused file. Here the version is
    // text and there is no bank at all, and the file is still taken and cached byte for byte.
    EXPECT_EQ(Content::take_download(store, file), 0);
    EXPECT_EQ(Content::count(), 0);
    EXPECT_EQ(dir.read(Content::CACHE), file);
    EXPECT_EQ(store.content_checked, TODAY);
    // A second store reads the file again, which shows that the date was saved and not only set in
    // memory.
    Store saved;
    saved._load();
    EXPECT_EQ(saved.content_checked, TODAY);
}

TEST_F(DownloadTest, ARefusedFileChangesNothing) {
    const std::string progress = dir.read(Store::SAVE_PATH);
    // In turn: not an object, no version, cut short, not valid UTF-8, and nothing at all. The
    // cases share one store, so each also starts from what the refusals before it left behind.
    for (const char* file : {"[]", R"({"bank": {}})", "{\"version\": 1", "\xff\xfe{}", ""}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(Content::take_download(store, file), -1);
        EXPECT_EQ(Content::count(), 1);
        EXPECT_EQ(dir.read(Content::CACHE), PREVIOUS);
        EXPECT_EQ(store.content_checked, OLD_DATE);
        EXPECT_EQ(dir.read(Store::SAVE_PATH), progress);
    }
}

TEST_F(DownloadTest, ACacheThatCannotBeWrittenStillLeavesTheNewQuestionsInUseForToday) {
    // A folder with a file in it where the cache belongs: the rename fails.
    std::filesystem::remove(dir.path + "/" + Content::CACHE);
    // The plain cache file had to go first, since a directory cannot be created under a name that
    // is taken.
    std::filesystem::create_directory(dir.path + "/" + Content::CACHE);
    dir.write(std::string(Content::CACHE) + "/keep", "x");
    const std::string file =
        R"({"version": 2, "bank": {"math": [["Quanto é 3 + 3?", "6", ["5", "7", "8"], 1, 2, {"t": "somar"}], ["Quanto é 1 + 1?", "2", ["1", "3", "4"], 1, 1, {"t": "somar"}]]}})";
    // The result counts the questions now in use. A failed cache write is not a refusal, so it is
    // 2 and not -1, and the day still counts as checked.
    EXPECT_EQ(Content::take_download(store, file), 2);
    EXPECT_EQ(Content::count(), 2);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path + "/" + Content::CACHE));
    EXPECT_EQ(store.content_checked, TODAY);
    Store saved;
    saved._load();
    EXPECT_EQ(saved.content_checked, TODAY);
}

TEST_F(DownloadTest, TheParentsSwitchSavesAndDownloadsOnlyWhenOnAndNotYetDoneToday) {
    int fetches = 0;
    // A counter stands in for the transfer, so the test only sees whether one was asked for.
    store.hooks.start_fetch = [&] { ++fetches; };
    store.hooks.has_display = [] { return true; };
    struct Row {
        const char* name;
        bool on;
        const char* checked;
        int fetches;
    } rows[] = {
        {"switched off", false, OLD_DATE, 0},
        {"switched on, checked on an earlier day", true, OLD_DATE, 1},
        {"switched on, checked today", true, TODAY, 0},
        {"switched on, never checked", true, "", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fetches = 0;
        // Starts from the opposite setting, so that every row is a real change of the switch.
        store.content_on = !row.on;
        store.content_checked = row.checked;
        Content::switch_downloads(store, row.on);
        EXPECT_EQ(fetches, row.fetches);
        Store saved;
        saved._load();
        // The test never saves by itself, so the value read back was written by switch_downloads.
        EXPECT_EQ(saved.content_on, row.on);
        // The questions already downloaded stay whatever the switch says.
        EXPECT_EQ(Content::count(), 1);
    }
}

} // namespace
