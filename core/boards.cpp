/*
 * Works out what the exercise boards show and accept: picture rows, shuffled orders, linked pairs,
 * texts with gaps and typed answers. Most of it is plain functions, with the random source handed
 * in by the caller. Pairs and typed answers keep state between calls. For pairs, a tap selects a
 * side or, if the other side is already selected, makes an attempt. For typed answers, keys build
 * a text, a check judges it and counts mistakes, and settling later ends the display of a wrong
 * try.
 */
#include "core/boards.h"

#include "core/design.h"
#include "core/exercises.h"
#include "core/text.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Boards {

std::string text_of(const Record& piece) {
    return Exercises::piece_text(piece);
}

std::string pic_of(const Record& piece) {
    return Exercises::piece_pic(piece);
}

std::string say_of(const Record& piece) {
    return Exercises::piece_say(piece);
}

// A reference such as "fish*5" means a row of five "fish". With no star, several stars or no whole
// number after it, the whole reference is taken as one picture.
Drawing drawing_of(const std::string& ref, int px) {
    Drawing d;
    d.emoji = ref;
    d.px = px;
    std::size_t star = ref.find('*');
    if (star == std::string::npos || ref.find('*', star + 1) != std::string::npos) return d;
    std::string digits = ref.substr(star + 1);
    if (!Rec::is_whole_number(digits)) return d;
    // The count is read with saturation: a reference may name any number.
    long long n = 0;
    for (char c : digits) {
        n = n * 10 + (c - '0');
        // n is at most 1000000 before each step, so it ends no higher than 10000009 however many
        // digits follow.
        if (n > 1000000) break;
    }
    d.emoji = ref.substr(0, star);
    d.row = true;
    // A count of 0 still shows one picture.
    d.count = std::max(1LL, n);
    // Rows of three or more use smaller pictures: 100 pixels become 62.
    d.px = d.count <= 2 ? px : int(std::floor(px * 0.62));
    return d;
}

// The smallest of the count, the cap and what fits, but at least one. Pictures of 62 pixels in a
// width of 200 give three at most. A size of 0 is caught before the division.
int shown_count(const Drawing& d, double width) {
    long long fit = d.px > 0 ? static_cast<long long>(width / d.px) : 1;
    return int(std::max(1LL, std::min({d.count, static_cast<long long>(ROW_CAP), fit})));
}

// The width the row would like to have; unlike shown_count, it ignores the space available.
int row_width(const Drawing& d) {
    return int(std::min(d.count, static_cast<long long>(ROW_CAP))) * d.px;
}

int font_size(int year) {
    return Design::fs(Design::year(year).answer - 10);
}

bool has_long_text(const std::vector<std::string>& texts, std::size_t limit) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return Text::length(t) > limit; });
}

int tile_height(int year) {
    return Design::year(year).grid ? 120 : 100;
}

// ---- shuffles ------------------------------------------------------------------------

std::vector<int> deranged(int n, Rng& rng) {
    std::vector<int> order(std::size_t(std::max(0, n)));
    std::iota(order.begin(), order.end(), 0);
    // Fewer than two items have only one order, and the loop below would never end.
    if (n < 2) return order;
    std::vector<int> identity = order;
    // Only the order as a whole has to change: 0, 2, 1 is accepted although the first item stays
    // in place.
    do rng.shuffle(order);
    while (order == identity);
    return order;
}

// Returns indices into texts but compares by text. For "a", "b", "a" the order 2, 1, 0 still reads
// as solved and is drawn again.
std::vector<int> unsolved(const std::vector<std::string>& texts, Rng& rng) {
    std::vector<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    auto solved = [&](const std::vector<int>& o) {
        for (std::size_t k = 0; k < o.size(); ++k)
            if (texts[std::size_t(o[k])] != texts[k]) return false;
        return true;
    };
    // With every text alike no order differs; drawing again would never stop.
    if (std::all_of(texts.begin(), texts.end(),
                    [&](const std::string& t) { return t == texts[0]; }))
        return order;
    // At least two texts differ here, so there is an unsolved order to be drawn.
    do rng.shuffle(order);
    while (solved(order));
    return order;
}

// ---- pairs ---------------------------------------------------------------------------

PairRules::PairRules(std::vector<int> partner)
    : partner_(std::move(partner)), left_done_(partner_.size(), false),
      right_done_(partner_.size(), false) {}

// An index out of range counts as linked, so the tap methods ignore it and the lists are not read
// outside their bounds.
bool PairRules::left_linked(int i) const {
    return i < 0 || i >= size() || left_done_[std::size_t(i)];
}

bool PairRules::right_linked(int j) const {
    return j < 0 || j >= size() || right_done_[std::size_t(j)];
}

