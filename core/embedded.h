#pragma once
// Files of content/ embedded into the binary at build time, by path relative to
// content/ (for example "bank/math.json" or "pics/svg/bola.svg").
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Embedded {

struct Entry {
    const char* path;
    const char* data;
    std::size_t size;
};
extern const Entry ENTRIES[];
extern const std::size_t ENTRY_COUNT;

// The file's bytes, or an empty view when no such file was embedded.
std::string_view file(std::string_view path);
bool has(std::string_view path);
// Paths that begin with prefix, in sorted order.
std::vector<std::string> list(std::string_view prefix);

} // namespace Embedded
