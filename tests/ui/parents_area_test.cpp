// The parents gate and the parents area, driven through the real controller.
#include "core/app.h"
#include "core/clock.h"
#include "core/exercises.h"
#include "core/notify.h"
#include "core/random.h"
#include "core/storage.h"
#include "platform/photo.h"
#include "tests/support/fake_speech.h"
#include "tests/support/manual_timers.h"
#include "tests/support/on_screen.h"
#include "tests/support/temp_store.h"
#include "ui/host/main.h"
#include "ui/look.h"
#include "ui/screens/adult.h"
#include "ui/screens/gate.h"
#include "ui/screens/parents.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

// A notification plug-in that never gets permission and counts the asks.
struct Plugin : Notify::Plugin {
    // Permission is refused throughout, so the warning stays while a reminder is on and each
    // switch-on can be counted as a new ask.
    int asked = 0;
    bool has_permission() override { return false; }
    void request_permission() override { ++asked; }
    void cancel(int) override {}
    void schedule(int, long long, const std::string&, const std::string&, int) override {}
};

// 2027-03-15 10:00 UTC, a Monday.
constexpr double MONDAY = 1805104800;

} // namespace

// Each test starts from a new store, a fixed clock and a fixed random seed, then opens the screen
// it needs. Tests change App directly and call show_parents again to see the effect. Widgets are
// mostly looked up by object name at the moment of use, so pointers to an earlier showing of the
// screen are not kept.
class ParentsAreaTest : public QObject, public OnScreen {
    Q_OBJECT

    template <class T = QAbstractButton> T* get(const QString& name) {
        // Searches the whole tree under the host and gives null when there is no such widget;
        // tests use that null to check that something is not offered.
        return main->_host()->findChild<T*>(name);
    }
    // A button's accessible name goes before its text, then a label of that name is tried. A
    // missing widget gives an empty string and not a failure.
    QString text_of(const QString& name) {
        if (auto* b = get(name))
            return b->accessibleName().isEmpty() ? b->text() : b->accessibleName();
        if (auto* l = get<QLabel>(name)) return l->text();
        return {};
    }
    void press(const QString& name) {
        QAbstractButton* b = get(name);
        // A failed check here leaves only this helper. The test is marked as failed, but its
        // following lines still run.
        QVERIFY2(b, qPrintable(name));
        b->click();
        // Lets work that the click put into the event queue finish before the test looks at the
        // screen.
        QApplication::processEvents();
    }
    // Null when another screen is on show.
    Gate* gate() { return qobject_cast<Gate*>(main->screen()); }
    // Every text of the screen on show, one after another.
    QStringList texts() {
        QStringList out;
        // Labels only: words on buttons are not in the list, and a hidden label is.
        for (QLabel* l : main->_host()->findChildren<QLabel*>()) out << l->text();
        return out;
    }
    bool shows(const QString& text) { return texts().contains(text); }
    // For lines whose end depends on numbers or texts that the test does not fix.
    bool shows_start(const QString& start) {
        for (const QString& t : texts())
            if (t.startsWith(start)) return true;
        return false;
    }
    // Counts back from the faked date, so 0 is today. The day's whole record is replaced, and a
    // screen already open has to be shown again to report it.
    void day(int k, double secs, int n, int ok) {
        App.days[Clock::days_before(Clock::local_date(), k)] =
            Record{{"secs", secs}, {"n", n}, {"ok", ok}};
    }
    // A topic's recent answers: right ones as '1'.
    void history(const std::string& topic, const std::string& last) {
        // The right-answer total is left at 0 on purpose of these tests' figures: the report's
        // share comes from the recent answers, so "1111011110" gives 8 of 10, 80%.
        App.topics[Store::progress_key(App.year, "math", topic)] =
            Record{{"n", last.size()}, {"ok", 0}, {"last", last}};
    }