// Looking at the left side is enough, because attempt marks both sides together.
bool PairRules::all_linked() const {
    return std::all_of(left_done_.begin(), left_done_.end(), [](bool b) { return b; });
}

// With a right item waiting, this tap completes the attempt. Otherwise it selects, and a second
// tap on the left simply moves the selection.
PairRules::Move PairRules::tap_left(int i) {
    if (left_linked(i)) return Move::Ignored;
    if (right_ >= 0) return attempt(i, right_);
    left_ = i;
    return Move::Selected;
}

PairRules::Move PairRules::tap_right(int j) {
    if (right_linked(j)) return Move::Ignored;
    if (left_ >= 0) return attempt(left_, j);
    right_ = j;
    return Move::Selected;
}

PairRules::Move PairRules::attempt(int i, int j) {
    // Cleared whatever the outcome, so after a wrong pair both sides are chosen anew. The indices
    // tried stay readable in last_left and last_right.
    left_ = right_ = -1;
    last_left = i;
    last_right = j;
    if (partner(i) != j) return Move::Wrong;
    left_done_[std::size_t(i)] = true;
    right_done_[std::size_t(j)] = true;
    return Move::Linked;
}

int PairRules::first_open() const {
    for (int i = 0; i < size(); ++i)
        if (!left_done_[std::size_t(i)]) return i;
    return -1;
}

// Finds an open right item that is not the partner of i. When only the partner is left open there
// is none, and the result is -1.
int PairRules::wrong_for(int i) const {
    for (int j = 0; j < size(); ++j)
        if (j != partner(i) && !right_done_[std::size_t(j)]) return j;
    return -1;
}

// ---- gaps ----------------------------------------------------------------------------

std::vector<std::string> gap_parts(const std::string& text) {
    // A text with n gaps gives n + 1 parts, empty ones included: "___ cat" gives "" and " cat".
    std::vector<std::string> parts;
    std::size_t from = 0, at;
    while ((at = text.find("___", from)) != std::string::npos) {
        parts.push_back(text.substr(from, at - from));
        from = at + 3;
    }
    parts.push_back(text.substr(from));
    return parts;
}

std::vector<std::string> words_of(const std::string& part) {
    std::vector<std::string> words;
    std::size_t from = 0;
    while (from <= part.size()) {
        std::size_t at = part.find(' ', from);
        if (at == std::string::npos) at = part.size();
        // Spaces at the ends or in a row leave nothing between them, and no empty word is added.
        if (at > from) words.push_back(part.substr(from, at - from));
        from = at + 1;
    }
    return words;
}

// Part k follows fill k - 1. A gap without a fill keeps its "___", and the first part exists even
// for an empty text.
std::string gap_solution(const std::string& text, const std::vector<std::string>& fills) {
    std::vector<std::string> parts = gap_parts(text);
    std::string out = parts[0];
    for (std::size_t k = 1; k < parts.size(); ++k)
        out += (k - 1 < fills.size() ? fills[k - 1] : std::string("___")) + parts[k];
    return out;
}

// The position moves on only for a text that fits, so a wrong one can be followed by another try.
bool Sequence::place(const std::string& text) {
    if (!fits(text)) return false;
    ++next_;
    return true;
}

std::string joined(const std::vector<std::string>& texts, const std::string& join) {
    std::string out;
    for (std::size_t k = 0; k < texts.size(); ++k) out += (k ? join : "") + texts[k];
    return out;
}

// Whole numbers from 0 to count - 1 are accepted, also when stored as 2.0. Values such as 2.5, -1
// or count itself give -1, and the range is checked before the conversion to int.
int sort_item_of(const Record& data, int count) {
    const Record& v = Rec::at(data, "sort_item");
    if (!v.is_number()) return -1;
    double d = v.get<double>();
    if (!std::isfinite(d) || d != std::floor(d) || d < 0 || d >= count) return -1;
    return int(d);
}

// ---- write ---------------------------------------------------------------------------

