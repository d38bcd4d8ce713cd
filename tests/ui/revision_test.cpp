// The revision screen, starting a revision round, and the card that says
// topic by topic whether the child is ready.
#include "core/app.h"
#include "core/clock.h"
#include "core/exercises.h"
#include "core/round.h"
#include "tests/support/fake_speech.h"
#include "tests/support/manual_timers.h"
#include "tests/support/on_screen.h"
#include "tests/support/temp_store.h"
#include "ui/host/main.h"
#include "ui/screens/revision.h"
#include "ui/screens/revision_card.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

// Records which way in a screen took.
struct Calls : Navigator {
    // Holds one word per call in the order made, and it is not emptied between steps, so later
    // comparisons include the earlier entries.
    QStringList calls;
    void show_home() override { calls << "home"; }
    void _ask_name() override { calls << "name"; }
    void open_subject(const std::string&) override { calls << "subject"; }
    void show_map(const std::string& s) override { calls << "map " + QString::fromStdString(s); }
    void start_round(const std::string&, const std::string&, bool) override { calls << "round"; }
    void resume_round() override { calls << "resume"; }
    void _go_back() override { calls << "back"; }
    void show_time_up() override { calls << "time_up"; }
    void _show_question() override { calls << "question"; }
    void _show_result() override { calls << "result"; }
    // From here on the overrides leave no entry. An empty list therefore says nothing about these
    // ways, and a test that needs one of them has to make it record first.
    void show_medals() override {}
    void show_goal_done() override {}
    void show_chest() override {}
    void show_collection() override {}
    void show_shop(const std::string&) override {}
    void show_revision(const std::string&, const std::vector<std::string>&) override {}
    void show_parents_gate() override {}
    void show_parents() override {}
    void show_goal_editor(bool) override {}
    void show_trace(const std::string&, int) override {}
    void show_bubbles() override {}
    void _bubbles_end(int, int) override {}
    void show_start() override {}
    void show_children() override {}
    void choose_child(const std::string&, bool) override {}
    void show_new_child() override {}
    void _add_child(const std::string&) override {}
    void show_remove_child() override {}
    void _remove_child() override {}
    void show_restore() override {}
    void _restore_copy() override {}
};

// The topic is part of the question text, so questions with the same number stay distinct across
// topics. Option 0 is the right one.
Record choice(const std::string& topic, int i) {
    return Record{{"q", topic + " " + std::to_string(i)},
                  {"options", {"certo", "errado"}},
                  {"answer", 0},
                  {"topic", topic}};
}

} // namespace

// The first test works on the real window, the second calls start_revision with a recorder in
// place of the controller, and the third builds the card straight from a played round. All three
// take their topic ids from the exercises of the current year instead of fixed names.
class RevisionTest : public QObject, public OnScreen {
    Q_OBJECT

    std::vector<std::string> topics;

    // Matches the property set on the button, not its caption, and gives null when no button
    // carries that topic.
    QAbstractButton* topic_button(const std::string& id) {
        for (auto* b : main->_host()->findChildren<QAbstractButton*>())
            if (b->property("topic").toString() == QString::fromStdString(id)) return b;
        return nullptr;
    }
    QAbstractButton* start() { return main->_host()->findChild<QAbstractButton*>("StartRevision"); }
    // Also empty when another screen is open, so a check for an empty choice means something only
    // once the revision screen is known to be showing.
    std::vector<std::string> picked() {
        auto* r = qobject_cast<Revision*>(main->screen());
        return r ? r->picked() : std::vector<std::string>{};
    }

