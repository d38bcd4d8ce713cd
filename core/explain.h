#pragma once
// The octopus's explanation after a wrong answer: the question's own reason, or
// a generated sum worked out in small steps a child can follow.
#include "core/record.h"

#include <string>

namespace Explain {

// The explanation of a question record, or "" when it has none.
std::string for_question(const Record& record, const std::string& right_option, int year);
// The explanation of the middle of a generated question (between "Quanto é " and
// "?"), or "" when the text is not a sum of a known form.
std::string math(const std::string& sum, int year);
// The numbers counted from `from`, one at a time, `steps` of them, joined by ", ".
std::string _count(long long from, long long steps, bool up);
std::string _add(long long a, long long b, int year);
std::string _subtract(long long a, long long b, int year);
std::string _times(long long a, long long b);

} // namespace Explain
