// The real app under a seeded monkey: random taps, drags, swipes, typing and
// keys over every screen it reaches, the parents area included. After every
// event the app must answer, nothing earned may go down outside the parents
// area and the shop, and the file must hold what the screens showed. Then the
// same, killed at random moments: every restart loads a whole file, leaves no
// temporary file and offers the unfinished round where it stopped.
//
// MONKEY_SEEDS ("1 2 3"), MONKEY_EVENTS and MONKEY_KILLS set the length of a
// run (make monkey runs the long ones).
#include "tests/monkey/drive.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace Drive;

namespace {

// The app's last words on standard error (a sanitizer's report).
QString last_words(ChildApp& app) {
    return QString::fromUtf8(app.process.readAllStandardError().right(6000));
}

} // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

  private slots:
    void the_monkey_walks_the_app_without_a_fault() {
        const int events = env_int("MONKEY_EVENTS", 1000);
        for (int seed : env_seeds("MONKEY_SEEDS", {1})) {
            QTemporaryDir home;
            QJsonObject last;
            {
                ChildApp app(home.path(), ARGS + QStringList{"--seed", QString::number(seed)});
                QVERIFY(
                    app.ask(QString("monkey %1 %2").arg(seed).arg(PHOTOS)).value("ok").toBool());
                for (int i = 0; i < events; ++i) {
                    const QByteArray line = app.line("monkey step");
                    QVERIFY2(!line.isEmpty(),
                             qPrintable(QString("seed %1: no answer after event %2 "
                                                "(%3)\n%4")
                                            .arg(seed)
                                            .arg(i)
                                            .arg(last["event"].toString(), last_words(app))));
                    last = QJsonDocument::fromJson(line).object();
                    QVERIFY2(
                        last["faults"].toArray().isEmpty() && last["saved"].toBool(),
                        qPrintable(QString("seed %1, event %2: %3").arg(seed).arg(i).arg(line)));
                }
                const QJsonObject summary = app.ask("monkey summary");
                qInfo("seed %d: %s", seed, qPrintable(dump(summary)));
                QCOMPARE(summary["events"].toInt(), events);
                QVERIFY(summary["screens"].toArray().size() >= 5);
                app.ask("quit");
                QVERIFY(app.process.waitForFinished(60000));
                QVERIFY2(app.process.exitStatus() == QProcess::NormalExit &&
                             app.process.exitCode() == 0,
                         qPrintable(last_words(app)));
            }
            // The file loads whole through the store's loader, with what the
            // screens last showed as earned.
            const QString fault = whole_file_fault(home.path());
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            QCOMPARE(earned_in(loaded(home.path())), earned_shown(last));
        }
    }

    void a_chest_left_while_its_lid_opens() {
        // Found by the monkey under the sanitizers: a chest freed in the
        // middle of its opening took its animation with it, and that wrote
        // into the chest's own part, already gone.
        QTemporaryDir home;
        QVERIFY(QDir().mkpath(data_dir(home.path())));
        QFile file(QDir(data_dir(home.path())).filePath("progress.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"shells": 60})");
        file.close();
        ChildApp app(home.path(), ARGS);
        for (const char* after : {"wait 0", "wait 0.2", "wait 0.6"}) {
            QVERIFY(app.ask("tap name=Collection").value("ok").toBool());
            QCOMPARE(app.ask("screen").value("screen").toString(), QString("chest"));
            QVERIFY(app.ask("tap name=Open").value("ok").toBool());
            QVERIFY(app.ask(after).value("ok").toBool());
            QCOMPARE(app.ask("show home").value("screen").toString(), QString("home"));
            QVERIFY2(app.ask("wait 0.2").value("ok").toBool(), qPrintable(last_words(app)));
        }
        QCOMPARE(app.ask("store owned").value("store").toArray().size(), 3);
        app.ask("quit");
        QVERIFY(app.process.waitForFinished(60000));
        QCOMPARE(app.process.exitCode(), 0);
    }

    void killed_at_any_moment_it_restarts_whole() {
        const int kills = env_int("MONKEY_KILLS", 10);
        const int seed = env_seeds("MONKEY_SEEDS", {1}).value(0);
        QRandomGenerator moments(static_cast<quint32>(seed));
        QTemporaryDir home;
        int mid_save = 0, resumed = 0, timed_out = 0;
        QJsonObject known; // what the last answered event showed as earned
        QString known_screen;
        for (int k = 0; k < kills; ++k) {
            // Every other run dies inside a save: the preloaded shim kills the
            // app halfway through one of its writes to the data folder.
            const bool in_save = k % 2 == 1;
            QProcessEnvironment env;
            if (in_save) {
                env.insert("LD_PRELOAD", SHIM_PATH);
                env.insert("FULL_DISK_DIR", data_dir(home.path()));
                env.insert("DISK_KILL_AT", QString::number(moments.bounded(1, 25)));
                env.insert("ASAN_OPTIONS",
                           qEnvironmentVariable("ASAN_OPTIONS") + ":verify_asan_link_order=0");
            }
            ChildApp app(home.path(),
                         ARGS + QStringList{"--seed", QString::number(seed * 1000 + k)}, env);
            QCOMPARE(app.ask("screen").value("screen").toString(), QString("home"));
            QVERIFY2(temp_files(home.path()).isEmpty(),
                     qPrintable(temp_files(home.path()).join(' ')));
            if (!file_bytes(home.path()).isEmpty()) {
                const QString fault = whole_file_fault(home.path());
                QVERIFY2(fault.isEmpty(), qPrintable(QString("restart %1: %2").arg(k).arg(fault)));
                const QJsonObject file = loaded(home.path());
                // Everything an answered event showed was saved before the kill
                // (the event in flight may have added to it, or erased it in
                // the parents area).
                if (!known.isEmpty() && known_screen != "parents") {
                    const QJsonObject now = earned_in(file);
                    for (const char* key : {"shells", "right", "rounds"})
                        QVERIFY2(now[key].toInt() >= known[key].toInt(),
                                 qPrintable(QString("restart %1 lost %2: %3 after %4")
                                                .arg(k)
                                                .arg(key, dump(now), dump(known))));
                    for (const char* key : {"owned", "medals"})
                        for (const QJsonValue& id : known[key].toArray())
                            QVERIFY2(now[key].toArray().contains(id),
                                     qPrintable(
                                         QString("restart %1 lost %2").arg(k).arg(id.toString())));
                }
                // The unfinished round is offered and goes on where it stopped,
                // unless the day's time is used up (the parents may have set a
                // limit): then the time-up screen shows and the round waits.
                if (resumable(file)) {
                    const QJsonObject p = file["paused"].toObject();
                    QVERIFY2(app.ask("tap name=Continue").value("ok").toBool(),
                             qPrintable(QString("restart %1: no Continue for %2")
                                            .arg(k)
                                            .arg(dump(p).left(300))));
                    const QString shown = app.ask("screen").value("screen").toString();
                    if (shown == "time_up") {
                        QCOMPARE(app.ask("store paused").value("store").toObject(), p);
                        ++timed_out;
                    } else {
                        QCOMPARE(shown, QString("question"));
                        QCOMPARE(app.ask("count").value("count").toInt(),
                                 p["questions"].toArray().size());
                        QCOMPARE(app.ask("question").value("question").toObject(),
                                 p["questions"].toArray()[p["index"].toInt()].toObject());
                        ++resumed;
                    }
                }
            }
            QVERIFY(app.ask(QString("monkey %1 %2").arg(seed * 1000 + k).arg(PHOTOS))
                        .value("ok")
                        .toBool());
            // Some events answered one by one, then a run of them sent at
            // once and killed at a random moment, often in the middle of a save.
            const int answered = static_cast<int>(moments.bounded(1, 40));
            for (int i = 0; i < answered; ++i) {
                const QByteArray line = app.line("monkey step");
                if (line.isEmpty() && in_save && app.process.state() == QProcess::NotRunning) break;
                const QJsonObject step = QJsonDocument::fromJson(line).object();
                QVERIFY2(step["faults"].toArray().isEmpty() && step["saved"].toBool(),
                         qPrintable(line));
                known = earned_shown(step);
                known_screen = step["screen"].toString();
            }
            if (app.process.state() != QProcess::NotRunning) {
                app.process.write(QByteArray("monkey step\n").repeated(300));
                if (!in_save || !app.process.waitForFinished(60000)) {
                    QTest::qWait(static_cast<int>(moments.bounded(0, 2000)));
                    app.process.kill();
                    QVERIFY(app.process.waitForFinished(10000));
                }
            }
            // Only the event in flight went unanswered.
            for (const QByteArray& line : app.process.readAllStandardOutput().split('\n')) {
                const QJsonObject step = QJsonDocument::fromJson(line).object();
                if (!step.contains("earned")) continue;
                QVERIFY2(step["faults"].toArray().isEmpty() && step["saved"].toBool(),
                         qPrintable(dump(step)));
                known = earned_shown(step);
                known_screen = step["screen"].toString();
            }
            if (!temp_files(home.path()).isEmpty()) ++mid_save;
        }
        qInfo("%d kills, %d of them inside a save, %d with a temporary file left; %d rounds "
              "resumed, %d held by the day's time limit",
              kills, kills / 2, mid_save, resumed, timed_out);
    }
};

QTEST_GUILESS_MAIN(MonkeyTest)
#include "monkey_test.moc"