  private slots:
    // Moves Qt's standard folders to test locations before any test opens the app, so a user's
    // real files are not touched.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        QVERIFY(fresh());
        // Clock and seed are set before the screen is shown, so the dates and the gate's questions
        // are the same in each run.
        Clock::set_fake(MONDAY, 0);
        Random::seed(7);
        QVERIFY(show(1600));
    }

    void cleanup() {
        leave();
        // Text size, palette and theme are shared by the whole process. The last test changes
        // them, so they are put back once the screen is gone.
        Design::apply_access(0, false);
        Design::theme().install();
    }

    // ---- the gate ---------------------------------------------------------------

    void gate_keypad_types_three_digits_at_most() {
        main->show_parents_gate();
        QCOMPARE(main->screen_name, QString("gate"));
        // Time at the gate is not play, so it must not count towards the daily limit. A frame
        // interval of 0 is also expected here.
        QVERIFY(!App.counting);
        QCOMPARE(main->frame_interval(), 0);
        // Four digits go in and three stay: 1, 4, 4, 4 reads as 144.
        for (const char* k : {"1", "4", "4", "4"}) press(QString("Key_") + k);
        QCOMPARE(get<QLabel>("GateTyped")->text(), QString("144"));
        press("Key_Apagar");
        QCOMPARE(get<QLabel>("GateTyped")->text(), QString("14"));
        // One press more than there are digits. Deleting from an empty answer does nothing, and
        // the placeholder comes back.
        for (int i = 0; i < 3; ++i) press("Key_Apagar");
        QCOMPARE(get<QLabel>("GateTyped")->text(), QString("_ _ _"));
    }

    void gate_takes_the_keyboard_too() {
        main->show_parents_gate();
        int n = main->gate_answer();
        // If the answer were 256, typing 9256 would leave 925, a wrong answer that has to be
        // deleted before the right one is typed.
        QTest::keyClicks(gate(), "9" + QString::number(n)); // the fourth digit is dropped
        QCOMPARE(get<QLabel>("GateTyped")->text(), ("9" + QString::number(n)).left(3));
        for (int i = 0; i < 3; ++i) QTest::keyClick(gate(), Qt::Key_Backspace);
        QTest::keyClicks(gate(), QString::number(n));
        QTest::keyClick(gate(), Qt::Key_Return);
        QCOMPARE(main->screen_name, QString("parents"));
    }

    void gate_wrong_or_empty_answers_draw_a_new_question_silently() {
        main->show_parents_gate();
        QStringList questions{get<QLabel>("GateQuestion")->text()};
        // An empty answer counts as wrong: the gate stays shut and draws again.
        press("Key_OK"); // nothing typed
        QCOMPARE(main->screen_name, QString("gate"));
        questions << get<QLabel>("GateQuestion")->text();
        // Takes 999 unless that happens to be the answer, so the number typed is certain to be
        // wrong.
        int wrong = gate()->gate_answer() == 999 ? 998 : 999;
        for (QChar c : QString::number(wrong)) press(QString("Key_") + c);
        press("Key_OK");
        QCOMPARE(main->screen_name, QString("gate"));
        QCOMPARE(get<QLabel>("GateTyped")->text(), QString("_ _ _"));
        questions << get<QLabel>("GateQuestion")->text();
        // Seeded: three draws, not all the same, each with its own answer.
        QVERIFY(questions[0] != questions[1] || questions[1] != questions[2]);
        // Neither a caption nor speech may follow a wrong answer.
        QCOMPARE(main->caption_text(), QString());
        QVERIFY(fake.said.empty());
        int n = gate()->gate_answer();
        // The bounds are 12 x 12 and 19 x 19. All numbers between them have three digits, which is
        // as many as the gate accepts.
        QVERIFY(n >= 144 && n <= 361);
    }

    void gate_right_answer_opens_the_area_and_back_goes_home() {
        main->show_parents_gate();
        for (QChar c : QString::number(main->gate_answer())) press(QString("Key_") + c);
        press("Key_OK");
        QCOMPARE(main->screen_name, QString("parents"));
        QVERIFY(!App.counting);
        press("Leave");
        // Counting stays off through the gate and the area behind it, and starts again only on
        // leaving for home.
        QVERIFY(App.counting);
        QCOMPARE(main->screen_name, QString("home"));
        main->show_parents_gate();
        press("Back");
        QCOMPARE(main->screen_name, QString("home"));
        // Away from the gate there is no question, which is told by -1.
        QCOMPARE(main->gate_answer(), -1);
    }

    // ---- the report ---------------------------------------------------------------

    void week_report_compares_with_the_week_before() {
        App.shells = 0;
        main->show_parents();
        // With no answers recorded there is a plain sentence in place of percentages, and no topic
        // is suggested.
        QVERIFY(shows("Ainda não houve perguntas esta semana."));
        QVERIFY(!shows_start("Sugestão"));
        QVERIFY(shows_start("Nível 1 ("));
        QVERIFY(shows("Temas"));

        // One day back falls in this week and nine days back in the one before. 15 of 20 is 75%
        // and 8 of 10 is 80%, which gives the -5% below; 600 seconds give the 10 minutes.
        day(1, 600, 20, 15);               // this week: 75 %
        day(9, 300, 10, 8);                // the week before: 80 %
        history("somar", "1111011110");    // 0.8: strong
        history("subtrair", "1110001100"); // 0.5: weak
        main->show_parents();
        QVERIFY(shows("20 perguntas, 75% certas (-5% que na semana anterior)."));
        QVERIFY(shows("Jogou em 1 de 7 dias."));
        QVERIFY(shows("Fortes"));
        QVERIFY(shows_start("Somar · 80% · "));
        QVERIFY(shows_start("Subtrair · 50% · "));
        // The suggestion picks the weak topic: 5 right of 10 is below the limit of 60%.
        QVERIFY(shows_start("Sugestão: uma ronda de Subtrair ("));
        QVERIFY(shows("Tempo de jogo: 10 min"));

        history("subtrair", "1110001110"); // 0.6: neither strong nor weak
        // Now both weeks are at 15 of 20. An unchanged share is still written out, as +0%.
        day(9, 300, 20, 15);
        main->show_parents();
        QVERIFY(shows("20 perguntas, 75% certas (+0% que na semana anterior)."));
        // Exactly 0.6 is not below 60%, so Subtrair leaves the weak list and the praise takes its
        // place.
        QVERIFY(shows("Nenhum tema abaixo de 60%. Muito bem!"));
        QVERIFY(!shows_start("Subtrair · "));
    }

    // ---- settings that step through their choices -----------------------------------

    void settings_step_through_their_choices_and_save() {
        // One button with the value it changes and what that value must be after each press in
        // turn. The lists end at 0 to show that the choices wrap round.
        struct Row {
            const char* button;
            std::function<int()> value;
            std::vector<int> steps;
        };
        App.games_per_day = 2; // from a file: not one of the choices
        std::vector<Row> rows = {
            {"TimeLimit", [] { return App.time_limit; }, {15, 30, 45, 60, 90, 0}},
            {"Games", [] { return App.games_per_day; }, {0, 1, 3, 5, 0}},
        };
        main->show_parents();
        for (const Row& r : rows) {
            for (int want : r.steps) {
                press(r.button);
                QCOMPARE(r.value(), want);
                // The file is read after each press, as a choice has to be saved at once and not
                // on leaving the area.
                QCOMPARE(Rec::int_at(store->saved_file(),
                                     r.button == QString("Games") ? "games_per_day" : "time_limit"),
                         want);
            }
        }
        // The limit has come back to 0, and with no limit there is no extra time to give.
        QVERIFY(!get("MoreTime"));
        QCOMPARE(text_of("Games"), QString("Mini jogos: desligados"));
    }

    void extra_time_shows_with_a_limit_and_counts_for_today() {
        App.time_limit = 15;
        // 900 seconds are exactly the 15 minutes allowed, and reaching the limit already counts as
        // time up.
        App.days[Clock::local_date()] = Record{{"secs", 900.0}};
        main->show_parents();
        QVERIFY(shows("Hoje: acabou o tempo."));
        press("MoreTime");
        // The press adds 15 to today's allowance of 15. Of those 30 minutes 15 are played, so 15
        // remain.
        QCOMPARE(App.minutes_today(), 30);
        QVERIFY(shows("Hoje ainda faltam 15 min."));
    }

    void switches_flip_and_keep_the_scroll_position() {
        main->show_parents();
        QScrollBar* bar = main->_scroll()->verticalScrollBar();
        // The scroll range is only known once the layout has settled, so this waits for it. It
        // must be above 1400 for the next line to take effect.
        QTRY_VERIFY(bar->maximum() > 1500);
        bar->setValue(1400);
        bool adaptive = App.adaptive, sound = App.sound;
        press("Adaptive");
        press("Sound");
        QCOMPARE(App.adaptive, !adaptive);
        QCOMPARE(App.sound, !sound);
        // The old value is the fallback, so a key missing from the file fails the check.
        QCOMPARE(Rec::bool_at(store->saved_file(), "adaptive", adaptive), !adaptive);
        // Showing the page anew after a switch must not throw the reader back to the top.
        QCOMPARE(bar->value(), 1400);
        // The daily reminder brings its hour, which stops at 8 and 20.
        press("Reminder_daily");
        QVERIFY(Rec::bool_at(App.reminders, "daily"));
        QVERIFY(get<QWidget>("Hour"));
        // This notice depends on no plug-in being registered, so a test that registers one has to
        // take it out again.
        QVERIFY(shows("As notificações só funcionam na app para Android."));
    }

    void switching_a_reminder_on_asks_for_permission_each_time() {
        Plugin plugin;
        // Registered before the area opens, so the page finds a plug-in. No reminder is on yet, so
        // the lack of permission is not mentioned either.
        Notify::register_plugin(Notify::PLUGIN_NAME, &plugin);
        main->show_parents();
        QVERIFY(!get<QLabel>("NoPlugin"));
        QVERIFY(!get<QLabel>("NoPermission"));
        press("Reminder_round");
        QCOMPARE(plugin.asked, 1);
        QVERIFY(get<QLabel>("NoPermission"));
        press("Reminder_round"); // off: nothing to ask
        QCOMPARE(plugin.asked, 1);
        QVERIFY(!get<QLabel>("NoPermission"));
        press("Reminder_goal");
        press("Reminder_round");
        // Round on, goal on and round on again make three asks; switching off adds none.
        QCOMPARE(plugin.asked, 3);
        QVERIFY(Rec::bool_at(Rec::at(store->saved_file(), "reminders"), "goal"));
        // The plug-in lives on this test's stack, so the pointer is withdrawn before it goes out
        // of scope.
        Notify::register_plugin(Notify::PLUGIN_NAME, nullptr);
    }

    void reminder_hour_stops_at_eight_and_twenty() {
        App.reminders["daily"] = true;
        App.reminders["hour"] = 10;
        main->show_parents();
        auto hour_button = [this](const char* which) {
            // Looks inside the hour row only, and anew for each click, so no pointer is held
            // should a click rebuild the row.
            return get<QWidget>("Hour")->findChild<QAbstractButton*>(which);
        };
        // From 10 the presses give 9, 8, 8, 8: at the lower end they have no effect.
        for (int i = 0; i < 4; ++i) hour_button("Less")->click();
        QCOMPARE(Rec::int_at(App.reminders, "hour"), 8);
        QVERIFY(shows("às 8:00"));
        // Twelve presses go from 8 to 20; the other two must change nothing.
        for (int i = 0; i < 14; ++i) hour_button("More")->click();
        QCOMPARE(Rec::int_at(App.reminders, "hour"), 20);
        QCOMPARE(Rec::int_at(Rec::at(store->saved_file(), "reminders"), "hour"), 20);
    }

    void erasing_needs_two_presses_in_one_visit() {
        App.shells = 50;
        App.child_name = "Rita";
        main->show_parents();
        // The first press only arms the button and changes its words; the progress is still there.
        press("Erase");
        QCOMPARE(App.shells, 50LL);
        QCOMPARE(text_of("Erase"), QString("Toca outra vez para apagar tudo"));
        main->show_parents(); // leaving and coming back disarms it
        QCOMPARE(text_of("Erase"), QString("Apagar o progresso"));
        press("Erase");
        press("Erase");
        QCOMPARE(App.shells, 0LL);
        // Erasing takes the progress but keeps the child's name.
        QCOMPARE(App.child_name, std::string("Rita"));
        // The fallback of -1 tells a saved 0 from a key that is not in the file.
        QCOMPARE(Rec::int_at(store->saved_file(), "shells", -1), 0);
    }

    void goal_card_follows_the_goal() {
        main->show_parents();
        press("SetGoal");
        QCOMPARE(main->screen_name, QString("goal_editor"));

        // The tags in the prize are there to show that a parent's text is printed as typed and not
        // read as markup. Seven days count today, so 15/3 leads to 21/3.
        App.set_goal("right", 10, "<b>gelado</b>", 7);
        QImage photo(50, 40, QImage::Format_RGB32);
        photo.fill(Qt::red);
        Photo::save_goal_photo(photo);
        main->show_parents();
        QCOMPARE(get<QLabel>("GoalText")->text(),
                 QString("10 respostas certas · prémio: <b>gelado</b>"));
        QCOMPARE(get<QLabel>("GoalText")->textFormat(), Qt::PlainText);
        QCOMPARE(get<QLabel>("GoalState")->text(), QString("0 de 10 · até 21/3"));
        QCOMPARE(text_of("CloseGoal"), QString("Apagar objetivo"));

        // 12 right answers pass the target of 10. The card then asks about the prize, and the same
        // button changes from deleting the goal to confirming the prize.
        App.days[Clock::local_date()] = Record{{"n", 12}, {"ok", 12}};
        main->show_parents();
        QCOMPARE(get<QLabel>("GoalState")->text(), QString("Cumprido! Já entregou o prémio?"));
        QCOMPARE(text_of("CloseGoal"), QString("Prémio entregue"));
        press("CloseGoal");
        QVERIFY(App.goal.empty());
        // Closing the goal removes its photo as well, so the next goal does not start with an old
        // picture.
        QVERIFY(!store->exists(Store::GOAL_PHOTO));
        QVERIFY(get("SetGoal"));
    }

    // ---- accessibility ---------------------------------------------------------------

    void every_text_size_lays_the_area_out_without_clipping() {
        // Long texts and an open hour row give the layout its hardest case at each size.
        App.set_goal("minutes", 5, "Ida ao parque com os primos e um gelado grande", 14, 20);
        App.reminders["daily"] = true;
        App.child_name = "Maria Francisca";
        main->show_parents();
        // The size starts at 0, so three presses go through the others and back to it.
        for (int size : {1, 2, 0}) {
            press("TextSize");
            QCOMPARE(App.text_size, size);
            QCOMPARE(Rec::int_at(store->saved_file(), "text_size"), size);
            QApplication::processEvents();
            QWidget* host = main->_host();
            // As wide as the viewport means there is nothing to scroll sideways.
            QCOMPARE(host->width(), main->_scroll()->viewport()->width());
            for (QWidget* w : host->findChildren<QWidget*>()) {
                // Hidden widgets may have stale geometry, so they are passed over.
                if (!w->isVisibleTo(host)) continue;
                QRect r(w->mapTo(host, QPoint(0, 0)), w->size());
                // A QRect's right is its last column, so this allows one pixel over the edge for
                // rounding.
                QVERIFY2(r.right() < host->width() + 1, qPrintable(w->objectName()));
                // A wrapped label that is lower than its text needs at that width would cut off
                // its last line.
                if (auto* l = qobject_cast<QLabel*>(w); l && l->wordWrap() && !l->text().isEmpty())
                    QVERIFY2(l->heightForWidth(l->width()) <= l->height() + 1,
                             qPrintable(l->text()));
            }
        }
        press("Colorblind");
        // CERTO itself changes with the setting, so code that reads it gets the colour-blind shade
        // from then on.
        QCOMPARE(Design::CERTO, Design::CERTO_DALTONICO);
        QVERIFY(App.colorblind);
    }
};

QTEST_MAIN(ParentsAreaTest)
#include "parents_area_test.moc"
