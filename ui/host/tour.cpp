/*
 * Renders a fixed table of app screens to PNG files, all from one made-up child's data.
 * write_screens sends storage to a temporary folder, fixes the clock and the random seed, fills
 * the global App through demo_store, then walks the table from stops() with a single Main: show,
 * settle, grab, optional clean-up, save. The stops share App, the window and the controller's
 * round, so what one leaves behind is seen by those after it, and the order of the table is part
 * of the result.
 */
#include "ui/host/tour.h"

#include "core/app.h"
#include "core/clock.h"
#include "core/exercises.h"
#include "core/random.h"
#include "core/round.h"
#include "core/rounds.h"
#include "core/storage.h"
#include "platform/photo.h"
#include "ui/games/bubbles.h"
#include "ui/games/pad.h"
#include "ui/host/driver.h"
#include "ui/host/main.h"
#include "ui/host/tour_children.h"
#include "ui/look.h"
#include "ui/screens/goal_editor.h"
#include "ui/screens/voices.h"

#include <QLinearGradient>
#include <QPainter>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

namespace Tour {

namespace {

// 2027-03-15 10:00 in Lisbon (UTC, winter time), a Monday of the school year.
constexpr double DEMO_NOW = 1805104800;
constexpr std::uint64_t DEMO_SEED = 2027;

// Lets the event loop run for ms (a screen's first frame, its layout).
void run_for(int ms) {
    // A nested loop instead of a sleep: timers and paint events are still delivered while the
    // caller waits, and exec returns when the single shot quits it.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A letter traced along its own outline, then rated.
void traced(Main& m) {
    m.show_trace("letras", 0);
    // Pending events run first, so that the pad can be laid out before its polygons are read.
    QApplication::processEvents();
    if (Trace::Pad* pad = m.trace_pad()) {
        for (const Trace::Polygon& poly : pad->layout().polygons) {
            Trace::Stroke s = poly;
            // Repeats the first point to close the outline: A, B, C becomes A, B, C, A. The check
            // matters because front() on an empty stroke is undefined.
            if (!s.empty()) s.push_back(s.front());
            pad->add_stroke(s);
        }
    }
    if (auto* done = m.findChild<QAbstractButton*>("TraceDone")) done->click();
}

// A game some seconds in, with a few bubbles popped and one bursting.
void mid_game(Main& m) {
    m.show_bubbles();
    run_for(50);
    Bubbles* b = m.bubbles();
    // Without a running game the screen is pictured as it stands.
    if (!b || !b->playing()) return;
    // Two seconds in, popping each number once it has fully risen into view.
    for (int i = 0; i < 20; ++i) {
        // Game time is moved on by hand, 20 frames of 0.1 s, so the two seconds don't depend on
        // the machine's speed.
        b->frame(0.1);
        int at = b->find(b->current());
        // find gives a negative index when no bubble carries the number. The bubble's bottom must
        // be above the lower edge, and popping stops once next() reaches 3.
        if (at >= 0 && b->bubble_rect(at).bottom() < b->height() && b->next() < 3) b->tap(at);
    }
    // Looks one step past the number that is due: with 6 due and a step of 3 it taps 9, out of
    // turn. The due bubble is tapped right after, and the last frame moves both taps on before the
    // picture.
    int wrong = b->find(b->current() + b->step());
    if (wrong >= 0) b->tap(wrong);
    int at = b->find(b->current());
    if (at >= 0) b->tap(at);
    b->frame(0.1);
}

// One picture of the tour. The name is also the file name, so it must be unique: a second stop
// with the same name would overwrite the first picture.
struct Stop {
    QString name;
    std::function<void(Main&)> show;
    // Undoes what the stop changed for itself, after its picture.
    std::function<void(Main&)> after = nullptr;
};

// A question of the demo rounds, answered right by option 0.
Record demo_question(int i) {
    // For i = 4 this asks "Quanto é 4 + 2?" with the options 6 and 7. The right sum always comes
    // first, which lets callers answer right with 0 and wrong with 1.
    return Record{{"q", "Quanto é " + std::to_string(i) + " + 2?"},
                  {"options", {std::to_string(i + 2), std::to_string(i + 3)}},
                  {"answer", 0},
                  {"topic", "somar"}};
}

Record demo_round() {
    Record questions = Record::array();
    for (int i = 1; i <= Store::QUESTIONS_PER_ROUND; ++i) questions.push_back(demo_question(i));
    return questions;
}

void home_in_year(Main& m, int year) {
    // The year stays set after the picture: home_year4 leaves it at 4 until the result stop puts
    // it back to 1.
    App.year = year;
    m.show_home();
}

// A whole round played right and closed on the result screen, with its news.
void result(Main& m) {
    App.year = 1;
    m.round.begin("math", "", demo_round());
    // Runs on the round's own finished() and not on a count, so it still ends properly if the
    // number of questions changes.
    while (!m.round.finished()) {
        m.round.answer(0);
        m.round.next_question();
    }
    m._show_result();
}

void open_chest(Main& m) {
    m.show_chest();
    if (auto* open = m.findChild<QPushButton*>("Open")) open->click();
    // settle() handles only events that are already due, so what the chest does over time after
    // the click needs this real wait.
    run_for(900);
}

// A goal met, with its prize, for the goal-reached screen.
void goal_done(Main& m) {
    App.set_goal("right", 3, "Ida ao aquário & gelado", 7);
    m.show_goal_done();
}

void settle() {
    // Handling one event can post another, such as a layout request after a resize. Several passes
    // let these follow-ups through, without waiting for timers still to run out.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Makes the window as tall as the screen on show, so that one picture holds
// all of a screen longer than the window.
void whole(Main& m) {
    // The size hint is read only after the new screen has settled. The margin counts twice, above
    // and below: a hint of 1500 with a margin of 20 asks for 1540, while a short screen keeps
    // Main::HEIGHT. A stop that calls this needs window_size as its clean-up, or the following
    // pictures stay tall.
    settle();
    int h = m._host()->sizeHint().height() + 2 * Design::MARGEM;
    m.resize(Main::WIDTH, std::max(Main::HEIGHT, h));
    settle();
}

void window_size(Main& m) {
    m.resize(Main::WIDTH, Main::HEIGHT);
}

// A fortnight of play for the parents' report: time and answers on most
// days, one island that goes well, one that still costs, a few questions
// waiting to come back, and a goal with its prize photo.
void demo_report() {
    const std::string today = Clock::local_date();
    // Of the 13 days before today, those 12, 8 and 4 days back are skipped, which leaves ten
    // played. Time falls towards today, from 1475 s at k = 13 to 335 s at k = 1. Each assignment
    // replaces the whole record, including those demo_store wrote for the last three days.
    for (int k = 13; k >= 1; --k)
        if (k % 4 != 0)
            App.days[Clock::days_before(today, k)] =
                Record{{"secs", 240.0 + 95.0 * k}, {"n", 10}, {"ok", k > 6 ? 8 : 7}};
    Record islands = Exercises::islands("math", App.year);
    for (std::size_t i = 0; i < 2 && i < islands.size(); ++i) {
        std::string topic = Rec::text_at(islands[i], "id");
        Record questions = Exercises::round_for("math", App.year, 10, topic);
        int n = 0;
        for (const Record& q : questions) {
            // Over ten questions the first island misses only n = 3 and gets nine right; the
            // second is right at n = 0, 3, 6 and 9, so four.
            bool right = i == 0 ? n != 3 : n % 3 == 0;
            App.note_answer(App.year, "math", q, right);
            ++n;
        }
    }
    // Only the seconds are replaced, after the answers are noted, so the day's other figures stay.
    // 1260 s is 21 minutes, under the limit of 30 set in demo_store.
    App.days[today]["secs"] = 1260.0;
    // Qt can read & as a shortcut mark and <b> as rich text, so the pictures show whether a screen
    // prints the prize as it was typed.
    App.set_goal("right", 40, "Ida ao parque <b>&</b> gelado", 7);
    QImage photo(480, 360, QImage::Format_RGB32);
    QPainter p(&photo);
    QLinearGradient sky(0, 0, 0, 360);
    sky.setColorAt(0, QColor("#7cc6f2"));
    sky.setColorAt(1, QColor("#c8f0a0"));
    // A new QImage has uninitialised pixels, so the sky has to cover the whole of it before
    // anything else is drawn.
    p.fillRect(photo.rect(), sky);
    p.setBrush(QColor("#ffd94d"));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(360, 90), 50, 50);
    p.setBrush(QColor("#3f9a4a"));
    p.drawRect(0, 280, 480, 80);
    // The painter must let go of the image before it is saved.
    p.end();
    // The goal_editor_photo and goal_editor_large stops pick this picture up through
    // Photo::goal_photo(), so they have to come after the parents stop.
    Photo::save_goal_photo(photo);
}

// Call it before building the screen, as the stops do. Setting App.text_size is not enough: the
// access settings and the theme are applied again for both directions. Each stop that turns it on
// turns it off in its clean-up, or all later pictures would be large.
void large_text(bool on) {
    App.text_size = on ? 2 : 0;
    App.apply_access();
    Design::theme().install();
}

// ---- the round's screens ------------------------------------------------------------

// Stars, recent answers and a waiting review question, so that every map
// shows stars, meters and the review button.
void demo_progress(int year, const std::string& subject) {
    App.year = year;
    const Record islands = Exercises::islands(subject, year);
    for (std::size_t i = 0; i < islands.size(); ++i) {
        const std::string topic = Rec::text_at(islands[i], "id");
        // Gives 1, 3, 1, 3 and so on: i = 0 gives 1, i = 1 gives 3, i = 2 gives 5 % 4 = 1. No
        // island is left without stars.
        App.stars[Store::progress_key(year, subject, topic)] = static_cast<int>((i * 2 + 1) % 4);
        // One island still being practised, one going well.
        const char* history = i == 1 ? "10100" : i == 2 ? "11111" : "";
        // Only the second and third islands have a history. The others are skipped, because
        // indexing App.topics would create an entry for them.
        if (*history) App.topics[Store::progress_key(year, subject, topic)]["last"] = history;
    }
    // One question answered wrong is what leaves something to review; a subject that gives no
    // questions is left without it.
    const Record round = Exercises::round_for(subject, year, 2);
    if (!round.empty()) App.note_answer(year, subject, round[0], false);
}

const char* SUM = R"({"q": "Quanto é 3 + 4?", "options": ["7", "6", "8", "5"], "answer": 0,
                     "topic": "somar"})";
const char* PICTURED = R"({"q": "Qual destes objetos tem a forma de uma esfera?",
    "options": ["bola", "caixa", "lata", "dado"], "answer": 0,
    "pics": ["⚽", "📦", "🥫", "🎲"], "topic": "geometria"})";
