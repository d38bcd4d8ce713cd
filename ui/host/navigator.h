#pragma once
// What a screen is built from: the store, the round being played, the
// voice, the delays, and a navigator whose calls open the other screens. A
// screen holds no pointer to the controller.
#include <string>
#include <vector>

class Round;
class Store;
class Timers;
class Voice;

// One call per way a screen can move on; the controller builds the screen
// each opens (ui/host/main.cpp), and every call replaces the screen on show.
class Navigator {
  public:
    virtual ~Navigator() = default;

    // ---- home and the child's name ------------------------------------------------
    virtual void show_home() = 0;
    virtual void _ask_name() = 0;

    // ---- from a subject to a round and back -------------------------------------------
    // The round of a subject without islands for the year, else its map.
    virtual void open_subject(const std::string& subject) = 0;
    virtual void show_map(const std::string& subject) = 0;
    // The time-up screen once the day's limit is used up, else the round's
    // first question.
    virtual void start_round(const std::string& subject, const std::string& topic = "",
                             bool only_reviews = false) = 0;
    // Takes up the unfinished round at its next question.
    virtual void resume_round() = 0;
    // Leaves a round or a mini-game: the subject's map, or home.
    virtual void _go_back() = 0;
    virtual void show_time_up() = 0;
    virtual void _show_question() = 0;
    virtual void _show_result() = 0;

    // ---- rewards --------------------------------------------------------------------------
    virtual void show_medals() = 0;
    virtual void show_goal_done() = 0;
    virtual void show_chest() = 0;
    virtual void show_collection() = 0;
    virtual void show_shop(const std::string& picked = "") = 0;

    // ---- revision and the parents -----------------------------------------------------------
    virtual void show_revision(const std::string& subject,
                               const std::vector<std::string>& picked = {}) = 0;
    virtual void show_parents_gate() = 0;
    virtual void show_parents() = 0;
    virtual void show_goal_editor(bool fresh = true) = 0;

    // ---- mini-games ---------------------------------------------------------------------------
    // The tracing game on item index of the set (any index goes round it).
    virtual void show_trace(const std::string& set_id, int index = 0) = 0;
    virtual void show_bubbles() = 0;
    // The bubbles result: the rows counted to the end, and the bubbles popped
    // in all (the row under way counts too).
    virtual void _bubbles_end(int rows, int popped) = 0;

    // ---- the children of the device ---------------------------------------------------------
    // The choosing screen when the device has more than one child, else home.
    virtual void show_start() = 0;
    // "Quem vai jogar?": one button per child.
    virtual void show_children() = 0;
    // Saves the child on show, takes up the child of this id, and shows its
    // home (or, for the parents, its parents area).
    virtual void choose_child(const std::string& id, bool parents = false) = 0;
    // The name screen of a child to add, and adding it: the new child's
    // parents area follows.
    virtual void show_new_child() = 0;
    virtual void _add_child(const std::string& name) = 0;
    // The question before removing the child on show, and removing it.
    virtual void show_remove_child() = 0;
    virtual void _remove_child() = 0;
    // The question before a copy read from a file replaces the child's
    // progress, and replacing it.
    virtual void show_restore() = 0;
    virtual void _restore_copy() = 0;
};

struct Context {
    Store& app;
    // Lives as long as the controller: it survives the screens that show it.
    Round& round;
    Voice& voice;
    Navigator& nav;
    Timers& timers;
};
