/*
 * Runs the app from text commands on standard input and writes one JSON reply for each line it
 * takes. options and prepare turn the command line into a set clock, a random seed and recorded
 * speech. After that readable cuts the input into lines_, pump takes them one at a time, and
 * answer picks the command and turns an exception into an error reply. Taps and drags travel as
 * synthetic pointer events, typed text as key events. Positions are in the main widget's
 * coordinates both ways, so a point reported by widgets, pad or bubbles can be given back to drag.
 */
#include "ui/host/driver.h"

#include "core/app.h"
#include "core/clock.h"
#include "core/content.h"
#include "core/emoji.h"
#include "core/exercises.h"
#include "core/random.h"
#include "core/record.h"
#include "core/rounds.h"
#include "platform/file_dialog.h"
#include "ui/boards/board.h"
#include "ui/games/bubbles.h"
#include "ui/games/pad.h"
#include "ui/host/gestures.h"
#include "ui/host/main.h"
#include "ui/host/monkey.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScrollArea>
#include <QSocketNotifier>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <unistd.h>

// Qt Gui's entry for synthetic pointer input (the one Qt Test uses): the event
// takes the whole way a system event takes, through the window, its hit
// testing and the application's event filters, in window coordinates.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);

namespace Driver {

namespace {

// In bytes, counted before the line is decoded.
constexpr int MAX_LINE = 64 * 1024;
constexpr int DRAG_MS = 300;
constexpr int MAX_DRAG_MS = 60 * 1000;
// The pace of a drag's moves: drag_path puts about this many milliseconds between two of them.
constexpr int FRAME_MS = 16;
constexpr double MAX_WAIT = 3600;
// Bounds the coordinates of a drag on either side of zero, so points outside the window can still
// be given.
constexpr double MAX_COORD = 100000;
constexpr int SWIPE_MS = 250;

std::string reply(const Record& r) {
    return Rec::dump(r);
}

std::string error(const QString& why) {
    return reply(Record{{"error", why.toStdString()}});
}

Record ok() {
    return Record{{"ok", true}};
}

bool real(const QString& text, double& out) {
    bool good = false;
    out = text.toDouble(&good);
    return good && std::isfinite(out);
}

Record value_of(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return v.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    default:
        // Other types are passed on as text, and a type that has no text form gives an empty
        // string.
        return v.toString().toStdString();
    }
}

QString shown_text(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        // A button's text doubles & so that it is not taken as a shortcut mark.
        QString t = b->text();
        // The doubled mark is parked as a control character while single marks are removed, then
        // put back as one &: "Sal && &Mar" reads "Sal & Mar". Removing the marks first would lose
        // the real one.
        t.replace("&&", QString(QChar(0x1))).remove('&').replace(QChar(0x1), "&");
        return t;
    }
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* e = qobject_cast<const QTextEdit*>(w)) return e->toPlainText();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) return e->toPlainText();
    return {};
}

QString kind_of(const QWidget* w) {
    if (qobject_cast<const QAbstractButton*>(w)) return "button";
    if (qobject_cast<const QLabel*>(w)) return "label";
    if (is_input(w)) return "input";
    // For a class without its own Q_OBJECT this is the name of the nearest base that has one.
    return w->metaObject()->className();
}

QStringList tags_of(const QWidget* w) {
    QStringList tags;
    for (const QByteArray& name : w->dynamicPropertyNames())
        if (!name.startsWith("_q_")) tags << QString::fromUtf8(name);
    return tags;
}

bool named(const QWidget* w) {
    // Qt names inner parts of its widgets with a qt_ prefix, such as a scroll area's viewport;
    // those do not count as named.
    return !w->objectName().isEmpty() && !w->objectName().startsWith("qt_");
}

} // namespace

bool is_input(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w);
}

QRect shown_rect(const QWidget* w, const QWidget* window) {
    QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    // Each ancestor cuts off what lies outside it, so a widget scrolled out of its area gives an
    // empty rectangle and a half-scrolled one just the part inside. Siblings lying on top are not
    // taken into account.
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        r &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return r & window->rect();
}

// ---- options -----------------------------------------------------------------

bool wanted(const QStringList& args) {
    return args.contains("--drive");
}

bool local_time(const QString& text, double& unix_time, int& offset) {
    static const QRegularExpression form("^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2})$");
    QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return false;
    // The pattern checks digits and places alone; a month 13 or an hour 25 passes it and is caught
    // by isValid.
    QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    QTime time(m.captured(4).toInt(), m.captured(5).toInt());
    if (!date.isValid() || !time.isValid()) return false;
    QDateTime at(date, time, Qt::LocalTime);
    // A time skipped when the clocks go forward is moved or refused by Qt.
    if (!at.isValid() || at.date() != date || at.time() != time) return false;
    unix_time = static_cast<double>(at.toSecsSinceEpoch());
    // The offset is the one in force at that moment, so summer time is included.
    offset = at.offsetFromUtc();
    return true;
}

