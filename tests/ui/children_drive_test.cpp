// Several children on one device and the copy of a child's progress, in the
// real app driven from outside: a second child added behind the gate, the
// choosing screen at the next start, a child removed while another's round
// waits, and a copy that outlives the app's data folder.
#include "tests/support/child_app.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A fixed clock and seed make a run repeatable. The date is one day after the day of play stored
// for Rita in the second test.
const QStringList DRIVE = {"--drive", "--fake-speech", "--now", "2027-03-15T10:00", "--seed", "5"};

class App : public ChildApp {
  public:
    // Two Apps made with the same home work on the same saved files, one after the other, which is
    // how the tests restart the app.
    explicit App(const QString& data_home) : ChildApp(data_home, DRIVE) {}
    // Answers right, waiting out the pause between questions.
    bool answer(int questions) {
        // Stops at the first answer the app does not accept. The wait also follows the last
        // answer, so the next question is up when this returns.
        for (int i = 0; i < questions; ++i) {
            if (!ask("play right")["ok"].toBool()) return false;
            ask("wait 3.5");
        }
        return true;
    }
    // True only if the process has ended within ten seconds. The tests read the saved files after
    // this, so they don't look while the app may still be writing.
    bool quit() {
        ask("quit");
        return process.waitForFinished(10000);
    }
};

// A missing or unreadable file gives an empty object, whose fields then read as 0 or as empty
// text.
QJsonObject json_file(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

} // namespace

