// The result screen after every kind of round, its news card, "O meu mar" and
// the goal-reached screen. Rounds are played through the round itself, as
// the question screen plays them.
#include "core/app.h"
#include "core/clock.h"
#include "core/rewards.h"
#include "core/round.h"
#include "core/speech.h"
#include "core/wear.h"
#include "platform/photo.h"
#include "tests/support/fake_speech.h"
#include "tests/support/manual_timers.h"
#include "tests/support/on_screen.h"
#include "tests/support/temp_store.h"
#include "tests/ui/spy_nav.h"
#include "ui/figures/medals.h"
#include "ui/figures/octopus.h"
#include "ui/figures/question_widgets.h"
#include "ui/host/main.h"
#include "ui/look.h"
#include "ui/screens/news.h"
#include "ui/screens/result.h"

#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

// The weekday matters as well as the date: the streak test expects a strip of day names that runs
// up to this Monday, and the day counters are keyed by this date.
constexpr double NOW = 1805104800; // 2027-03-15 10:00 in Lisbon, a Monday

// Collects the texts of the labels under root that would show if root were shown. isVisibleTo asks
// about the chain up to root only, so this also works on a card that was built but not put on the
// screen, while explicitly hidden labels are left out. The list follows the widget tree, and
// several tests lean on that order through first() and last().
QStringList labels(QWidget* root) {
    QStringList out;
    for (QLabel* l : root->findChildren<QLabel*>())
        if (l->isVisibleTo(root)) out << l->text();
    return out;
}