std::optional<Options> options(const QStringList& args, QString* error) {
    Options o;
    o.fake_speech = args.contains("--fake-speech");
    // A missing value and a bad one are refused alike; nullopt then tells the caller not to go on,
    // with the reason in error when that pointer is given.
    if (qsizetype at = args.indexOf("--now"); at >= 0) {
        double unix_time = 0;
        int offset = 0;
        if (at + 1 >= args.size() || !local_time(args.at(at + 1), unix_time, offset)) {
            if (error) *error = "--now wants a local time that exists, as YYYY-MM-DDTHH:MM";
            return std::nullopt;
        }
        o.now = unix_time;
        o.offset = offset;
    }
    if (qsizetype at = args.indexOf("--board"); at >= 0) {
        if (at + 1 >= args.size()) {
            if (error) *error = "--board wants a JSON file of one activity";
            return std::nullopt;
        }
        o.board = board_file(args.at(at + 1), error);
        if (!o.board) return std::nullopt;
        const Record& y = Rec::at(*o.board, "y");
        // The first entry of y becomes the board's year; with y missing, empty or not a list,
        // board_year keeps its default and the session falls back on the app's year.
        if (y.is_array() && !y.empty()) o.board_year = int(Rec::int_of(y[0]));
        if (std::string s = Rec::text_at(*o.board, "subject"); !s.empty()) o.board_subject = s;
        // Year and subject now live in the options, so the record handed to show_board holds the
        // activity without them.
        o.board->erase("y");
        o.board->erase("subject");
    }
    if (qsizetype at = args.indexOf("--seed"); at >= 0) {
        bool good = false;
        // good stays false when no value follows --seed, so that case ends in the same message as
        // text that is not a number. Zero is a valid seed.
        const qulonglong seed = at + 1 < args.size() ? args.at(at + 1).toULongLong(&good) : 0;
        if (!good) {
            if (error) *error = "--seed wants a whole number from 0 to 18446744073709551615";
            return std::nullopt;
        }
        o.seed = seed;
    }
    return o;
}

std::optional<Record> board_file(const QString& path, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = "--board: " + why;
        return std::nullopt;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fail("cannot read " + path);
    // Asks for one byte beyond the limit: getting it proves the file too large without reading the
    // rest.
    QByteArray bytes = file.read(Content::MAX_BYTES + 1);
    if (bytes.size() > Content::MAX_BYTES) return fail(path + " is too large");
    Record entry = Rec::parse(bytes.toStdString(), Content::MAX_DEPTH);
    if (entry.is_discarded() || !entry.is_object()) return fail(path + " is not a JSON map");
    // An entry of a question file becomes the record a round would make of it.
    Record record = entry.contains("id") ? entry : Exercises::activity(entry);
    // The converted record may lack the years, and options reads them from the record returned
    // here.
    if (entry.contains("y")) record["y"] = entry["y"];
    if (std::string reason = Exercises::check(record); !reason.empty())
        return fail(QString::fromStdString(reason));
    // A picture without a drawing is refused at the start, with its name, instead of being found
    // out when the board is on screen.
    for (const std::string& pic : Exercises::pics_in(record))
        if (!Pics::has_drawing(pic)) return fail("no drawing for " + QString::fromStdString(pic));
    return record;
}

Recorder& recorder() {
    // One recorder for the whole run: prepare hands it to Speech as the engine and said reads its
    // list, so both must reach the same object. It is built at first use.
    static Recorder r;
    return r;
}

void prepare(const Options& options) {
    // An option that was not given leaves its part of the app untouched.
    if (options.now) Clock::set_fake(*options.now, options.offset);
    if (options.seed) Random::seed(*options.seed);
    if (options.fake_speech) Speech::set_engine(&recorder());
}

// ---- reading standard input ----------------------------------------------------

Session::Session(Main& main, const Options& options)
    : main_(main), fake_speech_(options.fake_speech) {
    // Started here because stamp reads it for every pointer event, and an unstarted timer has no
    // defined elapsed time.
    clock_.start();
    if (options.board) {
        int year = options.board_year > 0 ? options.board_year : App.year;
        // board_year is 0 or less when the file named no year; the clamp keeps either source
        // within 1 to 4, so a file with year 9 shows as year 4.
        main_.show_board(*options.board, std::clamp(year, 1, 4), options.board_subject);
    }
    // Qt's own file dialog, which the dialog command can see and answer.
    FileDialog::use_native(false);
}

