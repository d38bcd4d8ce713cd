// islands --subject S --year Y: the islands of a subject's map, one JSON line each.
#include "tools/tool/command.h"
#include "tools/tool/number_option.h"

#include "core/exercises.h"

#include <iostream>

namespace {
Tool::Register islands("islands", "--subject S --year Y", [](const Tool::Args& args) {
    auto year = Tool::number_option(args, "year", 0);
    const std::string subject = Tool::option(args, "subject", "");
    if (!year || *year < 1 || *year > 4 || subject.empty()) {
        std::cerr << "usage: maralume-tool islands --subject S --year 1..4\n";
        return 2;
    }
    for (const auto& island : Exercises::islands(subject, static_cast<int>(*year)))
        std::cout << Rec::dump(island) << "\n";
    return 0;
});
} // namespace