// Finds a button by its exact text, for buttons the tests do not look up by object name. Callers
// click the result at once, so a changed caption shows up as a null pointer there rather than as a
// failed comparison.
QPushButton* button(QWidget* root, const QString& text) {
    for (QPushButton* b : root->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// Builds n addition questions whose right option is at index 0: question 3 asks 3 + 1 and offers
// 4, then 5. Each carries the topic "somar", whatever topic or subject the round itself is begun
// with.
Record questions(int n) {
    Record out = Record::array();
    for (int i = 0; i < n; ++i)
        out.push_back(Record{{"q", "Quanto é " + std::to_string(i) + " + 1?"},
                             {"options", {std::to_string(i + 1), std::to_string(i + 2)}},
                             {"answer", 0},
                             {"topic", "somar"}});
    return out;
}

// Plays a round of n questions, the first `right` answered right.
void play(Round& round, int n, int right, const std::string& topic = "", bool reviews = false,
          std::vector<std::string> revision = {}) {
    // QVERIFY returns from the function it stands in, so a failure here ends play() but not the
    // test that called it. The test is still marked as failed, and its later checks run on a round
    // that did not begin properly.
    QVERIFY(round.begin("math", topic, questions(n), reviews, std::move(revision)));
    // The round itself ends the loop, not n. With n = 10 and right = 7, turns 0 to 6 choose option
    // 0 and turns 7 to 9 choose option 1, so the misses come at the end.
    for (int i = 0; !round.finished(); ++i) {
        QVERIFY(round.answer(i < right ? 0 : 1).has_value());
        QVERIFY(round.next_question());
    }
}

} // namespace

// The tests reach a result in two ways. Those that call finish() play on the controller's own
// round and inspect the screen it opens, with the shared App state changing as in real play. Those
// that use Alone complete a separate round, build a Result from its outcome and read the spy
// navigator to see where a button leads. Widgets are mostly found by object name, so renaming one
// in the screens breaks the lookups here.
class ResultTest : public QObject, public OnScreen {
    Q_OBJECT

    QWidget* screen() { return main->screen(); }
    // Gives null when the current screen has no such widget, which is how the tests check that
    // something is absent.
    QWidget* named(const QString& name) { return screen()->findChild<QWidget*>(name); }
    QString cheer() { return screen()->findChild<QLabel*>("Cheer")->text(); }
    // Plays a round on the controller and opens its result.
    void finish(int n, int right, const std::string& topic = "", bool reviews = false) {
        // App is not reset between calls, so stars, shells and the day's counters add up over
        // several finish() calls in one test. The chest and record tests depend on that.
        play(main->round, n, right, topic, reviews);
        // Opening the result also closes the round, so this must come after the last question and
        // works once per round.
        main->_show_result();
        QCOMPARE(main->screen_name, QString("result"));
    }

  private slots:
    // Sends the standard data locations to Qt's test directories, so that a run does not touch the
    // progress of an installed app.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Qt runs this before each test and also before each data row, so a row starts from the same
    // state and not from what the row above left behind.
    void init() {
        QVERIFY(fresh());
        // The clock is fixed before the window is built, so the first screen already sees the test
        // date.
        Clock::set_fake(NOW, 0);
        QVERIFY(show(1400));
    }

    void cleanup() {
        leave();
        Clock::use_system();
    }

    void the_cheer_follows_the_stars_and_the_best_data() {
        // The right answers of successive rounds of ten. The stars and the cheer expected are
        // those of the last round only.
        QTest::addColumn<QList<int>>("rounds");
        QTest::addColumn<int>("stars");
        QTest::addColumn<QString>("cheer");
        const QString more = "Tenta outra vez para ganhares mais estrelas.";
        QTest::newRow("9 of 10 the first time") << QList<int>{9} << 3 << "Novo recorde!";
        // Equalling the best is not a record: the second 9 still earns three stars, but the cheer
        // drops to the ordinary one.
        QTest::newRow("9 again") << QList<int>{9, 9} << 3 << "Excelente!";
        QTest::newRow("7 after 9") << QList<int>{9, 7} << 2 << more;
        QTest::newRow("7 the first time") << QList<int>{7} << 2 << "Novo recorde!";
        // A first round has no earlier best to beat, yet with no stars it is not cheered as a
        // record.
        QTest::newRow("4 right") << QList<int>{4} << 0 << more;
    }
    void the_cheer_follows_the_stars_and_the_best() {
        QFETCH(QList<int>, rounds);
        QFETCH(int, stars);
        QFETCH(QString, cheer);
        for (int right : rounds) finish(10, right, "somar");
        auto* row = screen()->findChild<Design::Stars*>("Stars");
        QCOMPARE(row->count, stars);
        QCOMPARE(row->accessibleDescription(), QString("%1 estrelas de 3").arg(stars));
        // QFETCH has declared a local variable named cheer that hides the method, hence the
        // explicit this.
        QCOMPARE(this->cheer(), cheer);
        // The face changes between one and two stars, the same border at which the mini game
        // starts to be offered.
        QCOMPARE(screen()->findChild<Design::Octopus*>()->face,
                 std::string(stars >= 2 ? "acertou" : "forca"));
        QStringList shown = labels(screen());
        QVERIFY(shown.contains("Somar"));
        QVERIFY(shown.contains(QString("Acertaste %1 de 10!").arg(rounds.last())));
        // The stored best is that of the best round, not the latest. For 9 then 7 the screen shows
        // two stars while the store still holds the three earned by the 9.
        QCOMPARE(App.best_stars(1, "math", "somar"),
                 Store::stars_for(*std::max_element(rounds.begin(), rounds.end()), 10));
    }

    void missed_answers_and_earned_shells_data() {
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("missed");
        QTest::addColumn<QString>("shells");
        QTest::addColumn<QString>("word");
        // An empty text stands for no line at all about missed answers. The other rows cover the
        // singular and plural wordings: 10 - 9 = 1 miss and 10 - 7 = 3 misses, and one shell
        // against several.
        QTest::newRow("all right") << 10 << ""
                                   << "10 conchas"
                                   << "conchas!";
        QTest::newRow("one wrong") << 9 << "A que falhaste vai voltar para treinares."
                                   << "9 conchas"
                                   << "conchas!";
        QTest::newRow("three wrong") << 7 << "As 3 que falhaste vão voltar para treinares."
                                     << "7 conchas"
                                     << "conchas!";
        QTest::newRow("one right") << 1 << "As 9 que falhaste vão voltar para treinares."
                                   << "1 concha"
                                   << "concha!";
    }
    void missed_answers_and_earned_shells() {
        QFETCH(int, right);
        QFETCH(QString, missed);
        QFETCH(QString, shells);
        QFETCH(QString, word);
        finish(10, right);
        QStringList shown = labels(screen());
        // Looks for the word in every label rather than for a full sentence, so the row without
        // misses fails on any wording of the line.
        bool any_missed = false;
        for (const QString& l : shown)
            if (l.contains("falhaste")) any_missed = true;
        QCOMPARE(any_missed, !missed.isEmpty());
        if (!missed.isEmpty()) QVERIFY(shown.contains(missed));
        QWidget* earned = named("Earned");
        QStringList line = labels(earned);
        QCOMPARE(line.first(), QString("Ganhaste"));
        QCOMPARE(line.last(), word);
        QVERIFY(line.contains(QString::number(right)));
        // The row shows the number and the word as separate labels, so the whole phrase, such as
        // "1 concha", has to be found as an accessible description on one of its widgets.
        bool described = false;
        for (QWidget* w : earned->findChildren<QWidget*>())
            if (w->accessibleDescription() == shells) described = true;
        QVERIFY(described);
    }

    void the_round_is_completed_once() {
        finish(10, 10);
        QCOMPARE(App.paused, Record::object());
        // A copy, not a reference: compared with itself after the second opening, the day would
        // match even if it had been counted twice.
        const Record day = App.days[Clock::local_date()];
        // A second opening has no round left to close: home, nothing counted.
        main->_show_result();
        QCOMPARE(main->screen_name, QString("home"));
        QCOMPARE(App.days[Clock::local_date()], day);
        QCOMPARE(App.days[Clock::local_date()]["rounds"].get<int>(), 1);
    }

    void the_chest_line_follows_the_wardrobe() {
        finish(10, 10); // 10 shells and the first missions': not yet a chest
        // Read from the store instead of written as a number, because the missions that pay along
        // with the first round also add shells.
        const long long missing = App.shells_to_chest();
        // More than one must be missing, since the line checked below is the plural one.
        QVERIFY(missing > 1 && missing < Store::CHEST_EVERY);
        QVERIFY(!named("OpenChest"));
        QVERIFY(labels(screen()).contains(QString("Faltam %1 conchas para o baú.").arg(missing)));
        auto* bar = screen()->findChild<Design::Progress*>("ChestBar");
        // The bar shows what has been gathered towards the next chest, so its filled part and the
        // missing shells add up to CHEST_EVERY.
        QCOMPARE(bar->done, Store::CHEST_EVERY - missing);
        QCOMPARE(bar->total, Store::CHEST_EVERY);
        // Looks are compared with a throwaway button given the expected style, which keeps colours
        // and sizes out of the test. Play again has the SOL look while it is the main way on, and
        // PAPEL once the chest button takes that place.
        QPushButton sol;
        Design::style_button(&sol, Design::SOL);
        QVERIFY(Design::look_of(named("Again")) == Design::look_of(&sol));

        finish(10, 10); // 20: a chest is ready, and play again steps back
        QVERIFY(named("OpenChest"));
        QPushButton paper;
        Design::style_button(&paper, Design::PAPEL);
        QVERIFY(Design::look_of(named("Again")) == Design::look_of(&paper));
        qobject_cast<QPushButton*>(named("OpenChest"))->click();
        QCOMPARE(main->screen_name, QString("chest"));

        // Every piece owned: no chest, no line about it.
        for (const auto& item : Wear::ITEMS) App.owned.push_back(item.id);
        // Shells are still earned by this round, but with nothing left to win both the button and
        // the progress bar have to go.
        finish(10, 10);
        QVERIFY(!named("OpenChest") && !named("ChestBar"));
        for (const QString& l : labels(screen())) QVERIFY(!l.contains("baú"));
    }

    void the_day_used_up_ends_the_playing() {
        App.time_limit = 15;
        // 900 seconds are exactly the 15 minutes allowed, so reaching the limit already counts as
        // used up. The result of the round still opens; only the ways to play on are taken away,
        // and the way back stays.
        App._day(Clock::local_date())["secs"] = 900.0;
        finish(10, 10);
        QCOMPARE(qobject_cast<QLabel*>(named("TimeUp"))->text(),
                 QString("Por hoje chega! Amanhã há mais."));
        QVERIFY(!named("Again") && !named("Game"));
        QVERIFY(named("Back"));
    }

    void the_mini_game_is_offered_after_a_good_round_data() {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("games");
        QTest::addColumn<bool>("offered");
        // The rows move one condition at a time: 7 of 10 gives two stars and is enough, 5 gives
        // one and is not, and a perfect round gets no offer when the daily number of games is 0.
        QTest::newRow("2 stars") << 7 << 3 << true;
        QTest::newRow("1 star") << 5 << 3 << false;
        QTest::newRow("no games left") << 10 << 0 << false;
    }
    void the_mini_game_is_offered_after_a_good_round() {
        QFETCH(int, right);
        QFETCH(int, games);
        QFETCH(bool, offered);
        App.games_per_day = games;
        Alone a;
        play(a.round, 10, right);
        // Without the controller nobody else closes the round, so the test completes it and hands
        // the outcome to the screen.
        auto outcome = a.round.complete();
        QVERIFY(outcome);
        Result result(a.ctx, *outcome);
        auto* game = result.findChild<QPushButton*>("Game");
        QCOMPARE(game != nullptr, offered);
        // Where no game is offered there is no button to press, and the absence has just been
        // checked.
        if (!game) return;
        QCOMPARE(game->text(), QString("Mini jogo: Bolhas"));
        game->click();
        QCOMPARE(a.nav.last(), QString("show_bubbles"));
    }

    void the_ways_on_data() {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("back");
        QTest::newRow("a subject with islands") << "math"
                                                << "Voltar às ilhas";
        QTest::newRow("the mixed challenge") << "extra"
                                             << "Início";
    }
    void the_ways_on() {
        QFETCH(QString, subject);
        QFETCH(QString, back);
        Alone a;
        QVERIFY(a.round.begin(subject.toStdString(), "", questions(1)));
        a.round.answer(0);
        a.round.next_question();
        auto outcome = a.round.complete();
        Result result(a.ctx, *outcome);
        QPushButton* leave = result.findChild<QPushButton*>("Back");
        QCOMPARE(leave->text(), back);
        // The property marks this button as the screen's way back, separately from its caption,
        // which changes with the subject.
        QVERIFY(leave->property("nav_back").toBool());
        leave->click();
        QCOMPARE(a.nav.last(), QString("_go_back"));
        button(&result, "Jogar outra vez")->click();
        // The two spaces are not a slip: the topic stands between the subject and the last word,
        // and it is empty for this round.
        QCOMPARE(a.nav.last(), QString("start_round %1  new").arg(subject));
    }

    void a_revision_round_plays_again_as_revision() {
        Alone a;
        play(a.round, 12, 12, "", false, {"somar"});
        auto outcome = a.round.complete();
        // A revision round leaves best empty, as it does not compete with the topic's earlier
        // results.
        QVERIFY(outcome && !outcome->best);
        Result result(a.ctx, *outcome);
        QVERIFY(!result.findChild<QLabel*>("Cheer"));
        QVERIFY(result.findChild<QWidget*>("RevisionResult"));
        QVERIFY(!result.findChild<QPushButton*>("Game"));
        // Unlike the other rounds, this one is not started again through start_round. The button
        // begins the same Round object anew with the topics already picked and goes straight to
        // the question screen, so the checks below look at the round as well as at the navigator.
        button(&result, "Rever outra vez")->click();
        QCOMPARE(a.nav.last(), QString("_show_question"));
        QCOMPARE(a.round.revision(), std::vector<std::string>{"somar"});
        QVERIFY(!a.round.finished());
    }

    void five_news_show_four_rows_level_first() {
        // The level comes last on purpose, and there is one item more than the four rows the card
        // shows. The expected order is level, medal, then the first two missions; the third
        // mission is only counted, as 5 - 4 = 1 in the closing line.
        Record news = {
            {{"kind", "mission"}, {"text", "Acaba uma ronda"}},
            {{"kind", "medal"}, {"id", "primeira"}},
            {{"kind", "mission"}, {"text", "Acerta 10 perguntas"}},
            {{"kind", "mission"}, {"text", "Ganha 3 estrelas numa ronda"}},
            {{"kind", "level"}, {"n", 3}},
        };
        SpyNav nav;
        QString spoken;
        // The card is built without a parent, so the test owns it and the unique_ptr deletes it.
        std::unique_ptr<QWidget> card(News::_show_news(news, nav, &spoken));
        QCOMPARE(card->objectName(), QString("News"));
        QStringList rows;
        for (QWidget* w : card->findChildren<QWidget*>())
            if (w->property("news").isValid()) rows << w->property("news").toString();
        QCOMPARE(rows, (QStringList{"level", "medal", "mission", "mission"}));
        QStringList shown = labels(card.get());
        QCOMPARE(shown.first(), QString("Subiste para o nível 3: Peixinho!"));
        QVERIFY(shown.contains("Nova medalha: Primeira ronda!"));
        QVERIFY(shown.contains("Missão cumprida: acaba uma ronda! +3 conchas"));
        QVERIFY(shown.contains("E mais 1 no teu mar!"));
        // The spoken text is shorter than the written one: missions are announced without their
        // task or shells, and the count of further news is left out.
        QCOMPARE(spoken, QString("Subiste para o nível 3: Peixinho! Nova medalha: Primeira ronda! "
                                 "Missão cumprida! Missão cumprida!"));
        card->findChild<QPushButton*>("SeeMedals")->click();
        QCOMPARE(nav.last(), QString("show_medals"));

        // No news gives no card, so a caller has to check for null before adding it to a layout.
        QVERIFY(!News::_show_news(Record::array(), nav, &spoken));
    }

    void the_result_says_its_news_and_nothing_else() {
        finish(10, 10); // the first round: a medal at least
        QVERIFY(named("News"));
        QString said;
        // Joins everything spoken since the test began, so the check below also catches a score
        // said in a separate part.
        for (const auto& p : fake.parts()) said += QString::fromStdString(p.text);
        QVERIFY2(said.contains("Nova medalha: Primeira ronda!"), qPrintable(said));
        QVERIFY(!said.contains("Acertaste"));
    }

    // ---- "O meu mar" ------------------------------------------------------------

    void the_streak_card_counts_days_data() {
        QTest::addColumn<int>("streak");
        QTest::addColumn<int>("record");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::newRow("2 of 5") << 2 << 5 << "2 dias seguidos"
                                << "O teu recorde: 5 dias.";
        QTest::newRow("none") << 0 << 5 << "Sequência de dias"
                              << "O teu recorde: 5 dias.";
        QTest::newRow("at its best") << 3 << 3 << "3 dias seguidos"
                                     << "";
    }
    void the_streak_card_counts_days() {
        QFETCH(int, streak);
        QFETCH(int, record);
        QFETCH(QString, title);
        QFETCH(QString, line);
        // Counts back from today, so a streak of 2 marks the 15th and the 14th as played.
        for (int back = 0; back < streak; ++back)
            App.days[Clock::days_before(Clock::local_date(), back)] = Record{{"n", 6}};
        App.best_streak = record;
        main->show_medals();
        QCOMPARE(main->screen_name, QString("medals"));
        QWidget* run = named("Run");
        QStringList shown = labels(run);
        QCOMPARE(shown.first(), title);
        bool has_record = false;
        for (const QString& l : shown)
            if (l.startsWith("O teu recorde")) has_record = true;
        // The record line belongs only to a streak below the best. At 3 of 3 it would repeat the
        // title, and the row expects none.
        QCOMPARE(has_record, !line.isEmpty());
        if (!line.isEmpty()) QVERIFY(shown.contains(line));
        auto* week = run->findChild<Medals::Week*>();
        // Monday the 15th: the strip starts on the Tuesday before.
        QCOMPARE(week->names, (QStringList{"3.ª", "4.ª", "5.ª", "6.ª", "Sáb", "Dom", "Hoje"}));
        QCOMPARE(std::count(week->played.begin(), week->played.end(), true), streak);
    }

    void the_medals_screen_pays_due_missions_and_explains_medals() {
        App.streak_on = true;
        // Today's counters meet the need of one of the day's missions.
        std::string counter;
        // Today's missions hold only an id here, so the counter is looked up in the MISSIONS
        // table. If several match, the last one found is used.
        for (const auto& item : App.today_missions())
            for (const auto& m : Rewards::MISSIONS)
                if (m.id == Rec::text_at(item, "id")) counter = m.counter;
        if (counter.empty()) QSKIP("every mission of the day counts a subject");
        App._day(Clock::local_date())[counter] = 50;
        App.medals = Record{{"primeira", Clock::local_date()}};
        const long long before = App.shells;
        main->show_medals();
        // At least one mission's shells, not exactly: other missions of the day may be met by the
        // same counter and be paid in the same opening.
        QVERIFY(App.shells >= before + Rewards::MISSION_SHELLS);
        QVERIFY(named("Missions"));
        QVERIFY(labels(screen()).contains(QString("Medalhas: %1 de 13").arg(App.medals.size())));
        QList<QPushButton*> medals;
        for (QPushButton* b : screen()->findChildren<QPushButton*>())
            if (b->property("medal").isValid()) medals << b;
        QCOMPARE(medals.size(), 13);
        QCOMPARE(medals[0]->property("medal").toString(), QString("primeira"));
        medals[0]->click();
        const QString won = "Primeira ronda: acabar a primeira ronda. Já a ganhaste!";
        QCOMPARE(screen()->findChild<QLabel*>("MedalInfo")->text(), won);
        QCOMPARE(QString::fromStdString(fake.parts().back().text), won);
        // A medal not yet won gets its explanation without the closing words. The buttons were
        // collected before the first click, so a click must update the text and not rebuild the
        // row.
        medals[1]->click();
        QCOMPARE(screen()->findChild<QLabel*>("MedalInfo")->text(),
                 QString("Ronda perfeita: acertar todas as perguntas de uma ronda."));
        // Switching streaks off hides the run and the missions together, while the level stays.
        App.streak_on = false;
        main->show_medals();
        QVERIFY(!named("Run") && !named("Missions"));
        QVERIFY(named("Level"));
    }

    // ---- the goal reached ------------------------------------------------------------

    void the_goal_reached_shows_the_prize_as_typed_data() {
        QTest::addColumn<QString>("reward");
        QTest::addColumn<bool>("photo");
        QTest::addColumn<QString>("said");
        QTest::newRow("photo, no prize")
            << "" << true << "Objetivo cumprido! Mostra aos teus pais!";
        // The markup and the ampersand are there to prove that a prize typed by a parent appears
        // letter for letter.
        QTest::newRow("prize as typed")
            << "Ana & Rui <b>cinema</b>" << false
            << "Objetivo cumprido! O teu prémio: Ana & Rui <b>cinema</b>. Mostra aos teus pais!";
        QTest::newRow("nothing promised")
            << "" << false << "Objetivo cumprido! Mostra aos teus pais!";
    }
    void the_goal_reached_shows_the_prize_as_typed() {
        QFETCH(QString, reward);
        QFETCH(bool, photo);
        QFETCH(QString, said);
        App.set_goal("right", 1, reward.toStdString(), 7);
        if (photo) {
            QImage image(200, 100, QImage::Format_RGB32);
            image.fill(Qt::red);
            Photo::save_goal_photo(image);
        }
        // The goal is one right answer, so a single one counted today reaches it.
        App._day(Clock::local_date())["ok"] = 1;
        main->show_goal_done();
        QCOMPARE(main->screen_name, QString("goal_done"));
        QCOMPARE(named("Prize") != nullptr, photo || !reward.isEmpty());
        QCOMPARE(named("Photo") != nullptr, photo);
        auto* prize = screen()->findChild<QLabel*>("Reward");
        QCOMPARE(prize != nullptr, !reward.isEmpty());
        if (prize) {
            QCOMPARE(prize->text(), reward);
            // The text comparison alone would not notice bold type, since text() returns the raw
            // string either way. With its default format QLabel would take the tags for rich text.
            QCOMPARE(prize->textFormat(), Qt::PlainText);
        }
        QCOMPARE(QString::fromStdString(fake.parts().back().text), said);
    }

    void a_review_round_is_practice() {
        finish(10, 10, "", true);
        // The first perfect round of a topic would be a record; for reviews the cheer is the
        // ordinary one, and no mini game follows in spite of the full score.
        QCOMPARE(cheer(), QString("Excelente!"));
        QVERIFY(!named("Game"));
        Alone a;
        play(a.round, 10, 10, "", true);
        auto outcome = a.round.complete();
        QVERIFY(outcome && !outcome->best);
        Result result(a.ctx, *outcome);
        button(&result, "Jogar outra vez")->click();
        // The last word tells the navigator to deal reviews again. An ordinary round ends in "new"
        // at this place.
        QCOMPARE(a.nav.last(), QString("start_round math  reviews"));
    }
};

QTEST_MAIN(ResultTest)
#include "result_test.moc"
