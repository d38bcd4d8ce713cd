/*
 * Runs the command-line tool as a separate process and checks the JSON it prints for a progress
 * file. A file that cannot be used must give the same record as a missing one, so the output for a
 * missing path serves as the reference. Both tests skip when the build provides no tool path.
 */
#include "core/record.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {
// The text in before runs in the same shell as the tool, so a ulimit placed there applies to the
// tool too. Error output and exit status are dropped; a tool that fails to start shows up as empty
// output.
std::string run(const std::string& args, const std::string& before = "") {
    std::string cmd = before + std::string(TOOL_PATH) + " " + args + " 2>/dev/null";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf{};
    while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    pclose(p);
    return out;
}
} // namespace

TEST(ToolLoadProgress, PrintsWhatTheStoreMakesOfAFile) {
    if (std::string(TOOL_PATH).empty()) GTEST_SKIP() << "the tool is not part of this build";
    std::string fixture = std::string(TEST_DATA_DIR) + "/progress_odd.json";
    std::string out = run("load-progress " + fixture);
    ASSERT_FALSE(out.empty());
    // The first newline is also the last character, so the output is exactly one line.
    EXPECT_EQ(out.find('\n'), out.size() - 1);
    Record r = Rec::parse(out);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r.size(), 31u);
    EXPECT_EQ(r["year"], 4);
    EXPECT_EQ(r["name"], "Beatriz Conceição Sa");
    EXPECT_EQ(r["owned"], Record::array({"coroa"}));
    EXPECT_EQ(r["wearing"], (Record{{"head", "coroa"}}));
    EXPECT_EQ(r["spent"], 100);
    EXPECT_EQ(r["skin"], "coral");
    EXPECT_EQ(r["level_seen"], 4);
    EXPECT_EQ(r["time_limit"], 0);
    EXPECT_EQ(r["reminders"]["hour"], 20);
    EXPECT_TRUE(r["goal"].empty());
    EXPECT_TRUE(r["missions"].empty());

    // A file that is missing or not JSON gives the fresh store.
    Record fresh = Rec::parse(run("load-progress /nonexistent/progress.json"));
    EXPECT_EQ(fresh["year"], 1);
    EXPECT_EQ(fresh["games_per_day"], 3);
    EXPECT_EQ(
        Rec::parse(run("load-progress " + std::string(TEST_DATA_DIR) + "/progress_deep.json")),
        fresh);
}

TEST(ToolLoadProgress, LargeDeeplyNestedFileIsRefusedWithoutExhaustingMemory) {
    if (std::string(TOOL_PATH).empty()) GTEST_SKIP() << "the tool is not part of this build";
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "a tool built with AddressSanitizer cannot start under ulimit -v";
#endif
    const std::string file = ::testing::TempDir() + "/progress_brackets.json";
    {
        // The inner block closes the stream, so all 64 MiB are written out before the tool opens
        // the file.
        std::ofstream out(file, std::ios::binary);
        out << std::string(64 * 1024 * 1024, '[');
    }
    Record fresh = Rec::parse(run("load-progress /nonexistent/progress.json"));
    // Makes sure the reference is a real record, so the match below cannot come from two failed
    // runs. The limit there is in KiB: 400000 is about 390 MiB, some six times the file.
    ASSERT_TRUE(fresh.is_object());
    // Within a few times the file's size in memory; refused, so the fresh store.
    EXPECT_EQ(Rec::parse(run("load-progress " + file, "ulimit -v 400000; ")), fresh);
    std::remove(file.c_str());
}
