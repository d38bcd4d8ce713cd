// questions --year Y [--topic T] [--level L] [--count N] [--seed S]: generated maths
// questions, one JSON line each, with the worked explanation the child would see.
#include "tools/tool/command.h"
#include "tools/tool/number_option.h"

#include "core/exercises.h"
#include "core/explain.h"
#include "core/maths.h"
#include "core/random.h"

#include <algorithm>
#include <iostream>

namespace {
Tool::Register questions(
    "questions", "--year Y [--topic T] [--level L] [--count N] [--seed S]",
    [](const Tool::Args& args) {
        auto year = Tool::number_option(args, "year", 0);
        auto level = Tool::number_option(args, "level", 0);
        auto count = Tool::number_option(args, "count", 10);
        auto seed = Tool::number_option(args, "seed", -1);
        if (!year || *year < 1 || *year > 4 || !level || !count || *count < 0 || !seed) {
            std::cerr << "usage: maralume-tool questions --year 1..4 [--topic T] [--level -1|0|1] "
                         "[--count N] [--seed S]\n";
            return 2;
        }
        if (*seed >= 0) Random::seed(static_cast<std::uint64_t>(*seed));
        const int y = static_cast<int>(*year);
        const std::string topic = Tool::option(args, "topic", "");
        const int l = static_cast<int>(std::clamp(*level, -1LL, 1LL));
        // Without a topic the level holds for every generated topic of the year.
        Exercises::Levels levels;
        if (!topic.empty())
            levels[topic] = l;
        else
            for (const auto& t : Exercises::math_topics(y)) levels[t] = l;
        for (long long i = 0; i < *count; ++i) {
            Record q = Exercises::math_question(y, topic, levels);
            const std::string right =
                Rec::text_of(q["options"][static_cast<std::size_t>(Rec::int_at(q, "answer"))]);
            q["explain"] = Explain::for_question(q, right, y);
            std::cout << Rec::dump(q) << "\n";
        }
        return 0;
    });
} // namespace
