/*
 * Plays the app with random but repeatable input and checks after each event that nothing earned
 * was lost or left unsaved. A monkey is made from a seed; each step picks one event as a line of
 * driver text, hands it to the session to carry out, then compares a snapshot of the progress with
 * the one from the step before and with the save file. The snapshot and the queue of events still
 * to send live on from step to step, so a seed has to be given before steps or a summary are asked
 * for. The session's commands for single key presses and for counting live objects, which shows
 * leaks, are here too.
 */
#include "ui/host/monkey.h"

#include "core/app.h"
#include "core/exercises.h"
#include "core/storage.h"
#include "core/trace.h"
#include "platform/file_dialog.h"
#include "ui/boards/board.h"
#include "ui/games/bubbles.h"
#include "ui/games/pad.h"
#include "ui/host/driver.h"
#include "ui/host/main.h"
#include "ui/pics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSet>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

// Qt Gui's entry for synthetic key input (the one Qt Test uses): the event
// reaches the focus widget through the window, shortcuts and filters included.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type t, int k,
                                    Qt::KeyboardModifiers mods, const QString& text, bool autorep,
                                    ushort count);

namespace Driver {

namespace {

long long count_at(const Record& r, const char* key) {
    return Rec::int_of(Rec::at(r, key));
}

// Brings both ways a collection may be saved to one form: a list gives its values as text, a map
// gives its keys. Anything else gives an empty array, so the result can be searched without a
// check.
Record ids_of(const Record& list_or_map) {
    Record out = Record::array();
    if (list_or_map.is_array())
        for (const Record& v : list_or_map) out.push_back(Rec::text_of(v));
    else if (list_or_map.is_object())
        for (auto it = list_or_map.begin(); it != list_or_map.end(); ++it) out.push_back(it.key());
    return out;
}

bool has_id(const Record& list, const Record& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The name used in a key command, the Qt key code, and the text the event carries, empty for keys
// that type nothing.
struct KeyName {
    const char* name;
    int key;
    const char* text;
};

// Monkey::pick_event draws names from this table and Session::key looks them up in it, so a name
// added here is both sent and understood.
const KeyName KEYS[] = {
    {"Escape", Qt::Key_Escape, ""}, {"Return", Qt::Key_Return, "\r"},
    {"Enter", Qt::Key_Enter, "\r"}, {"Backspace", Qt::Key_Backspace, "\b"},
    {"Tab", Qt::Key_Tab, "\t"},     {"Space", Qt::Key_Space, " "},
    {"Left", Qt::Key_Left, ""},     {"Right", Qt::Key_Right, ""},
    {"Up", Qt::Key_Up, ""},         {"Down", Qt::Key_Down, ""},
    {"Delete", Qt::Key_Delete, ""}, {"Back", Qt::Key_Back, ""},
};

// The texts a child (or a cat on the keyboard) might type.
const char* const TEXTS[] = {"Ana",
                             "Zé",
                             "João Conceição",
                             "ção",
                             "12",
                             "  ",
                             "<b>x",
                             "&&",
                             "🐙🐚",
                             "ñ ü ß",
                             "abcdefghijklmnopqrstuvwxyz0123",
                             "x",
                             "7",
                             "Maria-Inês",
                             "\t",
                             "%s%d",
                             "..."};

// Order matters: jump() draws revision subjects from the first four only, so "extra" has to stay
// last.
const char* const SUBJECTS[] = {"math", "portuguese", "science", "english", "extra"};

// What shows as pressable: buttons, inputs and the named or tagged widgets
// that take the pointer (tiles, islands, medals, games).
bool pressable(const QWidget* w) {
    if (w->testAttribute(Qt::WA_TransparentForMouseEvents)) return false;
    if (qobject_cast<const QAbstractButton*>(w) || is_input(w)) return true;
    // Checked before the name, or a label that merely has an object name would count as pressable.
    if (qobject_cast<const QLabel*>(w)) return false;
    // Qt gives its own inner widgets, such as a scroll area's viewport, names that start with qt_.
    if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_")) return true;
    for (const QByteArray& name : w->dynamicPropertyNames())
        if (!name.startsWith("_q_")) return true;
    // A plain container without a name or a tag ends here, so taps are not spent on layout
    // widgets.
    return false;
}

} // namespace

// Reduces a saved store to the values that should only grow, in a fixed shape, so that two
// snapshots can be compared field by field in lowered() or whole with ==. The same function has to
// make both sides of a comparison.
Record earned(const Record& saved) {
    Record stats = Rec::at(saved, "stats");
    Record stars = Record::object();
    const Record& s = Rec::at(saved, "stars");
    if (s.is_object())
        for (auto it = s.begin(); it != s.end(); ++it) stars[it.key()] = Rec::int_of(*it);
    // Day to number of answers. Days with n = 0 and n = 5 leave only the second one here; keeping
    // the first would make the store differ from the file although nothing was lost.
    Record answered = Record::object();
    const Record& days = Rec::at(saved, "days");
    if (days.is_object())
        for (auto it = days.begin(); it != days.end(); ++it)
            // A day record made by looking (no answer yet) is not saved at once.
            if (long long n = count_at(*it, "n"); n > 0) answered[it.key()] = n;
    return Record{{"shells", count_at(saved, "shells")},
                  {"spent", count_at(saved, "spent")},
                  {"stars", stars},
                  {"owned", ids_of(Rec::at(saved, "owned"))},
                  {"bought", ids_of(Rec::at(saved, "bought"))},
                  {"medals", ids_of(Rec::at(saved, "medals"))},
                  {"right", count_at(stats, "right")},
                  {"rounds", count_at(stats, "rounds")},
                  {"perfect", count_at(stats, "perfect")},
                  {"learnt", count_at(stats, "learnt")},
                  {"missions", count_at(stats, "missions")},
                  {"best_streak", count_at(saved, "best_streak")},
                  {"answered", answered}};
}

// Names each value that is smaller in after than in before: "shells" for a plain count, "stars X"
// when the stars of X went from 3 to 2, "owned X" when X is gone from the list. Growth is not
// reported. Both shells and spent are watched for a fall, so a purchase has to show as a higher
// spent and not as fewer shells.
QStringList lowered(const Record& before, const Record& after, bool* raised_spending) {
    QStringList out;
    for (const char* key :
         {"shells", "spent", "right", "rounds", "perfect", "learnt", "missions", "best_streak"})
        if (count_at(after, key) < count_at(before, key)) out << key;
    // Compared key by key from the older side, so a key that is new in after is never a fall.
    for (const char* key : {"stars", "answered"}) {
        const Record& was = Rec::at(before, key);
        const Record& now = Rec::at(after, key);
        if (!was.is_object()) continue;
        for (auto it = was.begin(); it != was.end(); ++it)
            if (Rec::int_of(Rec::at(now, it.key())) < Rec::int_of(*it))
                out << QString("%1 %2").arg(key, QString::fromStdString(it.key()));
    }
    for (const char* key : {"owned", "bought", "medals"}) {
        const Record& was = Rec::at(before, key);
        const Record& now = Rec::at(after, key);
        if (!was.is_array()) continue;
        for (const Record& id : was)
            if (!now.is_array() || !has_id(now, id))
                out << QString("%1 %2").arg(key, QString::fromStdString(Rec::text_of(id)));
    }
    // Reported apart from the falls, since a rise is right in the shop and wrong elsewhere; the
    // caller knows the screen. Callers that do not care may pass null.
    if (raised_spending) *raised_spending = count_at(after, "spent") > count_at(before, "spent");
    return out;
}

// ---- the monkey ----------------------------------------------------------------

Monkey::Monkey(Session& session, std::uint64_t seed, QString photo)
    : s_(session), rng_(seed), photo_(std::move(photo)), earned_(earned(App.saved())) {}

QString Monkey::random_text() {
    return QString::fromUtf8(TEXTS[rng_.below(std::size(TEXTS))]);
}

// Builds "drag X Y X Y ... MS": the points in the controller's pixels, then the time as the last
// word, for example "drag 100 900 540 300 120".
QString Monkey::random_drag() {
    const double w = s_.main_.width(), h = s_.main_.height();
    QStringList words{"drag"};
    const int points = rng_.range(2, 4);
    for (int i = 0; i < points; ++i)
        words << QString::number(std::floor(rng_.real() * w))
              << QString::number(std::floor(rng_.real() * h));
    static const int MS[] = {0, 40, 120, 250};
    words << QString::number(MS[rng_.below(std::size(MS))]);
    return words.join(' ');
}

// Drags a shown tile of the board to a target or to another tile. Gives an empty string when there
// is no board or no tile is shown, and pick_event then taps a control instead.
QString Monkey::board_move() {
    auto* b = qobject_cast<Board*>(s_.main_.board());
    if (!b) return {};
    // Passing the controller makes the rectangles come in its coordinates, which the drag command
    // takes.
    Record d = b->describe(&s_.main_);
    auto centre = [](const Record& part) {
        const Record& r = Rec::at(part, "rect");
        return QPointF(Rec::real_at(r, "x") + Rec::real_at(r, "width") / 2,
                       Rec::real_at(r, "y") + Rec::real_at(r, "height") / 2);
    };
    std::vector<QPointF> tiles, targets;
    for (const Record& t : Rec::at(d, "tiles"))
        if (Rec::bool_at(t, "shown")) tiles.push_back(centre(t));
    for (const Record& t : Rec::at(d, "targets"))
        if (Rec::bool_at(t, "shown")) targets.push_back(centre(t));
    if (tiles.empty()) return {};
    QPointF from = rng_.pick(tiles);
    // When targets are shown, two moves in three end on one. The others end on a tile, perhaps the
    // one the drag began on, which makes it a press in place.
    QPointF to = !targets.empty() && rng_.below(3) ? rng_.pick(targets) : rng_.pick(tiles);
    // Rounded down to whole pixels, so a centre of 540.5 is written as 540 and the command holds
    // no fractions.
    return QString("drag %1 %2 %3 %4 %5")
        .arg(std::floor(from.x()))
        .arg(std::floor(from.y()))
        .arg(std::floor(to.x()))
        .arg(std::floor(to.y()))
        .arg(rng_.range(0, 3) * 60);
}

// Taps the bubble whose number the game wants next. Empty when no game is running or no bubble has
// that number; pick_event then goes on to its general events.
QString Monkey::play_bubbles() {
    Bubbles* b = s_.main_.bubbles();
    if (!b || !b->playing()) return {};
    const auto& all = b->game().bubbles;
    for (int i = 0; i < static_cast<int>(all.size()); ++i)
        if (all[static_cast<std::size_t>(i)].number == b->next()) {
            // The index is shared between the game's list and bubble_rect. The rectangle is in the
            // game widget's coordinates, so it is mapped to the controller's before use.
            QPointF at = b->mapTo(&s_.main_, b->bubble_rect(i).center());
            // %1 and %2 stand twice and each arg fills both places, so the drag starts and ends on
            // the same point: a tap.
            return QString("drag %1 %2 %1 %2 0").arg(std::floor(at.x())).arg(std::floor(at.y()));
        }
    return {};
}

// Follows one random outline of the letter in a single stroke of roughly a dozen points, enough to
// keep its shape in a short command.
QString Monkey::trace() {
    Trace::Pad* p = s_.main_.trace_pad();
    if (!p || p->layout().polygons.empty()) return {};
    const Trace::Polygon& outline = rng_.pick(p->layout().polygons);
    QStringList words{"drag"};
    // An outline of 100 points gives a step of 8 and so the 13 points 0, 8, ... 96. Below 12
    // points the division gives 0, which would repeat the first point, hence the minimum of 1.
    const std::size_t step = std::max<std::size_t>(1, outline.size() / 12);
    for (std::size_t i = 0; i < outline.size() && words.size() < 60; i += step) {
        QPointF at = p->mapTo(&s_.main_, QPointF(outline[i].x, outline[i].y));
        words << QString::number(std::floor(at.x())) << QString::number(std::floor(at.y()));
    }
    // "drag" and two points make five words; with fewer there is no line to draw.
    if (words.size() < 5) return {};
    words << "200";
    return words.join(' ');
}

// Picks evenly among the enabled, pressable widgets of the screen. Those scrolled out of view
// count as well, as isVisibleTo only asks whether a widget is hidden.
QString Monkey::tap_control() {
    std::vector<QWidget*> shown;
    for (QWidget* w : s_.main_.findChildren<QWidget*>())
        if (w->isVisibleTo(&s_.main_) && w->isEnabled() && pressable(w)) shown.push_back(w);
    if (shown.empty()) return {};
    QWidget* w = rng_.pick(shown);
    const QString name = w->objectName();
    // A control with a name of its own is tapped by name (brought into view
    // first, as a child would scroll to it); any other at its centre, where it
    // shows (the islands of a map share one name).
    const auto same = std::count_if(shown.begin(), shown.end(),
                                    [&](QWidget* o) { return o->objectName() == name; });
    // Empty when no part of the widget is in view.
    QRect r = shown_rect(w, &s_.main_);
    // A name with a space would be split into two words of the command, so such a widget is tapped
    // by position. A shared name is used only when the widget is out of view and has no position
    // to tap.
    if (!name.isEmpty() && !name.startsWith("qt_") && !name.contains(' ') &&
        (same == 1 || r.isEmpty()))
        return "tap name=" + name;
    if (r.isEmpty()) return {};
    // Through QRectF because QRect::center works on whole pixels: 50 pixels from x = 100 have
    // their centre at 125 here and at 124 there.
    QPointF at = QRectF(r).center();
    return QString("drag %1 %2 %1 %2 0").arg(std::floor(at.x())).arg(std::floor(at.y()));
}

// Cases 0 to 7 have one chance in ten each; 8 and 9 fall to the default, so opening a subject gets
// two in ten.
QString Monkey::jump() {
    // Every way into a screen that the driver takes as the app does.
    switch (rng_.below(10)) {
    case 0:
        return "show home";
    case 1:
        return "show name";
    case 2: {
        const Trace::Set& set = rng_.pick(Trace::SETS);
        // The index may equal the number of items: a set of 5 gives 0 to 5, so one past the last
        // is tried as well.
        return QString("show trace %1 %2")
            .arg(QString::fromStdString(set.id))
            .arg(rng_.below(static_cast<std::uint32_t>(set.items.size()) + 1));
    }
    case 3:
        return "show bubbles";
    case 4:
        return "show time_up";
    case 5:
        return QString("show revision ") + SUBJECTS[rng_.below(4)];
    case 6:
        return "resume";
    case 7:
        return "show children";
    default:
        return QString("open ") + SUBJECTS[rng_.below(std::size(SUBJECTS))];
    }
}

// Gives one command, never an empty one. The order of the checks is the priority: a sequence
// already begun, an open file dialog, what suits the screen on show, and last the weighted mix
// that fits any screen. A special case that finds nothing to do falls through to the mix.
QString Monkey::pick_event() {
    if (!queued_.empty()) {
        QString next = queued_.front();
        queued_.pop_front();
        return next;
    }
    // A file dialog takes the pointer from the window: a child answers it.
    if (FileDialog::current()) {
        if (rng_.below(3) || photo_.isEmpty()) return "dialog cancel";
        // A folder of pictures gives one of them, good or damaged.
        QDir folder(photo_);
        // photo_ may name a file or a folder; for a file the list stays empty and the path itself
        // is opened. Sorting by name keeps the choice the same for the same seed.
        const QStringList files =
            folder.exists() ? folder.entryList(QDir::Files, QDir::Name) : QStringList{};
        // Without this an empty folder would itself be sent as the picture to open.
        if (folder.exists() && files.isEmpty()) return "dialog cancel";
        return "dialog open " +
               (files.isEmpty() ? photo_ : folder.filePath(files[rng_.below(files.size())]));
    }
    const QString screen = s_.main_.screen_name;
    if (screen == "gate" && rng_.below(4) == 0) {
        // An adult who knows the answer, digit by digit.
        const int answer = s_.main_.gate_answer();
        if (answer >= 0) {
            // An answer of 42 queues Key_4, Key_2 and Key_OK. The first is sent now, and the next
            // two calls take the rest before they look at anything else.
            for (QChar d : QString::number(answer)) queued_.push_back(QString("tap name=Key_") + d);
            queued_.push_back("tap name=Key_OK");
            QString first = queued_.front();
            queued_.pop_front();
            return first;
        }
    }
    // A child who plays the mini-games: the next bubble, a letter's outline.
    if (screen == "bubbles") {
        // 0 waits, 1 to 6 pop the next bubble, and 7 to 9 go on to the general mix, so wrong taps
        // and swipes happen during a game too.
        const std::uint32_t roll = rng_.below(10);
        // The game ends when its time is up: a child keeps at it a while.
        if (roll == 0) return QString("wait %1").arg(rng_.range(4, 10));
        if (roll < 7)
            if (QString pop = play_bubbles(); !pop.isEmpty()) return pop;
    }
    if (screen == "trace" && rng_.below(3) == 0) {
        if (QString stroke = trace(); !stroke.isEmpty()) return stroke;
    }
    // On a question, answering now and then carries rounds to their end, so
    // the result, the chest, the shop and the goal come into reach.
    if (screen == "question" && rng_.below(8) == 0)
        return rng_.below(10) < 8 ? "play right" : "play wrong";
    // The bounds below add up, so a branch's share is its bound less the one before: 520 in 1000
    // for boards and controls, 985 - 982 = 3 for the clock. Widening one branch takes from the
    // next unless the later bounds move too.
    const std::uint32_t roll = rng_.below(1000);
    QString event;
    if (roll < 520) {
        event = board_move();
        // On a board about half of these events stay a move and half become a tap on a control;
        // without a board all of them are taps.
        if (event.isEmpty() || rng_.below(2)) event = tap_control();
    } else if (roll < 610) {
        event = QString("drag %1 %2 %1 %2 0")
                    .arg(std::floor(rng_.real() * s_.main_.width()))
                    .arg(std::floor(rng_.real() * s_.main_.height()));
    } else if (roll < 700) {
        event = random_drag();
    } else if (roll < 780) {
        event = rng_.below(2) ? "swipe forward" : "swipe back";
    } else if (roll < 840) {
        event = "type " + random_text();
    } else if (roll < 920) {
        if (rng_.below(3) == 0) {
            event = QString("key ") + QChar('a' + static_cast<char>(rng_.below(26)));
        } else {
            event = QString("key ") + KEYS[rng_.below(std::size(KEYS))].name;
        }
    } else if (roll < 960) {
        event = rng_.below(10) < 7 ? "play right" : "play wrong";
    } else if (roll < 982) {
        event = jump();
    } else if (roll < 985) {
        // The clock moves on: an hour, or to another day (streaks, missions,
        // the day's games and time, goals that end).
        event = QString("advance %1").arg(rng_.below(2) ? 3600 : 86400);
    } else {
        // Time for the waits of the screens: the pause after an answer, a chest.
        event = QString("wait %1").arg(0.2 + rng_.range(0, 20) * 0.1, 0, 'f', 1);
    }
    // With nothing to press, a swipe back may lead off the screen, and the step still sends an
    // event.
    return event.isEmpty() ? "swipe back" : event;
}

// Sends one event and reports on it. The snapshot it compares with dates from the end of the last
// step, so a loss between two steps is reported by the next one.
Record Monkey::step() {
    // Read before the event, which may itself change the screen: what is allowed depends on where
    // the event was made.
    const std::string before_screen = s_.main_.screen_name.toStdString();
    const QString event = pick_event();
    // Taps are written as drags, so "drag 300 500 300 500 0" is told by its six words, equal x
    // values and time of 0. The kind is used only for the counts and the report.
    const std::string kind = event.startsWith("drag") && event.endsWith(" 0") &&
                                     event.split(' ').size() == 6 &&
                                     event.split(' ')[1] == event.split(' ')[3]
                                 ? "tap"
                                 : event.section(' ', 0, 0).toStdString();
    const std::string reply = s_.answer(event);
    ++events_;
    ++kinds_[kind];
    const std::string screen = s_.main_.screen_name.toStdString();
    screens_.insert(screen);

    Record now = earned(App.saved());
    bool spending = false;
    QStringList down = lowered(earned_, now, &spending);
    // Only the parents area lowers what was earned (erasing the progress), and
    // only the shop spends shells.
    Record faults = Record::array();
    if (!down.isEmpty() && before_screen != "parents")
        for (const QString& d : down) faults.push_back("lowered " + d.toStdString());
    if (spending && before_screen != "shop") faults.push_back("spent outside the shop");
    // Moved on even after a fault, so one loss is reported once and not again at every later step.
    earned_ = now;

    // What was earned is on disk by the time the event has answered.
    Record file = Record::object();
    // The file is loaded into a store of its own and goes through earned() like the live one, so
    // differences in how a value is written do not count.
    if (auto text = Storage::read(Store::SAVE_PATH)) {
        Store loaded;
        loaded.load_text(*text);
        file = earned(loaded.saved());
    } else {
        // With no file yet, a fresh store stands for it: that is fine until something has been
        // earned.
        file = earned(Store().saved());
    }
    const bool saved = file == now;
    // Counts steps with a fault, not faults: a step that lowers three values adds 1. Spending
    // outside the shop counts here too.
    lowered_count_ += faults.empty() ? 0 : 1;
    unsaved_count_ += saved ? 0 : 1;
    // A reply that is not valid JSON is kept in the report as plain text.
    Record answer = Rec::parse(reply);
    return Record{{"event", event.toStdString()},
                  {"kind", kind},
                  {"answer", answer.is_discarded() ? Record(reply) : answer},
                  {"screen", screen},
                  {"faults", faults},
                  {"saved", saved},
                  {"earned", now},
                  {"events", events_}};
}

Record Monkey::summary() const {
    Record kinds = Record::object();
    for (const auto& [k, n] : kinds_) kinds[k] = n;
    Record screens = Record::array();
    for (const std::string& s : screens_) screens.push_back(s);
    return Record{{"events", events_},
                  {"kinds", kinds},
                  {"screens", screens},
                  {"faults", lowered_count_},
                  {"unsaved", unsaved_count_}};
}

// ---- the driver's commands of the monkey and the soak ----------------------------

Session::~Session() = default;

std::string Session::monkey(const QStringList& words) {
    // monkey SEED [PHOTO]: a fresh monkey; monkey step [N]: N events, the last
    // one's report with the faults of all; monkey summary.
    const QString what = words.value(0);
    if (what == "step") {
        if (!monkey_) return Rec::dump(Record{{"error", "no monkey: monkey SEED first"}});
        // "step" alone means one event and "step 50" is read as a number. With more words good
        // stays false and the command is refused.
        bool good = words.size() == 1;
        const int n = words.size() == 2 ? words[1].toInt(&good) : 1;
        if (!good || n < 1 || n > 100000)
            return Rec::dump(Record{{"error", "monkey step wants a count from 1 to 100000"}});
        Record last, faults = Record::array();
        bool saved = true;
        for (int i = 0; i < n; ++i) {
            last = monkey_->step();
            // Each fault is kept with its event, because last is overwritten by the next round of
            // the loop.
            for (const Record& f : last["faults"])
                faults.push_back(Rec::text_of(last["event"]) + ": " + Rec::text_of(f));
            saved = saved && Rec::bool_of(last["saved"]);
        }
        // The report describes the last event, but its faults and saved now speak for all N: one
        // unsaved step makes saved false.
        last["faults"] = faults;
        last["saved"] = saved;
        return Rec::dump(last);
    }
    if (what == "summary" && words.size() == 1) {
        if (!monkey_) return Rec::dump(Record{{"error", "no monkey: monkey SEED first"}});
        return Rec::dump(monkey_->summary());
    }
    // What is neither a step nor a plain summary has to start with a seed, so "summary" with a
    // further word is refused here as not being a number.
    bool good = false;
    const qulonglong seed = what.toULongLong(&good);
    if (!good || words.size() > 2)
        return Rec::dump(Record{{"error", "monkey wants SEED [PHOTO], step [N] or summary"}});
    // Replaces an earlier monkey together with its counts and queue. Without PHOTO, value(1) is an
    // empty string and each file dialog is cancelled.
    monkey_ = std::make_unique<Monkey>(*this, seed, words.value(1));
    return Rec::dump(Record{{"ok", true}});
}

// Presses and releases one key. Names from KEYS come first, then a single letter or digit.
std::string Session::key(const QString& name) {
    int code = 0;
    QString text;
    for (const KeyName& k : KEYS)
        if (name == k.name) {
            code = k.key;
            text = QString::fromUtf8(k.text);
        }
    if (!code && name.size() == 1 && name[0].isLetterOrNumber()) {
        // Qt's codes for letters are those of the capitals: "a" gives code 65, while the text sent
        // stays "a".
        code = name[0].toUpper().unicode();
        text = name;
    }
    if (!code) return Rec::dump(Record{{"error", "key wants a letter, a digit or a key name"}});
    QWindow* w = window();
    if (!w) return Rec::dump(Record{{"error", "no window for keys"}});
    qt_handleKeyEvent(w, QEvent::KeyPress, code, Qt::NoModifier, text, false, 1);
    // The window is asked for again because the press may have closed or replaced it.
    if (window())
        qt_handleKeyEvent(window(), QEvent::KeyRelease, code, Qt::NoModifier, text, false, 1);
    return Rec::dump(Record{{"ok", true}});
}

std::string Session::objects() {
    // Every object of the app: the application's own children and each
    // window with everything under it (widgets, layouts, timers, animations).
    QList<QObject*> all = qApp->findChildren<QObject*>();
    // Windows are not children of the application object, so they are added here. A cleared screen
    // that still waits for its deleteLater has no parent and is counted as a window of its own.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        all << top;
        all << top->findChildren<QObject*>();
    }
    long long widgets = 0, timers = 0;
    for (QObject* o : all) {
        if (o->isWidgetType()) ++widgets;
        if (qobject_cast<QTimer*>(o)) ++timers;
    }
    // What the screen on show holds is built afresh with each screen; the rest
    // should stay the same from one screen to the next. Its kinds tell where a
    // leak is.
    QSet<QObject*> on_screen;
    if (Screen* s = main_.screen()) {
        on_screen << s;
        for (QObject* o : s->findChildren<QObject*>()) on_screen << o;
    }
    std::map<std::string, long long> kinds;
    long long outside = 0;
    for (QObject* o : all)
        if (!on_screen.contains(o)) {
            ++outside;
            // A class without Q_OBJECT goes by its nearest base that has it, so a Gestures object
            // is counted under QObject.
            ++kinds[o->metaObject()->className()];
        }
    Record classes = Record::object();
    for (const auto& [k, n] : kinds) classes[k] = n;
    const long long objects = all.size();
    // Stays -1 where /proc/self/status cannot be read. A line such as "VmRSS: 12345 kB" gives
    // 12345.
    long long rss_kib = -1;
    QFile status("/proc/self/status");
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                rss_kib = line.mid(6).trimmed().split(' ')[0].toLongLong();
    return Rec::dump(Record{{"objects", objects},
                            {"outside", outside},
                            {"widgets", widgets},
                            {"timers", timers},
                            {"top_levels", QApplication::topLevelWidgets().size()},
                            {"rss_kib", rss_kib},
                            {"pictures", Pics::cache_size()},
                            {"picture_kib", Pics::cache_bytes() / 1024},
                            {"outside_kinds", classes}});
}

} // namespace Driver
