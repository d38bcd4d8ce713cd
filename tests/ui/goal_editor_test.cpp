// The goal editor, driven through the real controller; its photo comes through
// the real file dialog, answered as the driver answers it.
#include "core/app.h"
#include "core/clock.h"
#include "core/storage.h"
#include "platform/file_dialog.h"
#include "platform/photo.h"
#include "tests/support/fake_speech.h"
#include "tests/support/manual_timers.h"
#include "tests/support/on_screen.h"
#include "tests/support/temp_store.h"
#include "ui/host/driver.h"
#include "ui/host/main.h"
#include "ui/look.h"
#include "ui/screens/goal_editor.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Runs the goal editor inside the real controller and talks to it in two ways: direct clicks on
// widgets found by name, and text commands sent through a Driver session. Before each test, init
// builds a fresh store, a fixed clock, a shown window, a session and a newly started editor;
// cleanup takes them down again, even after a failure. The tests then compare what the screen
// shows with what ended up in the draft, in App.goal and in the store. Widgets are looked up again
// for every action, so a rebuilt screen cannot leave a stale pointer behind.
class GoalEditorTest : public QObject, public OnScreen {
    Q_OBJECT

    std::unique_ptr<Driver::Session> session;
    // Lives as long as the test object, so pictures from all the tests share one directory; a
    // reused name would overwrite the earlier file.
    QTemporaryDir files;

