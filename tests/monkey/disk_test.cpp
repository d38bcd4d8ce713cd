// The real app on a disk that fills up while the child plays (a preloaded
// shim fails the writes with ENOSPC once a budget of bytes is used): the saves
// fail, play goes on, the last good progress.json stays whole and loads, and
// once there is room again the save on closing writes everything the child
// earned.
#include "tests/monkey/drive.h"

#include <QTemporaryDir>

using namespace Drive;

namespace {

const char* const TODAY = "2027-03-15";

int answers_in_file(const QString& home) {
    return loaded(home)["days"].toObject()[TODAY].toObject()["n"].toInt();
}

int answers_held(ChildApp& app) {
    return app.ask("store days").value("store").toObject()[TODAY].toObject()["n"].toInt();
}

// One answer of a round, starting one when none is on screen; false when the
// app gave no answer.
bool answer_one(ChildApp& app) {
    if (app.ask("screen").value("screen").toString() != "question") {
        if (app.ask("show home").isEmpty()) return false;
        app.ask("open extra");
    }
    const QByteArray played = app.line("play right");
    if (played.isEmpty()) return false;
    return !app.line("drag 77 77 800 77 0").isEmpty();
}

} // namespace

class DiskTest : public QObject {
    Q_OBJECT

  private slots:
    void a_disk_that_fills_up_while_the_child_plays() {
        QTemporaryDir home;
        const QString room = QDir(home.path()).filePath("room");
        QProcessEnvironment env;
        env.insert("LD_PRELOAD", SHIM_PATH);
        env.insert("FULL_DISK_DIR", data_dir(home.path()));
        env.insert("FULL_DISK_BYTES", "60000");
        env.insert("FULL_DISK_ROOM", room);
        // The shim loads before the sanitizer's runtime in the ASan build.
        env.insert("ASAN_OPTIONS", qEnvironmentVariable("ASAN_OPTIONS") +
                                       ":verify_asan_link_order=0:detect_leaks=0");
        ChildApp app(home.path(), ARGS + QStringList{"--seed", "4"}, env);
        QCOMPARE(app.ask("screen").value("screen").toString(), QString("home"));

        // Play until the saves stop reaching the disk.
        QByteArray last_good;
        int full_at = -1;
        for (int i = 0; i < 400 && full_at < 0; ++i) {
            QVERIFY2(answer_one(app), qPrintable(QString("no answer at %1").arg(i)));
            if (answers_in_file(home.path()) == answers_held(app))
                last_good = file_bytes(home.path());
            else
                full_at = i;
        }
        QVERIFY2(full_at > 0, "the disk never filled up");
        QVERIFY(!last_good.isEmpty());

        // The child plays on, and then the monkey: every event is answered,
        // nothing shown as earned goes down, and the file stays the last good one.
        for (int i = 0; i < 30; ++i) QVERIFY(answer_one(app));
        QVERIFY(answers_held(app) > answers_in_file(home.path()));
        QVERIFY(app.ask("monkey 4").value("ok").toBool());
        for (int i = 0; i < 300; ++i) {
            const QJsonObject step = app.ask("monkey step");
            QVERIFY2(!step.isEmpty(), qPrintable(QString("no answer to event %1").arg(i)));
            QVERIFY2(step["faults"].toArray().isEmpty(), qPrintable(dump(step)));
        }
        qInfo("the disk filled up at answer %d; 30 answers and 300 monkey events after it, "
              "the app holds %d answers, the file keeps %d",
              full_at + 1, answers_held(app), answers_in_file(home.path()));
        QCOMPARE(file_bytes(home.path()), last_good);
        const QString fault = whole_file_fault(home.path());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY2(temp_files(home.path()).isEmpty(), qPrintable(temp_files(home.path()).join(' ')));

        // Room again: the save as the app closes holds everything it held.
        const int held = answers_held(app);
        const QJsonObject shells = app.ask("store shells"), stats = app.ask("store stats");
        QFile(room).open(QIODevice::WriteOnly);
        app.ask("quit");
        QVERIFY(app.process.waitForFinished(60000));
        QCOMPARE(app.process.exitCode(), 0);
        QVERIFY(whole_file_fault(home.path()).isEmpty());
        const QJsonObject file = loaded(home.path());
        QCOMPARE(answers_in_file(home.path()), held);
        QCOMPARE(file["shells"].toInt(), shells.value("store").toInt());
        QCOMPARE(file["stats"].toObject(), stats.value("store").toObject());
    }
};

QTEST_GUILESS_MAIN(DiskTest)
#include "disk_test.moc"
