#pragma once
// The progress store: everything the app remembers about the child and every
// setting the parents choose, saved whole to progress.json after each change.
#include "core/record.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class Store {
  public:
    // ---- constants ---------------------------------------------------------
    static constexpr const char* SAVE_PATH = "progress.json";
    static constexpr int QUESTIONS_PER_ROUND = 10;
    static constexpr int DAYS_KEEP = 60;
    static constexpr int WEAR_PRICE = 50;
    static constexpr const char* GOAL_PHOTO = "goal_photo.png";
    static inline const std::vector<int> TIME_LIMITS = {0, 15, 30, 45, 60, 90};
    // Counted play time is saved once this much has built up.
    static constexpr double SAVE_EVERY_SECS = 30.0;
    // Every counter read from the saved file is held to 0..COUNT_MAX (play time in
    // seconds too): an answer or a shell every second for thirty years stays below
    // it, and sums of a few thousand such counters stay far inside a long long.
    static constexpr long long COUNT_MAX = 1'000'000'000;

    // ---- fields ------------------------------------------------------------
    int year = 1;
    std::string subject = "math";
    std::string topic;
    std::string child_name;
    bool sound = true;
    Record stars = Record::object();
    // The bulk of the saved file, and unchanged by most saves: its text is kept
    // from one save to the next until it changes.
    Rec::Watched review;
    Record topics = Record::object();
    Record days = Record::object();
    long long shells = 0;
    std::vector<std::string> owned;
    std::map<std::string, std::string> wearing;
    long long spent = 0;
    std::vector<std::string> bought;
    std::string skin = "coral";
    Record paused = Record::object();
    Record goal = Record::object();
    Record reminders = fresh_reminders();
    int games_per_day = 3;
    Record medals = Record::object();
    Record stats = Record::object();
    long long best_streak = 0;
    int level_seen = 1;
    Record missions = Record::object();
    bool streak_on = true;
    int text_size = 0;
    bool colorblind = false;
    bool captions = false;
    bool adaptive = true;
    bool content_on = true;
    std::string content_checked;
    int time_limit = 0;
    Record extra_time = Record::object();
    bool counting = true;
    double _unsaved_secs = 0;
    // The folder of the child the store holds, inside the private storage:
    // "" for the first child, "children/<id>/" for each further one. Every
    // file of the child (its progress, its goal photo) is in it.
    std::string folder;

    // ---- seams towards the platform and later services ---------------------
    struct Hooks {
        std::function<void()> notify_open;  // the reminder planner: app open
        std::function<void()> notify_leave; // the reminder planner: app left
        std::function<void()> load_cached;  // the cached question file
        std::function<void()> start_fetch;  // the single question downloader
        std::function<bool()> has_display;  // false when running headless
    };
    Hooks hooks;

    // ---- the store itself ---------------------------------------------------
    // Start-up in order: clean up after a crash, load, apply the accessibility
    // settings, load the cached questions, tell the planner the app is open.
    // The caller runs check_content once the first screen is up.
    void start();
    void _load();
    // A file of the child the store holds: its name inside the child's folder.
    std::string file(std::string_view name) const { return folder + std::string(name); }
    // Forgets everything held and loads the child whose files are in folder,
    // with the accessibility settings applied; the hooks stay.
    void load_folder(std::string folder);
    // Loads from the text of a saved file with exactly the rules of _load: the
    // way in for the tools and tests, which read files from anywhere.
    void load_text(std::string text);
    // Writes the whole file now; false when it could not be written (the old
    // file then stays as it was).
    bool save();
    // The 31-key saved object, and its text as written to the file.
    Record saved() const;
    std::string saved_text() const;
    void reset_progress();
    Record& _day(const std::string& date);
    static long long today();
    void apply_access() const;
    void check_content();
    // One display frame of seconds; counts play time while counting is on.
    void count_frame(double seconds);
    // Sent to the background or asked to close; brought back.
    void on_leave();
    void on_return();

    static int price_of(const std::string& id);

    // ---- answers, levels, stars and review ----------------------------------
    static constexpr int RECENT = 20;          // answers kept in a topic's history
    static constexpr int REVIEW_KEEP = 40;     // entries kept in one review queue
    static constexpr int REVIEW_PER_ROUND = 3; // due review questions offered to a round
    // Y:S and Y:S:T, the keys of stars, topic statistics and review queues.
    static std::string progress_key(int year, const std::string& subject,
                                    const std::string& topic = "");
    // Counts one answer (day, topic, activity kind, shells, review queue) and saves.
    void note_answer(int year, const std::string& subject, const Record& question, bool right);
    // Share of right answers among the topic's recent ones; -1 with fewer than 5.
    double topic_share(int year, const std::string& subject, const std::string& topic) const;
    // -1 (easier), 0 or 1 (harder); always 0 when adaptive is off.
    int level(int year, const std::string& subject, const std::string& topic) const;
    // Every topic of the subject to its level.
    std::map<std::string, int> levels(int year, const std::string& subject) const;
    static int stars_for(long long right, long long total);
    // Keeps the round's stars for the current year, subject and topic when they
    // beat the best; true (and saved) only then.
    bool record_round(long long right, long long total);
    int best_stars(int year, const std::string& subject, const std::string& topic = "") const;
    int islands_with_3_stars() const;
    int review_count(int year, const std::string& subject, const std::string& topic = "") const;
    // At most REVIEW_PER_ROUND questions due today, earliest first, reshuffled.
    Record due_reviews(int year, const std::string& subject, const std::string& topic = "") const;
    // The first `limit` questions of the queue, whatever their day, reshuffled.
    Record all_reviews(int year, const std::string& subject, int limit) const;
    // A copy marked "again", with the options (and pictures) in a new order.
    static Record _reshuffled(const Record& question);

    // ---- shells, chests and wardrobe -----------------------------------------
    static constexpr int CHEST_EVERY = 20;
    static constexpr int TRACE_SHELLS_A_DAY = 10;
    // Shells that can still be spent in the shop.
    long long wallet() const;
    // Items won from chests: owned but never bought.
    int chests_opened() const;
    bool chest_ready() const;
    long long shells_to_chest() const;
    // The id of the item won, or "" when no chest is ready.
    std::string open_chest();
    // True when a tracing earned a shell (at most TRACE_SHELLS_A_DAY a day).
    bool trace_shell();
    bool has_item(const std::string& id) const;
    bool buy(const std::string& id);
    void use_skin(const std::string& id);
    void toggle_wear(const std::string& id);

    // ---- rounds, streaks, missions and medals --------------------------------
    // News items: {"kind": "mission", "text"}, {"kind": "medal", "id"}, {"kind": "level", "n"}.
    Record finish_round(const std::string& subject, int right, int total, bool reviewing);
    Record collect_news();
    int streak_now() const;
    // Items {"id", "text", "done", "need", "complete"}; draws the day's missions
    // when needed (without saving).
    Record today_missions();

    // ---- goals, daily games and time limits ----------------------------------
    static constexpr int PHOTO_MAX = 640;
    void set_goal(const std::string& kind, int target, const std::string& reward, int days_long,
                  int minutes = 15);
    // [done, target]; [0, 0] without a goal.
    std::pair<int, int> goal_progress() const;
    bool goal_reached() const;
    bool goal_expired() const;
    std::string goal_text() const;
    void clear_goal();
    int games_today() const;
    bool can_play_game() const;
    void count_game();
    double today_secs() const;
    // Today's allowance in minutes, -1 without a limit.
    int minutes_today() const;
    bool time_up() const;
    void add_time_today(int minutes);

  private:
    // save() builds its text here, in a buffer kept from one save to the next.
    std::string _save_buffer;
    // The text of review as last written, and the version it was written at;
    // where in it each of its members is, and the version each was written at.
    struct ReviewPart {
        std::string key;
        std::uint64_t version = 0;
        std::size_t from = 0, size = 0;
    };
    mutable std::string _review_text, _review_spare;
    // Where in _review_text the review's text is: the whole of it but while it
    // is still the text of the file it was read from.
    mutable std::size_t _review_from = 0, _review_size = std::string::npos;
    mutable std::uint64_t _review_text_version = 0;
    mutable std::vector<ReviewPart> _review_parts;
    void _write_review() const;
    void _keep_review_text(std::string&& text, const Rec::PartTexts& texts);
    void _write_text(std::string& out) const;
    static Record fresh_reminders();
    bool owns_item(const std::string& id) const;
};

// The one store of the app.
extern Store App;
