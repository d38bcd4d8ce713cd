/*
 * Plays rounds of questions on the real main window and checks what is shown, spoken, stored and
 * timed for each school year. Each test starts from a fresh app whose voices are already asked
 * for, begins a round through round_of() and answers by clicks or main->play(). Speech goes to a
 * fake engine and the pauses run on manual timers, so a test moves time forward itself and can
 * stop one millisecond before a change. App, the speech engine and the loaded content are shared
 * by all the tests, which is why setup and cleanup run around each one.
 */
#include "core/app.h"
#include "core/clock.h"
#include "core/content.h"
#include "core/content_testing.h"
#include "core/rounds.h"
#include "core/speech.h"
#include "tests/support/fake_speech.h"
#include "tests/support/manual_timers.h"
#include "tests/support/on_screen.h"
#include "tests/support/temp_store.h"
#include "ui/figures/octopus.h"
#include "ui/host/gestures.h"
#include "ui/host/main.h"
#include "ui/look.h"
#include "ui/screens/question.h"
#include "ui/screens/voices.h"

#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

// The answer is an index into options, 0 unless given, so in most tests the first option is the
// right one.
Record choice(const char* q, std::vector<std::string> options, int answer = 0) {
    return Record{{"q", q}, {"options", options}, {"answer", answer}, {"topic", "somar"}};
}

const Record SUM = choice("Quanto é 3 + 4?", {"7", "6", "8", "5"});
const Record LONG_SUM = choice("Quanto é 38 + 25?", {"63", "53", "62", "73"});

// An answer's words sit in a child label named "text". A null widget or a missing label gives an
// empty string, so a comparison fails instead of crashing.
QString label_text(QWidget* w) {
    auto* l = w ? w->findChild<QLabel*>("text") : nullptr;
    return l ? l->text() : QString();
}

} // namespace

// QObject has to stay the first base class, as moc requires with multiple inheritance.
class QuestionTest : public QObject, public OnScreen {
    Q_OBJECT

    // A round of these questions in the year, its first question on show.
    void round_of(const std::vector<Record>& questions, int year,
                  const std::string& subject = "math") {
        // Set before the screen is built, since layout, reading aloud and feedback differ by year.
        App.year = year;
        Record list = Record::array();
        for (const auto& q : questions) list.push_back(q);
        // A failing QVERIFY returns only from this helper, not from the test that called it; the
        // test is still marked as failed.
        QVERIFY(main->round.begin(subject, "", list));
        main->_show_question();
        // Gives pending layout and paint events their turn before a test reads positions and
        // heights.
        QApplication::processEvents();
        QCOMPARE(main->screen_name, QString("question"));
    }
    // Searches all descendants of the window by object name and gives null when there is none,
    // which tests use to prove that something is not shown.
    template <class W = QWidget> W* find(const char* name) { return main->findChild<W*>(name); }
    // The number is the index in the question's options, so with the default answer Answer0 is the
    // right button.
    QPushButton* answer_button(int i) {
        return find<QPushButton>(qPrintable(QString("Answer%1").arg(i)));
    }
    QString feedback() {
        auto* l = find<QLabel>("Feedback");
        return l ? l->text() : QString();
    }
    long long answers_today() { return Rec::int_at(Rec::at(App.days, Clock::local_date()), "n"); }

  private slots:
    // Points the standard paths at test locations, away from the user's own data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Voices are asked for before the window shows, so a question screen is built with its listen
    // buttons at once. The tests with an engine called later cover the other order.
    void init() {
        QVERIFY(fresh());
        Voices::ask_now();
        QVERIFY(show(Main::HEIGHT));
    }

    // Qt Test runs this after failed tests too, so content taken in by Content::use() does not
    // carry over to the next one.
    void cleanup() {
        leave();
        Content::Testing::clear();
    }

