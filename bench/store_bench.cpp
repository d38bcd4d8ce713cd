// The cost of saving the largest progress file the store can hold, beside the
// same bytes written through a plain temporary file, fsync, rename and directory
// fsync; of loading it, beside a bare parse of the same bytes; and of loading
// files of the same size built of the shapes that cost the reader most.
#include "bench/maximal_store.h"
#include "core/app.h"
#include "core/clock.h"
#include "core/exercises.h"
#include "core/record.h"
#include "core/storage.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string g_dir;

Store& maximal() {
    static Store s = [] {
        Store m;
        Bench::make_maximal(m);
        return m;
    }();
    return s;
}

void BM_Save(benchmark::State& state) {
    Store& s = maximal();
    for (auto _ : state) benchmark::DoNotOptimize(s.save());
    state.counters["bytes"] = static_cast<double>(s.saved_text().size());
}

void BM_SavedText(benchmark::State& state) {
    Store& s = maximal();
    for (auto _ : state) benchmark::DoNotOptimize(s.saved_text());
}

// The peer of a save: the same bytes through temp file, fsync, rename and a
// directory fsync, done plainly.
void plain_atomic_write(const std::string& bytes) {
    const std::string path = g_dir + "/plain.json";
    const std::string temp = g_dir + "/.plain.json.tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    ::rename(temp.c_str(), path.c_str());
    int dfd = ::open(g_dir.c_str(), O_RDONLY | O_DIRECTORY);
    ::fsync(dfd);
    ::close(dfd);
}

void BM_PlainAtomicWrite(benchmark::State& state) {
    const std::string bytes = maximal().saved_text();
    for (auto _ : state) plain_atomic_write(bytes);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

double seconds_of(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Each iteration runs the store and its plain peer one after the other, so that
// both see the same load on the machine; the counter is the median of the
// ratios of the pairs.
void pairs(benchmark::State& state, const std::function<void()>& ours,
           const std::function<void()>& peer, const std::function<void()>& before = {}) {
    std::vector<double> ratios;
    for (auto _ : state) {
        if (before) before(); // untimed
        const bool ours_first = ratios.size() % 2 == 0;
        double a = 0, b = 0;
        if (ours_first) {
            a = seconds_of(ours);
            b = seconds_of(peer);
        } else {
            b = seconds_of(peer);
            a = seconds_of(ours);
        }
        ratios.push_back(a / b);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
}

void BM_SaveOverPlain(benchmark::State& state) {
    Store& s = maximal();
    const std::string bytes = s.saved_text();
    pairs(
        state, [&] { benchmark::DoNotOptimize(s.save()); }, [&] { plain_atomic_write(bytes); });
}

// A save after a missed question (note_answer saves), which changes the
// question's review queue: that queue's text is written afresh, the others'
// is used again.
void BM_SaveAfterMissedQuestionOverPlain(benchmark::State& state) {
    Store& s = maximal();
    const std::string bytes = s.saved_text();
    const Record question = Bench::choice_record(7);
    pairs(
        state, [&] { s.note_answer(3, "math", question, false); },
        [&] { plain_atomic_write(bytes); });
}

// The first save after the file is read, the first answer of a day's play:
// the queues keep the text the file gave them.
void BM_FirstSaveAfterLoadOverPlain(benchmark::State& state) {
    maximal().save();
    const std::string bytes = maximal().saved_text();
    Store s;
    pairs(
        state, [&] { benchmark::DoNotOptimize(s.save()); }, [&] { plain_atomic_write(bytes); },
        [&] {
            s = Store{};
            s.load_text(bytes);
        });
}

// A save after every review queue changed at once, which writes all their
// text afresh: no action of the app does that to a full review (a reset
// empties it), so this is the ceiling of a save, not a case met in play.
void BM_SaveAfterWholeReviewChangeOverPlain(benchmark::State& state) {
    Store& s = maximal();
    const std::string bytes = s.saved_text();
    pairs(
        state,
        [&] {
            s.review.change();
            benchmark::DoNotOptimize(s.save());
        },
        [&] { plain_atomic_write(bytes); });
}

// The store's own atomic write alone, without building the text.
void BM_AtomicWriteOverPlain(benchmark::State& state) {
    const std::string bytes = maximal().saved_text();
    pairs(
        state, [&] { Storage::write_atomic(Store::SAVE_PATH, bytes); },
        [&] { plain_atomic_write(bytes); });
}

void BM_LoadOverBareParse(benchmark::State& state) {
    maximal().save();
    const std::string bytes = maximal().saved_text();
    pairs(
        state,
        [] {
            Store s;
            s._load();
            benchmark::DoNotOptimize(s.shells);
        },
        [&] {
            auto text = Storage::read(Store::SAVE_PATH);
            benchmark::DoNotOptimize(nlohmann::json::parse(*text));
        });
}

void BM_PlainWriteFsync(benchmark::State& state) {
    std::string bytes = maximal().saved_text();
    std::string path = g_dir + "/plain.json";
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::fsync(fd);
        ::close(fd);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_Load(benchmark::State& state) {
    maximal().save();
    for (auto _ : state) {
        Store s;
        s._load();
        benchmark::DoNotOptimize(s.shells);
    }
}

// The peer of a load: nlohmann's own parse of the same bytes into its plain type.
void BM_BareParse(benchmark::State& state) {
    const std::string bytes = maximal().saved_text();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(bytes));
}

// Files of the maximal file's size: one list of small objects, objects of as many
// keys as are allowed, one long name, and every counter a number to hold.
std::string worst(const std::string& shape) {
    const std::size_t size = maximal().saved_text().size();
    auto fill = [&](std::string head, auto item, const std::string& tail) {
        for (int i = 0;; ++i) {
            std::string next = (i ? "," : "") + item(i);
            if (head.size() + next.size() + tail.size() > size) break;
            head += next;
        }
        return head + tail;
    };
    if (shape == "small objects")
        return fill(R"({"days":{"2026-01-01":[)", [](int) { return std::string("{}"); }, "]}}");
    if (shape == "many keys") {
        auto keys = [](int) {
            std::string o = "{";
            for (int k = 0; k < Rec::MAX_KEYS; ++k)
                o += (k ? ",\"" : "\"") + std::to_string(k) + "\":1";
            return o + "}";
        };
        return fill(R"({"topics":{"1:math:somar":{"n":1},"x":[)", keys, "]}}");
    }
    if (shape == "long name") return R"({"name":")" + std::string(size - 12, 'a') + R"("})";
    return fill(R"({"stats":{"kinds":{"k":[)", [](int i) { return std::to_string(i); }, "]}}}");
}

void BM_LoadWorst(benchmark::State& state, const char* shape) {
    const std::string text = worst(shape);
    for (auto _ : state) {
        Store s;
        s.load_text(text);
        benchmark::DoNotOptimize(s.shells);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}

BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SavedText)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainWriteFsync)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainAtomicWrite)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
// Five runs of 400 pairs each: the median of their medians stands against a
// machine whose load changes from one second to the next.
BENCHMARK(BM_SaveOverPlain)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveAfterMissedQuestionOverPlain)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FirstSaveAfterLoadOverPlain)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveAfterWholeReviewChangeOverPlain)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_AtomicWriteOverPlain)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadOverBareParse)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_LoadWorst, small_objects, "small objects")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_LoadWorst, many_keys, "many keys")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_LoadWorst, long_name, "long name")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_LoadWorst, many_numbers, "many numbers")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    char tmpl[] = "/tmp/maralume-bench-XXXXXX";
    g_dir = mkdtemp(tmpl);
    Storage::set_dir(g_dir);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
    return 0;
}
