#pragma once
// For tests only: sets the downloaded entries directly, as an accepted file
// would, without a file.
#include "core/record.h"

namespace Content::Testing {

// Replaces the downloaded entries (subject -> list).
void set(const Record& bank, const Record& activities);
void clear();

} // namespace Content::Testing
