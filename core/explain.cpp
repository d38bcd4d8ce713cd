/*
 * Turns a sum written as text into a short explanation in Portuguese, choosing the method by
 * operation and by the size of the numbers. for_question() prefers the reason stored in the
 * record, and otherwise cuts the sum out of a "Quanto é ...?" question for math(), which parses it
 * strictly and calls one generator per operation. The parsing helpers share a position that each
 * successful read moves forward, so reads must follow the order of the text. An empty string means
 * there is no explanation, either because the form is unknown or because the numbers do not suit
 * the steps.
 */
#include "core/explain.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace Explain {

namespace {

// The typographic minus U+2212 is expected in sums; "7 - 2" with an ASCII hyphen is not
// recognised.
const std::string MINUS = "\u2212";
const std::string TIMES = "\u00d7";
const std::string DIVIDED = "\u00f7";

// Fills each "%d" and "%s" of a template in turn.
class Fill {
  public:
    // Keeps a view and not a copy, so the template must outlive the object; string literals do.
    explicit Fill(std::string_view tpl) : tpl_(tpl) {}
    // "%d" and "%s" are treated alike, since the values are already text. They are matched by
    // position alone: a placeholder without a value stays as written, and a surplus value is
    // dropped, so both lists must be changed together.
    std::string operator()(std::initializer_list<std::string> values) const {
        std::string out;
        auto v = values.begin();
        for (std::size_t i = 0; i < tpl_.size(); ++i) {
            if (tpl_[i] == '%' && i + 1 < tpl_.size() &&
                (tpl_[i + 1] == 'd' || tpl_[i + 1] == 's') && v != values.end()) {
                out += *v++;
                ++i;
            } else {
                out += tpl_[i];
            }
        }
        return out;
    }

  private:
    std::string_view tpl_;
};

std::string n(long long v) {
    return std::to_string(v);
}

// Sums longer than this are not worked out: their products could overflow, and
// no primary-school question needs them.
constexpr std::size_t MAX_DIGITS = 9;

// Reads a run of ASCII digits at pos; advances pos.
std::optional<long long> digits(std::string_view s, std::size_t& pos) {
    std::size_t start = pos;
    long long v = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
        v = v * 10 + (s[pos] - '0');
        ++pos;
        // Gives up on the tenth digit, before the value can grow further. The largest number
        // accepted is 999999999, and the product of two of those still fits in a long long.
        if (pos - start > MAX_DIGITS) return std::nullopt;
    }
    if (pos == start) return std::nullopt;
    return v;
}

// Moves pos only on a match, so several literals can be tried at the same place. pos must not
// exceed the length of s, or substr throws; at the very end the view is empty and the match simply
// fails.
bool literal(std::string_view s, std::size_t& pos, std::string_view lit) {
    if (s.substr(pos, lit.size()) != lit) return false;
    pos += lit.size();
    return true;
}

std::string fraction(long long num, long long d, long long w) {
    // A whole that the denominator does not divide has no exact part to show.
    if (d == 0 || w % d != 0) return "";
    // For 3/4 de 20 the part is 20 ÷ 4 = 5, and the second step gives 3 × 5 = 15. With a numerator
    // of 1 the division is already the answer.
    long long part = w / d;
    if (num == 1)
        return Fill("Para achar 1/%d de %d, divide %d em %d partes iguais: %d ÷ %d = %d.")(
            {n(d), n(w), n(w), n(d), n(w), n(d), n(part)});
    return Fill("Primeiro 1/%d de %d: %d ÷ %d = %d. Depois junta %d dessas partes: %d × %d = %d.")(
        {n(d), n(w), n(w), n(d), n(part), n(num), n(part), n(num), n(part * num)});
}

std::string divide(long long a, long long b) {
    // The explanation shows b × (a ÷ b) = a, which only holds for an exact division.
    if (b == 0 || a % b != 0) return "";
    // For 12 ÷ 3, k is 4 and the text shows 3 × 4 = 12 before turning it round.
    long long k = a / b;
    return Fill(
        "Quantas vezes cabe o %d no %d? Na tabuada do %d: %d × %d = %d. Por isso, %d ÷ %d = "
        "%d.")({n(b), n(a), n(b), n(b), n(k), n(a), n(a), n(b), n(k)});
}

} // namespace

// The starting number itself is left out: from 7, three steps down give "6, 5, 4". Zero steps give
// "".
std::string _count(long long from, long long steps, bool up) {
    std::string out;
    for (long long i = 1; i <= steps; ++i) {
        if (i > 1) out += ", ";
        out += n(up ? from + i : from - i);
    }
    return out;
}

