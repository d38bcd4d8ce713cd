/*
 * Supplies the parents' side with a multiplication question spelt out in words and with the
 * figures of a report. The question is built from words, which joins entries of the three tables
 * below. The report functions stand apart from each other: some turn dates and seconds into short
 * texts, while totals and rated_islands read the global App and hand back new records without
 * changing it.
 */
#include "core/parents.h"

#include "core/app.h"
#include "core/clock.h"
#include "core/exercises.h"
#include "core/random.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Parents {

namespace {
// The position in each table is the number it names, so the empty entries must stay; words never
// reads them.
const char* const UNITS[] = {"",       "um",        "dois",      "três",    "quatro",
                             "cinco",  "seis",      "sete",      "oito",    "nove",
                             "dez",    "onze",      "doze",      "treze",   "catorze",
                             "quinze", "dezasseis", "dezassete", "dezoito", "dezanove"};
const char* const TENS[] = {"",          "",         "vinte",   "trinta",  "quarenta",
                            "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const char* const HUNDREDS[] = {
    "",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
    "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};
} // namespace

std::string words(int n) {
    if (n < 0 || n > 999) return "";
    if (n == 0) return "zero";
    // Only 100 itself is "cem"; from 101 on the table's "cento" is right, as in "cento e um".
    if (n == 100) return "cem";
    std::vector<std::string> parts;
    if (n >= 100) parts.push_back(HUNDREDS[n / 100]);
    const int rest = n % 100;
    if (rest >= 20) {
        parts.push_back(TENS[rest / 10]);
        if (rest % 10) parts.push_back(UNITS[rest % 10]);
    } else if (rest > 0) {
        parts.push_back(UNITS[rest]);
    }
    std::string out;
    // 342 gives the parts "trezentos", "quarenta" and "dois", and so "trezentos e quarenta e
    // dois".
    for (const auto& p : parts) out += (out.empty() ? "" : " e ") + p;
    return out;
}

std::pair<std::string, int> gate_question() {
    const int a = Random::rng().range(12, 19);
    const int b = Random::rng().range(12, 19);
    return {"Quanto é " + words(a) + " vezes " + words(b) + "?", a * b};
}

std::string day_name(const std::string& date) {
    const int monday_first = Clock::weekday(date);
    // This test must come first: -1 would otherwise turn into index 0 below and pass for a Sunday.
    if (monday_first < 0) return "";
    return DAY_NAMES[static_cast<std::size_t>((monday_first + 1) % 7)];
}

std::vector<std::string> last_days(int n) {
    std::vector<std::string> out;
    // Today is read once, so the list stays consecutive even if midnight passes during the loop.
    const std::string today = Clock::local_date();
    for (int k = n - 1; k >= 0; --k) out.push_back(Clock::days_before(today, k));
    return out;
}

std::string duration(double secs) {
    // Held to a million years before the conversion, which is undefined for a real
    // beyond the range of the integer (NaN gives 0).
    const double held = secs > 0 ? std::min(secs, 3.0e13) : 0.0;
    // Rounds to the nearest minute before the hour is split off, so 3570 seconds, 59.5 minutes,
    // become 60 and show as "1 h 00 min", never as "60 min".
    const auto minutes = static_cast<long long>(std::floor(held / 60.0 + 0.5));
    char buf[64];
    if (minutes < 60)
        std::snprintf(buf, sizeof buf, "%lld min", minutes);
    else
        std::snprintf(buf, sizeof buf, "%lld h %02lld min", minutes / 60, minutes % 60);
    return buf;
}

Record totals(const std::vector<std::string>& dates) {
    double secs = 0;
    long long n = 0, ok = 0;
    for (const auto& date : dates) {
        // A date without a record gives a null value here instead of an error, so days without
        // activity may be in the list.
        const Record& day = Rec::at(App.days, date);
        secs += Rec::real_at(day, "secs");
        n = Rec::sum(n, Rec::int_at(day, "n"));
        ok = Rec::sum(ok, Rec::int_at(day, "ok"));
    }
    return Record{{"secs", secs}, {"n", n}, {"ok", ok}};
}

Record rated_islands(int year) {
    std::vector<Record> rated;
    for (const char* subject : {"math", "portuguese", "science", "english"}) {
        for (const auto& island : Exercises::islands(subject, year)) {
            const std::string topic = Rec::text_at(island, "id");
            const double share = App.topic_share(year, subject, topic);
            // Only a negative share leaves an island out; a share of 0 is a real rating and sorts
            // last.
            if (share < 0) continue;
            rated.push_back(Record{{"subject", subject},
                                   {"topic", topic},
                                   {"name", Rec::text_at(island, "name")},
                                   {"share", share}});
        }
    }
    // A stable sort keeps islands with equal shares in the order of the subjects and islands
    // above.
    std::stable_sort(rated.begin(), rated.end(), [](const Record& a, const Record& b) {
        return Rec::real_at(a, "share") > Rec::real_at(b, "share");
    });
    Record out = Record::array();
    for (auto& r : rated) out.push_back(std::move(r));
    return out;
}

} // namespace Parents
