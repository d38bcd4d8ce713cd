// missions --date YYYY-MM-DD --year Y [--reviews]: the day's three mission ids,
// as a JSON list on one line.
#include "tools/tool/command.h"

#include "core/clock.h"
#include "core/record.h"
#include "core/rewards.h"

#include <algorithm>
#include <iostream>

namespace {
Tool::Register
    missions("missions", "--date YYYY-MM-DD --year Y [--reviews]", [](const Tool::Args& args) {
        const std::string date = Tool::option(args, "date");
        const std::string year = Tool::option(args, "year");
        if (Clock::day_number(date) < 0 || year.size() != 1 || year[0] < '1' || year[0] > '4') {
            std::cerr << "usage: maralume-tool missions --date YYYY-MM-DD "
                         "--year 1..4 [--reviews]\n";
            return 2;
        }
        const bool reviews = std::find(args.begin(), args.end(), "--reviews") != args.end();
        Record ids = Rewards::missions_for(date, year[0] - '0', reviews);
        std::cout << Rec::dump(ids) << "\n";
        return 0;
    });
} // namespace
