// Launch to first painted frame: the app beside a minimal Qt Widgets window
// painting one gradient (bench/peers/minimal_window.cpp), each started as a
// whole process that prints the moment its first frame is painted and quits,
// in alternating pairs so a drift of the machine's speed falls on both; the
// medians of 41 pairs (on a shared machine the median of 15 moved by a tenth
// from run to run). The time to exit is reported beside it. Without a display
// and, where Xvfb is installed, under a real X server; with a fresh data
// folder, and with the largest progress file the store can hold.
#include "bench/maximal_store.h"
#include "bench/peer_display.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

long long monotonic_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// One launch: milliseconds from starting the program to its first painted
// frame (the moment it prints on the same monotonic clock) and to its exit.
struct Launch {
    double first_ms = -1;
    double exit_ms = -1;
};

Launch run(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const long long start = monotonic_ns();
    p.start(program, args);
    Launch out;
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit) return out;
    out.exit_ms = double(monotonic_ns() - start) / 1e6;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
        if (line.startsWith("first_frame_ns ")) {
            bool ok = false;
            long long at = line.mid(15).trimmed().toLongLong(&ok);
            if (ok && at >= start) out.first_ms = double(at - start) / 1e6;
        }
    return out;
}

// The text of the largest progress file, made once.
const std::string& maximal_text() {
    static const std::string text = [] {
        Store s;
        Bench::make_maximal(s);
        return s.saved_text();
    }();
    return text;
}

bool seed_progress(const QString& data_home) {
    if (!QDir(data_home).mkpath("Maralume")) return false;
    QFile f(data_home + "/Maralume/progress.json");
    const std::string& text = maximal_text();
    return f.open(QIODevice::WriteOnly) && f.write(text.data(), static_cast<qint64>(text.size())) ==
                                               static_cast<qint64>(text.size());
}

void launch(benchmark::State& state, bool xvfb, bool maximal = false) {
    Bench::Display display;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!display.prepare(env, xvfb)) {
        state.SkipWithError("no Xvfb here");
        return;
    }
    std::vector<double> app, peer, ratio, app_exit, peer_exit;
    bool app_first = true;
    for (auto _ : state) {
        QTemporaryDir home; // a fresh data folder every launch
        env.insert("XDG_DATA_HOME", home.path());
        if (maximal && !seed_progress(home.path())) {
            state.SkipWithError("cannot write the progress file");
            return;
        }
        Launch a, b;
        if (app_first) {
            a = run(APP_PATH, {"--first-frame"}, env);
            b = run(PEER_PATH, {}, env);
        } else {
            b = run(PEER_PATH, {}, env);
            a = run(APP_PATH, {"--first-frame"}, env);
        }
        app_first = !app_first;
        if (a.first_ms < 0 || b.first_ms < 0) {
            state.SkipWithError("a launch failed or painted no frame");
            return;
        }
        state.SetIterationTime(a.first_ms / 1000.0);
        app.push_back(a.first_ms);
        peer.push_back(b.first_ms);
        ratio.push_back(a.first_ms / b.first_ms);
        app_exit.push_back(a.exit_ms);
        peer_exit.push_back(b.exit_ms);
    }
    state.counters["app_ms"] = median(app);
    state.counters["peer_ms"] = median(peer);
    state.counters["ratio"] = median(ratio);
    state.counters["app_exit_ms"] = median(app_exit);
    state.counters["peer_exit_ms"] = median(peer_exit);
}

void BM_LaunchOffscreen(benchmark::State& state) {
    launch(state, false);
}
void BM_LaunchXvfb(benchmark::State& state) {
    launch(state, true);
}

void BM_LaunchOffscreenMaximal(benchmark::State& state) {
    launch(state, false, true);
}
void BM_LaunchXvfbMaximal(benchmark::State& state) {
    launch(state, true, true);
}

} // namespace

BENCHMARK(BM_LaunchOffscreen)->UseManualTime()->Iterations(41)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchXvfb)->UseManualTime()->Iterations(41)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchOffscreenMaximal)
    ->UseManualTime()
    ->Iterations(41)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchXvfbMaximal)->UseManualTime()->Iterations(41)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
