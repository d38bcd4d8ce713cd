// The mini-games: one bubbles frame (the game moved on by a 60 Hz frame and
// the full board painted at its screen size), its median and 95th
// percentile; scoring a traced six-letter word; and the idle app, which
// should spend no processor time while no game shows.
#include "core/trace.h"
#include "platform/platform.h"
#include "ui/games/bubbles.h"
#include "ui/games/pad.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void percentiles(benchmark::State& state, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, std::size_t(q * ms.size()))]; };
    state.counters["median_ms"] = at(0.5);
    state.counters["p95_ms"] = at(0.95);
    state.counters["max_ms"] = ms.back();
}

// A full board: six bubbles on screen, one shaking, bursts fading; the
// frame's changed region repainted as Qt would.
void BM_BubblesFrame(benchmark::State& state) {
    Bubbles b(3);
    b.resize(1016, 960);
    b.start();
    for (int i = 0; i < 20; ++i) b.frame(0.1);
    QImage image(b.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = Clock::now();
        // Keep the board busy: pop the next number now and then, so bursts
        // and shakes are always being drawn, and a row comes round again.
        if (b.game().pops.empty()) b.tap(b.find(b.current()));
        if (b.find(b.current() + b.step()) >= 0) b.tap(b.find(b.current() + b.step()));
        b.frame(1.0 / 60);
        if (!b.playing()) b.start();
        // What Qt repaints: the changed region, cleared, then the widget
        // painted clipped to it.
        QPainter p(&image);
        p.setClipRegion(b.dirty());
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& r : b.dirty()) p.fillRect(r, Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        b.paint(p, QSizeF(b.size()));
        p.end();
        benchmark::DoNotOptimize(image.constBits());
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    percentiles(state, ms);
}
BENCHMARK(BM_BubblesFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// A child's trace of "escola" along its outline, scored.
void BM_ScoreSixLetterWord(benchmark::State& state) {
    Trace::use_app_font();
    Trace::Layout l = Trace::lay_out("escola", 1016, 560);
    if (l.cells.empty()) {
        state.SkipWithError("no handwriting font");
        return;
    }
    std::vector<Trace::Stroke> strokes;
    for (const Trace::Polygon& poly : l.polygons) {
        Trace::Stroke s = poly;
        s.push_back(poly.front());
        strokes.push_back(s);
    }
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = Clock::now();
        Trace::Result r = Trace::check(l.cells, strokes);
        benchmark::DoNotOptimize(r);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    state.counters["cells"] = static_cast<double>(l.cells.size());
    percentiles(state, ms);
}
BENCHMARK(BM_ScoreSixLetterWord)->Unit(benchmark::kMicrosecond);

// Laying a word out on the pad: what a resize costs.
void BM_LayOutSixLetterWord(benchmark::State& state) {
    Trace::use_app_font();
    for (auto _ : state) benchmark::DoNotOptimize(Trace::lay_out("escola", 1016, 560));
}
BENCHMARK(BM_LayOutSixLetterWord)->Unit(benchmark::kMicrosecond);

// Processor seconds (user and system) the process has used so far.
double cpu_seconds(qint64 pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    // Fields 3 onwards; utime and stime are fields 14 and 15.
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stod(field);
        if (i == 15) stime = std::stod(field);
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The real app on its home screen for 10 s, first fresh, then after a
// bubbles game was opened and left: the processor time it used meanwhile,
// in the kernel's clock ticks (10 ms here), so 0 means under one tick.
void idle_app(benchmark::State& state, bool after_game) {
    QString app = QCoreApplication::applicationDirPath() + "/maralume";
    QTemporaryDir home;
    for (auto _ : state) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", home.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(app, {"--drive", "--fake-speech"});
        if (!p.waitForStarted(10000)) {
            state.SkipWithError("the app did not start");
            return;
        }
        auto ask = [&](const QByteArray& line) {
            p.write(line + "\n");
            while (!p.canReadLine() && p.waitForReadyRead(10000)) {
            }
            p.readLine();
        };
        ask("screen");
        if (after_game) {
            ask("show bubbles");
            ask("wait 1");
            ask("show home");
        }
        QThread::msleep(2000); // start-up settles
        double before = cpu_seconds(p.processId());
        auto t0 = Clock::now();
        QThread::msleep(10000);
        double used = cpu_seconds(p.processId()) - before;
        double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(wall);
        state.counters["cpu_ms_in_10s"] = used * 1000;
        p.closeWriteChannel();
        p.waitForFinished(5000);
    }
}
void BM_IdleHome10s(benchmark::State& state) {
    idle_app(state, false);
}
void BM_IdleHomeAfterBubbles10s(benchmark::State& state) {
    idle_app(state, true);
}
BENCHMARK(BM_IdleHome10s)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleHomeAfterBubbles10s)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    Platform::load_fonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
