// round --subject S --year Y [--topic T] [--count N] [--seed S]: the records the
// round builder gives, one JSON line each, before the round start drops repeats.
#include "tools/tool/command.h"
#include "tools/tool/number_option.h"

#include "core/exercises.h"
#include "core/random.h"
#include "core/rounds.h"

#include <algorithm>
#include <iostream>

namespace {
Tool::Register round("round", "--subject S --year Y [--topic T] [--count N] [--seed S]",
                     [](const Tool::Args& args) {
                         auto year = Tool::number_option(args, "year", 0);
                         // An absent option gives its default, but text that is not a whole number
                         // gives nullopt, so "--count x" ends in the usage message instead of
                         // falling back to 10.
                         auto count = Tool::number_option(args, "count", 10);
                         auto seed = Tool::number_option(args, "seed", -1);
                         const std::string subject = Tool::option(args, "subject", "");
                         const auto& all = Exercises::SUBJECTS;
                         // Each optional is tested before it is dereferenced, and short-circuiting
                         // keeps that order. The bounds on year and count also make the casts to
                         // int below lossless.
                         if (!year || *year < 1 || *year > 4 || !count || *count < 0 ||
                             *count > 10000 || !seed ||
                             std::find(all.begin(), all.end(), subject) == all.end()) {
                             std::cerr << "usage: maralume-tool round --subject "
                                          "math|portuguese|science|english|extra --year 1..4 "
                                          "[--topic T] [--count N] [--seed S]\n";
                             return 2;
                         }
                         // A negative seed, the default -1 included, skips the seeding; 0 counts
                         // as a real seed.
                         if (*seed >= 0) Random::seed(static_cast<std::uint64_t>(*seed));
                         // Without --topic the round builder gets an empty topic. A count of 0
                         // passes the check above and is handed on as it is.
                         for (const auto& q : Exercises::round_for(subject, static_cast<int>(*year),
                                                                   static_cast<int>(*count),
                                                                   Tool::option(args, "topic", "")))
                             std::cout << Rec::dump(q) << "\n";
                         return 0;
                     });
} // namespace
