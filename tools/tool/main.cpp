/*
 * Collects the tool's commands by name and runs the one asked for. Tool::Register objects at
 * namespace scope fill the table before main starts; main looks up argv[1] there and returns that
 * command's result as the exit status.
 */
#include "tools/tool/command.h"

#include <iostream>
#include <map>

namespace Tool {

namespace {
struct Command {
    std::string usage;
    Run run;
};
// A function-local static is built on first use, so the table exists whichever source file's
// Register constructor runs first.
std::map<std::string, Command>& commands() {
    static std::map<std::string, Command> c;
    return c;
}
} // namespace

Register::Register(const std::string& name, const std::string& usage, Run run) {
    commands()[name] = {usage, std::move(run)};
}

std::string option(const Args& args, const std::string& name, const std::string& fallback) {
    // Stopping one short means a trailing --name with no value gives fallback.
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--" + name) return args[i + 1];
    return fallback;
}

} // namespace Tool

int main(int argc, char** argv) {
    auto& cmds = Tool::commands();
    if (argc < 2 || !cmds.count(argv[1])) {
        std::cerr << "usage: maralume-tool COMMAND ...\n";
        for (const auto& [name, c] : cmds) std::cerr << "  " << name << " " << c.usage << "\n";
        return 2;
    }
    Tool::Args args(argv + 2, argv + argc);
    return cmds[argv[1]].run(args);
}
