/*
 * Runs the command-line tool as a separate process and checks the JSON it prints for a stored
 * progress file and for the missions of a date. Each report call with expected values passes a
 * fixed --now, so the results do not depend on the day the tests run. Bad arguments must give no
 * output and a failing exit status.
 */
#include "core/record.h"
#include "core/storage.h"
#include "tests/support/run_tool.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>

namespace {

const std::string FIXTURE = std::string(TEST_DATA_DIR) + "/report_progress.json";

TEST(ToolReport, WhatTheScreensWouldShowAtALocalTime) {
    if (std::string(TOOL_PATH).empty()) GTEST_SKIP() << "the tool is not part of this build";
    // Kept to compare with the file after the run, as the report must not write to it.
    const auto before = Storage::read_path(FIXTURE);
    const Record r = Rec::parse(run_tool("report " + FIXTURE + " --now 2026-03-05T19:30"));
    // Needed before the lookups: r is const, and nlohmann's const operator[] requires an object
    // that holds the key.
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["streak"], 5) << "2 March is the rest day";
    EXPECT_EQ(r["best_streak"], 4);
    // Seven days ending today, 5 March: the false at index 3 is 2 March, and the five true days
    // match the streak.
    EXPECT_EQ(r["week"], (Record{false, true, true, false, true, true, true}));
    ASSERT_EQ(r["missions"].size(), 3u);
    EXPECT_EQ(r["missions"][0]["complete"], true);
    // Reaching 10 of 10 does not by itself turn "complete" true; the two are reported separately.
    EXPECT_EQ(r["missions"][1], (Record{{"id", "certas10"},
                                        {"text", "Acerta 10 perguntas"},
                                        {"done", 10},
                                        {"need", 10},
                                        {"complete", false}}));
    EXPECT_EQ(r["level"], 3);
    EXPECT_EQ(r["level_progress"], (Record{17, 40}));
    EXPECT_EQ(r["wallet"], 37);
    EXPECT_EQ(r["chest_ready"], true);
    EXPECT_EQ(r["goal_progress"], (Record{30, 40}));
    EXPECT_EQ(r["goal_text"], "40 respostas certas");
    EXPECT_EQ(r["goal_reached"], false);
    EXPECT_EQ(r["minutes_today"], 30);
    EXPECT_EQ(r["time_up"], false);
    EXPECT_EQ(r["rated_islands"].size(), 1u);
    // The round reminder wins over the nearly reached goal; 21:30 is too late.
    EXPECT_EQ(r["plan"]["id"], 1);
    EXPECT_EQ(r["plan"]["at_local"], "2026-03-06T17:30");
    EXPECT_EQ(r["plan"]["body"], "A ronda de Português ficou a meio. Faltam 6 perguntas!");
    EXPECT_EQ(Storage::read_path(FIXTURE), before) << "the file is only read";

    // A week later the goal has expired and the day's allowance is fresh.
    const Record later = Rec::parse(run_tool("report " + FIXTURE + " --now 2026-03-12T09:00"));
    EXPECT_EQ(later["goal_expired"], true);
    EXPECT_EQ(later["minutes_today"], 15);
    EXPECT_EQ(later["streak"], 0);
    // At 09:00 there is still time for a reminder the same day, while the 19:30 run above moved it
    // to the next.
    EXPECT_EQ(later["plan"]["at_local"], "2026-03-12T11:00");
}

TEST(ToolReport, MissionsAndBadArguments) {
    if (std::string(TOOL_PATH).empty()) GTEST_SKIP() << "the tool is not part of this build";
    EXPECT_EQ(Rec::parse(run_tool("missions --date 2026-03-10 --year 4 --reviews")),
              (Record{"subj:science", "treino", "tabuleiros"}));
    EXPECT_EQ(Rec::parse(run_tool("missions --date 2026-03-10 --year 1")),
              (Record{"subj:portuguese", "estrelas", "tabuleiros"}));
    // Covers an impossible date, a missing year, a year out of range, no file, a file that does
    // not exist, and a time parted from its date by a space instead of "T".
    for (const char* bad :
         {"missions --date 2026-02-30 --year 1", "missions --date 2026-03-10",
          "missions --date 2026-03-10 --year 5", "report", "report /nonexistent/progress.json",
          "report FIXTURE --now 2026-03-05 19:30"}) {
        SCOPED_TRACE(bad);
        std::string args = bad;
        // The table holds only literals, so the real path is put in here; 7 is the length of the
        // word it replaces.
        if (auto at = args.find("FIXTURE"); at != std::string::npos) args.replace(at, 7, FIXTURE);
        // Starts at 0, so the check below also fails if the call leaves it untouched.
        int status = 0;
        EXPECT_EQ(run_tool(args, &status), "");
        EXPECT_NE(status, 0);
    }
}

} // namespace
