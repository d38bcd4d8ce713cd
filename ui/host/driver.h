#pragma once
// Automation of the running app: `maralume --drive` reads one command a line
// on standard input and answers each with one line of JSON on standard output.
// Taps, drags and swipes are real pointer events into the window, so they pass
// through the same gesture handling as a finger.
#include "core/record.h"
#include "core/speech.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Main;
class QSocketNotifier;
class QWidget;
class QRect;
class QWindow;

namespace Driver {

class Monkey;

struct Options {
    bool fake_speech = false;
    // Unix time and UTC offset of --now.
    std::optional<double> now;
    int offset = 0;
    // --board FILE: one activity shown alone, in a year and subject.
    std::optional<Record> board;
    int board_year = 0; // 0: the child's year
    std::string board_subject = "portuguese";
    // The app's random source starts from this seed: the same seed gives the
    // same rounds, gates and missions.
    std::optional<std::uint64_t> seed;
};

// The activity record of a --board file: an activity entry (as in a question
// file) or a ready record, checked as a downloaded activity is. Empty with
// error set when it cannot be played.
std::optional<Record> board_file(const QString& path, QString* error);

// True when the command line asks for drive mode.
bool wanted(const QStringList& args);
// The drive-mode options; empty with error set for a bad --now or --seed.
std::optional<Options> options(const QStringList& args, QString* error);
// Unix time and the local zone's offset of a local time "YYYY-MM-DDTHH:MM";
// false for text of another form or a time the local clocks skip.
bool local_time(const QString& text, double& unix_time, int& offset);

// A speech engine that says nothing and remembers every part handed to it.
class Recorder : public Speech::Engine {
  public:
    Speech::Parts said;
    bool enabled() override { return true; }
    std::vector<Speech::Voice> voices() override { return {{"pt", "pt-PT"}, {"en", "en-GB"}}; }
    void say(const std::string& text, const std::string& voice, double, double, int) override {
        said.push_back({text, voice == "en" ? "en" : "pt"});
    }
    void stop() override {}
    bool is_speaking() override { return false; }
};

// The part of the widget that shows in the window: its rectangle cut by
// every ancestor's, in window coordinates.
QRect shown_rect(const QWidget* w, const QWidget* window);
// A one-line or multi-line text input.
bool is_input(const QWidget* w);

// The recorder of this run.
Recorder& recorder();
// Starts the clock at --now, seeds the random source with --seed and, with
// fake speech, installs the recorder as the speech engine. Runs before the store loads, so its
// dates follow the clock.
void prepare(const Options& options);

class Session : public QObject {
  public:
    Session(Main& main, const Options& options);
    ~Session() override;

    // Starts reading standard input; its end quits the app.
    void listen();
    // One command line in, one line of JSON out (without the newline).
    std::string answer(const QString& line);

  private:
    void readable();
    void pump();
    QWindow* window() const;
    void send(QPointF at, Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type);
    void press(QPointF at);
    void move(QPointF at);
    void release(QPointF at);
    int stamp();
    void run_for(int ms);
    QWidget* find(const QString& selector) const;
    bool drag(QPointF from, QPointF to, int ms);
    // Through every point in turn, ms in all.
    bool drag_path(const std::vector<QPointF>& path, int ms);

    std::string widgets();
    std::string tap(const QString& selector);
    std::string drag_command(const QStringList& words);
    std::string swipe(const QString& way);
    std::string type(const QString& text);
    std::string dialog(const QString& how, const QString& path);
    std::string said();
    std::string store(const QString& key);
    std::string shot(const QString& file);
    std::string wait(const QString& seconds);
    std::string advance(const QString& seconds);
    std::string show(const QStringList& words);
    std::string pad();
    std::string bubbles();
    std::string board();
    // The seeded monkey, key presses and the object count (monkey.cpp).
    std::string monkey(const QStringList& words);
    std::string key(const QString& name);
    std::string objects();
    friend class Monkey;

    Main& main_;
    bool fake_speech_ = false;
    QSocketNotifier* notifier_ = nullptr;
    QByteArray pending_;
    bool overlong_ = false;
    // A line too long to take is kept as none, and answered with an error.
    std::deque<std::optional<QString>> lines_;
    bool busy_ = false;
    bool ended_ = false;
    QElapsedTimer clock_;
    int last_stamp_ = 0;
    std::unique_ptr<Monkey> monkey_;
};

} // namespace Driver