namespace WriteRules {

bool is_number(const std::string& answer) {
    return Rec::is_whole_number(answer);
}

// From year 3 on this is the full keyboard in its fixed order. Below that it is the answer's
// letters, each once and in lower case, mixed with a few others.
std::vector<std::string> letter_set(const std::string& answer, int year, Rng& rng) {
    std::vector<std::string> keys;
    if (year >= 3) {
        for (const std::string& row : Exercises::KEY_ROWS)
            for (const std::string& ch : Text::characters(row)) keys.push_back(ch);
        return keys;
    }
    auto has = [&](const std::string& ch) {
        return std::find(keys.begin(), keys.end(), ch) != keys.end();
    };
    for (const std::string& ch : Text::characters(Text::lower(answer)))
        if (!has(ch)) keys.push_back(ch);
    std::vector<std::string> extra = Text::characters(EXTRA_LETTERS);
    rng.shuffle(extra);
    // "casa" has the letters c, a and s and aims at seven keys, if MAX_KEYS allows, so up to four
    // others join. The answer's own letters are all kept even beyond this number.
    std::size_t want = std::min(Text::length(answer) + 3, MAX_KEYS);
    for (const std::string& ch : extra) {
        if (keys.size() >= want) break;
        if (!has(ch)) keys.push_back(ch);
    }
    // Without this second shuffle the keys would begin with the answer's letters in order.
    rng.shuffle(keys);
    return keys;
}

// Four characters more than the answer, and never fewer than eight: three letters allow 8, ten
// allow 14.
std::size_t max_typed(const std::string& answer) {
    return std::max<std::size_t>(Text::length(answer) + 4, 8);
}

// number_ and cells_ are worked out from the member answer_, since the parameter has been moved
// from; answer_ must therefore be declared before them, and number_ before cells_.
Field::Field(std::string answer, int year)
    : answer_(std::move(answer)), number_(is_number(answer_)), cells_(number_ || year <= 2) {}

Field::Press Field::key(const std::string& k) {
    Press p;
    if (tally.complete) return p;
    if (k == "OK") return check();
    if (k == "Apagar") {
        // Works on code points, so a letter such as "ã" is removed whole; cutting one byte would
        // leave broken text.
        std::vector<char32_t> cps = Text::code_points(typed_);
        if (!cps.empty()) cps.pop_back();
        typed_ = Text::from_code_points(cps);
    } else {
        // A full field takes no more letters, and the press returns before it is marked as used.
        if (Text::length(typed_) >= max_typed(answer_)) return p;
        typed_ += k;
        p.say = !number_;
    }
    p.ignored = false;
    // Typing ends the display of a wrong try early, so a later settle finds nothing to do.
    showing_wrong_ = false;
    look_ = Look::Paper;
    return p;
}

Field::Press Field::check() {
    Press p;
    // Confirming an empty field is not counted as a mistake.
    if (typed_.empty()) return p;
    p.ignored = false;
    // Upper and lower case are not told apart, and the field then takes the answer's own spelling.
    if (Text::lower(typed_) == Text::lower(answer_)) {
        typed_ = answer_;
        look_ = Look::Right;
        p.ended = tally.end();
        return p;
    }
    ++tally.mistakes;
    look_ = Look::Wrong;
    // The last permitted mistake fills in the answer and ends the board. The press then reports
    // the end without setting wrong.
    if (tally.mistakes >= TRIES) {
        typed_ = answer_;
        look_ = Look::Right;
        showing_wrong_ = false;
        p.ended = tally.end();
        return p;
    }
    // The wrong text is set aside for display while the typed text starts empty, so the next key
    // begins a new try.
    shown_wrong_ = typed_;
    typed_.clear();
    showing_wrong_ = true;
    ++attempt_;
    p.wrong = true;
    return p;
}

// Meant to be called some time after a wrong try, with the attempt number of that moment. If
// another wrong try has followed, the numbers differ and the newer display is left alone.
void Field::settle(int attempt) {
    if (attempt != attempt_ || !showing_wrong_ || tally.complete) return;
    showing_wrong_ = false;
    look_ = Look::Paper;
}

std::string Field::display() const {
    const std::string& text = showing_wrong_ ? shown_wrong_ : typed_;
    if (!cells_) return tally.complete ? text : text + "_";
    std::vector<std::string> chars = Text::characters(text);
    // The row has a place for each letter of the answer and grows for longer input. With "ca"
    // typed for "casa" it reads "c a _ _".
    std::size_t n = std::max(Text::length(answer_), chars.size());
    std::string out;
    for (std::size_t k = 0; k < n; ++k) out += (k ? " " : "") + (k < chars.size() ? chars[k] : "_");
    return out;
}

// Gives the key that leads on to the answer: "s" after "ca" for "casa", and "OK" when it is
// complete. This can change the field, since a text that does not begin the answer is cleared.
std::string Field::next_key() {
    if (tally.complete) return "";
    std::string low_typed = Text::lower(typed_), low_answer = Text::lower(answer_);
    if (low_typed == low_answer) return "OK";
    if (low_answer.rfind(low_typed, 0) != 0) typed_.clear();
    std::vector<std::string> chars = Text::characters(answer_);
    std::size_t at = Text::length(typed_);
    return at < chars.size() ? chars[at] : "OK";
}

Field::Press Field::wrong_attempt() {
    if (tally.complete) return Press{};
    // One character longer than the answer, so it cannot match: "12" becomes "912" and "sol"
    // becomes "solx". It goes through check and counts like a typed mistake.
    typed_ = number_ ? "9" + answer_ : answer_ + "x";
    return check();
}

} // namespace WriteRules

} // namespace Boards