    void year1_sum_shows_its_picture_a_grid_and_is_read_at_once() {
        round_of({SUM}, 1);
        auto* text = find<QLabel>("QuestionText");
        QVERIFY(text);
        QCOMPARE(text->text(), QString("3 + 4 = ?"));
        QVERIFY(find("Bubble")->isAncestorOf(text));
        QCOMPARE(find("Picture")->height(), 230);
        QVERIFY(find("Answers"));
        // Two answers a row: 0 and 1 share a line and 2 starts the next.
        QCOMPARE(answer_button(0)->y(), answer_button(1)->y());
        QVERIFY(answer_button(2)->y() > answer_button(0)->y());
        QCOMPARE(answer_button(0)->height(), 150);
        // The record's own text is read, never the "= ?" form.
        QVERIFY(!fake.said.empty());
        QCOMPARE(QString::fromStdString(fake.said.front().text), QString("Quanto é 3 mais 4?"));
        QCOMPARE(find<QPushButton>("Listen")->accessibleName(), QString("Ouvir pergunta"));
    }

    void years_3_and_4_wait_for_the_speaker_button() {
        round_of({choice("Qual é a capital de Portugal?", {"Lisboa", "Porto", "Faro", "Braga"})},
                 3);
        QVERIFY(fake.said.empty());
        QVERIFY(!find("Answers")); // one answer per line
        QCOMPARE(find<QLabel>("Count")->text(), QString("1 / 1"));
        auto* listen = find<QPushButton>("Listen");
        QCOMPARE(listen->toolTip(), QString("Ouvir a pergunta"));
        listen->click();
        // Each part pairs a text with its language. Comparing the whole list also proves that
        // nothing else was spoken.
        QCOMPARE(fake.parts(), (Speech::Parts{{"Qual é a capital de Portugal?", "pt"}}));
    }

    void without_voices_no_listen_button_shows() {
        fake.on = false;
        // The setup has already asked while the engine had voices, so the engine is set again and
        // asked again before the question is built.
        Speech::set_engine(&fake);
        Voices::ask_now();
        round_of({choice("Qual destes é um animal?", {"gato", "mesa", "lápis", "copo"})}, 1);
        QVERIFY(!find("Listen"));
        QVERIFY(!find("ListenAnswer0"));
        QVERIFY(find("Progress"));
        QCOMPARE(find("Progress")->height(), 90);
    }

    void long_answers_get_their_own_listen_buttons_in_years_1_and_2() {
        Record q = choice("Qual destes é um animal?", {"gato", "mesa", "lápis", "copo"});
        // Pictures pair with options by index; the empty string means that "mesa" has none.
        q["pics"] = {"🐱", "", "✏", "☕"};
        round_of({q}, 2);
        QVERIFY(!find("Answers"));
        auto* hear = find<QPushButton>("ListenAnswer1");
        QVERIFY(hear);
        QCOMPARE(hear->toolTip(), QString("Ouvir esta resposta"));
        QCOMPARE(hear->height(), answer_button(1)->height());
        hear->click();
        QCOMPARE(fake.parts().back(), (Speech::Part{"mesa", "pt"}));
        // Long answers in the grid looks are 8 smaller.
        QCOMPARE(answer_button(0)->findChild<QLabel*>("text")->font().pixelSize(),
                 Design::fs(50 - 8));
    }

