// The home screen and the name entry, built by the real controller; where a
// screen leads to one not built here, a spy navigator notes the call.
#include "core/app.h"
#include "core/clock.h"
#include "core/round.h"
#include "core/speech.h"
#include "tests/support/fake_speech.h"
#include "tests/support/manual_timers.h"
#include "tests/support/on_screen.h"
#include "tests/support/temp_store.h"
#include "tests/ui/spy_nav.h"
#include "ui/figures/octopus.h"
#include "ui/figures/question_widgets.h"
#include "ui/host/main.h"
#include "ui/look.h"
#include "ui/screens/home.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Counted in seconds, so a test moves on by whole days by adding multiples of 86400.
constexpr double NOW = 1805104800; // 2027-03-15 10:00 in Lisbon

// Visibility is judged relative to root, so a label counts even if the window itself is not shown,
// but not if it or a parent below root is hidden.
QStringList labels(QWidget* root) {
    QStringList out;
    for (QLabel* l : root->findChildren<QLabel*>())
        if (l->isVisibleTo(root)) out << l->text();
    return out;
}

// Matches the whole caption and gives null if no push button has it; icon buttons without text
// have to be found by object name instead.
QPushButton* button(QWidget* root, const QString& text) {
    for (QPushButton* b : root->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// Types text key by key, as a keyboard would, whatever its letters.
void type(QWidget* input, const QString& text) {
    // Goes by code points, not by UTF-16 units, so that a letter such as 🐙 arrives as one key
    // press and not as two broken halves.
    for (char32_t c : text.toUcs4()) {
        // The key code is 0 because the line edit inserts the event's text. sendEvent delivers at
        // once, so the event may live on the stack.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&c, 1));
        QCoreApplication::sendEvent(input, &key);
    }
}

// Builds n questions whose first option is the right one, so answer(0) is always correct. For i =
// 3 the question is "Quanto é 3 + 1?" with the options 4 and 5.
Record questions(int n) {
    Record out = Record::array();
    for (int i = 0; i < n; ++i)
        out.push_back(Record{{"q", "Quanto é " + std::to_string(i) + " + 1?"},
                             {"options", {std::to_string(i + 1), std::to_string(i + 2)}},
                             {"answer", 0},
                             {"topic", "somar"}});
    return out;
}

} // namespace

// Checks the home screen and the name entry by putting values into App, having the controller
// build the screen, and then reading or clicking its widgets. Since home reads App when it is
// built, a test that changes App calls show_home() again before looking. Clicks run through the
// controller to other screens, to App and to the saved file; where only the navigation call
// matters, a Home is built directly on a spy context instead. Speech goes to a fake engine and
// time comes from a fake clock and manual timers. Slots ending in _data fill tables, and the test
// of the same name runs once per row, with init and cleanup around each.
class HomeTest : public QObject, public OnScreen {
    Q_OBJECT

    QWidget* screen() { return main->screen(); }
    // Searches the current screen only. The pointer is good until that screen is replaced, so the
    // tests ask again after a rebuild.
    QWidget* named(const QString& name) { return screen()->findChild<QWidget*>(name); }
    QString greeting() { return screen()->findChild<QLabel*>("Greeting")->text(); }

  private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        QVERIFY(fresh());
        Clock::set_fake(NOW, 0);
        Speech::available(); // voices known from the start: home shows its speech buttons at once
        QVERIFY(show(1400));
    }

    void cleanup() {
        leave();
        // The clock and the access settings belong to the whole process, not to the window, so
        // they are put back by hand for the next test.
        Clock::use_system();
        Design::apply_access(0, false);
    }

    // The markup and ampersand rows stand for names that a rich text label or a button mnemonic
    // would swallow in part.
    void greeting_shows_the_name_as_typed_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << ""
                              << "Olá! O que vamos estudar hoje?";
        QTest::newRow("Ana") << "Ana"
                             << "Olá, Ana! O que vamos estudar hoje?";
        QTest::newRow("markup") << "<b>Ana</b>"
                                << "Olá, <b>Ana</b>! O que vamos estudar hoje?";
        QTest::newRow("ampersand") << "Ana & Rui"
                                   << "Olá, Ana & Rui! O que vamos estudar hoje?";
    }
    void greeting_shows_the_name_as_typed() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        App.child_name = name.toStdString();
        main->show_home();
        QCOMPARE(main->screen_name, QString("home"));
        QCOMPARE(greeting(), shown);
        // text() returns the tags even when the label would draw them as bold, so the comparison
        // above is not enough; only the plain format guarantees that they are seen as typed.
        QCOMPARE(screen()->findChild<QLabel*>("Greeting")->textFormat(), Qt::PlainText);
        // "Ouvir" says the greeting.
        qobject_cast<QPushButton*>(named("Listen"))->click();
        // The last part spoken must be the same string as the one shown, tags included.
        QCOMPARE(QString::fromStdString(fake.parts().back().text), shown);
    }

    void years_change_the_subjects_at_once_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("subjects");
        QStringList young = {"math", "portuguese", "science", "extra"};
        // English joins from the third year. The lists are compared in order, so the place of each
        // subject counts too.
        QStringList old = {"math", "portuguese", "science", "english", "extra"};
        QTest::newRow("1.º") << 1 << young;
        QTest::newRow("2.º") << 2 << young;
        QTest::newRow("3.º") << 3 << old;
        QTest::newRow("4.º") << 4 << old;
    }
    void years_change_the_subjects_at_once() {
        QFETCH(int, year);
        QFETCH(QStringList, subjects);
        // Set under the key of the year about to be picked, so finding two stars later proves that
        // home read that year's progress.
        App.stars[Store::progress_key(year, "math")] = 2;
        main->show_home();
        QPushButton* pick = button(screen(), QString("%1.º").arg(year));
        QVERIFY(pick);
        pick->click();
        QCOMPARE(App.year, year);
        // The choice of year is written to the file at once, without waiting for another action.
        QCOMPARE(store->saved_file()["year"].get<int>(), year);
        QStringList shown;
        QPushButton* math = nullptr;
        for (QPushButton* b : screen()->findChildren<QPushButton*>()) {
            // Subject buttons are known by this property; the year, sound and other buttons lack
            // it and are passed over.
            if (!b->property("subject").isValid()) continue;
            shown << b->property("subject").toString();
            if (shown.last() == "math") math = b;
        }
        QCOMPARE(shown, subjects);
        // The year's button lights up; the stars are the year's own.
        QPushButton sol, paper;
        Design::style_button(&sol, Design::SOL);
        Design::style_button(&paper, Design::PAPEL);
        for (int y = 1; y <= 4; ++y)
            QVERIFY(Design::look_of(button(screen(), QString("%1.º").arg(y))) ==
                    Design::look_of(&(y == year ? sol : paper)));
        // math cannot be null here: the comparison of the lists above has already required a
        // "math" button.
        auto* stars = math->findChild<Design::Stars*>();
        QCOMPARE(stars->count, 2);
        QCOMPARE(stars->accessibleDescription(), QString("2 estrelas de 3"));
    }

    void subjects_and_the_parents_button_lead_on() {
        // The spy only notes the calls, so this Home stays in place after each click and the loop
        // over its buttons can go on.
        Alone a;
        Home home(a.ctx);
        for (QPushButton* b : home.findChildren<QPushButton*>())
            if (b->property("subject").toString() == "science") b->click();
        // The spy records the call's name followed by its argument, here the subject's key.
        QCOMPARE(a.nav.last(), QString("open_subject science"));
        button(&home, "Pais")->click();
        QCOMPARE(a.nav.last(), QString("show_parents_gate"));
        QCOMPARE(button(&home, "Pais")->toolTip(), QString("Área dos pais"));
        home.findChild<QPushButton*>("Medals")->click();
        QCOMPARE(a.nav.last(), QString("show_medals"));
    }

    void the_collection_button_opens_a_ready_chest_data() {
        QTest::addColumn<long long>("shells");
        QTest::addColumn<long long>("spent");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("screen");
        // These two rows stand on either side of the limit: at 20 shells the chest is offered, at
        // 19 the button still leads to the collection.
        QTest::newRow("20 gathered") << 20LL << 0LL << "Abrir o baú!"
                                     << "chest";
        QTest::newRow("19 gathered") << 19LL << 0LL << "Coleção"
                                     << "collection";
        // Spending never holds a chest back.
        QTest::newRow("spent") << 45LL << 40LL << "Abrir o baú!"
                               << "chest";
    }
    void the_collection_button_opens_a_ready_chest() {
        QFETCH(long long, shells);
        QFETCH(long long, spent);
        QFETCH(QString, text);
        QFETCH(QString, screen);
        App.shells = shells;
        App.spent = spent;
        main->show_home();
        auto* collection = qobject_cast<QPushButton*>(named("Collection"));
        QCOMPARE(collection->text(), text);
        QCOMPARE(collection->toolTip(), QString("A coleção do polvo"));
        // The wallet, not all shells gathered.
        QString wallet = QString("%1 conchas").arg(shells - spent);
        // The amount is looked for in the accessible descriptions of the button's children, so the
        // test does not depend on which widget carries it.
        bool found = false;
        for (QWidget* w : collection->findChildren<QWidget*>())
            if (w->accessibleDescription() == wallet) found = true;
        QVERIFY2(found, qPrintable(wallet));
        collection->click();
        QCOMPARE(main->screen_name, screen);
    }

    void time_left_counts_the_minutes_up_data() {
        QTest::addColumn<int>("limit");
        QTest::addColumn<double>("secs");
        QTest::addColumn<int>("extra");
        QTest::addColumn<QString>("line");
        // A limit of 0 means no limit, and the empty text stands for a label that must not exist
        // at all.
        QTest::newRow("no limit") << 0 << 100.0 << 0 << "";
        QTest::newRow("fresh") << 15 << 0.0 << 0 << "Hoje ainda tens 15 minutos.";
        // 15 minutes are 900 seconds; 850 used leaves 50, which is counted up to a whole minute
        // rather than down to none.
        QTest::newRow("14:10") << 15 << 850.0 << 0 << "Hoje ainda tens 1 minuto.";
        QTest::newRow("used up") << 15 << 900.0 << 0 << "Por hoje chega! Amanhã há mais.";
        // The 900 seconds are used up, but the 10 extra minutes raise the day's total to 1500,
        // which leaves 600 seconds.
        QTest::newRow("extra minutes") << 15 << 900.0 << 10 << "Hoje ainda tens 10 minutos.";
    }
    void time_left_counts_the_minutes_up() {
        QFETCH(int, limit);
        QFETCH(double, secs);
        QFETCH(int, extra);
        QFETCH(QString, line);
        App.time_limit = limit;
        // Writes today's used seconds straight into the day's record; the key comes from the fake
        // clock, so home finds the same day.
        App._day(Clock::local_date())["secs"] = secs;
        if (extra) App.add_time_today(extra);
        main->show_home();
        auto* left = screen()->findChild<QLabel*>("TimeLeft");
        if (line.isEmpty()) {
            QVERIFY(!left);
            return;
        }
        QVERIFY(left);
        QCOMPARE(left->text(), line);
    }

    void the_sound_switch_flips_and_greets_when_on() {
        main->show_home();
        auto* sound = qobject_cast<QPushButton*>(named("Sound"));
        QCOMPARE(sound->toolTip(), QString("Som ligado"));
        sound->click();
        QVERIFY(!App.sound);
        QVERIFY(!store->saved_file()["sound"].get<bool>());
        // Fetched again after the click, so that the checks read the switch now on screen.
        sound = qobject_cast<QPushButton*>(named("Sound"));
        QCOMPARE(sound->toolTip(), QString("Som desligado"));
        QCOMPARE(sound->findChild<Design::Icon*>()->kind, QString("mute"));
        // Switching the sound off must be silent; only switching it on speaks, and then just once.
        QVERIFY(fake.said.empty());
        sound->click();
        QVERIFY(App.sound);
        QCOMPARE(fake.parts().size(), std::size_t(1));
        QCOMPARE(fake.parts()[0].text, std::string("Olá! O som está ligado."));
    }

    void without_speech_there_is_no_sound_switch_nor_listen_button() {
        fake.on = false;
        // init has already found the voices, so the engine is set again to make Speech forget that
        // and look anew.
        Speech::set_engine(&fake);
        QVERIFY(!Speech::available());
        main->show_home();
        // With no speech the buttons are left out altogether, while the rest of home stays.
        QVERIFY(!named("Sound"));
        QVERIFY(!named("Listen"));
        QVERIFY(named("Collection") && named("Medals"));
    }

    void the_speech_buttons_wait_for_the_first_look_for_voices_data() {
        QTest::addColumn<bool>("voices");
        QTest::newRow("a Portuguese voice") << true;
        QTest::newRow("speech switched off") << false;
    }
    void the_speech_buttons_wait_for_the_first_look_for_voices() {
        QFETCH(bool, voices);
        fake.on = voices;
        // Setting the engine undoes the look made in init, so home is built before it is known
        // whether there are voices.
        Speech::set_engine(&fake);
        main->show_home();
        QApplication::processEvents();
        // Until the look is made the buttons exist but stay hidden, whether voices will turn up or
        // not.
        QVERIFY(named("Sound") && !named("Sound")->isVisibleTo(screen()));
        QVERIFY(named("Listen") && !named("Listen")->isVisibleTo(screen()));
        main->grab(); // the first frame
        // Drawing the first frame must not set off the look; it comes only with the timer advanced
        // below.
        QVERIFY(!Speech::looked());
        timers.advance(Home::SPEECH_LOOK_MS);
        QVERIFY(Speech::looked());
        QApplication::processEvents();
        // processEvents() does not carry out deleteLater() here, so without this line removed
        // buttons could still be found by name.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char* name : {"Sound", "Listen"}) {
            QWidget* b = named(name);
            // With voices both buttons are there and visible; without them they are gone, not
            // merely hidden.
            QCOMPARE(b != nullptr, voices);
            if (b) QVERIFY(b->isVisibleTo(screen()));
        }
    }

    void a_slow_speech_service_never_holds_up_home() {
        fake.slow = true;
        Speech::set_engine(&fake);
        // The count so far, kept so that the checks below see only the listings made from here on.
        const int listed = fake.listed;
        main->show_home();
        QApplication::processEvents();
        main->grab(); // the first frame
        timers.advance(Home::SPEECH_LOOK_MS);
        QApplication::processEvents();
        // Still starting: home waits without asking again, the buttons hidden.
        QVERIFY(!Speech::looked());
        QCOMPARE(fake.listed, listed);
        // One request to prepare is waiting, so the timer did ask the service once, but the voices
        // have not been listed.
        QCOMPARE(fake.preparing.size(), std::size_t(1));
        QVERIFY(named("Listen") && !named("Listen")->isVisibleTo(screen()));
        // The fake now reports that its service is up; this alone must complete the look, with one
        // listing and no further timer.
        fake.started();
        QVERIFY(Speech::looked());
        QCOMPARE(fake.listed, listed + 1);
        QApplication::processEvents();
        for (const char* name : {"Sound", "Listen"})
            QVERIFY(named(name) && named(name)->isVisibleTo(screen()));
    }

    void the_strip_shows_the_streak_only_when_it_is_on() {
        App.shells = 30;
        main->show_home();
        QStringList on = labels(named("Medals"));
        QVERIFY2(on.contains("0/3"), qPrintable(on.join('|')));
        // Home reads the setting when it is built, so the change shows only after the next
        // show_home().
        App.streak_on = false;
        main->show_home();
        QStringList off = labels(named("Medals"));
        QCOMPARE(off.size(), 1); // the level's name alone, beside its badge and bar
        // The bar must stay and the icon go, which tells a hidden streak from an empty strip.
        QVERIFY(named("Medals")->findChild<Design::Progress*>());
        QVERIFY(!named("Medals")->findChild<Design::Icon*>());
    }

    void continue_offers_the_unfinished_round_of_this_year() {
        Round half(App);
        QVERIFY(half.begin("portuguese", "", questions(10)));
        // Three questions are answered and left behind, so the round stands at the fourth, which
        // the button shows as "4/10".
        for (int i = 0; i < 3; ++i) {
            half.answer(0);
            half.next_question();
        }
        Alone a;
        {
            Home home(a.ctx);
            auto* go = home.findChild<QPushButton*>("Continue");
            QVERIFY(go);
            QCOMPARE(go->text(), QString("Continuar Português · 4/10"));
            // The button only asks the navigator to resume; it is the controller that would bring
            // the round back.
            go->click();
            QCOMPARE(a.nav.last(), QString("resume_round"));
        }
        // The saved round is unchanged but belongs to another year, so a Home built for year 2
        // must not offer it.
        App.year = 2;
        Home other(a.ctx);
        QVERIFY(!other.findChild<QPushButton*>("Continue"));
    }

    void the_goal_card_follows_the_goal() {
        App.set_goal("right", 4, "Ana & Rui <b>cinema</b>", 7);
        // Sets today's count of right answers directly: 1 of the goal's 4 leaves the 3 that the
        // card must name.
        App._day(Clock::local_date())["ok"] = 1;
        main->show_home();
        QWidget* card = named("Goal");
        QVERIFY(card);
        QStringList lines = labels(card);
        // The prize is typed by an adult and must appear as written, with its ampersand and tags.
        QVERIFY2(lines.contains("Prémio: Ana & Rui <b>cinema</b>"), qPrintable(lines.join('|')));
        QVERIFY(lines.contains("1 de 4 · faltam 3"));
        QVERIFY(card->findChild<QWidget*>("GoalPath"));

        // With all 4 answered the goal is reached, and the card gives way to the button that leads
        // to the celebration.
        App._day(Clock::local_date())["ok"] = 4;
        main->show_home();
        QVERIFY(!named("Goal"));
        qobject_cast<QPushButton*>(named("GoalDone"))->click();
        QCOMPARE(main->screen_name, QString("goal_done"));
        button(screen(), "Boa!")->click();
        // Closing the celebration marks the goal as seen in the file, which is why home then shows
        // neither card nor button.
        QVERIFY(store->saved_file()["goal"]["seen"].get<bool>());
        QCOMPARE(main->screen_name, QString("home"));
        QVERIFY(!named("Goal") && !named("GoalDone"));

        // An expired goal shows no more.
        App.set_goal("right", 40, "", 1);
        Clock::set_fake(NOW + 3 * 86400, 0);
        main->show_home();
        QVERIFY(!named("Goal") && !named("GoalDone"));
    }

    void the_octopus_wears_what_was_chosen() {
        // The hat is both owned and worn, and the colour both bought and chosen, so the octopus is
        // dressed only in things the child has.
        App.owned = {"coroa"};
        App.wearing = {{"head", "coroa"}};
        App.bought = {"azul"};
        App.skin = "azul";
        main->show_home();
        auto* o = screen()->findChild<Design::Octopus*>();
        QCOMPARE(o->skin, std::string("azul"));
        QCOMPARE(o->wear.at("head"), std::string("coroa"));
    }

    void every_control_has_a_name_a_reader_can_say() {
        // Gives the screens something to show: shells gathered, an owned hat and a goal with a
        // prize.
        App.shells = 45;
        App.owned = {"coroa"};
        App.set_goal("right", 1, "Cinema", 7);
        const std::vector<std::function<void()>> screens = {
            [this] { main->show_home(); },
            [this] { main->_ask_name(); },
            [this] { main->show_medals(); },
            [this] { main->show_goal_done(); },
            [this] { main->show_chest(); },
            [this] { main->show_collection(); },
            [this] { main->show_shop("azul"); },
            [this] {
                // A round of a single question: one answer and one step forward bring it to its
                // end before the result is shown. A failed QVERIFY here leaves only the lambda.
                QVERIFY(main->round.begin("math", "", questions(1)));
                main->round.answer(0);
                main->round.next_question();
                main->_show_result();
            },
        };
        for (const auto& open : screens) {
            open();
            for (QAbstractButton* b : screen()->findChildren<QAbstractButton*>())
                QVERIFY2(!b->text().isEmpty() || !b->accessibleName().isEmpty(),
                         qPrintable(main->screen_name + ": " + b->toolTip()));
        }
    }

    // The fonts the launch makes ready are those the home screen's words are
    // in, whatever it shows: a child with a streak, a goal, a daily limit, an
    // unfinished round, a switch between children, a chest to open.
    void the_launch_makes_ready_the_fonts_of_the_words_home_shows() {
        // Turns the launch list into font descriptions. Each font is made by Design::font and then
        // given its pixel size, so that its string can equal that of a widget on screen.
        auto fonts = [] {
            QSet<QString> out;
            for (const Home::Font& f : Home::launch_fonts()) {
                QFont font = Design::font(f.title, f.weight);
                font.setPixelSize(f.size);
                out << font.toString();
            }
            return out;
        };
        const QSet<QString> ready = fonts();
        // Compares whole font strings, so a difference in family, size or weight is enough to
        // fail. The message names the state, the words and the font that was not made ready.
        auto check = [&](const char* what) {
            for (QWidget* w : screen()->findChildren<QWidget*>()) {
                auto* label = qobject_cast<QLabel*>(w);
                auto* button = qobject_cast<QAbstractButton*>(w);
                const QString text = label ? label->text() : button ? button->text() : QString();
                // Widgets without words and hidden ones draw no text, so their fonts need not be
                // ready.
                if (text.isEmpty() || !w->isVisibleTo(screen())) continue;
                QVERIFY2(
                    ready.contains(w->font().toString()),
                    qPrintable(QString("%1: \"%2\" in %3").arg(what, text, w->font().toString())));
            }
        };
        // First the barest home, then one with a name, shells, a limit, a goal and an unfinished
        // round, as each of these can add words in another font.
        main->show_home();
        check("fresh");
        App.child_name = "Maria Leonor";
        App.year = 3;
        App.shells = 934;
        App.time_limit = 15;
        App.set_goal("right", 4, "Cinema", 7);
        Round half(App);
        QVERIFY(half.begin("math", "", questions(10)));
        half.answer(0);
        half.next_question();
        main->show_home();
        check("well on");
    }

    // ---- the name entry ---------------------------------------------------------

    void a_typed_name_is_trimmed_and_cut_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("blanks") << "  Ana \t"
                                << "Ana";
        // Trimming has to cover more than ASCII blanks: here a no-break space stands before the
        // name and an em space after it.
        QTest::newRow("no-break spaces") << "\u00a0Rui\u2003"
                                         << "Rui";
        QTest::newRow("25 letters") << QString(25, 'a') << QString(20, 'a');
        // Each 🐙 takes two UTF-16 units, so the 20 kept are 40 units long; a cut by units would
        // keep only 10.
        QTest::newRow("outside the basic plane")
            << QString("🐙").repeated(25) << QString("🐙").repeated(20);
        QTest::newRow("empty") << "   "
                               << "";
    }
    void a_typed_name_is_trimmed_and_cut() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // An old name is there first, so the row of blanks proves that an empty entry replaces it
        // rather than being ignored.
        App.child_name = "Velho";
        main->_ask_name();
        QCOMPARE(main->screen_name, QString("name"));
        auto* input = screen()->findChild<QLineEdit*>();
        QCOMPARE(input->text(), QString("Velho"));
        QCOMPARE(input->placeholderText(), QString("Nome"));
        input->clear();
        type(input, typed);
        // Return saves the name and goes home without a press on any button.
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(main->screen_name, QString("home"));
        QCOMPARE(QString::fromStdString(App.child_name), kept);
        QCOMPARE(QString::fromStdString(store->saved_file()["name"].get<std::string>()), kept);
        QCOMPARE(greeting(), Home::_greeting(App));
        // Coming home from the name entry also speaks the greeting, with the name as it was kept,
        // not as it was typed.
        QCOMPARE(QString::fromStdString(fake.parts().back().text), Home::_greeting(App));
    }

    void voltar_keeps_the_name_and_guardar_saves() {
        App.child_name = "Ana";
        main->_ask_name();
        auto* input = screen()->findChild<QLineEdit*>();
        // The focus may arrive only with later events, so this waits for it instead of checking
        // once.
        QTRY_COMPARE(QApplication::focusWidget(), input);
        input->setText("Rita");
        QPushButton* back = button(screen(), "Voltar");
        // This property marks the button as the way back.
        QVERIFY(back->property("nav_back").toBool());
        back->click();
        // "Rita" was typed but never saved, so going back must leave the old name in App.
        QCOMPARE(App.child_name, std::string("Ana"));
        main->_ask_name();
        // The name screen has been built again, so its input is a new widget and the earlier
        // pointer must not be used.
        screen()->findChild<QLineEdit*>()->setText("Rita");
        button(screen(), "Guardar")->click();
        QCOMPARE(App.child_name, std::string("Rita"));
        QCOMPARE(greeting(), QString("Olá, Rita! O que vamos estudar hoje?"));
    }
};

// Makes a QApplication and runs the private slots in the order they are declared, leaving out the
// _data ones, which only feed their tests.
QTEST_MAIN(HomeTest)
#include "home_test.moc"
