/*
 * Fills a Store in memory with fixed, synthetic progress; saving it or reading its text is left to
 * the caller. make_maximal is the entry point, and the two record builders supply the questions
 * for its review queues. The content comes from constants and loop indices alone, with no clock or
 * random source read here, so runs measure the same data.
 */
#pragma once
// The largest progress file the store can hold, for the benchmarks that save,
// load or start the app with it.
#include "core/app.h"
#include "core/clock.h"
#include "core/exercises.h"
#include "core/record.h"

#include <string>

namespace Bench {

// Only the id changes with i; the text repeats. The number beside each item is the position of its
// group: "rosa" has 1, so it belongs to "Plantas".
inline Record activity_record(int i) {
    return Record{
        {"kind", "sort"},
        {"id", "sort|Separa os animais das plantas.|" + std::to_string(i)},
        {"topic", "vida"},
        {"q", "Separa os animais das plantas."},
        {"groups", Record::array({Record::array({"Animais", "🐶"}), "Plantas"})},
        {"items", Record::array({Record::array({"cão", 0}), Record::array({"gato", 0}),
                                 Record::array({"pato", 0}), Record::array({"rosa", 1}),
                                 Record::array({"pinheiro", 1}), Record::array({"trigo", 1})})},
        {"why", "Os animais mexem-se sozinhos; as plantas não."}};
}

// Here i goes into the question text, which keeps the entries distinct; the options and the answer
// index stay fixed.
inline Record choice_record(int i) {
    return Record{{"q", "Quanto é " + std::to_string(i) + " + 7?"},
                  {"options", Record::array({"12", "13", "14", "15"})},
                  {"answer", 2},
                  {"topic", "somar"}};
}

// 60 day records with every counter, a full review queue (40 entries, half of
// them activities) for every year and subject, statistics for every topic.
inline void make_maximal(Store& s) {
    s.year = 3;
    s.child_name = "Maria Leonor";
    s.shells = 1234;
    s.spent = 300;
    s.owned = {"coroa", "pirata", "oculos", "cachecol", "peixe"};
    s.bought = {"azul", "coroa"};
    // Consecutive day numbers from 20400 give each record its own date. The whole record is
    // assigned through the reference, so whatever that day held before is replaced.
    for (int d = 0; d < Store::DAYS_KEEP; ++d) {
        Record& day = s._day(Clock::date_of_day(20400 + d));
        day = Record{{"secs", 1234.567},
                     {"n", 40},
                     {"ok", 33},
                     {"boards", 9},
                     {"again_ok", 3},
                     {"rounds", 4},
                     {"subj", Record{{"math", 2}, {"portuguese", 1}, {"science", 1}}},
                     {"stars3", 2},
                     {"games", 2},
                     {"traced", 10}};
    }
    for (int y = 1; y <= 4; ++y)
        for (const auto& subject : Exercises::SUBJECTS) {
            // Builds keys such as "1:math"; appending ":" and a topic id gives the per-topic keys,
            // so subject and topic stars share one map without clashing.
            std::string ys = std::to_string(y) + ":" + subject;
            Record queue = Record::array();
            // Odd i takes an activity and even i a choice, 20 of each. Due days run from 20450 to
            // 20489.
            for (int i = 0; i < 40; ++i)
                queue.push_back(Record{{"q", i % 2 ? activity_record(i) : choice_record(i)},
                                       {"due", 20450 + i},
                                       {"hits", 0},
                                       {"hit_day", -1}});
            s.review[ys] = queue;
            s.stars[ys] = 3;
            for (const auto& t : Exercises::topics(subject)) {
                s.topics[ys + ":" + t.id] =
                    Record{{"n", 120}, {"ok", 97}, {"last", "11011101111011110111"}};
                s.stars[ys + ":" + t.id] = 2;
            }
        }
    s.stats =
        Record{{"right", 5000}, {"rounds", 600},  {"perfect", 80},
               {"learnt", 120}, {"missions", 90}, {"kinds", Record{{"pairs", 40}, {"sort", 30}}}};
}

} // namespace Bench