    void a_wrong_answer_is_recorded_marked_explained_and_moves_on() {
        round_of({choice("Quanto é 5 + 7?", {"12", "11", "10", "13"}), SUM}, 1);
        QTest::mouseClick(answer_button(1), Qt::LeftButton);
        // Counted and stored for resuming before anything else.
        QCOMPARE(answers_today(), 1);
        Record saved = store->saved_file();
        // The stored index is already 1 while the round still stands at 0 during the pause, so a
        // round resumed from here goes on after the answered question.
        QCOMPARE(Rec::int_at(Rec::at(saved, "paused"), "index"), 1);
        QCOMPARE(feedback(), QString("Quase! É 12."));
        QVERIFY(answer_button(1)->findChild<QWidget*>("Cross"));
        QVERIFY(answer_button(0)->findChild<QWidget*>("Check"));
        QVERIFY(!answer_button(2)->findChild<QWidget*>("Check"));
        QCOMPARE(find<Design::Octopus>("Octopus")->face, std::string("forca"));
        QVERIFY(find("Explain"));
        QCOMPARE(fake.parts(), (Speech::Parts{{"A resposta certa é 12", "pt"}}));

        // A second click during the pause, even on the right answer, must not count again.
        QTest::mouseClick(answer_button(0), Qt::LeftButton);
        QCOMPARE(answers_today(), 1);

        // With speech over, only the fixed pause counts: 2600 ms for a wrong answer in year 1.
        // Time is advanced to 2599 and then by 1, which pins the limit exactly.
        fake.speaking = false;
        timers.advance(2599);
        QCOMPARE(main->round.index(), 0);
        timers.advance(1);
        QCOMPARE(main->round.index(), 1);
        QCOMPARE(main->screen_name, QString("question"));
        QCOMPARE(find<QLabel>("QuestionText")->text(), QString("3 + 4 = ?"));
    }

    void the_pause_waits_for_speech_but_not_for_ever_data() {
        QTest::addColumn<bool>("speaking");
        QTest::addColumn<int>("before");
        QTest::newRow("silent: after 0.9 s") << false << 900;
        QTest::newRow("still speaking: no later than 4.9 s") << true << 4900;
    }
    // Runs once for each row of the data function. A right answer in silence moves on at 900 ms;
    // speech that does not end holds it until 4900 ms.
    void the_pause_waits_for_speech_but_not_for_ever() {
        QFETCH(bool, speaking);
        QFETCH(int, before);
        round_of({LONG_SUM, SUM}, 3);
        answer_button(0)->click();
        QCOMPARE(feedback(), QString("Muito bem!"));
        QCOMPARE(find<Design::Octopus>("Octopus")->face, std::string("acertou"));
        // Set after the click, so that speech started by the answer does not decide the state the
        // row asks for.
        fake.speaking = speaking;
        timers.advance(before - 1);
        QCOMPARE(main->round.index(), 0);
        timers.advance(1);
        QCOMPARE(main->round.index(), 1);
    }

    void the_explanation_holds_the_round_until_the_child_moves_on() {
        round_of({LONG_SUM, SUM}, 3);
        main->play(false);
        QCOMPARE(feedback(), QString("A resposta certa é 63."));
        find<QPushButton>("Explain")->click();
        QApplication::processEvents();
        QVERIFY(find("Explanation"));
        // The button may be gone or only hidden; either will do.
        QVERIFY(!find("Explain") || !find("Explain")->isVisible());
        auto* next = find<QPushButton>("Next");
        QVERIFY(next && next->property("nav_forward").toBool());
        // 38 + 25 is explained by tens and units: 30 + 20 = 50 and 8 + 5 = 13, then 50 + 13 = 63.
        QVERIFY(find<QLabel>("ExplanationText")->text().contains("50 + 13 = 63"));
        QCOMPARE(fake.parts().back().text,
                 Speech::for_speech(find<QLabel>("ExplanationText")->text().toStdString()));
        fake.speaking = false;
        // A whole minute is far beyond the longest pause tested, 4900 ms, so an open explanation
        // must have stopped the move to the next question.
        timers.advance(60000);
        QCOMPARE(main->round.index(), 0);
        // A forward swipe now presses "Continuar".
        main->gestures()._swipe(true);
        QApplication::processEvents();
        QCOMPARE(main->round.index(), 1);
    }

    void a_forward_swipe_cuts_the_pause_short() {
        round_of({SUM, SUM, SUM}, 1);
        main->gestures()._swipe(true); // nothing answered: nothing to skip
        QCOMPARE(main->round.index(), 0);
        main->play(true);
        main->gestures()._swipe(true);
        QCOMPARE(main->round.index(), 1);
        // No timer time has passed since the first answer, so a wait left over from it would fall
        // due at the same moment as the second's.
        main->play(true);
        fake.speaking = false;
        // The first question's wait ended with its screen; only the second's moves on.
        timers.advance(899);
        QCOMPARE(main->round.index(), 1);
        timers.advance(1);
        QCOMPARE(main->round.index(), 2);
    }