const char* FRACTION = R"({"q": "Quanto é 3/4 de 12?", "options": ["9", "8", "6", "3"],
                          "answer": 0, "topic": "fracoes"})";
const char* ENGLISH = R"({"q": "Como se diz «gato» em inglês?",
    "options": ["cat", "dog", "bird", "fish"], "answer": 0, "topic": "animais", "again": true})";
const char* TYPED = R"({"kind": "write", "q": "Quanto é 2 + 5?", "write": "7", "topic": "somar",
                       "id": "write|Quanto é 2 + 5?"})";

void map_of(Main& m, int year, const std::string& subject) {
    demo_progress(year, subject);
    m.show_map(subject);
}

// Shows q as the first question of a round of the year and subject.
void question(Main& m, int year, const std::string& subject, const char* q) {
    App.year = year;
    // A whole round, so the progress shows ten steps.
    Record questions = Record::array();
    questions.push_back(Rec::parse(q));
    // Only q is seen in the pictures; the copies of SUM just fill the round up to
    // QUESTIONS_PER_ROUND.
    for (int i = 1; i < Store::QUESTIONS_PER_ROUND; ++i) questions.push_back(Rec::parse(SUM));
    m.round.begin(subject, "", questions);
    m._show_question();
}

void press(Main& m, const char* name) {
    // Does nothing when the screen has no button of that object name, so a renamed button shows up
    // only in the picture.
    if (auto* b = m.findChild<QPushButton*>(name)) b->click();
}

