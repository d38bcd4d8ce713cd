#pragma once
// The app's private storage: one directory, set once at start by the platform
// (the XDG data directory on Linux) or by a test.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Storage {

void set_dir(const std::string& dir);
const std::string& dir();
std::string path(std::string_view name);

bool exists(std::string_view name);
// The whole file, or nothing when it cannot be read or is larger than max_bytes.
std::optional<std::string> read(std::string_view name,
                                std::uint64_t max_bytes = 256ull * 1024 * 1024);
std::optional<std::string> read_path(const std::string& path,
                                     std::uint64_t max_bytes = 256ull * 1024 * 1024);
bool remove(std::string_view name);

// Replaces the file with bytes atomically: a temporary file in the same
// directory is written (every byte checked), flushed and fsynced, renamed over
// the file, and the directory fsynced. On any failure the old file is left byte
// for byte as it was and the temporary file is removed.
bool write_atomic(std::string_view name, std::string_view bytes);
bool write_atomic_path(const std::string& path, std::string_view bytes);

// Temporary files that a crash left behind in the directory, or in a folder
// inside it ("children/2/").
void remove_stale_temps();
void remove_stale_temps_in(std::string_view folder);

} // namespace Storage
