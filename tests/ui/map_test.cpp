/*
 * Drives the map screen through its widgets and checks what it shows and where its buttons lead.
 * Each test starts from the state and window that init() sets up, puts years, stars, missed
 * questions or study time into App, and then calls show_map or open_subject, so the map is built
 * from those values. Widgets are found by object name, and the result of a click is read from
 * main->screen_name and main->round. A change to App made after the map is shown needs another
 * show_map before it is checked.
 */
#include "core/app.h"
#include "core/clock.h"
#include "core/exercises.h"
#include "core/speech.h"
#include "core/trace.h"
#include "tests/support/fake_speech.h"
#include "tests/support/manual_timers.h"
#include "tests/support/on_screen.h"
#include "tests/support/temp_store.h"
#include "ui/figures/octopus.h"
#include "ui/host/main.h"
#include "ui/look.h"
#include "ui/screens/map.h"
#include "ui/screens/time_up.h"
#include "ui/screens/voices.h"

#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

class MapTest : public QObject, public OnScreen {
    Q_OBJECT

    template <class W = QWidget> W* find(const char* name) { return main->findChild<W*>(name); }
    // Islands share one object name, so the topic property tells them apart. The result is null
    // when the map on screen has no such island; tests that click it directly rely on the topic
    // being shown.
    QPushButton* island(const std::string& topic) {
        for (auto* b : main->findChildren<QPushButton*>("Island"))
            if (b->property("topic").toString().toStdString() == topic) return b;
        return nullptr;
    }
    // Counts i from 0 in the order Exercises::islands gives. It is not checked here, so it must be
    // below the number of islands for that subject and year.
    std::string topic_of(int year, const std::string& subject, int i) {
        return Rec::text_at(Exercises::islands(subject, year)[static_cast<std::size_t>(i)], "id");
    }
    // The island row that holds the octopus, by its island's topic.
    std::string octopus_beside() {
        auto* octopus = find<Design::Octopus>("Octopus");
        if (!octopus) return "";
        // Relies on the octopus lying exactly two levels below the row it shares with its island;
        // another layout level between them would break this lookup.
        QWidget* row = octopus->parentWidget()->parentWidget();
        for (auto* b : row->findChildren<QPushButton*>("Island"))
            return b->property("topic").toString().toStdString();
        // Without an octopus or an island beside it the answer is empty, so the comparison in the
        // test fails instead of a null pointer being followed.
        return "";
    }
    void use_up_the_day() {
        App.time_limit = 15;
        // 980 seconds is past the limit of 15 minutes (900 seconds) and rounds down to the 16
        // minutes the time-up screen is expected to name.
        App._day(Clock::local_date())["secs"] = 16 * 60 + 20;
    }