Record with_story(const char* key) {
    Record q = Rec::parse(R"({"q": "O que achou o Tomás na cozinha?",
        "options": ["Um pote de mel", "Um bolo", "Um copo de leite", "Uma maçã"], "answer": 0,
        "pics": ["🍯", "🍰", "🥛", "🍎"], "topic": "historias",
        "why": "Na história, o Tomás achou um pote de mel na cozinha."})");
    // The options and the "why" text belong to one story, so key has to name the story they were
    // written for.
    q["story"] = Rec::at(Exercises::STORIES(), key);
    return q;
}

// The answer has to agree with the chart: the strawberry has 6, the most among 4, 2, 6 and 3, and
// is option 0. Rows and options are matched by picture, not by position.
const char* CHART = R"({"q": "Que fruta foi a mais escolhida?",
    "options": ["morango", "maçã", "banana", "laranja"], "answer": 0,
    "pics": ["🍓", "🍎", "🍌", "🍊"], "topic": "dados",
    "grafico": {"titulo": "Fruta preferida da turma",
                "linhas": [["🍎", 4], ["🍌", 2], ["🍓", 6], ["🍊", 3]]}})";

// The first activity of a kind in a subject's built-in activities, as a round
// gives it.
std::string activity_of(const std::string& subject, const std::string& kind) {
    for (const auto& e : Rec::list_of(Exercises::activities(subject)))
        if (Rec::text_at(e, "kind") == kind) {
            // Works on a copy, since the built-in list is shared. "t" becomes "topic" and "y" is
            // dropped: {"kind": "sort", "t": "x", "y": 1} turns into {"kind": "sort", "topic":
            // "x"}.
            Record a = e;
            a["topic"] = Rec::text_at(e, "t");
            a.erase("y");
            a.erase("t");
            return Rec::dump(a);
        }
    // No activity of that kind: still valid JSON, so the caller's parse gives an empty record.
    return "{}";
}

