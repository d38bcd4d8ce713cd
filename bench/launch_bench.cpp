// Launch to first painted frame: the app beside a minimal Qt Widgets window
// painting one gradient (bench/peers/minimal_window.cpp), each started as a
// whole process that quits after its first frame, in alternating pairs so a
// drift of the machine's speed falls on both. Without a display and, where
// Xvfb is installed, under a real X server; with a fresh data folder, and
// with the largest progress file the store can hold.
#include "bench/maximal_store.h"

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
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Milliseconds from start to exit; negative when the program failed.
double run(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit) return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

class Display {
  public:
    // Starts Xvfb on a free display number; empty when it cannot.
    QString start() {
        QString xvfb = QStandardPaths::findExecutable("Xvfb");
        if (xvfb.isEmpty()) return {};
        name_ = ":" + QString::number(70 + QCoreApplication::applicationPid() % 20);
        server_.start(xvfb, {name_, "-screen", "0", "1366x768x24", "-nolisten", "tcp"});
        if (!server_.waitForStarted(5000)) return {};
        QThread::msleep(800);
        return name_;
    }
    ~Display() {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            server_.waitForFinished(5000);
        }
    }

  private:
    QString name_;
    QProcess server_;
};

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
    Display display;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_SCALE_FACTOR");
    if (xvfb) {
        QString name = display.start();
        if (name.isEmpty()) {
            state.SkipWithError("no Xvfb here");
            return;
        }
        env.remove("QT_QPA_PLATFORM");
        env.insert("DISPLAY", name);
    } else {
        env.insert("QT_QPA_PLATFORM", "offscreen");
    }
    std::vector<double> app, peer, ratio;
    bool app_first = true;
    for (auto _ : state) {
        QTemporaryDir home; // a fresh data folder every launch
        env.insert("XDG_DATA_HOME", home.path());
        if (maximal && !seed_progress(home.path())) {
            state.SkipWithError("cannot write the progress file");
            return;
        }
        double a = 0, b = 0;
        if (app_first) {
            a = run(APP_PATH, {"--first-frame"}, env);
            b = run(PEER_PATH, {}, env);
        } else {
            b = run(PEER_PATH, {}, env);
            a = run(APP_PATH, {"--first-frame"}, env);
        }
        app_first = !app_first;
        if (a < 0 || b < 0) {
            state.SkipWithError("a launch failed");
            return;
        }
        state.SetIterationTime(a / 1000.0);
        app.push_back(a);
        peer.push_back(b);
        ratio.push_back(a / b);
    }
    state.counters["app_ms"] = median(app);
    state.counters["peer_ms"] = median(peer);
    state.counters["ratio"] = median(ratio);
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

BENCHMARK(BM_LaunchOffscreen)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchXvfb)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchOffscreenMaximal)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchXvfbMaximal)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
