/*
 * Stands in for the real navigation when one screen is tested. Each request a screen makes through
 * Navigator becomes one line of text in a list, in the order of the calls, and no other screen is
 * opened. A test builds an Alone, hands its ctx to the screen, works the screen, and then compares
 * the list or its last line with what it expects.
 */
#pragma once
// A navigator that only writes down where a screen asked to go, so a screen
// can be tested on its own, even where the screen it leads to is not built.
#include "core/app.h"
#include "core/round.h"
#include "tests/support/manual_timers.h"
#include "ui/host/captions.h"
#include "ui/host/navigator.h"
#include "ui/host/voice.h"

#include <QWidget>

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

struct SpyNav : Navigator {
    QStringList calls;
    // Gives a null QString when nothing was asked, because last() on an empty list is not allowed;
    // the test then fails on its comparison.
    QString last() const { return calls.isEmpty() ? QString() : calls.last(); }

    void note(const QString& what) { calls << what; }
    static QString q(const std::string& s) { return QString::fromStdString(s); }

    void show_home() override { note("show_home"); }
    void _ask_name() override { note("_ask_name"); }
    void open_subject(const std::string& s) override { note("open_subject " + q(s)); }
    void show_map(const std::string& s) override { note("show_map " + q(s)); }
    void start_round(const std::string& s, const std::string& t, bool reviews) override {
        // Both names and the ending go in through one arg() call, so a percent sign inside a name
        // is not taken for a placeholder. Subject "a", topic "b" and true give "start_round a b
        // reviews".
        note(QString("start_round %1 %2 %3").arg(q(s), q(t), reviews ? "reviews" : "new"));
    }
    void resume_round() override { note("resume_round"); }
    void _go_back() override { note("_go_back"); }
    void show_time_up() override { note("show_time_up"); }
    void _show_question() override { note("_show_question"); }
    void _show_result() override { note("_show_result"); }
    void show_medals() override { note("show_medals"); }
    void show_goal_done() override { note("show_goal_done"); }
    void show_chest() override { note("show_chest"); }
    void show_collection() override { note("show_collection"); }
    void show_shop(const std::string& picked) override { note("show_shop " + q(picked)); }
    // Only the subject is noted; the list is dropped, so a test can't check it here.
    void show_revision(const std::string& s, const std::vector<std::string>&) override {
        note("show_revision " + q(s));
    }
    void show_parents_gate() override { note("show_parents_gate"); }
    void show_parents() override { note("show_parents"); }
    void show_goal_editor(bool) override { note("show_goal_editor"); }
    void show_trace(const std::string& set, int) override { note("show_trace " + q(set)); }
    void show_bubbles() override { note("show_bubbles"); }
    void _bubbles_end(int, int) override { note("_bubbles_end"); }
    void show_start() override { note("show_start"); }
    void show_children() override { note("show_children"); }
    void choose_child(const std::string& id, bool parents) override {
        // The space belongs to the optional word, so an id "7" gives "choose_child 7" or
        // "choose_child 7 parents", with no trailing blank.
        note(QString("choose_child %1%2").arg(q(id), parents ? " parents" : ""));
    }
    void show_new_child() override { note("show_new_child"); }
    void _add_child(const std::string& name) override { note("_add_child " + q(name)); }
    void show_remove_child() override { note("show_remove_child"); }
    void _remove_child() override { note("_remove_child"); }
    void show_restore() override { note("show_restore"); }
    void _restore_copy() override { note("_restore_copy"); }
};

// What a screen is built from, with the spy as its navigator and a round of
// its own.
struct Alone {
    // Members are built in the order they are declared, and captions, voice and ctx each take
    // earlier ones. Keep that order: ctx must come last, and window, which captions points to, is
    // destroyed last.
    QWidget window;
    ManualTimers timers;
    Captions captions{&window, timers};
    Voice voice{captions};
    SpyNav nav;
    Round round{App};
    Context ctx{App, round, voice, nav, timers};
};
