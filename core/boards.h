#pragma once
// The rules of the activity boards that need no widget: pieces and picture
// rows, the tile font, the shuffles that never start a board solved, and the
// state of each board's play (which move is right, when a board is done, what
// the write board shows). The boards in ui/boards/ are views over these.
#include "core/random.h"
#include "core/record.h"

#include <string>
#include <vector>

namespace Boards {

// ---- pieces and pictures ----------------------------------------------------------

std::string text_of(const Record& piece);
std::string pic_of(const Record& piece);
std::string say_of(const Record& piece);

// However large the count of a picture reference, a row never shows more than
// this many pictures (and never more than fit its width).
constexpr int ROW_CAP = 10;

// What a picture reference draws: the emoji, how many copies and the size of
// each. "🍎*3" at 110 is three apples of 68; anything but exactly one "*"
// followed by a whole number is one picture of the whole reference.
struct Drawing {
    std::string emoji;
    long long count = 1; // max(1, n), before the cap
    int px = 0;          // size of each picture
    bool row = false;    // written as emoji "*" n
};
Drawing drawing_of(const std::string& ref, int px);
// How many pictures of the drawing a row shows in the given width: at least
// one, at most ROW_CAP, and no more than fit side by side.
int shown_count(const Drawing& d, double width);
// The width the row needs for what it shows at its cap.
int row_width(const Drawing& d);

// ---- tiles -------------------------------------------------------------------------

// Font size of the tiles: fs of the year look's answer size minus 10, and 8
// less when any shown text is longer than LONG_TEXT characters.
constexpr std::size_t LONG_TEXT = 14;
int font_size(int year);
bool has_long_text(const std::vector<std::string>& texts, std::size_t limit = LONG_TEXT);
// Tile height: taller in the years whose look has the answer grid.
int tile_height(int year);
// A text tile never asks for more than this width.
constexpr int MAX_TILE_WIDTH = 620;

// ---- the verdict ---------------------------------------------------------------------

// Mistakes only grow; a board ends once, right only with no mistake at all.
struct Tally {
    int mistakes = 0;
    bool complete = false;
    // True when this call ended the board.
    bool end() {
        if (complete) return false;
        complete = true;
        return true;
    }
    bool ok() const { return mistakes == 0; }
};

// ---- shuffles ------------------------------------------------------------------------

// A permutation of 0..n-1 that is not the identity when n > 1.
std::vector<int> deranged(int n, Rng& rng);
// A permutation of the texts' positions whose texts, in that order, differ
// from the texts in their own order, whenever any order differs at all.
std::vector<int> unsolved(const std::vector<std::string>& texts, Rng& rng);

// ---- pairs ---------------------------------------------------------------------------

class PairRules {
  public:
    enum class Move { Ignored, Selected, Wrong, Linked };
    // partner[i] is the right position of pair i.
    explicit PairRules(std::vector<int> partner);
    int size() const { return int(partner_.size()); }
    int partner(int i) const { return partner_[std::size_t(i)]; }
    bool left_linked(int i) const;
    bool right_linked(int j) const;
    int selected_left() const { return left_; }
    int selected_right() const { return right_; }
    bool all_linked() const;
    // A tap on a side; the try (when one is made) is left in last_left/right.
    Move tap_left(int i);
    Move tap_right(int j);
    int last_left = -1, last_right = -1;
    // The first unlinked left index, or -1.
    int first_open() const;
    // The first right position, top to bottom, neither i's partner nor linked; -1 for none.
    int wrong_for(int i) const;

  private:
    Move attempt(int i, int j);
    std::vector<int> partner_;
    std::vector<bool> left_done_, right_done_;
    int left_ = -1, right_ = -1;
};

// ---- gaps ----------------------------------------------------------------------------

// The parts of a gap sentence between its "___" gaps (one more than the gaps).
std::vector<std::string> gap_parts(const std::string& text);
// The words of a part, split at spaces, empty ones dropped.
std::vector<std::string> words_of(const std::string& part);
// The sentence with each gap, from the first, given its fill.
std::string gap_solution(const std::string& text, const std::vector<std::string>& fills);

// Slots filled one after the other, each by a word equal to its own.
class Sequence {
  public:
    explicit Sequence(std::vector<std::string> wanted) : wanted_(std::move(wanted)) {}
    std::size_t next() const { return next_; }
    std::size_t size() const { return wanted_.size(); }
    const std::vector<std::string>& wanted() const { return wanted_; }
    bool full() const { return next_ >= wanted_.size(); }
    bool fits(const std::string& text) const { return !full() && wanted_[next_] == text; }
    // Fills the next slot when the text fits it.
    bool place(const std::string& text);

  private:
    std::vector<std::string> wanted_;
    std::size_t next_ = 0;
};

// ---- order ---------------------------------------------------------------------------

// Slots numbered and full width when any shown text is longer than this.
constexpr std::size_t ORDER_LONG = 12;
std::string joined(const std::vector<std::string>& texts, const std::string& join);

// ---- sort ----------------------------------------------------------------------------

// The item index a drop carries: a map whose "sort_item" is a whole number
// naming one of count items; -1 for anything else.
int sort_item_of(const Record& data, int count);

// ---- write ---------------------------------------------------------------------------

namespace WriteRules {

constexpr int TRIES = 2;
// Letters that fill a young child's keyboard after the answer's own.
inline const std::string EXTRA_LETTERS = "abcdefgilmnoprstuv";
constexpr std::size_t MAX_KEYS = 12;

bool is_number(const std::string& answer);
// The letter keys: the full keyboard in years 3 and 4; in years 1 and 2 the
// answer's letters with a few others, shuffled.
std::vector<std::string> letter_set(const std::string& answer, int year, Rng& rng);
// The most characters that may be typed for an answer.
std::size_t max_typed(const std::string& answer);

enum class Look { Paper, Right, Wrong };

class Field {
  public:
    Field(std::string answer, int year);
    const std::string& answer() const { return answer_; }
    const std::string& typed() const { return typed_; }
    bool number() const { return number_; }
    Look look() const { return look_; }
    Tally tally;

    // What pressing a key did.
    struct Press {
        bool ignored = true;
        bool say = false;   // a letter to say aloud
        bool wrong = false; // a wrong attempt, shown for a moment
        bool ended = false; // the board ended with this key
    };
    Press key(const std::string& k);
    // The end of a wrong attempt's moment: the field is paper again unless a
    // key has started the next attempt or the board has ended. Takes the
    // number the wrong attempt was given (Press after key()).
    void settle(int attempt);
    int attempt() const { return attempt_; }
    // What the field shows now.
    std::string display() const;
    // The key that solve_step presses next ("" when none); clears a typed text
    // that does not begin the answer first.
    std::string next_key();
    // Sets a typed text that is always wrong and checks it.
    Press wrong_attempt();

  private:
    Press check();
    std::string answer_, typed_, shown_wrong_;
    bool number_ = false, cells_ = false, showing_wrong_ = false;
    Look look_ = Look::Paper;
    int attempt_ = 0;
};

} // namespace WriteRules

} // namespace Boards