    void back_during_the_pause_leaves_the_round_to_resume() {
        round_of({SUM, SUM, LONG_SUM, SUM, SUM}, 1);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(main->play(true));
            main->gestures()._swipe(true);
        }
        // Three right answers and then a wrong one, with the round still at index 3 when Back is
        // pressed.
        QVERIFY(main->play(false));
        find<QPushButton>("Back")->click();
        QCOMPARE(main->screen_name, QString("map"));
        // The pause of the fourth answer would have ended long before this; it must not pull the
        // child back from the map.
        timers.advance(10000);
        QCOMPARE(main->screen_name, QString("map"));
        QVERIFY(main->round.resumable());
        QCOMPARE(Rec::int_at(App.paused, "index"), 4);
        main->resume_round();
        QCOMPARE(main->screen_name, QString("question"));
        // Resuming goes to the fifth question, since the fourth was already counted: 3 right and 1
        // missed.
        QCOMPARE(main->round.index(), 4);
        QCOMPARE(main->round.right(), 3);
        QCOMPARE(main->round.missed(), 1);
    }

    void the_last_answer_leaves_nothing_to_resume() {
        round_of({SUM}, 1);
        main->play(true);
        // Cleared with the answer itself, before the pause ends, so closing the app now leaves no
        // finished round to resume.
        QVERIFY(App.paused.empty());
        fake.speaking = false;
        timers.advance(1000);
        QVERIFY(main->screen_name != "question");
        QVERIFY(main->round.finished());
    }

    void a_board_played_wrong_counts_as_wrong() {
        Record board = {
            {"kind", "order"}, {"q", "Ordena."}, {"pieces", {"a", "b", "c"}}, {"topic", "letras"}};
        round_of({board, SUM}, 2, "portuguese");
        QVERIFY(main->board());
        // An answer index is no answer while a board shows.
        auto* screen = qobject_cast<QuestionScreen*>(main->screen());
        // Goes straight to the screen's answer path, which must ignore the index and leave the
        // results empty.
        screen->answer(0);
        QVERIFY(main->round.results().empty());
        main->play(false);
        QCOMPARE(feedback(), QString("Conseguiste! Esta vai voltar para treinares."));
        QCOMPARE(main->round.missed(), 1);
        // The board has been answered, so play() refuses a second go and the first result stands
        // alone.
        QVERIFY(!main->play(true));
        QCOMPARE(main->round.results().size(), std::size_t(1));
        main->gestures()._swipe(true);
        QCOMPARE(main->round.index(), 1);
    }

    void year4_reason_and_longer_pause() {
        round_of({choice("Quanto é 3/4 de 12?", {"9", "8", "6", "3"}), SUM}, 4);
        QVERIFY(find("Bar"));
        main->play(false);
        QCOMPARE(feedback(), QString("A resposta certa é 9.\nPorquê? 12 ÷ 4 = 3, e 3 × 3 = 9."));
        QVERIFY(find("Explain"));
        fake.speaking = false;
        // A wrong answer in year 4 holds for 3200 ms, longer than the 2600 ms of year 1, as the
        // feedback also gives a reason to read.
        timers.advance(3199);
        QCOMPARE(main->round.index(), 0);
        timers.advance(1);
        QCOMPARE(main->round.index(), 1);
    }

    void a_downloaded_question_is_shown_as_plain_text() {
        // The texts mix HTML tags with ampersands on purpose: Qt labels can detect rich text by
        // themselves, and widgets with shortcuts take a single & as a marker and show && as one.
        const char* file = R"({"version": "2026-12-30", "bank": {"science": [
            ["Qual é <b>a</b> & <img src=x>?", "<i>sim</i>", ["&não", "a&&b", "c"], 3, 4,
             {"t": "materiais", "why": "Porque <b>sim</b> & não."}]]}})";
        QVERIFY(Content::use(file) >= 1);
        Record q = Exercises::_from_bank(Content::bank("science")[0]);
        round_of({q}, 4, "science");
        auto* text = find<QLabel>("QuestionText");
        QCOMPARE(text->textFormat(), Qt::PlainText);
        QCOMPARE(text->text(), QString("Qual é <b>a</b> & <img src=x>?"));
        // The place of the right answer is read from the record and not taken to be 0.
        const int right = static_cast<int>(Rec::int_at(q, "answer"));
        QStringList shown;
        for (int i = 0; i < 4; ++i) {
            shown << label_text(answer_button(i));
            QCOMPARE(answer_button(i)->accessibleName(), shown.last());
            QCOMPARE(answer_button(i)->findChild<QLabel*>("text")->textFormat(), Qt::PlainText);
        }
        // Sorting makes the check independent of the order of the options; by character code &
        // comes before <, and both before the letters.
        shown.sort();
        QCOMPARE(shown, (QStringList{"&não", "<i>sim</i>", "a&&b", "c"}));
        main->play(false);
        QCOMPARE(feedback(),
                 QString("A resposta certa é <i>sim</i>.\nPorquê? Porque <b>sim</b> & não."));
        QCOMPARE(find<QLabel>("Feedback")->textFormat(), Qt::PlainText);
        QCOMPARE(label_text(answer_button(right)), QString("<i>sim</i>"));
    }

    void every_button_has_an_accessible_name() {
        Record pictured = choice("Qual destes é um animal?", {"gato", "mesa", "lápis", "copo"});
        pictured["pics"] = {"🐱", "", "✏", "☕"};
        Record story = pictured;
        story["story"] = Record{{"title", "O gato"}, {"text", "Era uma vez um gato."}};
        for (const auto& [q, year] : std::vector<std::pair<Record, int>>{
                 {SUM, 1}, {pictured, 2}, {story, 3}, {LONG_SUM, 4}}) {
            // SUM follows each question so that the wrong answer is not the last one and the
            // question screen stays up.
            round_of({q, SUM}, year);
            main->play(false);
            // Opening the explanation brings in its own button, "Continuar", so that one is
            // checked as well.
            if (auto* e = find<QPushButton>("Explain")) e->click();
            QApplication::processEvents();
            for (auto* b : main->findChildren<QAbstractButton*>())
                if (b->isVisibleTo(main.get()))
                    QVERIFY2(!b->accessibleName().isEmpty(),
                             qPrintable(QString("%1 in year %2").arg(b->objectName()).arg(year)));
        }
    }

    void voices_asked_after_the_first_paint_rebuild_the_screen() {
        // A new engine: whether it has voices is not known yet.
        FakeSpeech later;
        Speech::set_engine(&later);
        QVERIFY(!Voices::known());
        round_of({SUM}, 1);
        QVERIFY(!find("Listen"));
        QVERIFY(later.said.empty());
        // Runs the real event loop until the button appears or the macro's time limit passes; the
        // manual timers are not advanced here.
        QTRY_VERIFY(find("Listen"));
        QCOMPARE(main->screen_name, QString("question"));
        // Read aloud once, by the screen built with the voices.
        QCOMPARE(later.said.size(), std::size_t(1));
        Speech::set_engine(&fake);
    }

    void a_question_left_before_its_voices_are_known_stays_left() {
        FakeSpeech later;
        Speech::set_engine(&later);
        round_of({SUM}, 1);
        main->show_map("math");
        // Past the wait for a paint that never comes to the hidden screen.
        QTest::qWait(1200);
        // The voices did become known, yet the map stays and nothing is read aloud, so the late
        // rebuild applies only while the question is on show.
        QVERIFY(Voices::known());
        QCOMPARE(main->screen_name, QString("map"));
        QVERIFY(later.said.empty());
        Speech::set_engine(&fake);
    }
};

QTEST_MAIN(QuestionTest)
#include "question_test.moc"