void board(Main& m, int year, const std::string& subject, const std::string& kind) {
    // Kept in a named string because question takes a bare pointer, which must stay valid until it
    // has parsed the text.
    const std::string q = activity_of(subject, kind);
    question(m, year, subject, q.c_str());
}

const std::vector<Stop>& stops() {
    // Built on the first call and shared by names() and write_screens, so both follow the same
    // order. The parents stop fills the report through demo_report, and its days, answers and
    // photo stay for every stop after it.
    static const std::vector<Stop> all = {
        {"home", [](Main& m) { home_in_year(m, 1); }},
        {"home_year2", [](Main& m) { home_in_year(m, 2); }},
        {"home_year3", [](Main& m) { home_in_year(m, 3); }},
        {"home_year4", [](Main& m) { home_in_year(m, 4); }},
        {"name", [](Main& m) { m._ask_name(); }},
        {"medals", [](Main& m) { m.show_medals(); }},
        {"result", result},
        {"chest", [](Main& m) { m.show_chest(); }},
        {"chest_open", open_chest},
        {"collection", [](Main& m) { m.show_collection(); }},
        {"shop", [](Main& m) { m.show_shop(); }},
        {"shop_trying", [](Main& m) { m.show_shop("azul"); }},
        {"goal_done", goal_done},
        {"trace", [](Main& m) { m.show_trace("algarismos", 3); }},
        {"trace_rated", traced},
        {"trace_word",
         [](Main& m) {
             // Year 2 holds only while the screen is being built; it is back to 1 before the
             // picture is taken.
             App.year = 2;
             m.show_trace("palavras", 11);
             App.year = 1;
         }},
        {"bubbles", mid_game},
        {"bubbles_end", [](Main& m) { m._bubbles_end(2, 24); }},
        {"bubbles_end_none", [](Main& m) { m._bubbles_end(0, 7); }},
        {"board",
         [](Main& m) {
             const Record& sorts = Exercises::activities("science");
             // Shows the first sorting activity and leaves. If there were none, the previous
             // screen would be pictured again.
             for (const Record& e : sorts)
                 if (Rec::text_at(e, "kind") == "sort")
                     return m.show_board(Exercises::activity(e), 1, "science");
         }},
        {"gate", [](Main& m) { m.show_parents_gate(); }},
        {"parents_empty",
         [](Main& m) {
             // Has to stay ahead of the parents stop, whose demo_report fills in the days and
             // answers for good.
             m.show_parents();
             whole(m);
         },
         window_size},
        {"parents",
         [](Main& m) {
             demo_report();
             App.reminders["daily"] = true;
             m.show_parents();
             whole(m);
         },
         window_size},
        {"parents_large",
         [](Main& m) {
             large_text(true);
             m.show_parents();
             whole(m);
         },
         [](Main& m) {
             large_text(false);
             window_size(m);
         }},
        {"goal_editor", [](Main& m) { m.show_goal_editor(true); }},
        {"goal_editor_photo",
         [](Main& m) {
             // Opened twice: the first call starts a new draft, which is then changed through the
             // shared reference, and the second, with fresh false, shows the draft as changed.
             m.show_goal_editor(true);
             GoalEditor::Draft& d = GoalEditor::draft();
             d.kind = "minutes";
             d.target = 5;
             d.reward = "Ida ao parque";
             d.photo = Photo::goal_photo();
             m.show_goal_editor(false);
         }},
        {"goal_editor_large",
         [](Main& m) {
             large_text(true);
             m.show_goal_editor(true);
             GoalEditor::Draft& d = GoalEditor::draft();
             d.kind = "minutes";
             d.target = 5;
             d.photo = Photo::goal_photo();
             // Set by hand, so the picture shows the editor's refused state without going through
             // a failed save.
             d.refused = true;
             m.show_goal_editor(false);
             whole(m);
         },
         [](Main& m) {
             large_text(false);
             window_size(m);
         }},
        {"revision",
         [](Main& m) {
             Record islands = Exercises::islands("math", App.year);
             std::vector<std::string> picked;
             for (std::size_t i = 0; i < 2 && i < islands.size(); ++i)
                 picked.push_back(Rec::text_at(islands[i], "id"));
             m.show_revision("math", picked);
             whole(m);
         },
         window_size},
        {"revision_none", [](Main& m) { m.show_revision("math"); }},
        {"result_revision",
         [](Main& m) {
             // A revision of two topics: the first went well, the second not yet.
             Record questions = Record::array();
             // Twelve questions: 1 to 5 stay with "somar", 6 to 12 go to "subtrair".
             for (int i = 1; i <= 12; ++i) {
                 Record q = demo_question(i);
                 if (i > 5) q["topic"] = "subtrair";
                 questions.push_back(q);
             }
             m.round.begin("math", "", questions, false, {"somar", "subtrair"});
             for (int i = 1; !m.round.finished(); ++i) {
                 // Option 1 is wrong in every demo question, and it is picked at 6, 8, 10 and 12.
                 // So "somar" ends with 5 of 5 and "subtrair" with 3 of 7.
                 m.round.answer(i > 5 && i % 2 == 0 ? 1 : 0);
                 m.round.next_question();
             }
             m._show_result();
             whole(m);
         },
         window_size},
        {"revision_large",
         [](Main& m) {
             large_text(true);
             App.year = 3;
             m.show_revision("portuguese", {});
             whole(m);
         },
         [](Main& m) {
             large_text(false);
             // The later stops that build no year of their own, such as gate_large, find year 1
             // again.
             App.year = 1;
             window_size(m);
         }},
        {"gate_large",
         [](Main& m) {
             large_text(true);
             m.show_parents_gate();
         },
         [](Main&) { large_text(false); }},
        {"map_year1_math", [](Main& m) { map_of(m, 1, "math"); }},
        {"map_year2_portuguese", [](Main& m) { map_of(m, 2, "portuguese"); }},
        {"map_year3_science", [](Main& m) { map_of(m, 3, "science"); }},
        {"map_year4_english", [](Main& m) { map_of(m, 4, "english"); }},
        {"question_sum_year1", [](Main& m) { question(m, 1, "math", SUM); }},
        {"question_pictures_year1", [](Main& m) { question(m, 1, "math", PICTURED); }},
        {"question_story_year2",
         [](Main& m) { question(m, 2, "portuguese", Rec::dump(with_story("pote")).c_str()); }},
        {"question_chart_year2", [](Main& m) { question(m, 2, "math", CHART); }},
        {"question_english_year3", [](Main& m) { question(m, 3, "english", ENGLISH); }},
        {"question_fraction_year4", [](Main& m) { question(m, 4, "math", FRACTION); }},
        {"question_typed_year1", [](Main& m) { question(m, 1, "math", TYPED); }},
        {"board_pairs", [](Main& m) { board(m, 1, "math", "pairs"); }},
        {"board_gaps", [](Main& m) { board(m, 1, "portuguese", "gaps"); }},
        {"board_order", [](Main& m) { board(m, 1, "math", "order"); }},
        {"board_sort", [](Main& m) { board(m, 1, "science", "sort"); }},
        {"board_write", [](Main& m) { board(m, 3, "english", "write"); }},
        {"feedback_right_year1",
         [](Main& m) {
             question(m, 1, "math", SUM);
             m.play(true);
         }},
        {"feedback_wrong_year1",
         [](Main& m) {
             question(m, 1, "math", SUM);
             m.play(false);
         }},
        {"feedback_wrong_year4",
         [](Main& m) {
             question(m, 4, "math", FRACTION);
             m.play(false);
         }},
        {"explanation_year3",
         [](Main& m) {
             question(m, 3, "math", R"({"q": "Quanto é 38 + 25?",
                 "options": ["63", "53", "62", "73"], "answer": 0, "topic": "somar"})");
             m.play(false);
             press(m, "Explain");
         }},
        {"time_up",
         [](Main& m) {
             App.year = 2;
             App.time_limit = 30;
             // 31 minutes are 1860 s, one minute over the limit of 30. The screen is opened
             // directly, but the figures still have to agree with it.
             App._day(Clock::local_date())["secs"] = 31 * 60;
             m.show_time_up();
         }},
        // Last: from here on the device holds more than one child.
        {"children_two", [](Main& m) { children_screen(m, 2); }},
        {"children_three", [](Main& m) { children_screen(m, 3); }},
        {"home_among_children", home_among_children},
        {"parents_children",
         [](Main& m) {
             parents_of_children(m);
             whole(m);
         },
         window_size},
        {"new_child", new_child},
        {"remove_child", remove_child},
        {"restore_copy", restore_copy},
    };
    return all;
}

