// Memory and user-interface-thread cost of the daily download against the local
// HTTPS test server: the peak resident-set growth while a body one byte over
// the limit and a gzip bomb are refused (and while a file of exactly the limit
// is taken), and the longest the user-interface thread waits between two timer
// ticks while a download runs.
#include "platform/downloader.h"

#include "core/app.h"
#include "core/content.h"
#include "core/content_testing.h"
#include "core/storage.h"
#include "tests/platform/content_server.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "download_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication a(argc, argv);
    return a;
}

long long status_kib(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stoll(line.substr(std::string(key).size()));
    return -1;
}

// Starts the peak over again from the current resident set.
void reset_peak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

QString body_file(QTemporaryDir& dir, qsizetype size) {
    QFile good(SOURCE_DIR "/content/published/perguntas.json");
    good.open(QIODevice::ReadOnly);
    QByteArray body = good.readAll();
    body.append(size - body.size(), ' ');
    QString path = dir.filePath("body.json");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(body);
    return path;
}

// One download per iteration through the app's own wiring; reports the peak
// growth of the resident set over the iteration and the longest gap between
// ticks of a 1 ms timer on this (the user-interface) thread.
void run(benchmark::State& state, const char* mode, qsizetype size, bool expect_ok) {
    app();
    QTemporaryDir dir;
    QString body = size > 0 ? body_file(dir, size) : QString();
    ContentServer server;
    if (!server.start(mode, body)) {
        state.SkipWithError("the test server did not start");
        return;
    }
    Storage::set_dir(dir.path().toStdString());
    Store store;
    store.hooks.has_display = [] { return true; };
    Downloader* d = Downloader::install(
        store, {QUrl(server.base()), Downloader::DEADLINE_MS, ContentServer::ca_pem()});
    // The first download also pays for what is made once per process (the TLS
    // library, the system's certificates, the thread).
    long long first_growth = -1, peak_growth = 0;
    qint64 worst_gap_us = 0;
    for (auto _ : state) {
        store.content_checked.clear();
        const long long before = status_kib("VmRSS:");
        reset_peak();
        QEventLoop loop;
        bool ok = false;
        QObject::connect(d, &Downloader::finished, &loop, [&](const Downloader::Result& r) {
            ok = r.ok;
            loop.quit();
        });
        QElapsedTimer since;
        QTimer ticks;
        ticks.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            worst_gap_us = std::max(worst_gap_us, since.nsecsElapsed() / 1000);
            since.restart();
        });
        since.start();
        ticks.start(1);
        store.check_content();
        loop.exec();
        ticks.stop();
        const long long growth = status_kib("VmHWM:") - before;
        if (first_growth < 0)
            first_growth = growth;
        else
            peak_growth = std::max(peak_growth, growth);
        if (ok != expect_ok) state.SkipWithError("unexpected result");
    }
    delete d;
    Content::Testing::clear();
    state.counters["first_rss_growth_KiB"] = static_cast<double>(first_growth);
    state.counters["later_peak_rss_growth_KiB"] = static_cast<double>(peak_growth);
    state.counters["ui_worst_gap_us"] = static_cast<double>(worst_gap_us);
}

void BM_Refuse_MaxBytesPlusOne(benchmark::State& state) {
    run(state, "length", Content::MAX_BYTES + 1, false);
}
void BM_Refuse_MaxBytesPlusOne_NoLength(benchmark::State& state) {
    run(state, "close", Content::MAX_BYTES + 1, false);
}
void BM_Refuse_GzipBomb(benchmark::State& state) {
    run(state, "gzip", 0, false);
}
void BM_Take_MaxBytes(benchmark::State& state) {
    run(state, "length", Content::MAX_BYTES, true);
}

} // namespace

BENCHMARK(BM_Refuse_MaxBytesPlusOne)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refuse_MaxBytesPlusOne_NoLength)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refuse_GzipBomb)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Take_MaxBytes)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
