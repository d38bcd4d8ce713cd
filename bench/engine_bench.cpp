// Taking a full question file (1 MiB, 3000 acceptable entries) beside a bare parse
// of the same text, and building a maths round over all islands.
#include "core/content.h"
#include "core/content_testing.h"
#include "core/random.h"
#include "core/record.h"
#include "core/rounds.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// 2400 bank rows and 600 activities across the four subjects, padded with
// reasons so that the whole file comes just under the size limit.
std::string full_file() {
    // Each topic stays paired with its own subject, and i % 4 takes the pairs in turn, so every
    // subject gets 600 bank rows and 150 activities.
    const char* topics[4][2] = {
        {"math", "medida"}, {"portuguese", "palavras"}, {"science", "vida"}, {"english", "cores"}};
    auto build = [&](std::size_t why_len) {
        Record bank = Record::object(), acts = Record::object();
        // Every entry carries this same text, so one more character of why_len adds one byte per
        // entry, 3000 to the whole file.
        const std::string why = "Porque " + std::string(why_len, 'x') + ".";
        for (int i = 0; i < 2400; ++i) {
            const auto& [subject, topic] = topics[i % 4];
            bank[subject].push_back(Record::array(
                {"Qual é a resposta certa à pergunta número " + std::to_string(i) + "?", "certa",
                 Record::array({"errada", "quase", "longe"}), 3, 4,
                 Record{{"t", topic}, {"why", why}}}));
        }
        for (int i = 0; i < 600; ++i) {
            const auto& [subject, topic] = topics[i % 4];
            // An item's number is the index of its group: casa has 0 for Grandes, formiga 1 for
            // Pequenas. Record::array is spelled out because bare braces around pairs that begin
            // with a string would make an object.
            acts[subject].push_back(Record{
                {"kind", "sort"},
                {"y", Record::array({3, 4})},
                {"t", topic},
                {"q", "Separa as coisas, vez " + std::to_string(i) + "."},
                {"groups", Record::array({"Grandes", "Pequenas"})},
                {"items",
                 Record::array({Record::array({"casa", 0}), Record::array({"formiga", 1}),
                                Record::array({"montanha", 0}), Record::array({"grão", 1})})},
                {"why", why}});
        }
        return Rec::dump(Record{{"version", 1}, {"bank", bank}, {"activities", acts}});
    };
    std::size_t len = 1;
    std::string text = build(len);
    const std::size_t per_entry = 3000;
    // Rounding down keeps the result at least 2000 bytes under the limit. With a limit of 1048576,
    // a first text of 700000 bytes would give 346576 / 3000 = 115, so len becomes 116 and the file
    // 1045000 bytes. The first text must itself leave those 2000 bytes free, or the unsigned
    // subtraction wraps.
    len += (static_cast<std::size_t>(Content::MAX_BYTES) - 2000 - text.size()) / per_entry;
    return build(len);
}

// Built on the first call and kept, so the three file benchmarks read the same bytes and their
// rates compare directly.
const std::string& file() {
    static const std::string f = full_file();
    return f;
}

void BM_BareParse(benchmark::State& state) {
    for (auto _ : state) {
        auto r = nlohmann::ordered_json::parse(file());
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * file().size()));
}

// The same parse with the nesting limit that question files get.
void BM_DepthLimitedParse(benchmark::State& state) {
    for (auto _ : state) {
        auto r = Rec::parse(file(), Content::MAX_DEPTH);
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * file().size()));
}

void BM_UseQuestionFile(benchmark::State& state) {
    long long taken = 0;
    for (auto _ : state) {
        taken = Content::use(file());
        benchmark::DoNotOptimize(taken);
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * file().size()));
    // A timing only stands for a full file if taken shows that the entries were accepted; it holds
    // the last iteration's result.
    state.counters["bytes"] = static_cast<double>(file().size());
    state.counters["taken"] = static_cast<double>(taken);
    Content::Testing::clear();
}

void BM_MathsRoundOverAllIslands(benchmark::State& state) {
    // Seeded once, before the loop: a run repeats the same sequence of draws, while its iterations
    // still go on through that sequence.
    Random::seed(1);
    for (auto _ : state) {
        Record round = Exercises::round_for("math", static_cast<int>(state.range(0)), 10);
        benchmark::DoNotOptimize(round);
    }
}

} // namespace

BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DepthLimitedParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UseQuestionFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MathsRoundOverAllIslands)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
