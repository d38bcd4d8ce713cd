#pragma once
// The round being played: its questions in playing order, the question on
// show, what has been answered so far, and the copy kept in the store so that
// the home screen can offer to continue it. The question screen drives it and
// does the showing, the speaking and the waiting itself.
#include "core/app.h"
#include "core/record.h"

#include <optional>
#include <string>
#include <vector>

class Round {
  public:
    explicit Round(Store& store = App) : store_(&store) {}

    // Starts a round of these question records in the store's school year and
    // makes subject and topic the store's current ones. The stored unfinished
    // round is left alone until this round's first answer replaces it. A round
    // without questions cannot be played: false, and nothing changes.
    bool begin(const std::string& subject, const std::string& topic, const Record& questions,
               bool reviewing = false, std::vector<std::string> revision = {});

    // The rounds the map and the revision screen start, built and begun; false
    // when no question came out. The day's time limit is for the caller to
    // check first: a round already running is never cut short.
    bool start_round(const std::string& subject, const std::string& topic = "",
                     bool only_reviews = false);
    bool start_revision(const std::string& subject, const std::vector<std::string>& topics);

    // The questions of an ordinary round: the due review questions first, then
    // the round builder's until count, never one question twice, shuffled.
    Record round_with_reviews(const std::string& subject, int year, int count,
                              const std::string& topic = "") const;
    // A longer round over the chosen topics before a test: missed questions of
    // those topics first, then new ones dealt over the topics in turn, where a
    // topic that still goes badly takes two turns.
    static constexpr int REVISION_COUNT = 12;
    static constexpr int REVISION_REVIEWS = 4;
    static constexpr double WEAK_SHARE = 0.6;
    Record revision_round(const std::string& subject, int year,
                          const std::vector<std::string>& topics, int count) const;

    // The stored round is whole and belongs to the school year now chosen.
    bool resumable() const;
    // Takes up the stored round at its next question and restores the store's
    // subject and topic from it; false, and nothing changes, when it cannot.
    bool resume_round();

    // The question on show; an empty record once the round is over.
    const Record& current_question() const;
    int question_count() const { return static_cast<int>(questions_.size()); }
    bool finished() const { return index_ >= question_count(); }

    // The child picked option i of a multiple-choice question. Whether it was
    // right, or nothing when the question on show is a board, is already
    // answered, or there is none. A taken answer is recorded and the round
    // stored before this returns.
    std::optional<bool> answer(int option);
    // A board on show was completed; ok only when it took no wrong move. The
    // same guards and recording as answer.
    std::optional<bool> board_done(bool ok);
    // The text of the right option of the multiple-choice question on show;
    // empty for a board, whose own solution gives it.
    std::string right_option() const;

    // An explanation opened after the answer: the round waits for the child
    // until next_question. False when nothing is answered or one is open.
    bool hold();
    // Leaves an answered question; then either another question shows or the
    // round is finished. False, and nothing moves, before the answer.
    bool next_question();

    // Closes a finished round once: its stars, a new best (ordinary rounds
    // only), the stored round emptied, the round counted with its news.
    struct Outcome {
        int stars = 0;
        bool best = false;
        Record news = Record::array();
    };
    std::optional<Outcome> complete();

    // Right answers and answered questions of one topic in this round.
    struct Score {
        int ok = 0;
        int n = 0;
    };
    Score topic_score(const std::string& topic) const;

    int year() const { return year_; }
    const std::string& subject() const { return subject_; }
    const std::string& topic() const { return topic_; }
    const Record& questions() const { return questions_; }
    int index() const { return index_; }
    int right() const { return right_; }
    int missed() const { return missed_; }
    const std::vector<bool>& results() const { return results_; }
    bool reviewing() const { return reviewing_; }
    const std::vector<std::string>& revision() const { return revision_; }
    // Review and revision rounds are practice: no best stars, no mini-game.
    bool practice() const { return reviewing_ || !revision_.empty(); }
    bool locked() const { return locked_; }
    bool held() const { return held_; }

  private:
    void _answered(bool ok);
    void _keep_round(int next);
    bool is_board() const;

    Store* store_;
    int year_ = 1;
    std::string subject_;
    std::string topic_;
    Record questions_ = Record::array();
    int index_ = 0;
    int right_ = 0;
    int missed_ = 0;
    std::vector<bool> results_;
    bool reviewing_ = false;
    std::vector<std::string> revision_;
    bool locked_ = false;
    bool held_ = false;
    bool completed_ = false;
};
