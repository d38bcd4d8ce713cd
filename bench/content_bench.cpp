// Taking or refusing a question file of the largest accepted size built of the
// shapes that cost the reader most: many small objects, objects of as many keys as
// are allowed (and one more), long texts, and a file of valid rows up to the
// entry limit for comparison.
#include "core/content.h"
#include "core/record.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr std::size_t SIZE = static_cast<std::size_t>(Content::MAX_BYTES);

// {"version":1,"<part>":{"math":[ item, item, ... ]}} filled to SIZE characters
// less room.
template <class Item> std::string file_of(const char* part, Item item, std::size_t room = 0) {
    const std::string head = std::string(R"({"version":1,")") + part + R"(":{"math":[)";
    const std::string tail = "]}}";
    std::string s = head;
    for (int i = 0;; ++i) {
        std::string next = item(i);
        if (s.size() + next.size() + 1 + tail.size() + room > SIZE) break;
        if (i) s += ',';
        s += next;
    }
    return s + tail;
}

std::string object_of_keys(int keys) {
    std::string s = "{";
    for (int k = 0; k < keys; ++k) s += (k ? ",\"" : "\"") + std::to_string(k) + "\":0";
    return s + "}";
}

const std::string& small_objects() {
    static const std::string s = file_of("bank", [](int) { return std::string("{}"); });
    return s;
}

const std::string& many_keys() {
    static const std::string s =
        file_of("activities", [](int) { return object_of_keys(Rec::MAX_KEYS); });
    return s;
}

// The same, with one key too many in the last object: the whole file is refused.
const std::string& one_key_too_many() {
    static const std::string s = [] {
        const std::string extra = R"(,"x":0)";
        std::string t = file_of(
            "activities", [](int) { return object_of_keys(Rec::MAX_KEYS); }, extra.size());
        t.insert(t.size() - 4, extra); // before the "}]}}" closing the last object
        return t;
    }();
    return s;
}

const std::string& long_text() {
    static const std::string s = [] {
        const std::string head = R"({"version":1,"bank":{"math":[[")";
        const std::string tail = R"(","4",["1","2","3"],1,2,{"t":"somar"}]]}})";
        return head + std::string(SIZE - head.size() - tail.size(), 'a') + tail;
    }();
    return s;
}

const std::string& escaped_text() {
    static const std::string s = [] {
        const std::string head = R"({"version":1,"bank":{"math":[[")";
        const std::string tail = R"(","4",["1","2","3"],1,2,{"t":"somar"}]]}})";
        std::string body;
        while (body.size() + 6 <= SIZE - head.size() - tail.size()) body += "\\u00e9";
        return head + body + tail;
    }();
    return s;
}

const std::string& valid_rows() {
    static const std::string s = file_of("bank", [](int i) {
        return R"(["Quanto é )" + std::to_string(i) +
               R"( + 7?","12",["13","14","15"],1,2,{"t":"somar","why":"Conta a partir do maior."}])";
    });
    return s;
}

void run(benchmark::State& state, const std::string& text) {
    long long taken = 0;
    for (auto _ : state) {
        taken = Content::use(text);
        benchmark::DoNotOptimize(taken);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["taken"] = static_cast<double>(taken);
}

void BM_SmallObjects(benchmark::State& state) {
    run(state, small_objects());
}
void BM_ManyKeys(benchmark::State& state) {
    run(state, many_keys());
}
void BM_OneKeyTooMany(benchmark::State& state) {
    run(state, one_key_too_many());
}
void BM_LongText(benchmark::State& state) {
    run(state, long_text());
}
void BM_EscapedText(benchmark::State& state) {
    run(state, escaped_text());
}
void BM_ValidRows(benchmark::State& state) {
    run(state, valid_rows());
}

#define CONTENT_BENCH(fn)                                                                          \
    BENCHMARK(fn)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true)
CONTENT_BENCH(BM_SmallObjects);
CONTENT_BENCH(BM_ManyKeys);
CONTENT_BENCH(BM_OneKeyTooMany);
CONTENT_BENCH(BM_LongText);
CONTENT_BENCH(BM_EscapedText);
CONTENT_BENCH(BM_ValidRows);

} // namespace

BENCHMARK_MAIN();
