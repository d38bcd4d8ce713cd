// The round in the real app, driven as a child would play it, including a
// crash in the middle of it.
#include "tests/support/child_app.h"
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The fixed time also fixes the key of the day in the saved file, which the tests read as
// 2027-03-15.
const QStringList DRIVE = {"--drive", "--fake-speech", "--now", "2027-03-15T10:00"};

struct Child : ChildApp {
    using ChildApp::ChildApp;
    // A reply without a question turns into an empty object, which the full-round test checks for.
    QJsonObject question() { return ask("question").value("question").toObject(); }
};

// Reads the progress from disk, as a new start of the app would find it. An unreadable file gives
// an empty object, and the comparisons then fail on zeros.
QJsonObject saved(const QString& home) {
    QFile f(QDir(home).filePath("Maralume/progress.json"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

int answers_on(const QJsonObject& progress, const char* date) {
    return progress["days"].toObject()[date].toObject()["n"].toInt();
}

} // namespace

class RoundDriveTest : public QObject {
    Q_OBJECT

  private slots:
    void a_round_killed_in_the_pause_resumes_at_the_next_question() {
        // Outlives both runs of the app, so the second one finds what the first had written.
        QTemporaryDir home;
        QJsonArray played;
        {
            Child app(home.path(), DRIVE + QStringList{"--seed", "5"});
            QCOMPARE(app.ask("screen").value("screen").toString(), QString("home"));
            QVERIFY(app.ask("tap subject=math").value("ok").toBool());
            QCOMPARE(app.ask("screen").value("screen").toString(), QString("map"));
            QVERIFY(app.ask("tap topic=somar").value("ok").toBool());
            QCOMPARE(app.ask("count").value("count").toInt(), 10);
            for (int i = 0; i < 3; ++i) {
                played.append(app.question());
                // The second answer is wrong, which gives the 2 right and 1 missed expected in the
                // saved round.
                QVERIFY(app.ask(i == 1 ? "play wrong" : "play right").value("ok").toBool());
                // Waits only after the first two answers. After the third the pause must still be
                // running when the process is killed.
                if (i < 2) {
                    app.ask("wait 3.5");
                    QCOMPARE(app.ask("screen").value("screen").toString(), QString("question"));
                }
            }
            // Killed during the pause after the third answer.
            app.process.kill();
            QVERIFY(app.process.waitForFinished(5000));
        }
        const QJsonObject file = saved(home.path());
        const QJsonObject paused = file["paused"].toObject();
        // Already past the third question, although the pause had not ended. With 2 here the child
        // would answer the same question twice and the day would count it again.
        QCOMPARE(paused["index"].toInt(), 3);
        QCOMPARE(paused["right"].toInt(), 2);
        QCOMPARE(paused["missed"].toInt(), 1);
        QCOMPARE(answers_on(file, "2027-03-15"), 3);
        const QJsonArray stored = paused["questions"].toArray();
        for (int i = 0; i < 3; ++i) QCOMPARE(stored[i].toObject(), played[i].toObject());

        // Started without a seed: the fourth question can match only if it comes from the saved
        // round and is not dealt anew.
        Child again(home.path(), DRIVE);
        // The home screen offers the round where it stopped.
        QVERIFY(again.ask("tap name=Continue").value("ok").toBool());
        QCOMPARE(again.ask("screen").value("screen").toString(), QString("question"));
        QCOMPARE(again.ask("count").value("count").toInt(), 10);
        QCOMPARE(again.question(), stored[3].toObject());
        QVERIFY(again.ask("play right").value("ok").toBool());
        QCOMPARE(again.ask("store paused").value("store").toObject()["index"].toInt(), 4);
        again.ask("quit");
        QVERIFY(again.process.waitForFinished(10000));
        // Three answers from before the kill and one after it: resuming neither loses nor repeats
        // any.
        QCOMPARE(answers_on(saved(home.path()), "2027-03-15"), 4);
    }

    void the_same_seed_deals_the_same_round() {
        QJsonArray rounds[2];
        for (auto& round : rounds) {
            // A new folder for each run, so the second deal cannot be influenced by progress from
            // the first.
            QTemporaryDir home;
            Child app(home.path(), DRIVE + QStringList{"--seed", "11"});
            QVERIFY(app.ask("tap subject=extra").value("ok").toBool());
            QCOMPARE(app.ask("screen").value("screen").toString(), QString("question"));
            for (int i = 0; i < 3; ++i) {
                round.append(app.question());
                QVERIFY(app.ask("play right").value("ok").toBool());
                // Swipes on to the next question instead of waiting out the pause.
                app.ask("drag 77 77 800 77");
            }
        }
        QCOMPARE(rounds[0], rounds[1]);
        QTemporaryDir home;
        // A seed that is not a number must make the program end by itself. Only the ending is
        // checked, not the exit code.
        QVERIFY(
            Child(home.path(), DRIVE + QStringList{"--seed", "x"}).process.waitForFinished(10000));
    }

    void every_question_of_a_round_can_be_played_to_the_result() {
        QTemporaryDir home;
        Child app(home.path(), DRIVE + QStringList{"--seed", "3"});
        QVERIFY(app.ask("tap subject=portuguese").value("ok").toBool());
        QCOMPARE(app.ask("screen").value("screen").toString(), QString("map"));
        QVERIFY(app.ask("tap name=AllIslands").value("ok").toBool());
        const int n = app.ask("count").value("count").toInt();
        QCOMPARE(n, 10);
        QStringList kinds;
        for (int i = 0; i < n; ++i) {
            const QJsonObject q = app.question();
            QVERIFY2(!q.isEmpty(), qPrintable(QString("question %1").arg(i)));
            // Questions without a kind are plain choice questions; the name given here is used in
            // the mix check after the loop.
            kinds << (q.contains("kind") ? q["kind"].toString() : "choice");
            QVERIFY2(app.ask(i % 2 ? "play wrong" : "play right").value("ok").toBool(),
                     qPrintable(kinds.last()));
            // A second answer is refused.
            QVERIFY(app.ask("play right").contains("error"));
            // From the back button: the desktop window loses a swipe that
            // begins where nothing takes the press.
            QVERIFY(app.ask("drag 77 77 800 77").value("ok").toBool());
        }
        // Guards the test itself: the round must hold at least one choice question and one of
        // another kind, or it would prove little about playing them all.
        QVERIFY2(kinds.contains("choice") && kinds.size() > kinds.count("choice"),
                 qPrintable(kinds.join(',')));
        QVERIFY(app.ask("screen").value("screen").toString() != "question");
        // A round played to its end leaves nothing to resume.
        QVERIFY(app.ask("store paused").value("store").toObject().isEmpty());
    }
};

QTEST_MAIN(RoundDriveTest)
#include "round_drive_test.moc"
