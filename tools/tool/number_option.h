#pragma once
// Whole-number options of the tool commands.
#include "tools/tool/command.h"

#include <charconv>
#include <optional>
#include <string>

namespace Tool {

// The whole number after --name, fallback when absent, nothing when it is not one.
inline std::optional<long long> number_option(const Args& args, const std::string& name,
                                              long long fallback) {
    const std::string text = option(args, name, "");
    if (text.empty()) return fallback;
    long long v = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (err != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

} // namespace Tool
