/*
 * Drives the app by its text commands and checks what each answer and each touch does. Some tests
 * build a Main and a Driver::Session in this process, put small screens of their own in the
 * window, send lines through ask() and then read click counters, the scroll bar or the screen
 * object directly. The others start the real app through Child in a temporary home and judge it by
 * its answers, its files and its exit code. The store and the speech recorder outlive a single
 * test, so init() resets both each time.
 */
#include "core/app.h"
#include "core/storage.h"
#include "tests/support/child_app.h"
#include "ui/host/driver.h"
#include "ui/host/gestures.h"
#include "ui/host/main.h"
#include "ui/kit/kit.h"
#include "ui/look.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A gate answers with its expected number.
struct Gate : Screen {
    static constexpr const char* NAME = "gate";
    using Screen::Screen;
    // The gate command has to give back this same number.
    int gate_answer() const override { return 221; }
};

// A question screen is answered as a child would, or refuses.
struct Question : Screen {
    static constexpr const char* NAME = "question";
    using Screen::Screen;
    // Kept in the order played, so a test can tell both how many answers arrived and which way
    // round.
    std::vector<bool> answers;
    // Set to false by a test to make play() refuse, which the driver must report as an error.
    bool open = true;
    bool play(bool right) override {
        if (!open) return false;
        answers.push_back(right);
        return true;
    }
};

// A line that is not a JSON object gives an empty object, with neither "ok" nor "error" in it, so
// checks for success and checks for refusal both fail on it.
QJsonObject parsed(const std::string& line) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
}

// The real app in drive mode, one command and one answer at a time.
using Child = ChildApp;

} // namespace

class DriverTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<Main> main;
    // Built on *main, so it is declared after it and goes before it.
    std::unique_ptr<Driver::Session> session;
    // Set by tall_screen(). A test that has not called it must not use these two pointers, since
    // the window their buttons were added to is replaced for each test.
    QPushButton* top = nullptr;
    QPushButton* low = nullptr;
    int top_clicks = 0, low_clicks = 0;

    QJsonObject ask(const QString& line) { return parsed(session->answer(line)); }
    QScrollBar* bar() { return main->_scroll()->verticalScrollBar(); }

    // The counter is held by reference, so it must live for as long as the button can still be
    // clicked. The clicks are counted from the button's own signal, not from what the driver
    // claims to have done.
    QPushButton* counted(const QString& text, int& clicks) {
        QPushButton* b = Kit::_button(text, Design::qcolor(Design::PAPEL));
        connect(b, &QPushButton::clicked, this, [&clicks] { ++clicks; });
        main->_add(b);
        return b;
    }

    // A button at the top, tall blocks, a button far below the window's end.
    void tall_screen() {
        // The old content goes and the counters return to zero, so a test can call this at any
        // point and count from there.
        main->_clear();
        top_clicks = low_clicks = 0;
        top = counted("Carrega & vai", top_clicks);
        top->setObjectName("top");
        // Eight blocks of at least 300 make 2400 or more in a window 1200 high, which leaves over
        // 1000 to scroll and puts the last button well out of sight.
        for (int i = 0; i < 8; ++i) {
            QLabel* block = Kit::_label(QString("Bloco %1").arg(i), 40);
            block->setMinimumHeight(300);
            main->_add(block);
        }
        low = counted("Fundo", low_clicks);
        // The tag that the selectors "topic=somar" and "topic" look for; the top button has none,
        // so they can only match this one.
        low->setProperty("topic", "somar");
        // The scroll range grows only once the layout has run, so this keeps trying while events
        // are handled. Without it a test could touch a screen that is not laid out yet.
        QTRY_VERIFY(bar()->maximum() > 1000);
    }

  private slots:
    void initTestCase() {
        // Qt's standard paths point to test folders from here on, away from the user's own data.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir.isValid());
        Driver::Options options;
        // The said command needs this: without fake speech it answers with an error.
        options.fake_speech = true;
        Driver::prepare(options);
    }

    void init() {
        // The store and its folder are set before Main is built, so the window does not start from
        // what the previous test left in App.
        App = Store{};
        Storage::set_dir(dir.path().toStdString());
        main = std::make_unique<Main>();
        main->resize(Main::WIDTH, 1200);
        main->show();
        // Positions and visibility matter to the taps and drags, so the tests wait until the
        // window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        Driver::Options options;
        options.fake_speech = true;
        session = std::make_unique<Driver::Session>(*main, options);
        // Comes last, so that nothing said while the window was being built counts as said by the
        // test.
        Driver::recorder().said.clear();
    }

    void cleanup() {
        // The session works on the window, so it has to go first.
        session.reset();
        main.reset();
    }

    // ---- in the process, on content built here ---------------------------------------

    void tap_presses_the_first_match_through_the_pointer_data() {
        QTest::addColumn<QString>("selector");
        // The last two columns are the clicks expected on each button, so every row also proves
        // that the other button was left alone.
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("low");
        QTest::newRow("by name") << "name=top" << 1 << 0;
        QTest::newRow("by shown text, & undoubled") << "text=Carrega & vai" << 1 << 0;
        QTest::newRow("by tag, scrolled into view first") << "topic=somar" << 0 << 1;
        // A tag without a value matches a widget that has the property, whatever it holds.
        QTest::newRow("bare tag") << "topic" << 0 << 1;
    }
    void tap_presses_the_first_match_through_the_pointer() {
        QFETCH(QString, selector);
        // From here top and low are the expected counts and hide the button members of the same
        // names.
        QFETCH(int, top);
        QFETCH(int, low);
        tall_screen();
        QJsonObject r = ask("tap " + selector);
        QVERIFY2(r.value("ok").toBool(), qPrintable(QJsonDocument(r).toJson()));
        QCOMPARE(top_clicks, top);
        QCOMPARE(low_clicks, low);
        // The press went through the gesture handler, which saw it come down.
        QVERIFY(!main->gestures()._drag_down);
        // The low button starts below the window's end, so a pointer can reach it only after the
        // view has scrolled.
        if (low) QVERIFY(bar()->value() > 0);
    }

    void tap_skips_disabled_and_hidden_widgets() {
        tall_screen();
        top->setEnabled(false);
        // With its only match disabled, tap has to answer with an error and not report a press
        // that did nothing.
        QVERIFY(ask("tap name=top").contains("error"));
        top->setEnabled(true);
        top->hide();
        QVERIFY(ask("tap name=top").contains("error"));
        QCOMPARE(top_clicks, 0);
        // A tap without a selector is refused too; it does not fall back on some first widget.
        QVERIFY(ask("tap").contains("error"));
    }

    void drag_from_a_button_scrolls_without_pressing_it() {
        tall_screen();
        // The drag command takes window coordinates, so the button's centre is mapped to the
        // window first.
        QPoint at = top->mapTo(main.get(), top->rect().center());
        // Under the travel that starts a gesture, a drag is still a tap.
        QVERIFY(ask(QString("drag %1 %2 %1 %3 0").arg(at.x()).arg(at.y()).arg(at.y() - 10))
                    .value("ok")
                    .toBool());
        QCOMPARE(top_clicks, 1);
        // The view has not moved, so the point worked out above still lies on the button when the
        // second drag starts.
        QCOMPARE(bar()->value(), 0);
        QVERIFY(ask(QString("drag %1 %2 %1 %3 160").arg(at.x()).arg(at.y()).arg(at.y() - 300))
                    .value("ok")
                    .toBool());
        // The content follows the finger: a drag of 300 upwards must scroll by at least 290, so no
        // more than 10 of the travel may be lost. The click count stays at 1 from the first drag.
        QVERIFY2(bar()->value() >= 290, qPrintable(QString::number(bar()->value())));
        QCOMPARE(top_clicks, 1);
    }

    void swipe_presses_the_navigation_button() {
        main->_clear();
        int forward = 0, back = 0;
        QPushButton* f = counted("Seguinte", forward);
        // This property marks the button that a forward swipe presses; the back swipe finds its
        // button without one.
        f->setProperty("nav_forward", true);
        QPushButton* b = Kit::_icon_button("back");
        connect(b, &QPushButton::clicked, this, [&back] { ++back; });
        main->_add(b);
        // A text input across the middle of the window takes the finger there.
        auto* input = new QLineEdit;
        // At 700 high in a window of 1200, the input reaches across the middle even with the two
        // buttons above it, so a swipe has to work around it.
        input->setMinimumHeight(700);
        main->_add(input);
        // Gives the layout time to place the new widgets before a swipe looks for them.
        QTest::qWait(20);
        QVERIFY(ask("swipe forward").value("ok").toBool());
        QCOMPARE(forward, 1);
        QCOMPARE(back, 0);
        QVERIFY(ask("swipe back").value("ok").toBool());
        QCOMPARE(back, 1);
        // Only a known direction is accepted; anything else gets an error and presses nothing.
        QVERIFY(ask("swipe up").contains("error"));
    }

    void type_goes_into_the_focused_input() {
        main->_clear();
        auto* input = new QLineEdit;
        input->setObjectName("name");
        // The limit makes the answer differ from what was sent: of "Inês  da Silva" the first six
        // characters fit, which are "Inês" and both blanks. So the answer must be read back from
        // the input, and blanks in the command must not be squeezed.
        input->setMaxLength(6);
        main->_add(input);
        // No input has the focus yet, so the text has nowhere to go.
        QVERIFY(ask("type Ana").contains("error"));
        QTRY_VERIFY(input->isVisible());
        // Keyboard focus takes effect only in the active window.
        main->activateWindow();
        input->setFocus();
        QJsonObject r = ask("type Inês  da Silva");
        QCOMPARE(r.value("text").toString(), QString("Inês  "));
        QCOMPARE(input->text(), QString("Inês  "));
    }

    void said_gives_the_parts_since_the_last_said() {
        App.sound = true;
        App.captions = true;
        // The blanks around the first part matter: the caption joins the parts as they are and
        // drops only those at its ends, giving "Quanto é cat".
        main->_say(Speech::Parts{{" Quanto é ", "pt"}, {"cat", "en"}});
        QJsonArray said = ask("said").value("said").toArray();
        QCOMPARE(said.size(), 2);
        QCOMPARE(said[1].toObject()["text"].toString(), QString("cat"));
        QCOMPARE(said[1].toObject()["lang"].toString(), QString("en"));
        // Reading the record empties it, so a second said finds nothing.
        QCOMPARE(ask("said").value("said").toArray().size(), 0);
        QCOMPARE(ask("caption").value("caption").toString(), QString("Quanto é cat"));
    }

    void round_and_gate_are_read_through_the_screen_on_show() {
        // The placeholder home has neither a question nor a gate.
        for (const char* command : {"question", "count", "gate", "play right"})
            QVERIFY2(ask(command).contains("error"), command);

        main->open<Gate>();
        QCOMPARE(ask("gate").value("gate").toInt(), 221);
        // A screen that does not override play() refuses it, just as one without gate_answer() has
        // no gate to read below.
        QVERIFY(ask("play right").contains("error"));

        auto* q = main->open<Question>();
        QVERIFY(ask("gate").contains("error"));
        QVERIFY(ask("play wrong").value("ok").toBool());
        QVERIFY(ask("play right").value("ok").toBool());
        // "wrong" arrives as false and "right" as true, in the order sent.
        QCOMPARE(q->answers, (std::vector<bool>{false, true}));
        q->open = false;
        QVERIFY(ask("play right").contains("error"));
        QVERIFY(ask("play maybe").contains("error"));
        // Without a round there is no question to read; with one, the
        // question on show and the round's length.
        QVERIFY(ask("question").contains("error"));
        QVERIFY(ask("count").contains("error"));
        Record questions = Record::array();
        // The answer is an index into the options, counted from 0: here 2 stands for "4", and in
        // the next question 0 stands for "6".
        questions.push_back(Record{{"q", "2 + 2?"}, {"options", {"3", "5", "4"}}, {"answer", 2}});
        questions.push_back(Record{{"q", "3 + 3?"}, {"options", {"6", "5"}}, {"answer", 0}});
        QVERIFY(main->round.begin("math", "", questions));
        QCOMPARE(ask("question").value("question").toObject()["q"].toString(), QString("2 + 2?"));
        // The count is the length of the round, 2, and not the position of the question on show.
        QCOMPARE(ask("count").value("count").toInt(), 2);
    }

    // ---- the real app ------------------------------------------------------------

    void the_app_answers_every_line_end_to_end() {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        Child app(home.path(), {"--drive", "--fake-speech", "--now", "2027-07-01T09:30"});
        QVERIFY(app.process.waitForStarted(10000));

        QCOMPARE(app.ask("screen").value("screen").toString(), QString("home"));
        QCOMPARE(app.ask("caption").value("caption").toString(), QString());
        QJsonArray widgets = app.ask("widgets").value("widgets").toArray();
        QStringList names;
        for (const QJsonValue& w : widgets) names << w.toObject()["name"].toString();
        // The caption is empty at this point, so its widget must not be listed among those on
        // show.
        QVERIFY2(names.contains("host") && !names.contains("caption"), qPrintable(names.join(',')));
        for (const QJsonValue& w : widgets) {
            QJsonObject rect = w.toObject()["rect"].toObject();
            QVERIFY(rect["width"].toInt() > 0 && rect["x"].toInt() >= 0);
        }

        QJsonObject tap = app.ask("tap text=Maralume");
        QVERIFY(tap.value("ok").toBool());
        QVERIFY(tap["y"].toDouble() > 0 && tap["y"].toDouble() < 400);
        QVERIFY(app.ask("drag 540 900 540 500 80").value("ok").toBool());
        // Home has no way back: a back swipe leaves it on show.
        QVERIFY(app.ask("swipe back").value("ok").toBool());
        QCOMPARE(app.ask("screen").value("screen").toString(), QString("home"));
        QVERIFY(app.ask("tap name=Collection").value("ok").toBool());
        QCOMPARE(app.ask("screen").value("screen").toString(), QString("collection"));
        QVERIFY(app.ask("swipe back").value("ok").toBool());
        QCOMPARE(app.ask("screen").value("screen").toString(), QString("home"));

        QCOMPARE(app.ask("said").value("said").toArray().size(), 0);
        QCOMPARE(app.ask("store year").value("store").toInt(), 1);
        QCOMPARE(app.ask("store sound").value("store").toBool(), true);

        QString png = home.filePath("window.png");
        QVERIFY(app.ask(("shot " + png).toUtf8()).value("ok").toBool());
        QImage image(png);
        // The picture has the app's full design size, whatever the size of the display.
        QCOMPARE(image.size(), QSize(Main::WIDTH, Main::HEIGHT));

        QVERIFY(app.ask("wait 0.05").value("ok").toBool());
        QJsonObject later = app.ask("advance 90");
        // 90 seconds after 09:30:00 is 09:31:30, which this field cuts to the minute; the unix
        // value below keeps all 90.
        QCOMPARE(later.value("now").toString(), QString("2027-07-01T09:31"));
        // Lisbon keeps summer time in July: 09:30 there is 08:30 UTC.
        QDateTime utc(QDate(2027, 7, 1), QTime(8, 30), Qt::UTC);
        QCOMPARE(later.value("unix").toInteger(), utc.toSecsSinceEpoch() + 90);

        // Every bad line has its answer, and the app carries on.
        const QList<QByteArray> bad = {"fly",
                                       "",
                                       "screen now",
                                       "tap name=nothing",
                                       "drag 1 2",
                                       "drag 1 2 3 x",
                                       "drag 0 0 10 10 -5",
                                       "swipe",
                                       "type abc",
                                       "play right",
                                       "question",
                                       "count",
                                       "gate",
                                       "store",
                                       "store nothing",
                                       "shot " + home.filePath("progress.json").toUtf8(),
                                       "shot " + home.filePath("missing/x.png").toUtf8(),
                                       "shot " + home.path().toUtf8() + "/",
                                       "wait -1",
                                       "wait nan",
                                       "advance soon",
                                       QByteArray(70000, 'x'),
                                       "\xff\xfe tap"};
        // Each line must get exactly one answer, even the empty one and the 70000 bytes, or the
        // later answers would no longer belong to their questions. Only the first 40 bytes go into
        // a failure message.
        for (const QByteArray& line : bad)
            QVERIFY2(app.ask(line).contains("error"), line.left(40).constData());
        // One of the refused shots named this file, so a shot must not write to a path that is not
        // a picture.
        QVERIFY(!QFile::exists(home.filePath("progress.json")));
        QCOMPARE(app.ask("screen").value("screen").toString(), QString("home"));

        QVERIFY(app.ask("quit").value("ok").toBool());
        QVERIFY(app.process.waitForFinished(10000));
        QCOMPARE(app.process.exitCode(), 0);
        // The private storage followed XDG_DATA_HOME, and leaving saved there.
        QVERIFY(QFile::exists(home.filePath("Maralume/progress.json")));
    }

    // The road of the rewards, driven as a child would: a name typed, the
    // chest opened from home, the piece it gives worn in the collection, a colour bought in the
    // shop and worn on home, and all of it still there after a restart.
    void the_rewards_road_end_to_end() {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QVERIFY(QDir(home.path()).mkpath("Maralume"));
        QFile progress(home.filePath("Maralume/progress.json"));
        QVERIFY(progress.open(QIODevice::WriteOnly));
        // Only the year and the shells are given; the app has to fill in the rest. The 60 shells
        // are enough to have a chest ready and to pay for the colour at 40.
        progress.write(R"({"year": 2, "shells": 60})");
        progress.close();
        const QStringList args = {"--drive", "--fake-speech", "--now", "2027-03-15T10:00"};
        {
            // The inner block ends this process before the second one starts on the same folder.
            Child app(home.path(), args);
            QVERIFY(app.process.waitForStarted(10000));
            QCOMPARE(app.ask("screen").value("screen").toString(), QString("home"));
            // The name typed into the focused box, blanks around it dropped.
            QCOMPARE(app.ask("show name").value("screen").toString(), QString("name"));
            // The answer still has the blanks at both ends; they are dropped when the name is
            // saved, as the store shows below. The & and the tags must come through as plain text.
            QCOMPARE(app.ask("type  Ana & <b>Rui</b> ").value("text").toString(),
                     QString(" Ana & <b>Rui</b> "));
            // Empties the record, so the last part read after saving is the new greeting.
            app.ask("said");
            QVERIFY(app.ask("tap name=Save").value("ok").toBool());
            QCOMPARE(app.ask("screen").value("screen").toString(), QString("home"));
            QCOMPARE(app.ask("store name").value("store").toString(), QString("Ana & <b>Rui</b>"));
            QJsonArray said = app.ask("said").value("said").toArray();
            QCOMPARE(said.last().toObject()["text"].toString(),
                     QString("Olá, Ana & <b>Rui</b>! O que vamos estudar hoje?"));
            QVERIFY(app.ask("tap text=Olá, Ana & <b>Rui</b>! O que vamos estudar hoje?")
                        .value("ok")
                        .toBool());
            QVERIFY(app.ask("tap name=Collection").value("ok").toBool());
            // The same button opened the collection in the test above; here a chest is ready, so
            // it leads there first.
            QCOMPARE(app.ask("screen").value("screen").toString(), QString("chest"));
            QVERIFY(app.ask("tap name=Open").value("ok").toBool());
            // Gives the opening time to run before the piece is read from the store.
            QVERIFY(app.ask("wait 0.8").value("ok").toBool());
            QJsonArray owned = app.ask("store owned").value("store").toArray();
            QCOMPARE(owned.size(), 1);
            // The piece is read back and not fixed in the test, so any piece the chest gives will
            // do.
            const QString item = owned[0].toString();
            QVERIFY(app.ask("tap name=SeeCollection").value("ok").toBool());
            QCOMPARE(app.ask("screen").value("screen").toString(), QString("collection"));
            bool worn = false;
            for (const QJsonValue& w : app.ask("widgets").value("widgets").toArray()) {
                QJsonObject tags = w.toObject()["tags"].toObject();
                // Stays false if no widget carries the piece, so a missing piece fails like one
                // that is not worn. The test never puts it on: opening the chest must do that.
                if (tags["item"].toString() == item) worn = tags["worn"].toBool();
            }
            QVERIFY2(worn, qPrintable(item));

            QVERIFY(app.ask("tap name=Shop").value("ok").toBool());
            QVERIFY(app.ask("tap shop=azul").value("ok").toBool());
            // Choosing a colour only selects it; the screen stays on the shop until Buy is
            // pressed.
            QCOMPARE(app.ask("screen").value("screen").toString(), QString("shop"));
            QVERIFY(app.ask("tap name=Buy").value("ok").toBool());
            // Buying also puts the colour on, with no further tap, and adds its price to spent.
            QCOMPARE(app.ask("store skin").value("store").toString(), QString("azul"));
            QCOMPARE(app.ask("store spent").value("store").toInt(), 40);
            // Back twice: the collection, then home.
            QVERIFY(app.ask("swipe back").value("ok").toBool());
            QCOMPARE(app.ask("screen").value("screen").toString(), QString("collection"));
            QVERIFY(app.ask("swipe back").value("ok").toBool());
            QCOMPARE(app.ask("screen").value("screen").toString(), QString("home"));
            QVERIFY(app.ask("quit").value("ok").toBool());
            // Leaving is what saves, so the process must have ended before the folder is read
            // again.
            QVERIFY(app.process.waitForFinished(10000));
        }
        Child again(home.path(), args);
        QVERIFY(again.process.waitForStarted(10000));
        QCOMPARE(again.ask("screen").value("screen").toString(), QString("home"));
        QCOMPARE(again.ask("store skin").value("store").toString(), QString("azul"));
        QCOMPARE(again.ask("store owned").value("store").toArray().size(), 1);
        QCOMPARE(again.ask("store name").value("store").toString(), QString("Ana & <b>Rui</b>"));
        // The chest was opened: with 60 shells and 1 piece, the next is ready.
        bool chest = false;
        for (const QJsonValue& w : again.ask("widgets").value("widgets").toArray())
            if (w.toObject()["name"].toString() == "Collection")
                chest = w.toObject()["text"].toString() == "Abrir o baú!";
        // The button's text tells which way it leads: it offers the chest again although 40 shells
        // were spent, so spending must not count against the next piece.
        QVERIFY(chest);
        QVERIFY(again.ask("quit").value("ok").toBool());
        QVERIFY(again.process.waitForFinished(10000));
    }

    void without_fake_speech_nothing_is_recorded_and_input_ending_quits() {
        QTemporaryDir home;
        Child app(home.path(), {"--drive"});
        QVERIFY(app.process.waitForStarted(10000));
        QVERIFY(app.ask("said").contains("error"));
        // Closing the app's standard input has to end it as cleanly as quit does, with exit code
        // 0.
        app.process.closeWriteChannel();
        QVERIFY(app.process.waitForFinished(10000));
        QCOMPARE(app.process.exitCode(), 0);
    }

    void a_bad_start_time_is_refused() {
        QTemporaryDir home;
        // 01:30 does not exist in Lisbon on the morning the clocks go forward.
        for (const char* now : {"2027-13-01T09:30", "tomorrow", "2027-03-28T01:30"}) {
            Child app(home.path(), {"--drive", "--now", now});
            // No command is sent: the app has to stop by itself, with code 2 to tell a refused
            // start from a normal end.
            QVERIFY(app.process.waitForFinished(10000));
            QCOMPARE(app.process.exitCode(), 2);
        }
    }
};

QTEST_MAIN(DriverTest)
#include "driver_test.moc"
