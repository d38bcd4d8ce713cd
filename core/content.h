#pragma once
// Questions downloaded from the content server, kept for the whole run: bank
// rows and activity entries per subject, in the same shapes as the built-in ones.
#include "record.h"

#include <string>

namespace Content {

// The downloaded rows (or activities) of a subject; an empty list when none.
const Record& bank(const std::string& subject);
const Record& activities(const std::string& subject);

// Replaces the downloaded entries (subject -> list); used by the loader and tests.
void _set(const Record& bank, const Record& activities);
void _clear();

} // namespace Content
