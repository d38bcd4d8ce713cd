/*
 * Looks up embedded files by walking the ENTRIES table. file() gives a view of the table's own
 * bytes, without a copy; an empty view can mean an unknown path or an empty file, and has() tells
 * which.
 */
#include "core/embedded.h"

#include <algorithm>

namespace Embedded {

std::string_view file(std::string_view path) {
    for (std::size_t i = 0; i < ENTRY_COUNT; ++i)
        if (path == ENTRIES[i].path) return {ENTRIES[i].data, ENTRIES[i].size};
    return {};
}

bool has(std::string_view path) {
    for (std::size_t i = 0; i < ENTRY_COUNT; ++i)
        if (path == ENTRIES[i].path) return true;
    return false;
}

std::vector<std::string> list(std::string_view prefix) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < ENTRY_COUNT; ++i) {
        std::string_view p = ENTRIES[i].path;
        if (p.substr(0, prefix.size()) == prefix) out.emplace_back(p);
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace Embedded