// Goes from the simplest method to the longest: adding zero, sums up to 20, hundreds and the rest,
// then tens and units. The last parameter is not used.
std::string _add(long long a, long long b, int) {
    long long sum = a + b;
    if (b == 0) return Fill("Somar zero não muda nada: %d + 0 = %d.")({n(a), n(a)});
    if (sum <= 20) {
        if (b <= 5)
            return Fill("Começa no %d e conta mais %d: %s. Dá %d.")(
                {n(a), n(b), _count(a, b, true), n(sum)});
        long long big = std::max(a, b), small = std::min(a, b);
        // Makes ten first. For 5 + 8, big is 8 and takes 2 from the 5, so rest is 3 and the text
        // ends with 10 + 3 = 13. The sum is above 10 here, so rest is at least 1.
        if (big + small > 10 && big < 10) {
            long long rest = small - (10 - big);
            // One left over takes the singular verb: "Sobra 1.", never "Sobram 1.".
            return Fill(rest == 1
                            ? "Junta primeiro o que falta ao %d para chegar a 10: %d + %d = 10. "
                              "Sobra %d. 10 + %d = %d."
                            : "Junta primeiro o que falta ao %d para chegar a 10: %d + %d = 10. "
                              "Sobram %d. 10 + %d = %d.")(
                {n(big), n(big), n(10 - big), n(rest), n(rest), n(sum)});
        }
        // Left for sums that do not cross ten from below, such as 2 + 7, or 3 + 12, which starts
        // at 12.
        return Fill("Começa no número maior, o %d, e conta mais %d. Dá %d.")(
            {n(big), n(small), n(sum)});
    }
    // One number of 100 or more is enough: 130 + 45 becomes 100 + 0 = 100, then 30 + 45 = 75,
    // together 175.
    if (a >= 100 || b >= 100) {
        long long ha = a - a % 100, hb = b - b % 100;
        long long ra = a - ha, rb = b - hb;
        return Fill(
            "Soma por partes. Centenas: %d + %d = %d. O resto: %d + %d = %d. Junta tudo: %d "
            "+ %d = %d.")(
            {n(ha), n(hb), n(ha + hb), n(ra), n(rb), n(ra + rb), n(ha + hb), n(ra + rb), n(sum)});
    }
    // For 27 + 35 the steps are 20 + 30 = 50, 7 + 5 = 12 and 50 + 12 = 62.
    long long ta = a - a % 10, tb = b - b % 10;
    long long ua = a - ta, ub = b - tb;
    return Fill(
        "Primeiro as dezenas: %d + %d = %d. Depois as unidades: %d + %d = %d. Junta: %d + %d "
        "= %d.")(
        {n(ta), n(tb), n(ta + tb), n(ua), n(ub), n(ua + ub), n(ta + tb), n(ua + ub), n(sum)});
}

std::string _subtract(long long a, long long b, int) {
    // Below zero there is nothing a primary-school child can be walked through:
    // the steps would count past zero and print negative numbers.
    if (b > a) return "";
    long long diff = a - b;
    if (b == 0) return Fill("Tirar zero não muda nada: %d − 0 = %d.")({n(a), n(a)});
    if (b == a) return Fill("Se tiras tudo, não fica nada: %d − %d = 0.")({n(a), n(a)});
    if (b <= 5)
        return Fill("Tens %d e tiras %d. Conta para trás: %s. Ficam %d.")(
            {n(a), n(b), _count(a, b, false), n(diff)});
    // Small numbers are explained by adding up: for 15 − 8, the 8 lacks 7 to reach 15.
    if (a <= 20)
        return Fill("Pensa ao contrário: quanto falta ao %d para chegar a %d? %d + %d = %d. Por "
                    "isso, %d − %d = %d.")({n(b), n(a), n(b), n(diff), n(a), n(a), n(b), n(diff)});
    // A single digit or a multiple of ten goes in one step, as splitting it would leave a part of
    // zero. Other numbers are split below: 52 − 27 becomes 52 − 20 = 32, then 32 − 7 = 25.
    if (b % 10 == 0 || b < 10) return Fill("Tira %d ao %d. Fica %d.")({n(b), n(a), n(diff)});
    long long tb = b - b % 10;
    return Fill("Tira por partes. Primeiro as dezenas: %d − %d = %d. Depois as unidades: %d − %d = "
                "%d.")({n(a), n(tb), n(a - tb), n(a - tb), n(b - tb), n(diff)});
}