// The child the demo shows: in year 1, named, some shells earned, a streak
// of days with missions under way and medals won, a goal with a prize, a
// daily limit, and a round left half-way.
void demo_store() {
    // Starts from a blank store, so nothing loaded or changed earlier gets into the pictures. The
    // clock must already be fixed, because the dates below count back from its today.
    App = Store{};
    App.year = 1;
    App.child_name = "Rita";
    App.shells = 37;
    App.time_limit = 30;
    const std::string today = Clock::local_date();
    for (int back = 1; back <= 3; ++back)
        App.days[Clock::days_before(today, back)] =
            Record{{"secs", 900}, {"n", 12}, {"ok", 10}, {"rounds", 1}};
    App.days[today] = Record{{"secs", 640}, {"n", 6}, {"ok", 5}, {"rounds", 0}};
    App.best_streak = 5;
    App.medals = Record{{"primeira", Clock::days_before(today, 3)}, {"ilha", today}};
    App.today_missions();
    App.set_goal("right", 40, "Ida ao aquário", 7);
    // This Round is local and separate from the controller's, so what remains of the half-played
    // round is what it leaves in App.
    Round half(App);
    half.begin("portuguese", "", demo_round());
    for (int i = 0; i < 3; ++i) {
        // Right, wrong, right: the second answer takes option 1. Three answers leave the round
        // unfinished.
        half.answer(i == 1 ? 1 : 0);
        half.next_question();
    }
}

} // namespace

