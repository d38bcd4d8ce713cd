// The boards driven end to end: the real app in drive mode with one activity
// on screen, its pieces dragged and typed the way a child would, through the
// window's own pointer and key path.
#include "core/exercises.h"
#include "core/record.h"
#include "tests/support/child_app.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Puts the drive flags ahead of a test's own arguments. board() asks the app afresh on each call,
// so a value kept across a drag still holds the old positions.
struct Child : ChildApp {
    Child(const QString& home, const QStringList& args)
        : ChildApp(home, QStringList{"--drive", "--fake-speech"} + args) {}
    QJsonObject board() { return ask("board").value("board").toObject(); }
};

// Gives back an empty path when the file can't be opened. The file is closed as the function
// returns, so its bytes are written before the app is started with the path.
QString write_file(const QTemporaryDir& dir, const QString& name, const Record& r) {
    QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(QByteArray::fromStdString(Rec::dump(r)));
    return path;
}

// Returns a copy of the first match. With no match the record is null, which the caller must check
// before it reads items or groups.
Record first_of(const std::string& subject, const std::string& kind) {
    for (const Record& e : Exercises::activities(subject))
        if (Rec::text_at(e, "kind") == kind) return e;
    return Record();
}

// Whole-number halves: x 10 and width 25 give 22. A part without a rect gives the point 0,0,
// because missing JSON values read as 0.
QPoint centre(const QJsonObject& part) {
    QJsonObject r = part.value("rect").toObject();
    return QPoint(r.value("x").toInt() + r.value("width").toInt() / 2,
                  r.value("y").toInt() + r.value("height").toInt() / 2);
}

// Finds a tile by its visible text, the first one if two match, and gives an empty object if none
// does.
QJsonObject tile_named(const QJsonObject& board, const QString& text) {
    for (const QJsonValue& t : board.value("tiles").toArray())
        if (t.toObject().value("text").toString() == text) return t.toObject();
    return {};
}

QByteArray drag(QPoint from, QPoint to) {
    return QString("drag %1 %2 %3 %4").arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y()).toUtf8();
}

} // namespace

class BoardDriveTest : public QObject {
    Q_OBJECT
  private slots:
    void sort_items_are_dragged_onto_their_boxes() {
        // Declared before the app, so the folder is removed only once the app object is gone.
        QTemporaryDir dir;
        Record entry = first_of("science", "sort");
        QVERIFY(!entry.is_null());
        Child app(dir.path(), {"--board", write_file(dir, "sort.json", entry)});
        QCOMPARE(app.ask("screen").value("screen").toString(), QString("board"));
        QJsonObject b = app.board();
        QCOMPARE(b.value("kind").toString(), QString("sort"));

        // The first item onto a box that is not its own: one mistake, and the
        // item is still on show to be dragged again.
        const Record& items = entry["items"];
        // An item is a pair: its piece, then the index of the group it belongs to.
        QString first = QString::fromStdString(Exercises::piece_text(items[0][0]));
        // The next box round: of two groups, an item of group 1 gets (1 + 1) % 2 = 0. It takes at
        // least two groups for this to be a wrong box.
        int wrong_box = int(Rec::int_of(items[0][1]) + 1) % int(entry["groups"].size());
        QPoint box = centre(b.value("targets").toArray()[wrong_box].toObject());
        QVERIFY(app.ask(drag(centre(tile_named(b, first)), box)).value("ok").toBool());
        b = app.board();
        QCOMPARE(b.value("mistakes").toInt(), 1);
        QVERIFY(tile_named(b, first).value("shown").toBool());

        // Starts again with the first item, this time onto its own box.
        for (const Record& item : items) {
            b = app.board(); // placed items leave the row, so the rest move
            QString text = QString::fromStdString(Exercises::piece_text(item[0]));
            QJsonObject target = b.value("targets").toArray()[int(Rec::int_of(item[1]))].toObject();
            app.ask(drag(centre(tile_named(b, text)), centre(target)));
            QCOMPARE(tile_named(app.board(), text).value("state").toString(), QString("done"));
        }
        b = app.board();
        QVERIFY(b.value("complete").toBool());
        // Still the one from the wrong drop, so the right drops added none.
        QCOMPARE(b.value("mistakes").toInt(), 1);
        // Each drag's start said its piece.
        QJsonArray said = app.ask("said").value("said").toArray();
        QCOMPARE(said.first().toObject().value("text").toString(),
                 QString::fromStdString(Exercises::piece_say(items[0][0])));
    }

    void the_write_board_is_typed_on_as_from_a_keyboard() {
        QTemporaryDir dir;
        Record entry{{"kind", "write"},
                     {"y", Record::array({3, 3})},
                     {"t", "palavras"},
                     {"q", "Escreve."},
                     {"write", "maçã"}};
        Child app(dir.path(), {"--board", write_file(dir, "write.json", entry)});
        QJsonObject typed = app.ask("type MAÇÃ");
        QVERIFY(typed.value("ok").toBool());
        QJsonArray targets = app.board().value("targets").toArray();
        // Capitals come out in small letters, and the underscore follows the last letter typed.
        QCOMPARE(targets.first().toObject().value("text").toString(), QString("maçã_"));
        QVERIFY(app.ask("tap name=Key_OK").value("ok").toBool());
        QJsonObject b = app.board();
        QVERIFY(b.value("complete").toBool());
        QCOMPARE(b.value("mistakes").toInt(), 0);
    }

    void without_a_board_the_driver_says_so() {
        QTemporaryDir dir;
        Child app(dir.path(), {});
        QVERIFY(app.ask("board").contains("error"));

        QProcess bad;
        // An order record without pieces. It is started as a bare process because the app is
        // expected to end by itself, with code 2 and the option's name on standard error.
        QString path = write_file(dir, "bad.json", Record{{"kind", "order"}, {"q", "x"}});
        bad.start(APP_PATH, {"--drive", "--board", path});
        QVERIFY(bad.waitForFinished(10000));
        QCOMPARE(bad.exitCode(), 2);
        QVERIFY(bad.readAllStandardError().contains("--board"));
    }
};

QTEST_MAIN(BoardDriveTest)
#include "board_drive_test.moc"