// The order of the cases matters, because each one relies on those above having taken 0, 1, small
// factors and 10 away.
std::string _times(long long a, long long b) {
    long long p = a * b;
    if (a == 0 || b == 0) return "Qualquer número vezes zero dá zero.";
    if (a == 1 || b == 1)
        return Fill("Um número vezes 1 é ele mesmo: %d × %d = %d.")({n(a), n(b), n(p)});
    if (a <= 5 && b <= 5) {
        std::string groups;
        // Writes b once for each of the a groups: 3 × 4 gives "4 + 4 + 4".
        for (long long i = 0; i < a; ++i) groups += (i ? " + " : "") + n(b);
        return Fill("%d × %d são %d grupos de %d: %s = %d.")(
            {n(a), n(b), n(a), n(b), groups, n(p)});
    }
    if (a == 10 || b == 10)
        return Fill("Vezes 10 é juntar um zero: %d × %d = %d.")({n(a), n(b), n(p)});
    const Fill split("Parte o %d em %d + %d. %d × %d = %d e %d × %d = %d. Junta: %d + %d = %d.");
    // Splits the first factor into tens and units: 14 × 6 becomes 10 × 6 = 60 and 4 × 6 = 24,
    // together 84. The second factor is split only when the first is below 10.
    if (a > 10) {
        long long t = a - a % 10;
        return split({n(a), n(t), n(a - t), n(t), n(b), n(t * b), n(a - t), n(b), n((a - t) * b),
                      n(t * b), n((a - t) * b), n(p)});
    }
    if (b > 10) {
        long long t = b - b % 10;
        return split({n(b), n(t), n(b - t), n(a), n(t), n(a * t), n(a), n(b - t), n(a * (b - t)),
                      n(a * t), n(a * (b - t)), n(p)});
    }
    // Both factors are now between 2 and 9, with at least one above 5. 7 × 8 is built from 7 × 5 =
    // 35 and 7 × 3 = 21; when only the first is above 5, as in 8 × 4, it is split into 5 and 3
    // instead.
    if (b > 5)
        return Fill("Usa o que já sabes: %d × 5 = %d. Faltam %d × %d = %d. Junta: %d + %d = %d.")(
            {n(a), n(a * 5), n(a), n(b - 5), n(a * (b - 5)), n(a * 5), n(a * (b - 5)), n(p)});
    return Fill("Usa o que já sabes: 5 × %d = %d. Faltam %d × %d = %d. Junta: %d + %d = %d.")(
        {n(b), n(5 * b), n(a - 5), n(b), n((a - 5) * b), n(5 * b), n((a - 5) * b), n(p)});
}

std::string math(const std::string& sum, int year) {
    std::string_view s = sum;
    {
        // The fraction form is tried first with its own position, so a sum without a slash is read
        // again from the start. Once a slash follows the first number no other form can match, and
        // a failure is final.
        std::size_t pos = 0;
        auto num = digits(s, pos);
        if (num && literal(s, pos, "/")) {
            auto d = digits(s, pos);
            if (d && literal(s, pos, " de ")) {
                auto w = digits(s, pos);
                if (w && pos == s.size()) return fraction(*num, *d, *w);
            }
            return "";
        }
    }
    std::size_t pos = 0;
    auto a = digits(s, pos);
    if (!a || !literal(s, pos, " ")) return "";
    std::string op;
    for (const std::string& o : {std::string("+"), MINUS, TIMES, DIVIDED})
        if (literal(s, pos, o)) {
            op = o;
            break;
        }
    if (op.empty() || !literal(s, pos, " ")) return "";
    auto b = digits(s, pos);
    // Text left over after the second number rejects the whole sum.
    if (!b || pos != s.size()) return "";
    if (op == "+") return _add(*a, *b, year);
    if (op == MINUS) return _subtract(*a, *b, year);
    if (op == TIMES) return _times(*a, *b);
    return divide(*a, *b);
}

std::string for_question(const Record& record, const std::string&, int year) {
    std::string why = Rec::text_at(record, "why");
    if (!why.empty()) return why;
    std::string q = Rec::text_at(record, "q");
    const std::string head = "Quanto é ";
    // The strict size test keeps the subtraction below from wrapping around. "Quanto é 3 + 4?"
    // passes "3 + 4" on; nothing is trimmed, so a space before the question mark makes math()
    // return "".
    if (q.size() > head.size() && q.compare(0, head.size(), head) == 0 && q.back() == '?')
        return math(q.substr(head.size(), q.size() - head.size() - 1), year);
    return "";
}

} // namespace Explain