void Session::listen() {
    notifier_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &Session::readable);
}

void Session::readable() {
    char buf[4096];
    // One read for each signal is enough: if more than 4096 bytes wait, the notifier fires again.
    // A read that was interrupted or found nothing is simply left for the next signal.
    ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {
        // At the end of input the descriptor stays readable, so an enabled notifier would fire
        // without pause.
        notifier_->setEnabled(false);
        ended_ = true;
        // A last line without a newline still counts as a command. ended_ makes pump quit the app
        // after the queued lines are answered, not before.
        if (!pending_.isEmpty() || overlong_)
            lines_.push_back(overlong_ ? std::nullopt
                                       : std::optional<QString>(QString::fromUtf8(pending_)));
        pending_.clear();
        pump();
        return;
    }
    // Bytes are collected undecoded and turned into text a whole line at a time, since a read may
    // end in the middle of a UTF-8 character.
    pending_.append(buf, n);
    for (qsizetype end; (end = pending_.indexOf('\n')) >= 0;) {
        QByteArray line = pending_.left(end);
        pending_.remove(0, end + 1);
        // nullopt holds the place of a line that was too long, so it gets its error reply in order
        // with the other replies.
        lines_.push_back(overlong_ || line.size() > MAX_LINE
                             ? std::nullopt
                             : std::optional<QString>(QString::fromUtf8(line)));
        overlong_ = false;
    }
    if (pending_.size() > MAX_LINE) {
        // The bytes so far are dropped to bound the memory, and the flag marks whatever follows up
        // to the next newline as the same line. A line of 200000 bytes thus gives one error, and
        // the line after it is read as usual.
        overlong_ = true;
        pending_.clear();
    }
    pump();
}

void Session::pump() {
    // A command that runs the event loop (wait, drag) is not interrupted by
    // the next line; the next one starts when it has answered.
    if (busy_) return;
    if (lines_.empty()) {
        if (ended_) QCoreApplication::quit();
        return;
    }
    std::optional<QString> line = lines_.front();
    // The line leaves the queue before it runs, because a command with an event loop lets readable
    // add lines to the queue meanwhile.
    lines_.pop_front();
    busy_ = true;
    std::string out = line ? answer(*line) : error("line too long");
    busy_ = false;
    out += '\n';
    std::fwrite(out.data(), 1, out.size(), stdout);
    // Flushed at once, as the other side may wait for this reply before it sends its next line;
    // output to a pipe is otherwise held back in a buffer.
    std::fflush(stdout);
    if (line && line->trimmed() == "quit") {
        // Lines queued behind quit are dropped. Clearing ended_ and stopping the notifier keep a
        // pump call that is still due from acting again, and the app quits from the event loop
        // after the reply is out.
        lines_.clear();
        ended_ = false;
        if (notifier_) notifier_->setEnabled(false);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return;
    }
    // Posted events (deferred deletes, layout) run before the next command.
    if (!lines_.empty() || ended_) QTimer::singleShot(0, this, &Session::pump);
}

// ---- commands ----------------------------------------------------------------------

