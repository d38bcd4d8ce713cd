// explain "SUM": the worked explanation of a sum such as "3 + 8" or "3/4 de 12".
#include "tools/tool/command.h"

#include "core/explain.h"
#include "core/record.h"

#include <iostream>

namespace {
Tool::Register explain("explain", "\"SUM\"", [](const Tool::Args& args) {
    if (args.size() != 1) {
        std::cerr << "usage: maralume-tool explain \"3 + 8\"\n";
        return 2;
    }
    std::cout << Rec::dump(Record{{"explain", Explain::math(args[0], 1)}}) << "\n";
    return 0;
});
} // namespace