  private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        QVERIFY(fresh());
        Clock::set_fake(1805104800, 0);
        QVERIFY(show(1900));
        topics.clear();
        // Read after the state has been reset, since the islands depend on the year in App. The
        // tests use indexes 0 to 2, hence the minimum of three below.
        for (const Record& island : Exercises::islands("math", App.year))
            topics.push_back(Rec::text_at(island, "id"));
        QVERIFY(topics.size() >= 3);
    }

    void cleanup() { leave(); }

    void topics_are_picked_in_order_and_the_start_button_follows() {
        // Starts from another subject, so the check below proves that opening the screen switches
        // App.subject.
        App.subject = "portuguese";
        main->show_revision("math");
        QCOMPARE(main->screen_name, QString("revision"));
        QCOMPARE(App.subject, std::string("math"));
        QVERIFY(!start()->isEnabled());
        QCOMPARE(start()->text(), QString("Escolhe pelo menos um tema"));

        // Picked against the order on the screen: the list must keep the order of the taps, third
        // topic before first.
        topic_button(topics[2])->click();
        topic_button(topics[0])->click();
        QCOMPARE(picked(), (std::vector<std::string>{topics[2], topics[0]}));
        QVERIFY(start()->isEnabled());
        QCOMPARE(start()->text(), QString("Começar a revisão (12 perguntas)"));
        QVERIFY(topic_button(topics[0])->findChild<QWidget*>("Check"));
        QVERIFY(!topic_button(topics[1])->findChild<QWidget*>("Check"));

        // A second tap takes a topic out again. Once both are gone, the button must return to its
        // disabled state and first caption.
        topic_button(topics[2])->click();
        topic_button(topics[0])->click();
        QVERIFY(picked().empty());
        QVERIFY(!start()->isEnabled());
        QCOMPARE(start()->text(), QString("Escolhe pelo menos um tema"));
    }

    void starting_checks_the_time_and_begins_a_revision_round() {
        // A separate round and recorder, so nothing reaches the window's own controller; only the
        // app state, voice and timers are shared with it.
        Round round;
        Calls calls;
        Context ctx{App, round, main->voice(), calls, timers};
        // With no topic picked the call must do nothing at all, not even check the time.
        start_revision(ctx, "math", {});
        QVERIFY(calls.calls.isEmpty());

        App.time_limit = 15;
        // 900 seconds use up the 15 minutes exactly. The time screen is then the only call, and
        // the round has not been given any questions.
        App.days[Clock::local_date()] = Record{{"secs", 900.0}};
        start_revision(ctx, "math", {topics[0], topics[1]});
        QCOMPARE(calls.calls, QStringList{"time_up"});
        QCOMPARE(round.question_count(), 0);

        // A limit of 0 means no limit: the 900 seconds are still on record, yet the round now
        // begins.
        App.time_limit = 0;
        start_revision(ctx, "math", {topics[0], topics[1]});
        QCOMPARE(calls.calls, (QStringList{"time_up", "question"}));
        QCOMPARE(round.revision(), (std::vector<std::string>{topics[0], topics[1]}));
        QCOMPARE(round.question_count(), Round::REVISION_COUNT);
        for (const Record& q : round.questions()) {
            std::string t = Rec::text_at(q, "topic");
            QVERIFY(t == topics[0] || t == topics[1]);
        }
    }

    void the_card_tells_ready_topics_from_those_to_train() {
        // A: 5 of 5 right; B: 3 of 6.
        Record questions = Record::array();
        for (int i = 0; i < 5; ++i) questions.push_back(choice(topics[0], i));
        for (int i = 0; i < 6; ++i) questions.push_back(choice(topics[1], i));
        Round round;
        QVERIFY(round.begin("math", "", questions, false, {topics[0], topics[1]}));
        for (int i = 0; i < 11; ++i) {
            // The first five, all of topic A, are right. Of turns 5 to 10, which belong to topic
            // B, the odd ones 5, 7 and 9 are right, giving 3 of 6.
            bool right = i < 5 || i % 2 == 1;
            QVERIFY(round.answer(right ? 0 : 1).has_value());
            round.next_question();
        }
        std::unique_ptr<QWidget> card(RevisionCard::_revision_card(round));
        QVERIFY(card);
        QCOMPARE(card->objectName(), QString("RevisionResult"));
        // A missing label gives an empty text, so the comparison fails with a readable message
        // instead of a crash.
        auto line = [&](const std::string& t) {
            auto* l = card->findChild<QLabel*>("Topic_" + QString::fromStdString(t));
            return l ? l->text() : QString();
        };
        QString a = QString::fromStdString(Exercises::topic_name("math", topics[0]));
        QString b = QString::fromStdString(Exercises::topic_name("math", topics[1]));
        QCOMPARE(line(topics[0]), a + ": 5 de 5 · pronto!");
        QCOMPARE(line(topics[1]), b + ": 3 de 6 · a treinar");
        // One topic below the mark is enough to hold back the verdict, even with the other at 5 of
        // 5.
        QCOMPARE(card->findChild<QLabel*>("Verdict")->text(),
                 QString("Treina mais os temas marcados e faz outra revisão."));

        // 4 of 5 is exactly ready; a picked topic never asked is not.
        Record five = Record::array();
        for (int i = 0; i < 5; ++i) five.push_back(choice(topics[0], i));
        // Plays the same five questions of topic A with the last one wrong, 4 of 5, and returns
        // the verdict. Only the list of picked topics varies, so it may name a topic the round
        // does not ask about.
        auto verdict = [&](std::vector<std::string> picked) -> QString {
            Round r;
            r.begin("math", "", five, false, std::move(picked));
            for (int i = 0; i < 5; ++i) {
                r.answer(i == 4 ? 1 : 0);
                r.next_question();
            }
            std::unique_ptr<QWidget> c(RevisionCard::_revision_card(r));
            // QVERIFY cannot be used in a lambda that returns a value, so a wrong line is reported
            // as a text that matches neither expected verdict.
            if (c->findChild<QLabel*>("Topic_" + QString::fromStdString(topics[2])))
                return QString("a line for a topic never asked");
            return c->findChild<QLabel*>("Verdict")->text();
        };
        QCOMPARE(verdict({topics[0]}), QString("Estás pronto para o teste!"));
        // The unasked topic has no line of its own but still counts against being ready.
        QCOMPARE(verdict({topics[0], topics[2]}),
                 QString("Treina mais os temas marcados e faz outra revisão."));
        Round plain;
        QVERIFY(plain.begin("math", "", five));
        // A round begun without revision topics gives no card, so callers must expect null.
        QVERIFY(!RevisionCard::_revision_card(plain));
    }
};

QTEST_MAIN(RevisionTest)
#include "revision_test.moc"
