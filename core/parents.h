#pragma once
// The parents' side: the number words of the gate question and the maths of the
// parents' report.
#include "core/record.h"

#include <string>
#include <utility>
#include <vector>

namespace Parents {

// Portuguese words for 0 to 999 ("" outside that range).
std::string words(int n);
// [question text, expected answer]: a product of two numbers from 12 to 19.
std::pair<std::string, int> gate_question();

// Short weekday names from Sunday.
inline const std::vector<std::string> DAY_NAMES = {"Dom", "2.ª", "3.ª", "4.ª", "5.ª", "6.ª", "Sáb"};
// The short name of a local date's weekday ("" for text that is not a date).
std::string day_name(const std::string& date);

// Today's local date and the n - 1 dates before it, oldest first.
std::vector<std::string> last_days(int n);
// Whole minutes: "%d min" under an hour, else "%d h %02d min".
std::string duration(double secs);
// {"secs", "n", "ok"} summed over the day records of the dates.
Record totals(const std::vector<std::string>& dates);
// Islands of the year with at least 5 recent answers, highest share first:
// {"subject", "topic", "name", "share"}.
Record rated_islands(int year);

} // namespace Parents