QStringList names() {
    QStringList out;
    for (const Stop& s : stops()) out << s.name;
    return out;
}

// Returns the paths written, in table order, or an empty list as soon as anything fails.
QStringList write_screens(const QString& dir) {
    if (!QDir().mkpath(dir)) return {};
    QTemporaryDir storage;
    if (!storage.isValid()) return {};
    // Storage, clock and seed come before demo_store and Main, so both work with the temporary
    // folder, the fixed day and repeatable random choices. QTemporaryDir removes the folder on
    // return.
    Storage::set_dir(storage.path().toStdString());
    Clock::set_fake(DEMO_NOW, 0);
    Random::seed(DEMO_SEED);
    Speech::set_engine(&Driver::recorder());
    Voices::ask_now(); // voices known from the start, so every screen shows its speech buttons
    demo_store();

    QStringList written;
    {
        Main main;
        main.resize(Main::WIDTH, Main::HEIGHT);
        main.show();
        for (const Stop& s : stops()) {
            s.show(main);
            // Layout and deferred deletes of the previous screen settle first.
            settle();
            // Grabbed before the stop's clean-up, which may resize the window or change the text
            // size.
            QImage shot = main.grab().toImage();
            if (s.after) s.after(main);
            QString file = QDir(dir).filePath(s.name + ".png");
            // One failed picture ends the tour with an empty list; files saved before it stay in
            // dir.
            if (shot.isNull() || !shot.save(file, "PNG")) return {};
            written << file;
        }
    }
    // Main is gone by the end of the block above, so no screen is still up when the speech engine
    // is taken away.
    Speech::set_engine(nullptr);
    return written;
}

} // namespace Tour