    // Gives null when no widget of that name and type exists, which the tests use to prove
    // absence. With the default type only buttons are found, so other widgets need T spelled out.
    template <class T = QAbstractButton> T* get(const QString& name) {
        return main->_host()->findChild<T*>(name);
    }
    // A failed QVERIFY2 in a helper leaves only the helper; the calling test carries on. Events
    // are processed after the click so that queued work is done before the next lookup.
    void press(const QString& name) {
        QAbstractButton* b = get(name);
        QVERIFY2(b, qPrintable(name));
        b->click();
        QApplication::processEvents();
    }
    // Finds the row again on every pass, because a click may replace the widgets it belongs to.
    void step(const QString& stepper, const char* which, int times) {
        for (int i = 0; i < times; ++i) {
            QWidget* row = get<QWidget>(stepper);
            QVERIFY(row);
            row->findChild<QAbstractButton*>(which)->click();
        }
    }
    QString value(const QString& stepper) {
        return get<QWidget>(stepper)->findChild<QLabel*>("Value")->text();
    }
    QJsonObject ask(const QString& line) {
        // As the driver's own loop does between two commands.
        QApplication::processEvents();
        // A reply that is not a JSON object becomes an empty one; its missing "ok" then reads as
        // false and fails the caller's check.
        return QJsonDocument::fromJson(QByteArray::fromStdString(session->answer(line))).object();
    }
    // Only the size matters to the tests, so the picture is one flat colour. It is written as PNG
    // whatever the name says.
    QString picture(const QString& name, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor("#3f9a4a"));
        QString path = files.filePath(name);
        image.save(path, "PNG");
        return path;
    }
    // Picks the file through the dialog, as the driver does.
    void choose(const QString& path) {
        press("PickPhoto");
        // The dialog need not be open when the click returns, so this runs the event loop until it
        // is.
        QTRY_VERIFY(FileDialog::current());
        QCOMPARE(ask("dialog")["dialog"].toString(), QString("Fotografia do prémio"));
        QVERIFY(ask("dialog open " + path)["ok"].toBool());
        // Lets the chosen path reach the editor before the caller looks at the result.
        QApplication::processEvents();
    }

  private slots:
    // Sends QStandardPaths to test locations, away from the user's own data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        QVERIFY(fresh());
        // Fixed before anything is shown, since the end date of a goal is counted from today.
        Clock::set_fake(1805104800, 0);
        QVERIFY(show(1900));
        // The session is built on *main, so the window must be shown first, and cleanup drops the
        // session before leaving.
        session = std::make_unique<Driver::Session>(*main, Driver::Options{});
        main->show_goal_editor(true);
    }

    void cleanup() {
        // A test that failed midway may leave its dialog open; it is answered with an empty path
        // so that it does not reach the next test.
        if (FileDialog::current()) FileDialog::answer(QString());
        session.reset();
        leave();
    }

    // The whole way an adult takes, through the driver's commands: the gate,
    // a daily limit, a goal with a prize and a photo.
    void through_the_gate_to_a_limit_and_a_goal_with_a_photo() {
        main->show_parents_gate();
        QVERIFY(ask("gate").contains("gate"));
        // The gate command tells the expected number, which is tapped digit by digit: 56 would be
        // Key_5, then Key_6.
        for (QChar c : QString::number(ask("gate")["gate"].toInt()))
            QVERIFY(ask(QString("tap name=Key_") + c)["ok"].toBool());
        QVERIFY(ask("tap name=Key_OK")["ok"].toBool());
        QCOMPARE(ask("screen")["screen"].toString(), QString("parents"));
        // Once the gate is passed, asking for it is an error, which proves that it is gone.
        QVERIFY(ask("gate").contains("error"));
        QVERIFY(ask("tap name=TimeLimit")["ok"].toBool());
        QCOMPARE(ask("store time_limit")["store"].toInt(), 15);
        QVERIFY(ask("tap name=SetGoal")["ok"].toBool());
        QCOMPARE(ask("screen")["screen"].toString(), QString("goal_editor"));
        QVERIFY(ask("tap name=Reward")["ok"].toBool());
        QCOMPARE(ask("type Bicicleta & <i>capacete</i>")["text"].toString(),
                 QString("Bicicleta & <i>capacete</i>"));
        QVERIFY(ask("tap name=PickPhoto")["ok"].toBool());
        QTRY_VERIFY(FileDialog::current());
        QVERIFY(ask("dialog open " + picture("prize.png", QSize(800, 600)))["ok"].toBool());
        QApplication::processEvents();
        QVERIFY(ask("tap name=SaveGoal")["ok"].toBool());
        QCOMPARE(ask("screen")["screen"].toString(), QString("parents"));
        QJsonObject goal = ask("store goal")["store"].toObject();
        QCOMPARE(goal["reward"].toString(), QString("Bicicleta & <i>capacete</i>"));
        QVERIFY(goal["photo"].toBool());
        // The longer side is brought down to 640 and the shape kept: 800x600 times 0.8 is 640x480.
        QCOMPARE(Photo::goal_photo().size(), QSize(640, 480));
        QCOMPARE(get<QLabel>("GoalText")->text(),
                 QString("40 respostas certas · prémio: Bicicleta & <i>capacete</i>"));
    }

    void a_fresh_editor_starts_at_forty_right_answers_in_a_week() {
        QCOMPARE(main->screen_name, QString("goal_editor"));
        QVERIFY(!App.counting);
        QCOMPARE(value("Target"), QString("40 respostas certas"));
        // The minutes stepper belongs to the "minutes" kind alone, so it is absent, not just
        // hidden, at the start.
        QVERIFY(!get<QWidget>("Minutes"));
        QVERIFY(!get<QWidget>("PhotoPreview"));
        QCOMPARE(get<QLineEdit>("Reward")->text(), QString());
        QCOMPARE(get<QLineEdit>("Reward")->maxLength(), 40);
        QCOMPARE(get("PickPhoto")->text(), QString("Juntar uma fotografia do prémio"));
        // The chosen kind and length are drawn in the sun colour.
        const auto chosen = Design::look_of(get("Kind_right"));
        QVERIFY(chosen);
        QCOMPARE(chosen->style.normal.fill, QColor("#ffd94d"));
        QVERIFY(Design::look_of(get("Days_7")) == chosen);
    }

    void targets_stop_at_each_kinds_limits() {
        struct Row {
            const char* kind;
            QString smallest, largest;
        };
        const Row rows[] = {{"right", "10 respostas certas", "300 respostas certas"},
                            {"minutes", "1 dias", "7 dias"},
                            {"islands", "1 ilhas", "30 ilhas"}};
        for (const Row& r : rows) {
            press(QString("Kind_") + r.kind);
            // Forty presses are more than the short ranges hold, so the extra ones show that the
            // value stays at its limit. They must also carry "right" from 10 to 300, which takes
            // steps larger than one.
            step("Target", "Less", 40);
            QCOMPARE(value("Target"), r.smallest);
            step("Target", "More", 40);
            QCOMPARE(value("Target"), r.largest);
        }
    }

    void minutes_keep_their_value_and_their_range() {
        // Typed before the kind and the length change, to show that neither change loses the text.
        get<QLineEdit>("Reward")->setText("Ida ao parque");
        press("Kind_minutes");
        QCOMPARE(value("Target"), QString("5 dias"));
        QCOMPARE(value("Minutes"), QString("15 min por dia"));
        step("Minutes", "Less", 5);
        QCOMPARE(value("Minutes"), QString("5 min por dia"));
        step("Minutes", "More", 30);
        QCOMPARE(value("Minutes"), QString("120 min por dia"));
        press("Days_30");
        QCOMPARE(get<QLineEdit>("Reward")->text(), QString("Ida ao parque"));
        press("SaveGoal");
        QCOMPARE(main->screen_name, QString("parents"));
        QCOMPARE(Rec::text_at(App.goal, "kind"), std::string("minutes"));
        QCOMPARE(Rec::int_at(App.goal, "minutes"), 120);
        QCOMPARE(Rec::int_at(App.goal, "target"), 5);
        // Today counts as the first of the thirty days: 15 March plus 29 days is 13 April.
        QCOMPARE(Rec::text_at(App.goal, "end"), std::string("2027-04-13"));
        QCOMPARE(Rec::text_at(App.goal, "reward"), std::string("Ida ao parque"));
        // Looks in the saved file too, as App.goal alone would only prove the change in memory.
        QVERIFY(Rec::at(store->saved_file(), "goal").is_object());
    }

    void a_photo_from_the_dialog_is_shown_and_stored_shrunk() {
        choose(picture("big.png", QSize(1280, 960)));
        QVERIFY(get<QWidget>("PhotoPreview"));
        QCOMPARE(get("PickPhoto")->text(), QString("Mudar a fotografia"));
        QCOMPARE(GoalEditor::draft().photo.size(), QSize(640, 480));
        press("SaveGoal");
        QCOMPARE(Photo::goal_photo().size(), QSize(640, 480));
        QVERIFY(Rec::bool_at(App.goal, "photo"));
    }

    void a_file_that_is_not_a_photo_changes_nothing_and_says_so() {
        // A good photo goes in first, so that the refusal has something it could wrongly replace.
        // At 300x200 it is under the limit and keeps its size.
        choose(picture("ok.png", QSize(300, 200)));
        QString text = files.filePath("notes.png");
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The name ends in .png but the content is text, so the refusal must come from reading the
        // file.
        f.write("not a picture at all");
        f.close();
        choose(text);
        QVERIFY(get<QLabel>("PhotoRefused"));
        QCOMPARE(GoalEditor::draft().photo.size(), QSize(300, 200));
        press("DropPhoto");
        QVERIFY(!get<QWidget>("PhotoPreview"));
        QVERIFY(!get<QLabel>("PhotoRefused"));
        // A cancelled dialog changes nothing either.
        press("PickPhoto");
        QTRY_VERIFY(FileDialog::current());
        QVERIFY(ask("dialog cancel")["ok"].toBool());
        QVERIFY(!get<QWidget>("PhotoPreview"));
        QVERIFY(ask("dialog").contains("error"));
    }

    void the_photo_fixtures_are_taken_or_refused_whole() {
        struct Row {
            const char* file;
            bool taken;
        };
        const Row rows[] = {{"empty.png", false},
                            {"not_an_image.jpg", false},
                            {"truncated.jpg", false},
                            {"huge_30000.png", false},
                            {"animation_renamed.png", false},
                            {"rotated_exif.jpg", true}};
        for (const Row& r : rows) {
            // Starts the editor anew for each row, so no photo or refusal is carried over from the
            // row before.
            main->show_goal_editor(true);
            auto* editor = qobject_cast<GoalEditor*>(main->screen());
            QVERIFY(editor);
            editor->use_photo(QString(TEST_DATA_DIR "/photo/") + r.file);
            // The three checks go together: a taken file gives a draft photo, a preview and no
            // refusal, and a refused one gives the exact opposite.
            QVERIFY2(!GoalEditor::draft().photo.isNull() == r.taken, r.file);
            QVERIFY2(!get<QLabel>("PhotoRefused") == r.taken, r.file);
            QVERIFY2(!get<QWidget>("PhotoPreview") == !r.taken, r.file);
            if (r.taken)
                QVERIFY(std::max(GoalEditor::draft().photo.width(),
                                 GoalEditor::draft().photo.height()) <= 640);
        }
    }

    void a_photo_answered_after_the_editor_is_left_is_ignored() {
        press("PickPhoto");
        QTRY_VERIFY(FileDialog::current());
        // Leaves the editor while its dialog is still open; the answer then arrives with no editor
        // on screen.
        main->show_parents();
        QVERIFY(ask("dialog open " + picture("late.png", QSize(100, 100)))["ok"].toBool());
        QApplication::processEvents();
        QCOMPARE(main->screen_name, QString("parents"));
        QVERIFY(GoalEditor::draft().photo.isNull());
    }

    void saving_without_a_photo_removes_an_older_one_and_back_saves_nothing() {
        App.set_goal("right", 10, "", 7);
        QImage old(20, 20, QImage::Format_RGB32);
        old.fill(Qt::blue);
        Photo::save_goal_photo(old);
        // Makes sure the old photo is really there, or its later absence would prove nothing.
        QVERIFY(store->exists(Store::GOAL_PHOTO));
        main->show_goal_editor(true);
        press("Back");
        QCOMPARE(main->screen_name, QString("parents"));
        QCOMPARE(Rec::int_at(App.goal, "target"), 10);
        QVERIFY(store->exists(Store::GOAL_PHOTO));
        main->show_goal_editor(true);
        press("SaveGoal");
        // The default 40 has replaced the 10, so the save did happen, and a draft without a photo
        // removed the stored one.
        QCOMPARE(Rec::int_at(App.goal, "target"), 40);
        QVERIFY(!store->exists(Store::GOAL_PHOTO));
    }
};

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class stands in a .cpp file.
QTEST_MAIN(GoalEditorTest)
#include "goal_editor_test.moc"