std::string Session::answer(const QString& raw) {
    try {
        QString line = raw;
        while (line.endsWith('\r') || line.endsWith('\n')) line.chop(1);
        QString trimmed = line.trimmed();
        if (trimmed.isEmpty()) return error("empty command");
        // The command is the first word. line keeps its leading and trailing blanks, because type
        // needs the text exactly as sent, while the other commands work from the trimmed copy or
        // its words.
        qsizetype space = trimmed.indexOf(' ');
        QString command = space < 0 ? trimmed : trimmed.left(space);
        QString rest = space < 0 ? QString() : trimmed.mid(space + 1).trimmed();
        QStringList words = rest.split(' ', Qt::SkipEmptyParts);

        if (command == "screen" && words.isEmpty())
            return reply(Record{{"screen", main_.screen_name.toStdString()}});
        if (command == "caption" && words.isEmpty())
            return reply(Record{{"caption", main_.caption_text().toStdString()}});
        if (command == "widgets" && words.isEmpty()) return widgets();
        if (command == "tap") return tap(rest);
        if (command == "drag") return drag_command(words);
        if (command == "swipe") return swipe(rest);
        if (command == "type") {
            // The text is everything after one space, blanks included.
            qsizetype start = line.indexOf("type") + 5;
            return type(start <= line.size() ? line.mid(start) : QString());
        }
        if (command == "play") {
            if (rest != "right" && rest != "wrong") return error("play wants right or wrong");
            if (main_.screen_name != "question") return error("no question on screen");
            // play reports whether the question took an answer, so a question on screen that
            // cannot take one is an error, not a silent ok.
            if (!main_.play(rest == "right")) return error("the question cannot be answered now");
            return reply(ok());
        }
        // The ways into a round that the home screen's buttons take.
        if (command == "open") {
            if (words.size() != 1 ||
                std::find(Exercises::SUBJECTS.begin(), Exercises::SUBJECTS.end(),
                          rest.toStdString()) == Exercises::SUBJECTS.end())
                return error("open wants a subject: math, portuguese, science, english or extra");
            main_.open_subject(rest.toStdString());
            return reply(Record{{"screen", main_.screen_name.toStdString()}});
        }
        if (command == "resume" && words.isEmpty()) {
            if (!main_.round.resumable()) return error("no round to resume");
            main_.resume_round();
            return reply(Record{{"screen", main_.screen_name.toStdString()}});
        }
        if (command == "question" && words.isEmpty()) {
            Record q = main_.current_question();
            if (main_.screen_name != "question" || !q.is_object() || q.empty())
                return error("no question on screen");
            return reply(Record{{"question", q}});
        }
        if (command == "count" && words.isEmpty()) {
            int n = main_.question_count();
            if (n <= 0) return error("no round is being played");
            return reply(Record{{"count", n}});
        }
        if (command == "gate" && words.isEmpty()) {
            int n = main_.gate_answer();
            // A negative number means that no gate is up; zero would be passed on as an answer.
            if (n < 0) return error("the parents gate is not showing");
            return reply(Record{{"gate", n}});
        }
        if (command == "dialog") {
            // The path is everything after "open " or "save ", blanks included.
            QString how = words.value(0);
            qsizetype at =
                rest.startsWith("open ") || rest.startsWith("save ") ? line.indexOf(how + " ") : -1;
            // Both "open " and "save " are five characters long, so at + 5 is where the path
            // starts for either. Blanks inside the path stay, those at its ends go. Without a path
            // the command reaches dialog with an empty one and is refused there.
            return dialog(how, at < 0 ? QString() : line.mid(at + 5).trimmed());
        }
        if (command == "said" && words.isEmpty()) return said();
        if (command == "board" && words.isEmpty()) return board();
        if (command == "store") return store(rest);
        if (command == "shot") return shot(rest);
        if (command == "wait") return wait(rest);
        if (command == "advance") return advance(rest);
        if (command == "show") return show(words);
        if (command == "pad" && words.isEmpty()) return pad();
        if (command == "bubbles" && words.isEmpty()) return bubbles();
        if (command == "monkey") return monkey(words);
        if (command == "key" && words.size() == 1) return key(rest);
        if (command == "objects" && words.isEmpty()) return objects();
        if (command == "quit" && words.isEmpty()) return reply(ok());
        // These commands were matched above when they stood alone, so one that gets here came with
        // arguments and is told so.
        static const QStringList plain = {"screen",  "caption", "widgets", "question", "count",
                                          "gate",    "said",    "board",   "quit",     "pad",
                                          "bubbles", "resume",  "objects"};
        if (plain.contains(command)) return error(command + " takes no arguments");
        return error("unknown command: " + command);
    } catch (...) {
        return error("the command failed");
    }
}

std::string Session::widgets() {
    Record list = Record::array();
    for (QWidget* w : main_.findChildren<QWidget*>()) {
        // Asks whether the widget would show if the main widget did, so the list does not depend
        // on the window being up. Widgets scrolled out of view are listed too.
        if (!w->isVisibleTo(&main_)) continue;
        QStringList tags = tags_of(w);
        if (!named(w) && tags.isEmpty()) continue;
        Record tag_values = Record::object();
        for (const QString& t : tags)
            tag_values[t.toStdString()] = value_of(w->property(t.toUtf8().constData()));
        // The rectangle is the whole widget, unclipped; tap aims by shown_rect instead, so its
        // point can differ from this rectangle's centre.
        QPoint at = w->mapTo(&main_, QPoint(0, 0));
        list.push_back(Record{
            {"name", w->objectName().toStdString()},
            {"tags", tag_values},
            {"kind", kind_of(w).toStdString()},
            {"text", shown_text(w).toStdString()},
            {"enabled", w->isEnabled()},
            {"rect",
             {{"x", at.x()}, {"y", at.y()}, {"width", w->width()}, {"height", w->height()}}}});
    }
    return reply(Record{{"widgets", list}});
}