  private slots:
    // Sends Qt's standard paths to test locations, so it has to run before anything asks for them.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        QVERIFY(fresh());
        Voices::ask_now();
        QVERIFY(show(Main::HEIGHT));
    }

    void cleanup() { leave(); }

    void drawn_islands_in_years_1_and_2_cards_later() {
        for (int year : {1, 2, 3, 4}) {
            App.year = year;
            main->show_map("math");
            QCOMPARE(main->screen_name, QString("map"));
            const Record islands = Exercises::islands("math", year);
            QCOMPARE(main->findChildren<QPushButton*>("Island").size(), qsizetype(islands.size()));
            QPushButton* first = island(topic_of(year, "math", 0));
            QVERIFY(first);
            QCOMPARE(first->toolTip(), QString::fromStdString(Rec::text_at(islands[0], "name")));
            QCOMPARE(first->accessibleName(), first->toolTip());
            // Years 1 and 2 have islands of a fixed size without a meter; years 3 and 4 have the
            // meter.
            QCOMPARE(first->findChild<QWidget*>("Meter") != nullptr, year >= 3);
            if (year <= 2) QCOMPARE(first->size(), QSize(340, 230));
            QCOMPARE(find("Revision") != nullptr, islands.size() > 1);
        }
    }

    void every_button_has_an_accessible_name() {
        // A missed question puts the review button on the year 1 map, so that its name is checked
        // along with the others.
        App.note_answer(1, "math",
                        Record{{"q", "Quanto é 1 + 1?"},
                               {"options", {"2", "3"}},
                               {"answer", 0},
                               {"topic", "somar"}},
                        false);
        for (int year : {1, 4}) {
            App.year = year;
            main->show_map("math");
            QApplication::processEvents();
            for (auto* b : main->findChildren<QAbstractButton*>())
                if (b->isVisibleTo(main.get()))
                    QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->objectName()));
        }
    }

    void the_octopus_sits_by_the_first_island_short_of_three_stars() {
        App.year = 1;
        const Record islands = Exercises::islands("math", 1);
        for (const auto& i : islands)
            App.stars[Store::progress_key(1, "math", Rec::text_at(i, "id"))] = 3;
        main->show_map("math");
        // With three stars everywhere no island falls short, and the octopus goes back to the
        // first one.
        QCOMPARE(octopus_beside(), topic_of(1, "math", 0));
        // One star on the third island alone makes it the first that falls short, so the octopus
        // must move there.
        App.stars[Store::progress_key(1, "math", topic_of(1, "math", 2))] = 1;
        main->show_map("math");
        QCOMPARE(octopus_beside(), topic_of(1, "math", 2));
    }

    void the_review_button_counts_every_waiting_question() {
        App.year = 1;
        main->show_map("math");
        QVERIFY(!find("Reviews"));
        QVERIFY(find<QPushButton>("AllIslands")->findChild<QWidget*>("Stars"));
        // Four missed questions, none of them due today.
        for (int i = 0; i < 4; ++i)
            App.note_answer(1, "math",
                            Record{{"q", "Quanto é " + std::to_string(i) + " + 1?"},
                                   {"options", {"1", "2"}},
                                   {"answer", 0},
                                   {"topic", "somar"}},
                            false);
        // Moves the questions two days ahead, by reference so that App itself changes. Nothing is
        // due then, yet the button must still show 4: it counts waiting questions, not due ones.
        for (auto& e : App.review[Store::progress_key(1, "math")]) e["due"] = Store::today() + 2;
        QVERIFY(App.due_reviews(1, "math").empty());
        main->show_map("math");
        auto* again = find<QPushButton>("Reviews");
        QVERIFY(again);
        QCOMPARE(again->text(), QString("Outra vez! (4)"));
        QCOMPARE(again->toolTip(), QString("Treinar as perguntas que falhaste"));
        // The stars seen on this button before the misses give way once the review button is
        // there.
        QVERIFY(!find<QPushButton>("AllIslands")->findChild<QWidget*>("Stars"));
        again->click();
        QCOMPARE(main->screen_name, QString("question"));
        QVERIFY(main->round.reviewing());
        QCOMPARE(main->round.question_count(), 4);
    }

    void a_weak_island_says_it_is_being_practised() {
        App.year = 3;
        const std::string weak = topic_of(3, "math", 0), unknown = topic_of(3, "math", 1);
        // The record 101000 brings up the Practising label, while 0000, shorter and without a 1,
        // leaves the stars in place.
        App.topics[Store::progress_key(3, "math", weak)]["last"] = "101000";
        App.topics[Store::progress_key(3, "math", unknown)]["last"] = "0000";
        main->show_map("math");
        QVERIFY(island(weak)->findChild<QLabel*>("Practising"));
        QVERIFY(!island(unknown)->findChild<QLabel*>("Practising"));
        QVERIFY(island(unknown)->findChild<Design::Stars*>());
    }

    void an_island_starts_a_round_of_its_topic_and_back_returns_to_the_map() {
        App.year = 2;
        main->open_subject("portuguese");
        QCOMPARE(main->screen_name, QString("map"));
        const std::string topic = topic_of(2, "portuguese", 1);
        island(topic)->click();
        QCOMPARE(main->screen_name, QString("question"));
        QCOMPARE(main->round.topic(), topic);
        QCOMPARE(App.topic, topic);
        // Checks the questions themselves too, since the round could carry the right topic and
        // still hold questions from another.
        for (const auto& q : main->round.questions()) QCOMPARE(Rec::text_at(q, "topic"), topic);
        main->_go_back();
        QCOMPARE(main->screen_name, QString("map"));
        find<QPushButton>("Back")->click();
        QCOMPARE(main->screen_name, QString("home"));
    }

    void a_subject_without_islands_starts_at_once_and_goes_back_home() {
        App.year = 2;
        main->open_subject("extra");
        QCOMPARE(main->screen_name, QString("question"));
        // With no islands to choose from, open_subject skips the map and starts a full round;
        // going back therefore leads home.
        QCOMPARE(main->round.question_count(), Store::QUESTIONS_PER_ROUND);
        main->_go_back();
        QCOMPARE(main->screen_name, QString("home"));
    }

    void a_used_up_day_refuses_every_start() {
        App.year = 1;
        // An unfinished round to offer.
        main->start_round("math");
        main->play(true);
        main->_go_back();
        // Without a round to resume, the third start below would have nothing to refuse. This has
        // to hold before the day is used up.
        QVERIFY(main->round.resumable());
        use_up_the_day();
        // Each start looks up its button when it runs, not when the list is made, because show_map
        // is called again before each one.
        const std::vector<std::function<void()>> starts = {
            [&] { island(topic_of(1, "math", 0))->click(); },
            [&] { find<QPushButton>("AllIslands")->click(); },
            [&] { main->resume_round(); },
        };
        for (const auto& start : starts) {
            main->show_map("math");
            // Drops what was said up to now, so that the comparison below sees only the speech
            // caused by this start.
            fake.said.clear();
            start();
            QCOMPARE(main->screen_name, QString("time_up"));
            QStringList texts;
            for (auto* l : main->findChildren<QLabel*>()) texts << l->text();
            QVERIFY(texts.contains("Por hoje chega!"));
            QVERIFY(
                texts.contains("Já estudaste 16 minutos. O polvo vai descansar e amanhã há mais!"));
            QCOMPARE(fake.parts(), (Speech::Parts{{"Por hoje chega! Amanhã há mais.", "pt"}}));
        }
        QVERIFY(find<QPushButton>("Home")->property("nav_back").toBool());
        find<QPushButton>("Home")->click();
        QCOMPARE(main->screen_name, QString("home"));
    }

    void the_time_up_screen_counts_whole_minutes() {
        // Minutes are rounded to the nearest: 989 seconds give 16, 990 give 17. At 70 seconds the
        // result is 1 and the word turns singular. The cut lengths, 24 and 22, end right after the
        // full stop of the first sentence.
        QCOMPARE(TimeUp::studied(16 * 60 + 29),
                 QString("Já estudaste 16 minutos. O polvo vai descansar e amanhã há mais!"));
        QCOMPARE(TimeUp::studied(16 * 60 + 30).left(24), QString("Já estudaste 17 minutos."));
        QCOMPARE(TimeUp::studied(70).left(22), QString("Já estudaste 1 minuto."));
    }

    void handwriting_is_offered_for_letters_and_digits_in_years_1_and_2() {
        Trace::set_font_file(SOURCE_DIR "/assets/fonts/PlaywritePT.ttf");
        // The offer is only tested where the font can be used; elsewhere the test counts as
        // skipped, not as failed.
        if (!Trace::available()) QSKIP("the handwriting font is not installed");
        struct Row {
            int year;
            const char* subject;
            bool offered;
        } rows[] = {
            {1, "math", true}, {2, "portuguese", true}, {1, "science", false}, {3, "math", false}};
        // Both the year and the subject must fit: science fails in year 1, and maths, offered in
        // year 1, fails in year 3.
        for (const Row& row : rows) {
            App.year = row.year;
            main->show_map(row.subject);
            QCOMPARE(find("Handwriting") != nullptr, row.offered);
        }
        App.year = 1;
        main->show_map("math");
        find<QPushButton>("Handwriting")->click();
        QCOMPARE(main->screen_name, QString("trace"));
    }

    void a_round_that_comes_out_empty_stays_on_the_map() {
        App.year = 1;
        main->show_map("math");
        // The last argument asks for a review round. With no missed questions it would have
        // nothing to show, so start_round must leave the screen as it is.
        main->start_round("math", "", true); // nothing waits for review
        QCOMPARE(main->screen_name, QString("map"));
    }
};

QTEST_MAIN(MapTest)
#include "map_test.moc"
