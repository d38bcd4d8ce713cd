// Hundreds of rounds in one run of the real app: after the first 20 rounds
// the resident memory grows by less than 5 MiB, and the home screen holds as
// many objects at the end as it did then, of every kind outside the screen
// and in all.
//
// SOAK_ROUNDS sets the number of rounds (make soak plays 300).
#include "tests/monkey/drive.h"

#include <QTemporaryDir>

using namespace Drive;

namespace {

constexpr int WARM_UP = 20;
constexpr double MAX_GROWTH_KIB = 5 * 1024;

// One round of ten from the home screen to the result, a subject at a time,
// a wrong answer now and then (its explanation opens and is closed).
QString play_round(ChildApp& app, int round) {
    static const char* const SUBJECTS[] = {"extra", "math", "portuguese", "science"};
    const QString subject = SUBJECTS[round % 4];
    const QString opened = app.ask("open " + subject).value("screen").toString();
    if (opened == "map" && !app.ask("tap name=AllIslands").value("ok").toBool())
        return "no AllIslands on the map of " + subject;
    int answers = 0;
    const int count = app.ask("count").value("count").toInt();
    QStringList refused;
    for (int tries = 0; tries < 40 && app.ask("screen").value("screen").toString() == "question";
         ++tries) {
        const QJsonObject played =
            app.ask(round % 3 == 0 && answers == 4 ? "play wrong" : "play right");
        if (played.value("ok").toBool())
            ++answers;
        else
            refused << dump(played) + " " + dump(app.ask("question")).left(200);
        // A forward swipe cuts the pause short, or closes the explanation.
        app.ask("drag 77 77 800 77 0");
    }
    const QString screen = app.ask("screen").value("screen").toString();
    // Ten questions, or fewer when the builder drew several of the rows that
    // share one question text (a round keeps one of them).
    if (answers != count || count < 1 || count > 10)
        return QString("round %1 of %2 (%3 questions) took %4 answers, on %5; refused: %6")
            .arg(round)
            .arg(subject)
            .arg(count)
            .arg(answers)
            .arg(screen, refused.join(" | "));
    if (app.ask("show home").value("screen").toString() != "home") return "no way home";
    return {};
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

  private slots:
    void hundreds_of_rounds_leak_nothing() {
        const int rounds = std::max(env_int("SOAK_ROUNDS", 60), WARM_UP + 1);
        QTemporaryDir home;
        ChildApp app(home.path(), ARGS + QStringList{"--seed", "9"});
        // Counted on the home screen once the waits of the screens before
        // (captions, the pause after an answer) have run out.
        auto count = [&app] {
            app.ask("wait 9");
            return app.ask("objects");
        };
        QJsonObject first, at_warm;
        for (int r = 0; r < rounds; ++r) {
            if (r == 0) first = count();
            if (r == WARM_UP) at_warm = count();
            const QString fault = play_round(app, r);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
        const QJsonObject end = count();
        const double growth = end["rss_kib"].toDouble() - at_warm["rss_kib"].toDouble();
        qInfo("%d rounds: at start %s, after %d rounds %s, at the end %s; resident growth %.0f KiB",
              rounds, qPrintable(dump(first)), WARM_UP, qPrintable(dump(at_warm)),
              qPrintable(dump(end)), growth);
        QVERIFY2(growth < MAX_GROWTH_KIB, qPrintable(QString("grew %1 KiB").arg(growth)));
        QCOMPARE(end["outside_kinds"].toObject(), at_warm["outside_kinds"].toObject());
        for (const char* key : {"objects", "widgets", "timers", "top_levels"})
            QCOMPARE(end[key].toInt(), at_warm[key].toInt());
        QVERIFY(end["picture_kib"].toInt() <= at_warm["picture_kib"].toInt() + 4096);
        QCOMPARE(app.ask("store paused").value("store").toObject(), QJsonObject());
        app.ask("quit");
        QVERIFY(app.process.waitForFinished(60000));
        QCOMPARE(app.process.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(SoakTest)
#include "soak_test.moc"