class ChildrenDriveTest : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    // The app's data folder inside the home. Files placed in the home but outside this folder
    // survive when it is removed.
    QString data() { return home.filePath("Maralume"); }

  private slots:
    // The home is shared by the tests of this class, so each one begins by emptying the data
    // folder that the one before it left.
    void init() {
        QVERIFY(home.isValid());
        QDir(data()).removeRecursively();
        QVERIFY(QDir().mkpath(data()));
    }

    void a_child_removed_while_another_childs_round_waits() {
        {
            App app(home.path());
            QCOMPARE(app.screen(), QString("home"));
            QCOMPARE(app.ask("show name")["screen"].toString(), QString("name"));
            QCOMPARE(app.ask("type Ana")["text"].toString(), QString("Ana"));
            QVERIFY(app.tap("name=Save"));
            QVERIFY(app.tap("subject=math") && app.tap("topic=somar"));
            // Two questions answered, so the third is waiting, and the home screen offers 3/10.
            QVERIFY(app.answer(2));
            QVERIFY(app.ask("show home")["screen"].toString() == "home");
            QCOMPARE(app.text_of("Continue"), QString("Continuar Matemática · 3/10"));

            // A brother, added behind the gate, starts from nothing.
            QVERIFY(app.pass_gate());
            QVERIFY(app.tap("name=AddChild"));
            QCOMPARE(app.screen(), QString("name"));
            // Saving without a name must keep the screen and show the message. The name field is
            // then tapped before typing into it.
            QVERIFY(app.tap("name=Save"));
            QVERIFY2(app.text_of("NameEmpty") == "Escreva o nome da criança.",
                     "a new child needs a name");
            QVERIFY(app.tap("name=Name"));
            app.ask("type Rui");
            QVERIFY(app.tap("name=Save"));
            QCOMPARE(app.screen(), QString("parents"));
            QCOMPARE(app.text_of("Whose"),
                     QString("O relatório e as definições desta página são de Rui."));
            // Changes the setting for Rui, the child now on show. His limit reads 15 below, while
            // the file in Ana's place must still read 0.
            QVERIFY(app.tap("name=TimeLimit"));
            QVERIFY(app.tap("name=Leave"));
            QCOMPARE(app.text_of("Switch"), QString("Rui · Trocar de criança"));
            // Ana's waiting round is not offered to Rui, and his shells start at 0.
            QVERIFY(app.texts_of("Continue").isEmpty());
            QCOMPARE(app.ask("store shells")["store"].toInt(), 0);
            QCOMPARE(app.ask("store time_limit")["store"].toInt(), 15);
            QVERIFY(app.tap("subject=math") && app.tap("topic=somar"));
            // One answer leaves Rui at question 2 of 10, a different place from Ana's, so the two
            // rounds can't be mistaken for each other.
            QVERIFY(app.answer(1));
            QVERIFY(app.quit());
        }
        // The added child lives in a numbered folder, while the first child's file stays at the
        // top of the data folder.
        QCOMPARE(json_file(data() + "/children/2/progress.json")["name"].toString(),
                 QString("Rui"));
        QCOMPARE(json_file(data() + "/progress.json")["time_limit"].toInt(), 0);

        App app(home.path());
        // Two children: the app asks who is playing.
        QCOMPARE(app.screen(), QString("children"));
        QCOMPARE(app.texts_of("Child"), (QStringList{"Ana", "Rui"}));
        QVERIFY(app.tap("child=2"));
        QCOMPARE(app.text_of("Continue"), QString("Continuar Matemática · 2/10"));
        // Removing Rui, the child on show, while Ana's round waits for her.
        QVERIFY(app.pass_gate());
        QVERIFY(app.tap("name=RemoveChild"));
        QCOMPARE(app.screen(), QString("remove_child"));
        QCOMPARE(app.text_of("Asked"), QString("Apagar Rui deste aparelho?"));
        // No goes back without removing anyone, so the same button can be tapped again right after
        // it.
        QVERIFY(app.tap("name=No"));
        QCOMPARE(app.screen(), QString("parents"));
        QVERIFY(app.tap("name=RemoveChild") && app.tap("name=Yes"));
        // Ana is the only child left: her home, her round where she left it.
        QCOMPARE(app.screen(), QString("home"));
        QVERIFY(app.texts_of("Switch").isEmpty());
        QCOMPARE(app.ask("store name")["store"].toString(), QString("Ana"));
        // Still 3/10: neither Rui's play nor his removal touched Ana's round.
        QCOMPARE(app.text_of("Continue"), QString("Continuar Matemática · 3/10"));
        QVERIFY(app.tap("name=Continue"));
        QCOMPARE(app.screen(), QString("question"));
        QVERIFY(app.quit());

        // The removed child's file is gone from its old place but kept under removed, with the
        // name still in it.
        QVERIFY(!QFile::exists(data() + "/children/2/progress.json"));
        QCOMPARE(json_file(data() + "/removed/progress.json")["name"].toString(), QString("Rui"));
        const QJsonArray listed = json_file(data() + "/children.json")["children"].toArray();
        // Only Ana is left in the list, and she keeps her id, 1.
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed[0].toObject()["id"].toString(), QString("1"));
    }

    void a_copy_outlives_the_data_folder() {
        // Rita, with a goal and its prize photo.
        QFile progress(data() + "/progress.json");
        // The saved state is written by hand before the app starts, so the test need not play its
        // way to 78 shells.
        QVERIFY(progress.open(QIODevice::WriteOnly));
        progress.write(R"({"name": "Rita", "year": 2, "shells": 78,
            "days": {"2027-03-14": {"secs": 600, "n": 10, "ok": 9}},
            "goal": {"kind": "right", "target": 40, "reward": "Ida ao parque",
                     "start": "2027-03-10", "end": "2027-03-20", "photo": true}})");
        // Closed here so that the bytes are written out before the app reads them.
        progress.close();
        QImage photo(320, 200, QImage::Format_RGB32);
        photo.fill(QColor("#3f9a4a"));
        // Goes with "photo": true in the goal above.
        QVERIFY(photo.save(data() + "/goal_photo.png", "PNG"));
        // Beside the data folder and not in it, so that it is still there once that folder is
        // deleted.
        const QString copy = home.filePath("copia-rita.json");
        {
            App app(home.path());
            QVERIFY(app.pass_gate());
            QVERIFY(app.tap("name=SaveCopy"));
            QCOMPARE(app.ask("dialog")["dialog"].toString(), QString("Guardar uma cópia"));
            // The dialog on screen is for saving, so an answer meant for an open dialog is refused
            // and leaves it waiting for the right one.
            QVERIFY2(!app.ask("dialog open " + copy)["ok"].toBool(), "a save dialog is not opened");
            QVERIFY(app.ask("dialog save " + copy)["ok"].toBool());
            QCOMPARE(app.text_of("Notice"), QString("Cópia guardada em copia-rita.json."));
            QVERIFY(app.quit());
        }
        QCOMPARE(json_file(copy)["maralume_backup"].toInt(), 1);

        // A new device: nothing of Rita is left.
        QVERIFY(QDir(data()).removeRecursively());
        App app(home.path());
        // An empty name shows that the app has started from nothing.
        QCOMPARE(app.ask("store name")["store"].toString(), QString());
        QVERIFY(app.pass_gate());

        // A file that is not a copy is refused with one plain line.
        const QString damaged = home.filePath("estragada.json");
        QFile bad(damaged);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // It has the mark of a copy and a name, but its photo is not picture data. That must be
        // enough to refuse the whole file.
        bad.write(R"({"maralume_backup": 1, "progress": {"name": "X"}, "goal_photo": "no!"})");
        bad.close();
        QVERIFY(app.tap("name=RestoreCopy"));
        QVERIFY(app.ask("dialog open " + damaged)["ok"].toBool());
        QCOMPARE(app.screen(), QString("parents"));
        QCOMPARE(app.text_of("Notice"),
                 QString("Este ficheiro não é uma cópia do Maralume que a app consiga ler."));
        // Nothing was taken from the refused file, not even the name it holds.
        QCOMPARE(app.ask("store name")["store"].toString(), QString());

        QVERIFY(app.tap("name=RestoreCopy"));
        QCOMPARE(app.ask("dialog")["dialog"].toString(), QString("Repor uma cópia"));
        QVERIFY(app.ask("dialog open " + copy)["ok"].toBool());
        // The copy is first shown for confirmation, and it takes a Yes to put it in place.
        QCOMPARE(app.screen(), QString("restore"));
        const QStringList lines = app.texts_of("Line");
        // Only the first five lines are compared. The last day of play is read from the "days"
        // entry 2027-03-14.
        QCOMPARE(lines.mid(0, 5),
                 (QStringList{"Nome: Rita", "2.º ano · nível 3 (Peixinho)", "78 conchas",
                              "Último dia de jogo: 14/3/2027", "Traz a fotografia do prémio."}));
        QVERIFY(app.tap("name=Yes"));
        QCOMPARE(app.screen(), QString("parents"));
        QCOMPARE(app.ask("store name")["store"].toString(), QString("Rita"));
        QCOMPARE(app.ask("store shells")["store"].toInt(), 78);
        QVERIFY(app.ask("store goal")["store"].toObject()["photo"].toBool());
        // The data folder was deleted, so a photo of this size can only have come out of the copy.
        QCOMPARE(QImage(data() + "/goal_photo.png").size(), QSize(320, 200));
        // What the fresh start held before is kept beside it.
        QCOMPARE(json_file(data() + "/progress.before-restore.json")["shells"].toInt(), 0);
        // Ended before the next start, so that two processes don't share the folder.
        QVERIFY(app.quit());

        // A third start reads from disk, which shows that the restored progress was saved and not
        // just held in memory.
        App again(home.path());
        QCOMPARE(again.ask("store name")["store"].toString(), QString("Rita"));
        QCOMPARE(again.ask("store days")["store"].toObject()["2027-03-14"].toObject()["n"].toInt(),
                 10);
        QVERIFY(again.quit());
    }
};

// No window is opened by the test itself, since the app runs as its own process, and QImage works
// without a GUI application.
QTEST_GUILESS_MAIN(ChildrenDriveTest)
#include "children_drive_test.moc"
