/*
 * Composes the message shown after an answer and chooses a pause length, from the year, the kind
 * of question and whether the answer was right. Design::year(year).why decides if reasons are
 * added at all. A plain question uses the reason in its record, or one that why_for() derives from
 * the question text; a question with a kind uses only its own.
 */
#include "core/feedback.h"

#include "core/design.h"
#include "core/text.h"

#include <cstdint>
#include <optional>

namespace Feedback {

namespace {

bool starts_with(const std::string& s, const std::string& head) {
    return s.size() >= head.size() && s.compare(0, head.size(), head) == 0;
}

// A run of at most nine digits as a number.
std::optional<long long> digits(const std::string& s) {
    if (s.empty() || s.size() > 9) return std::nullopt;
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::string with_reason(std::string line, const std::string& reason) {
    if (!reason.empty()) line += "\nPorquê? " + reason;
    return line;
}

// Replaces the first "%s" only and does not scan the inserted value, so a "%s" inside an answer
// stays as it is.
std::string fill(std::string tpl, const std::string& value) {
    auto at = tpl.find("%s");
    if (at != std::string::npos) tpl.replace(at, 2, value);
    return tpl;
}

} // namespace

std::string why_for(const std::string& question, const std::string& right) {
    const std::string head = "Quanto é ";
    if (!starts_with(question, head) || question.size() <= head.size() || question.back() != '?')
        return "";
    const std::string s =
        Text::trim(question.substr(head.size(), question.size() - head.size() - 1));
    if (s.empty()) return "";
    // n/d de w
    auto slash = s.find('/');
    auto de = s.find(" de ");
    if (slash != std::string::npos && de != std::string::npos && slash < de) {
        auto n = digits(s.substr(0, slash));
        auto d = digits(s.substr(slash + 1, de - slash - 1));
        // The separator " de " is four bytes long, so the whole starts at de + 4.
        auto w = digits(s.substr(de + 4));
        // A zero denominator has no share to work out: it reads as a plain sum.
        if (n && d && w && *d > 0) {
            // 3/4 de 20 with the answer "15" reads "20 ÷ 4 = 5, e 5 × 3 = 15."
            const long long part = *w / *d;
            const std::string wd =
                std::to_string(*w) + " ÷ " + std::to_string(*d) + " = " + std::to_string(part);
            if (*n == 1) return wd + ".";
            return wd + ", e " + std::to_string(part) + " × " + std::to_string(*n) + " = " + right +
                   ".";
        }
    }
    // The result is the caller's answer text, not a calculation: "7 + 5" with "12" gives "7 + 5 =
    // 12."
    return s + " = " + right + ".";
}

std::string text(const Record& q, bool ok, const std::string& right, int year) {
    const bool reasons = Design::year(year).why;
    const std::string kind = Rec::text_at(q, "kind");
    const std::string why = reasons ? Rec::text_at(q, "why") : "";
    const std::string praise = year == 1 ? "Boa!" : "Muito bem!";
    if (kind == "write") {
        if (ok) return with_reason(praise, why);
        std::string line = fill(year == 1 ? "Quase! É %s." : "A resposta certa é %s.", right);
        // The reason goes in before the closing sentence, so the promise to repeat the question
        // comes last.
        return with_reason(line, why) + "\nVai voltar para treinares.";
    }
    if (!kind.empty()) {
        if (ok) return with_reason(praise, why);
        // For these kinds the message does not name the right answer, so right goes unused.
        return with_reason("Conseguiste! Esta vai voltar para treinares.", why);
    }
    std::string line;
    if (year == 1) {
        // In year 1 only an answer of up to three characters is spelled out; a longer one is
        // pointed to by its colour.
        line = ok                         ? "Boa!"
               : Text::length(right) <= 3 ? fill("Quase! É %s.", right)
                                          : "Quase! A certa está a verde.";
    } else {
        line = ok ? "Muito bem!" : fill("A resposta certa é %s.", right);
    }
    if (!reasons) return line;
    const Record& own = Rec::at(q, "why");
    // The presence of the key decides, not its content: an empty "why" also stops a reason from
    // being derived.
    const std::string reason = q.is_object() && q.contains("why")
                                   ? Rec::text_of(own)
                                   : why_for(Rec::text_at(q, "q"), right);
    return with_reason(line, reason);
}

// A wrong answer gets a longer pause than a right one. When the year shows reasons,
// explanation_offered makes no difference.
int pause_ms(int year, bool ok, bool explanation_offered) {
    if (Design::year(year).why) return ok ? 2200 : 3200;
    if (ok) return 900;
    return explanation_offered ? 2600 : 1800;
}

} // namespace Feedback
