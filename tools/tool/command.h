#pragma once
// Commands of maralume-tool register themselves by name.
#include <functional>
#include <string>
#include <vector>

namespace Tool {

using Args = std::vector<std::string>;
using Run = std::function<int(const Args&)>;

struct Register {
    Register(const std::string& name, const std::string& usage, Run run);
};

// The value after --name in args, or fallback.
std::string option(const Args& args, const std::string& name, const std::string& fallback = "");

} // namespace Tool
