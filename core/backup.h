#pragma once
// A copy of one child's progress that parents can carry to another device: one
// JSON file holding the saved progress object and the goal photo.
//
//   {"maralume_backup": 1, "made": "2027-03-15", "progress": {...},
//    "goal_photo": "<the PNG's bytes in base64>"}
//
// "maralume_backup" is the format's version; "goal_photo" is absent without a
// photo. A copy is taken only through the store's own load rules, so what it
// restores is exactly what the app would make of that progress.json.
#include "core/app.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Backup {

constexpr const char* MARK = "maralume_backup";
constexpr int VERSION = 1;
// The largest progress a device keeps and a 640-pixel photo fit many times over.
constexpr std::uint64_t MAX_BYTES = 64ull * 1024 * 1024;

// The copy of the child the store holds, made on the date given; photo is the
// goal photo file's bytes, or empty.
std::string make(const Store& store, std::string_view photo, const std::string& made_on);

struct Taken {
    enum Refusal { NONE, DAMAGED, NEWER };
    Refusal refusal = DAMAGED;
    // The saved text of the progress, after the load rules.
    std::string progress;
    // The photo's bytes as the copy holds them; empty for none.
    std::string photo;
    // What the copy holds, to show before it replaces anything.
    std::string name;
    int year = 1;
    long long shells = 0;
    // The latest local date with a day record, or "" for none.
    std::string last_day;
};
// Reads a copy; anything that is not one of this version (not JSON, no mark,
// no progress map, a photo that is not base64) is refused.
Taken take(std::string_view text);

std::string base64(std::string_view bytes);
// False for anything but padded base64 of the standard alphabet.
bool from_base64(std::string_view text, std::string& out);

} // namespace Backup
