// Resident memory of the app after every screen has shown once, beside that of
// a minimal Qt Widgets window painting one gradient
// (bench/peers/minimal_window.cpp) after its first frame. The app is driven
// as a child would go through it (maralume --drive): the maps, a whole round
// to its result, the chest, the collection and the shop, the medals, both
// mini-games, the time-up, name and revision screens, the parents gate, the
// parents area and the goal editor; then it rests a second and its VmRSS is
// read. The same walk again shows whether anything keeps growing. Without a
// display and, where Xvfb is installed, under a real X server.
#include "bench/peer_display.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

long resident_kb(qint64 pid) {
    QFile f(QString("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

class Driven {
  public:
    bool start(const QProcessEnvironment& env) {
        p_.setProcessEnvironment(env);
        p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p_.start(APP_PATH, {"--drive", "--fake-speech", "--seed", "7"});
        return p_.waitForStarted(10000);
    }
    // The answer to one command, as JSON; empty when the app does not answer.
    QJsonObject ask(const QByteArray& command) {
        p_.write(command + "\n");
        while (!p_.canReadLine())
            if (!p_.waitForReadyRead(30000)) return {};
        return QJsonDocument::fromJson(p_.readLine()).object();
    }
    // Runs a command, lets the screen settle, and notes the screen then shown.
    void go(const QByteArray& command) {
        ask(command);
        ask("wait 0.2");
        seen_ << ask("screen").value("screen").toString();
    }
    qint64 pid() const { return p_.processId(); }
    const QSet<QString>& seen() const { return seen_; }
    ~Driven() {
        if (p_.state() == QProcess::NotRunning) return;
        p_.write("quit\n");
        p_.closeWriteChannel();
        if (!p_.waitForFinished(10000)) p_.kill();
    }

  private:
    QProcess p_;
    QSet<QString> seen_;
};

// Every screen once; gives the app's resident memory afterwards.
long visit_every_screen(Driven& app) {
    app.go("screen");
    for (const char* subject : {"math", "portuguese", "science", "english"}) {
        app.go(QByteArray("open ") + subject);
        app.go("show home");
    }
    // A whole round, each answer moved on at once by a forward swipe.
    app.go("open extra");
    for (int i = 0; i < 10; ++i) {
        app.ask("play right");
        app.go("swipe forward");
    }
    for (const char* next :
         {"tap name=OpenChest", "tap name=Open", "show home", "tap name=Collection",
          "tap name=Shop", "show home", "tap name=Medals", "show trace letras 0", "show bubbles",
          "show time_up", "show name", "show children", "show revision math", "show home",
          "tap name=Parents"})
        app.go(next);
    int answer = app.ask("gate").value("gate").toInt(-1);
    if (answer >= 0) {
        for (QChar d : QString::number(answer)) app.ask(QByteArray("tap name=Key_") + d.toLatin1());
        app.go("tap name=Key_OK");
        app.go("tap name=SetGoal");
    }
    app.go("show home");
    app.ask("wait 1");
    return resident_kb(app.pid());
}

long peer_kb(const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(PEER_PATH, {});
    if (!p.waitForFinished(30000)) return -1;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
        if (line.startsWith("rss_kb ")) return line.mid(7).trimmed().toLong();
    return -1;
}

void memory(benchmark::State& state, bool xvfb) {
    Bench::Display display;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!display.prepare(env, xvfb)) {
        state.SkipWithError("no Xvfb here");
        return;
    }
    std::vector<double> app, again, peer, ratio;
    QStringList screens;
    for (auto _ : state) {
        QTemporaryDir home;
        env.insert("XDG_DATA_HOME", home.path());
        Driven driven;
        if (!driven.start(env)) {
            state.SkipWithError("the app did not start");
            return;
        }
        long a = visit_every_screen(driven);
        long a2 = visit_every_screen(driven);
        long b = peer_kb(env);
        if (a <= 0 || a2 <= 0 || b <= 0) {
            state.SkipWithError("no resident memory read");
            return;
        }
        screens = driven.seen().values();
        app.push_back(double(a) / 1024);
        again.push_back(double(a2) / 1024);
        peer.push_back(double(b) / 1024);
        ratio.push_back(double(a) / double(b));
    }
    state.counters["app_mib"] = median(app);
    state.counters["peer_mib"] = median(peer);
    state.counters["ratio"] = median(ratio);
    state.counters["app_again_mib"] = median(again);
    state.counters["screens"] = double(screens.size());
    screens.sort();
    state.SetLabel(screens.join(' ').toStdString());
}

void BM_MemoryEveryScreenOffscreen(benchmark::State& state) {
    memory(state, false);
}
void BM_MemoryEveryScreenXvfb(benchmark::State& state) {
    memory(state, true);
}

} // namespace

BENCHMARK(BM_MemoryEveryScreenOffscreen)->Iterations(2)->Unit(benchmark::kSecond);
BENCHMARK(BM_MemoryEveryScreenXvfb)->Iterations(2)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