QWidget* Session::find(const QString& selector) const {
    QString key, value;
    // Split at the first = alone, so text=1 + 1 = 2 looks for the text "1 + 1 = 2".
    qsizetype eq = selector.indexOf('=');
    if (eq < 0) {
        key = selector;
    } else {
        key = selector.left(eq);
        value = selector.mid(eq + 1);
    }
    QByteArray tag = key.toUtf8();
    for (QWidget* w : main_.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&main_) || !w->isEnabled()) continue;
        bool match = false;
        if (eq >= 0 && key == "name") {
            match = w->objectName() == value;
        } else if (eq >= 0 && key == "text") {
            match = shown_text(w) == value;
        } else if (!tag.startsWith("_q_")) {
            QVariant v = w->property(tag.constData());
            // property() also answers for built-in properties such as enabled; the name must be
            // among the dynamic ones to count as a tag.
            if (!v.isValid() || !w->dynamicPropertyNames().contains(tag)) continue;
            // A bare tag matches a widget that carries it switched on.
            match = eq >= 0
                        ? v.toString() == value
                        : (v.typeId() == QMetaType::Bool ? v.toBool() : !v.toString().isEmpty());
        }
        // The first match in findChildren order wins when several widgets fit; hidden and disabled
        // ones were passed over before.
        if (match) return w;
    }
    return nullptr;
}

int Session::stamp() {
    int t = static_cast<int>(clock_.elapsed());
    // Stamps strictly rise, even for events sent within one millisecond: if the clock reads 500
    // twice, the second event gets 501. A press and its release therefore never share a time.
    last_stamp_ = std::max(t, last_stamp_ + 1);
    return last_stamp_;
}

QWindow* Session::window() const {
    return main_.top()->windowHandle();
}

// Points are the controller's reference pixels; the window may show them scaled.
void Session::send(QPointF at, Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type) {
    QWindow* w = window();
    // Without a native window the event is dropped silently, so tap and drag_path check window()
    // first and report it.
    if (!w) return;
    QPointF local = main_.to_top(at);
    qt_handleMouseEvent(w, local, w->mapToGlobal(local), state, button, type, Qt::NoModifier,
                        stamp());
}

