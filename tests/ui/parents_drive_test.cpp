// The parents' screens in the real app, driven from outside as an adult
// would use them: the gate, a daily limit that runs out, a goal with a photo,
// and a revision round over two topics.
#include "tests/support/child_app.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

class App : public ChildApp {
  public:
    explicit App(const QString& data_home)
        : ChildApp(data_home, {"--drive", "--fake-speech", "--now", "2027-03-15T10:00"}) {}
    double today_secs() {
        // The key is the date given to --now above, so the two must change together. A day not
        // stored yet gives 0, since missing JSON values convert to empty ones.
        return ask("store days")["store"].toObject()["2027-03-15"].toObject()["secs"].toDouble();
    }
};

} // namespace

class ParentsDriveTest : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    // The app is given the folder above this one; its saved files are in here.
    QString data() { return home.filePath("Maralume"); }

  private slots:
    void init() {
        QVERIFY(home.isValid());
        // All tests share one temporary folder, so it is emptied before each. An app started
        // without a file written first has no earlier progress.
        QDir(data()).removeRecursively();
        QVERIFY(QDir().mkpath(data()));
    }

    void a_limit_set_behind_the_gate_runs_out_with_play_not_with_the_parents() {
        // Almost a quarter of an hour already played today.
        QFile progress(data() + "/progress.json");
        // The file is written and closed before the app starts, so its contents are on disk when
        // the app reads them. 894 seconds are 6 short of the 900 that a limit of 15 minutes
        // allows.
        QVERIFY(progress.open(QIODevice::WriteOnly));
        progress.write(R"({"days": {"2027-03-15": {"secs": 894}}})");
        progress.close();
        App app(home.path());
        QVERIFY(app.pass_gate());
        // No limit is stored, so one tap goes from off to the first choice, 15.
        QVERIFY(app.tap("name=TimeLimit"));
        QCOMPARE(app.ask("store time_limit")["store"].toInt(), 15);
        double before = app.today_secs();
        // Two and a half seconds in the parents' area must add nothing to the time played.
        app.ask("wait 2.5");
        QCOMPARE(app.today_secs(), before);
        QVERIFY(app.ask("show trace letras")["screen"].toString() == "trace");
        // Playing on until the quarter of an hour is used up.
        for (int i = 0; i < 30 && app.today_secs() < 900; ++i) app.ask("wait 1");
        QVERIFY(app.today_secs() >= 900);
        // Activities are turned away once the time is up, while home stays open and says why.
        QCOMPARE(app.ask("show trace letras")["screen"].toString(), QString("time_up"));
        QCOMPARE(app.ask("show bubbles")["screen"].toString(), QString("time_up"));
        QCOMPARE(app.ask("show home")["screen"].toString(), QString("home"));
        QCOMPARE(app.text_of("TimeLeft"), QString("Por hoje chega! Amanhã há mais."));
        // The extra quarter of an hour, granted behind the gate again.
        QVERIFY(app.pass_gate());
        // Only the allowance grows. The time already played stays, so the same activity opens
        // again.
        QVERIFY(app.tap("name=MoreTime"));
        QCOMPARE(app.ask("show trace letras")["screen"].toString(), QString("trace"));
    }

    void a_goal_with_a_prize_and_a_photo_from_the_file_dialog() {
        // Twelve right answers already today: a goal of ten set now is reached.
        QFile progress(data() + "/progress.json");
        QVERIFY(progress.open(QIODevice::WriteOnly));
        progress.write(R"({"days": {"2027-03-15": {"n": 12, "ok": 12}}})");
        progress.close();
        QImage photo(1600, 900, QImage::Format_RGB32);
        photo.fill(QColor("#3f9a4a"));
        QString png = home.filePath("prize.png");
        QVERIFY(photo.save(png, "PNG"));

        App app(home.path());
        QVERIFY(app.pass_gate());
        QVERIFY(app.tap("name=SetGoal"));
        QCOMPARE(app.screen(), QString("goal_editor"));
        // Three steps down from the editor's starting value give the 10 that the twelve answers
        // already pass.
        for (int i = 0; i < 3; ++i) QVERIFY(app.tap("name=Less"));
        QCOMPARE(app.text_of("Value"), QString("10 respostas certas"));
        QVERIFY(app.tap("name=Reward"));
        QCOMPARE(app.ask("type Ida ao parque")["text"].toString(), QString("Ida ao parque"));
        QVERIFY(app.tap("name=PickPhoto"));
        QCOMPARE(app.ask("dialog")["dialog"].toString(), QString("Fotografia do prémio"));
        // The file dialog is answered by command with the picture's path, and the goal is saved
        // only after that.
        QVERIFY(app.ask("dialog open " + png)["ok"].toBool());
        QVERIFY(app.tap("name=SaveGoal"));
        QCOMPARE(app.screen(), QString("parents"));
        QJsonObject goal = app.ask("store goal")["store"].toObject();
        QCOMPARE(goal["target"].toInt(), 10);
        QCOMPARE(goal["reward"].toString(), QString("Ida ao parque"));
        QVERIFY(goal["photo"].toBool());
        // The photo is stored smaller with its shape kept: 1600 x 900 times 0.4 is 640 x 360.
        QCOMPARE(QImage(data() + "/goal_photo.png").size(), QSize(640, 360));
        QCOMPARE(app.text_of("GoalState"), QString("Cumprido! Já entregou o prémio?"));

        // The child sees the goal reached from home, with the prize's photo.
        QVERIFY(app.tap("name=Leave"));
        QVERIFY(app.tap("name=GoalDone"));
        QCOMPARE(app.screen(), QString("goal_done"));
        QStringList names;
        for (const QJsonValue& w : app.ask("widgets")["widgets"].toArray())
            names << w.toObject()["name"].toString();
        // On failure the message lists the names that were found.
        QVERIFY2(names.contains("Photo"), qPrintable(names.join(',')));
    }

    void a_revision_round_over_two_topics() {
        App app(home.path());
        QCOMPARE(app.ask("show revision math")["screen"].toString(), QString("revision"));
        QStringList topics;
        for (const QJsonValue& w : app.ask("widgets")["widgets"].toArray()) {
            // Only widgets tagged with a topic count; the others give an empty string here and are
            // skipped.
            QString t = w.toObject()["tags"].toObject()["topic"].toString();
            if (!t.isEmpty()) topics << t;
        }
        QVERIFY(topics.size() >= 2);
        // The topics are tapped in the reverse of their order on screen, and both before the start
        // button.
        QVERIFY(app.tap("topic=" + topics[1]));
        QVERIFY(app.tap("topic=" + topics[0]));
        QVERIFY(app.tap("name=StartRevision"));
        // Two topics make one round of 12 questions together.
        QCOMPARE(app.ask("count")["count"].toInt(), 12);
    }
};

// The windows belong to the child process, so this side needs only a core application without a
// display.
QTEST_GUILESS_MAIN(ParentsDriveTest)
#include "parents_drive_test.moc"
