#pragma once
// What the question-file checks make of each entry of a file, for the
// publishers' check tool (maralume-tool check-content) and the content tests.
#include "core/content.h"

#include <string>
#include <vector>

namespace Content {

struct Verdict {
    std::string subject;
    std::string kind; // "row" or "activity"
    long long index = 0;
    std::string verdict; // "taken", or why it was refused
};
struct Report {
    std::vector<Verdict> entries;
    std::string refused_file; // why the whole file was refused, "" when it was not
};
// use() with a report of every entry.
long long use(const std::string& text, Report* report);
// load_cached with a report: -1 when there is no readable cache or it is refused.
long long load_cached(Report* report);
// Why a row or an entry is refused ("" when it is accepted); row_out receives
// the normalised row.
std::string row_verdict(const std::string& subject, const Record& row, Record* row_out);
std::string activity_verdict(const std::string& subject, const Record& entry);

} // namespace Content