void Session::press(QPointF at) {
    send(at, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
}

void Session::move(QPointF at) {
    // No button changes in a move, so the button is none while the state says that left is held;
    // Pad, for one, ignores moves without it.
    send(at, Qt::LeftButton, Qt::NoButton, QEvent::MouseMove);
}

void Session::release(QPointF at) {
    // The state is what is held after the event, so it is empty here, with left named as the
    // button that changed.
    send(at, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
}

void Session::run_for(int ms) {
    QEventLoop loop;
    // A nested loop: timers, painting and new input go on while the command waits, and busy_ keeps
    // pump from starting another command meanwhile. With 0 ms it ends as soon as the loop handles
    // the timer.
    QTimer::singleShot(std::max(0, ms), &loop, &QEventLoop::quit);
    loop.exec();
}

bool Session::drag(QPointF from, QPointF to, int ms) {
    return drag_path({from, to}, ms);
}

bool Session::drag_path(const std::vector<QPointF>& path, int ms) {
    if (!window() || path.empty()) return false;
    press(path.front());
    std::size_t legs = std::max<std::size_t>(1, path.size() - 1);
    // The time is shared equally between the legs whatever their length. 300 ms over two legs
    // gives 150 each, which is 9 steps of 16 ms; the divisions round down, so a drag may end a
    // little early.
    int leg_ms = ms / static_cast<int>(legs);
    for (std::size_t k = 1; k < path.size(); ++k) {
        QPointF from = path[k - 1], to = path[k];
        int steps = std::max(1, leg_ms / FRAME_MS);
        for (int i = 1; i <= steps; ++i) {
            // With no time to spend the moves go out back to back without running the event loop,
            // but each leg still has at least one move, which lands on its end point.
            if (leg_ms > 0) run_for(leg_ms / steps);
            double t = static_cast<double>(i) / steps;
            move(from + (to - from) * t);
        }
    }
    // A path of one point comes here straight from the press, which makes it a tap.
    release(path.back());
    return true;
}

std::string Session::tap(const QString& selector) {
    if (selector.isEmpty()) return error("tap wants name=N, text=T or a tag");
    QWidget* w = find(selector);
    if (!w) return error("no visible, enabled widget matches " + selector);
    QRect shown = shown_rect(w, &main_);
    // A finger cannot reach what is scrolled away: bring it into view first.
    if (shown.isEmpty() && main_._host()->isAncestorOf(w)) {
        main_._scroll()->ensureWidgetVisible(w, 0, 0);
        // Scrolling has moved the widget, so its rectangle is taken afresh.
        shown = shown_rect(w, &main_);
    }
    if (shown.isEmpty() || !window()) return error(selector + " is not on screen");
    // The centre of the part inside its ancestors, not of the whole widget: a button half scrolled
    // away is tapped on the half that can be reached.
    QPointF at = QRectF(shown).center();
    press(at);
    release(at);
    // From here on the reply needs the point alone; the tap may have changed the screen and
    // removed the widget.
    Record r = ok();
    r["x"] = at.x();
    r["y"] = at.y();
    return reply(r);
}

std::string Session::drag_command(const QStringList& words) {
    // Points in pairs, then an optional duration: an odd count ends with it.
    if (words.size() < 4) return error("drag wants X1 Y1 X2 Y2 [X3 Y3 ...] [MS]");
    // Drops the odd word at the end: 5 words give 4 coordinates and a duration, 6 give three
    // points and the default duration.
    qsizetype coords = words.size() - words.size() % 2;
    std::vector<QPointF> path;
    for (qsizetype i = 0; i < coords; i += 2) {
        double x = 0, y = 0;
        for (qsizetype j : {i, i + 1})
            if (!real(words[j], j == i ? x : y) || std::abs(j == i ? x : y) > MAX_COORD)
                return error("drag: " + words[j] + " is not a coordinate");
        path.emplace_back(x, y);
    }
    int ms = DRAG_MS;
    if (coords < words.size()) {
        bool good = false;
        ms = words.last().toInt(&good);
        // toInt refuses fractions and text, and the upper bound keeps one command from holding the
        // queue for more than a minute.
        if (!good || ms < 0 || ms > MAX_DRAG_MS)
            return error(QString("drag: MS is a whole number from 0 to %1").arg(MAX_DRAG_MS));
    }
    if (!drag_path(path, ms)) return error("no window to drag in");
    return reply(ok());
}

std::string Session::swipe(const QString& way) {
    if (way != "forward" && way != "back") return error("swipe wants forward or back");
    bool forward = way == "forward";
    double w = main_.width(), h = main_.height();
    // Start on a row where the finger is not taken by a game, an input or a
    // draggable tile, or the swipe would not be a swipe.
    for (int k = 0; k <= 18; ++k) {
        // Tries the middle row first, then rows a twentieth of the height further out, below and
        // above in turn: k = 1 gives h/2 + h/20, k = 2 gives h/2 - h/20, and k = 18 ends at h/20
        // from the top.
        double y = h / 2 + ((k % 2) ? 1 : -1) * ((k + 1) / 2) * h / 20;
        QPointF from(forward ? 0.15 * w : 0.85 * w, y);
        QPointF to(forward ? 0.85 * w : 0.15 * w, y);
        QWidget* hit = Gestures::_control_at(main_._host(), main_._host()->mapFrom(&main_, from));
        // The check is made where the finger goes down; what the swipe crosses later is not looked
        // at.
        if (main_.gestures()._uses_finger(hit)) continue;
        if (!drag(from, to, SWIPE_MS)) return error("no window to swipe in");
        return reply(ok());
    }
    return error("no free place to swipe");
}

std::string Session::type(const QString& text) {
    if (text.isEmpty()) return error("type wants a text");
    QWidget* target = QApplication::focusWidget();
    // The application has no focus widget while its window is inactive; the main widget still
    // remembers which of its children would have it.
    if (!target || !main_.isAncestorOf(target)) target = main_.focusWidget();
    // A text input takes the characters as typed text; a widget tagged
    // takes_keys (the write board) gets them as the key presses of a keyboard.
    bool keys = target && (is_input(target) || target->property("takes_keys").toBool());
    if (!keys || !target->isVisibleTo(&main_) || !target->isEnabled())
        return error("no input has the focus");
    // A key may close the screen and delete the target, so the pointer is checked before each
    // event and clears itself when the widget is gone. The remaining characters are then dropped.
    QPointer<QWidget> guard(target);
    // Goes by code points, so an emoji stored as two UTF-16 units arrives as one key press.
    for (char32_t c : text.toUcs4()) {
        if (!guard) break;
        QString one = QString::fromUcs4(&c, 1);
        // The key code is 0 and the character travels in the event's text, so a widget that takes
        // these keys has to read text(), not key().
        QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, one);
        QCoreApplication::sendEvent(guard, &down);
        if (!guard) break;
        QKeyEvent up(QEvent::KeyRelease, 0, Qt::NoModifier, one);
        QCoreApplication::sendEvent(guard, &up);
    }
    // An input reports its full text after typing, another widget its name; if the target
    // vanished, the reply is a bare ok.
    Record r = ok();
    if (guard && is_input(guard))
        r["text"] = shown_text(guard).toStdString();
    else if (guard)
        r["to"] = guard->objectName().toStdString();
    return reply(r);
}

std::string Session::board() {
    auto* b = qobject_cast<Board*>(main_.board());
    if (!b) return error("no board on screen");
    return reply(Record{{"board", b->describe(&main_)}});
}

std::string Session::dialog(const QString& how, const QString& path) {
    QFileDialog* shown = FileDialog::current();
    // The bare command is a question: it gives the title of the open dialog and leaves it open.
    if (how.isEmpty()) {
        if (!shown) return error("no file dialog is open");
        return reply(Record{{"dialog", shown->windowTitle().toStdString()}});
    }
    if (how == "cancel") {
        if (!FileDialog::answer(QString())) return error("no file dialog is open");
        return reply(ok());
    }
    if ((how != "open" && how != "save") || path.isEmpty())
        return error("dialog wants nothing, open PATH, save PATH or cancel");
    if (!shown) return error("no file dialog is open");
    // Opening takes a file that is there; saving names the file to write.
    if ((how == "save") != (shown->acceptMode() == QFileDialog::AcceptSave))
        return error(how == "save" ? "the file dialog on show opens a file"
                                   : "the file dialog on show saves a file");
    // A relative path is resolved against the process's working folder, whatever folder the dialog
    // shows, and the reply names the file in full.
    QString absolute = QFileInfo(path).absoluteFilePath();
    if (!FileDialog::answer(absolute)) return error("the file dialog did not take " + path);
    Record r = ok();
    r["file"] = absolute.toStdString();
    return reply(r);
}

std::string Session::said() {
    if (!fake_speech_) return error("speech is recorded only with --fake-speech");
    Record list = Record::array();
    for (const Speech::Part& p : recorder().said)
        list.push_back(Record{{"text", p.text}, {"lang", p.lang}});
    // Reading empties the list, so each call gives what was said since the last one.
    recorder().said.clear();
    return reply(Record{{"said", list}});
}

std::string Session::store(const QString& key) {
    if (key.isEmpty()) return error("store wants a key");
    Record saved = App.saved();
    std::string k = key.toStdString();
    // The key is one top-level field; a.b is looked up as that very name and not as a path into a
    // map.
    if (!saved.is_object() || !saved.contains(k)) return error("no saved field " + key);
    return reply(Record{{"store", saved[k]}});
}

std::string Session::shot(const QString& file) {
    if (file.isEmpty()) return error("shot wants a file name");
    // Only a picture file is written, so a slip of the name cannot overwrite
    // the progress file or anything else that is not a picture.
    if (!file.endsWith(".png", Qt::CaseInsensitive)) return error("shot writes only .png files");
    QFileInfo info(file);
    // A folder may also bear a name that ends in .png; it is told apart here, before anything is
    // opened.
    if (info.exists() && !info.isFile()) return error(file + " is not a file");
    if (!info.absoluteDir().exists()) return error("no folder for " + file);
    // The widget is drawn into the image rather than copied from the screen, so windows lying over
    // it do not show.
    QImage image = main_.grab().toImage();
    if (image.isNull()) return error("the window could not be drawn");
    // QSaveFile writes beside the target and puts the file in place at commit, so a failed write
    // leaves an earlier picture as it was.
    QSaveFile out(info.absoluteFilePath());
    if (!out.open(QIODevice::WriteOnly)) return error("cannot write " + file);
    QImageWriter writer(&out, "png");
    if (!writer.write(image) || !out.commit()) return error("cannot write " + file);
    Record r = ok();
    r["file"] = info.absoluteFilePath().toStdString();
    // In image pixels, which on a scaled display are more than the widget's own width and height.
    r["width"] = image.width();
    r["height"] = image.height();
    return reply(r);
}

std::string Session::wait(const QString& seconds) {
    double s = 0;
    if (!real(seconds, s) || s < 0 || s > MAX_WAIT)
        return error(QString("wait wants seconds from 0 to %1").arg(MAX_WAIT));
    // The upper limit of 3600 s comes to 3600000 ms, well within an int; 0.0004 s rounds to 0.
    run_for(static_cast<int>(std::lround(s * 1000)));
    return reply(ok());
}

std::string Session::advance(const QString& seconds) {
    double s = 0;
    if (!real(seconds, s) || s < 0 || s > 1e9) return error("advance wants seconds, 0 or more");
    // Without --now the clock is fixed at the present moment first.
    if (!Clock::is_fake()) {
        double now = Clock::now();
        Clock::set_fake(now, Clock::utc_offset(now));
    }
    // No event loop runs in this command; anything that is to react to the new time through events
    // gets its turn after the reply.
    Clock::advance(s);
    double now = Clock::now();
    // Hour and minute are padded to two digits, as in the form --now takes: 90 s after 09:59 the
    // reply ends in T10:00, with the seconds cut off.
    QString local = QString("%1T%2:%3")
                        .arg(QString::fromStdString(Clock::local_date(now)))
                        .arg(Clock::local_hour(now), 2, 10, QChar('0'))
                        .arg(Clock::local_minute(now), 2, 10, QChar('0'));
    Record r = ok();
    r["now"] = local.toStdString();
    r["unix"] = static_cast<long long>(std::floor(now));
    return reply(r);
}

// ---- the mini-games ---------------------------------------------------------------------

std::string Session::show(const QStringList& words) {
    // Opens a screen the way the app does, for screens that nothing offers yet.
    QString name = words.value(0);
    if (name == "home" && words.size() == 1) {
        main_.show_home();
    } else if (name == "bubbles" && words.size() == 1) {
        main_.show_bubbles();
    } else if (name == "trace" && words.size() <= 3) {
        bool good = true;
        // Without an index the first item is meant, and without a set as well, "letras". A fourth
        // word fails the size test above and ends in the usage message.
        int index = words.size() == 3 ? words[2].toInt(&good) : 0;
        if (!good) return error("show trace wants SET [INDEX]");
        main_.show_trace(words.size() >= 2 ? words[1].toStdString() : "letras", index);
    } else if (name == "time_up" && words.size() == 1) {
        main_.show_time_up();
    } else if (name == "name" && words.size() == 1) {
        main_._ask_name();
    } else if (name == "children" && words.size() == 1) {
        main_.show_children();
    } else if (name == "revision" && words.size() == 2) {
        main_.show_revision(words[1].toStdString());
    } else {
        return error("show wants home, name, children, trace [SET [INDEX]], bubbles, time_up or "
                     "revision SUBJECT");
    }
    // The name is read after the call, so the reply tells which screen the app is on, not just
    // which was asked for.
    return reply(Record{{"screen", main_.screen_name.toStdString()}});
}

std::string Session::pad() {
    Trace::Pad* p = main_.trace_pad();
    if (!p) return error("no tracing pad on screen");
    auto at = [&](double x, double y) {
        // Pad positions are moved into the main widget's coordinates, the ones drag takes, so a
        // script can trace the letter from this reply.
        QPointF m = p->mapTo(&main_, QPointF(x, y));
        return Record::array({m.x(), m.y()});
    };
    Record cells = Record::array();
    for (const Trace::Cell& c : p->letter_cells())
        cells.push_back(at((c.col + 0.5) * Trace::CELL, (c.row + 0.5) * Trace::CELL));
    Record outlines = Record::array();
    for (const Trace::Polygon& poly : p->layout().polygons) {
        Record points = Record::array();
        for (const Trace::Point& pt : poly) points.push_back(at(pt.x, pt.y));
        outlines.push_back(points);
    }
    // Scored on the strokes as they are now; asking changes nothing on the pad.
    Trace::Result r = p->check();
    return reply(Record{{"item", p->item().toStdString()},
                        {"font_size", p->layout().font_size},
                        {"strokes", p->strokes().size()},
                        {"cells", cells},
                        {"outlines", outlines},
                        {"check", {{"stars", r.stars}, {"cover", r.cover}, {"stay", r.stay}}}});
}

std::string Session::bubbles() {
    Bubbles* b = main_.bubbles();
    if (!b) return error("no bubbles game on screen");
    Record list = Record::array();
    for (int i = 0; i < static_cast<int>(b->game().bubbles.size()); ++i) {
        // The list keeps the game's order, so entry i is the bubble that Bubbles::tap(i) means.
        QRectF r = b->bubble_rect(i);
        QPointF c = b->mapTo(&main_, r.center());
        list.push_back(Record{{"number", b->game().bubbles[static_cast<std::size_t>(i)].number},
                              {"x", c.x()},
                              {"y", c.y()},
                              {"r", r.width() / 2}});
    }
    return reply(Record{{"current", b->current()},
                        {"next", b->next()},
                        {"rows", b->rows()},
                        {"playing", b->playing()},
                        {"time_left", b->time_left()},
                        {"bubbles", list}});
}

} // namespace Driver
