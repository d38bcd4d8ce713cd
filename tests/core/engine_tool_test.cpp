/*
 * Runs the command-line tool as a separate process and checks what it prints. Each test passes its
 * arguments to lines_of, which returns one parsed record for each line of output. Where the
 * library has the same function, its result in this process is the expected value. All the tests
 * are skipped when the build has no tool.
 */
#include "core/exercises.h"
#include "core/record.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The arguments go through the shell, so one that contains blanks needs its own quotes, as in
// explain '12 + 6'. The exit status is not looked at: a refusal shows up as an empty list, and so
// does a failure to start the command.
std::vector<Record> lines_of(const std::string& args) {
    std::string cmd = std::string(TOOL_PATH) + " " + args + " 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        // Each block is added with the length that fread returned, so the buffer needs no end
        // mark, and a line may be split between two blocks.
        std::array<char, 4096> buf{};
        while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
        pclose(p);
    }
    std::vector<Record> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(Rec::parse(line));
    return lines;
}

class EngineTool : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no command is built from an
        // empty path.
        if (std::string(TOOL_PATH).empty()) GTEST_SKIP() << "the tool is not part of this build";
    }
};

TEST_F(EngineTool, QuestionsAreSeededAndExplained) {
    auto first = lines_of("questions --year 2 --topic subtrair --level 1 --count 20 --seed 4");
    ASSERT_EQ(first.size(), 20u);
    // The same seed in a new process must give the same questions in the same order.
    EXPECT_EQ(lines_of("questions --year 2 --topic subtrair --level 1 --count 20 --seed 4"), first);
    for (const auto& q : first) {
        EXPECT_EQ(q["topic"], "subtrair");
        EXPECT_FALSE(Rec::text_at(q, "explain").empty()) << q["q"];
    }
    EXPECT_TRUE(lines_of("questions --year 7").empty()) << "a year outside 1..4 is refused";
}

TEST_F(EngineTool, ExplainsOneSum) {
    auto out = lines_of("explain '12 + 6'");
    ASSERT_EQ(out.size(), 1u);
    // The explanation starts from the larger number, 12, and counts on 6 to reach 18.
    EXPECT_EQ(out[0],
              (Record{{"explain", "Começa no número maior, o 12, e conta mais 6. Dá 18."}}));
    // A sum it does not explain still prints a line, with an empty text.
    EXPECT_EQ(lines_of("explain '12 - 6'")[0]["explain"], "");
}

TEST_F(EngineTool, RoundsAndIslandsOfTheBuiltInContent) {
    auto round = lines_of("round --subject math --year 3 --count 10 --seed 8");
    // The count is an upper limit, so a shorter round is accepted but an empty one is not.
    EXPECT_LE(round.size(), 10u);
    EXPECT_FALSE(round.empty());
    EXPECT_EQ(lines_of("round --subject math --year 3 --count 10 --seed 8"), round);
    for (const auto& q : round) EXPECT_FALSE(Exercises::key(q).empty());

    auto islands = lines_of("islands --subject science --year 2");
    // Worked out in this process, where downloaded questions would count too. It matches the tool
    // only if earlier tests have cleared theirs.
    Record expected = Exercises::islands("science", 2);
    ASSERT_EQ(islands.size(), expected.size());
    for (std::size_t i = 0; i < islands.size(); ++i) EXPECT_EQ(islands[i], expected[i]);
}

TEST_F(EngineTool, ChecksAQuestionFileEntryByEntry) {
    const std::string file = std::string(TEST_DATA_DIR) + "/question_file_mixed.json";
    auto out = lines_of("check-content " + file);
    // Four entries and a line of totals. Numbering starts again at 0 for each subject and kind.
    ASSERT_EQ(out.size(), 5u);
    // Flattens a record into one line of text, so that a failure shows all four fields together.
    auto verdict = [](const Record& r) {
        return Rec::text_at(r, "subject") + " " + Rec::text_at(r, "kind") + " " +
               std::to_string(Rec::int_at(r, "index")) + " " + Rec::text_at(r, "verdict");
    };
    EXPECT_EQ(verdict(out[0]), "science row 0 taken");
    EXPECT_EQ(verdict(out[1]), "science row 1 answers not all different");
    EXPECT_EQ(verdict(out[2]), "portuguese activity 0 taken");
    // After "check: " comes the reason given by Exercises::check, here for a hyphen.
    EXPECT_EQ(verdict(out[3]), "portuguese activity 1 check: a letter not on the keyboard: -");
    EXPECT_EQ(out[4], (Record{{"taken", 2}, {"refused", 2}}));
    EXPECT_EQ(lines_of("check-content " + file + " --cache"), out);

    auto deep =
        lines_of("check-content " + std::string(TEST_DATA_DIR) + "/deep_question_file.json");
    // A file refused as a whole gives this one line, without verdicts or totals.
    ASSERT_EQ(deep.size(), 1u);
    EXPECT_EQ(deep[0], (Record{{"refused_file", "nested too deep"}}));
}

} // namespace
