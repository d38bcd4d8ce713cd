#pragma once
// Runs maralume-tool with the given arguments in UTC and gives what it printed
// on standard output; status, when asked, receives its exit code (-1 when it
// did not exit normally).
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

inline std::string run_tool(const std::string& args, int* status = nullptr) {
    const std::string cmd = "TZ=UTC " + std::string(TOOL_PATH) + " " + args + " 2>/dev/null";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf{};
    while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    const int rc = pclose(p);
    if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}
