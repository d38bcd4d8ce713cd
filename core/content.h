#pragma once
// Questions downloaded from the content server, kept for the whole run: bank
// rows and activity entries per subject, in the same shapes as the built-in ones.
// Every entry of a question file passes the same checks as the built-in content;
// a file is taken or refused as a whole, never half.
#include "core/record.h"

#include <string>
#include <vector>

class Store;

namespace Content {

// Largest accepted file: the download's body limit in bytes and the most
// characters use() takes.
constexpr long long MAX_BYTES = 1024 * 1024;
// Most entries (bank rows and activities together) taken from one file.
constexpr long long MAX_ITEMS = 3000;
// The last accepted file, in the private storage.
constexpr const char* CACHE = "perguntas.json";
// Real question files nest about eight levels deep (a chart row inside a bank
// row); anything deeper than this is refused as a whole before it is built.
constexpr int MAX_DEPTH = 16;

// The downloaded rows (or activities) of a subject; an empty list when none.
const Record& bank(const std::string& subject);
const Record& activities(const std::string& subject);
// Downloaded rows and activities over all subjects.
long long count();

// Checks a whole question file and, when it is acceptable, replaces the
// downloaded content by what passed: -1 when refused as a whole, else the
// number of entries taken.
long long use(const std::string& text);
// The cache file through use(), when it exists.
void load_cached();
// The body of a successful download: taken through use(); when accepted, it
// replaces the cache file, today is marked as checked and the store saved.
// Gives what use() gave. A cache that cannot be written leaves the entries in
// use for this run and today still checked.
long long take_download(Store& store, const std::string& body);
// The parents' switch for new questions: saves the setting, then runs the daily
// check (switching on downloads unless a file was accepted today; switching off
// stops nothing and keeps the downloaded questions).
void switch_downloads(Store& store, bool on);
// The normalised bank row, or an empty list when the row is refused.
Record check_item(const std::string& subject, const Record& row);
bool check_activity(const std::string& subject, const Record& entry);

} // namespace Content
