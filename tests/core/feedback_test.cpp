/*
 * Pins down what a child reads after answering, and for how long. Feedback::text combines the
 * record, whether the answer was right, the right answer as text and the school year into one to
 * three lines. Feedback::why_for builds the reason for a maths question, and Feedback::pause_ms
 * gives the waiting time. Two small builders make the records, one for multiple choice and one for
 * the other boards.
 */
#include "core/feedback.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The options and the answer index are fillers: the right answer reaches Feedback::text as a
// separate argument. A null extra leaves "why" out, while "" stores an empty one, and the two
// differ. In year 4 a missing reason for 7 × 8 is replaced by "7 × 8 = 56.", but an empty one adds
// no reason line.
Record choice(const char* q, const char* extra = nullptr) {
    Record r = {{"q", q}, {"options", {"a", "b"}}, {"answer", 0}};
    if (extra) r["why"] = extra;
    return r;
}

// A board record carries a "kind" and no options, which is what sets it apart from a choice record
// in these tests.
Record board(const char* kind, const char* why = nullptr) {
    Record r = {{"kind", kind}, {"q", "Completa."}};
    if (why) r["why"] = why;
    return r;
}

TEST(Feedback, LineForEveryKindOfQuestionAndYear) {
    struct Row {
        const char* name;
        Record q;
        bool ok;
        // In year 1 a wrong choice names the right answer only if it is short. "pão" is named
        // although its accent makes it four bytes in UTF-8, so the length must be counted in
        // letters; "gato", with four letters, gets the hint about the green option.
        const char* right;
        int year;
        const char* line;
    } rows[] = {
        {"year 1 right", choice("Quanto é 3 + 4?"), true, "7", 1, "Boa!"},
        {"year 1 short right answer named", choice("Quanto é 5 + 7?"), false, "12", 1,
         "Quase! É 12."},
        {"year 1 word points at the green", choice("Qual é?"), false, "gato", 1,
         "Quase! A certa está a verde."},
        {"year 1 three letters with an accent are short", choice("Qual é?"), false, "pão", 1,
         "Quase! É pão."},
        {"year 2 right", choice("Qual é?"), true, "gato", 2, "Muito bem!"},
        {"year 3 wrong", choice("Qual é?"), false, "gato", 3, "A resposta certa é gato."},
        {"year 3 never gives a reason", choice("Qual é?", "Porque sim."), false, "gato", 3,
         "A resposta certa é gato."},
        {"year 4 fraction worked out", choice("Quanto é 3/4 de 12?"), false, "9", 4,
         "A resposta certa é 9.\nPorquê? 12 ÷ 4 = 3, e 3 × 3 = 9."},
        {"year 4 unit fraction", choice("Quanto é 1/2 de 10?"), true, "5", 4,
         "Muito bem!\nPorquê? 10 ÷ 2 = 5."},
        {"year 4 sum", choice("Quanto é 7 × 8?"), false, "56", 4,
         "A resposta certa é 56.\nPorquê? 7 × 8 = 56."},
        {"year 4 own reason first", choice("Quanto é 7 × 8?", "Sete vezes oito."), false, "56", 4,
         "A resposta certa é 56.\nPorquê? Sete vezes oito."},
        {"year 4 an empty reason of its own adds nothing", choice("Quanto é 7 × 8?", ""), false,
         "56", 4, "A resposta certa é 56."},
        {"year 4 other question has no reason", choice("Qual é a capital?"), false, "Lisboa", 4,
         "A resposta certa é Lisboa."},
        {"write board year 1 wrong", board("write"), false, "gato", 1,
         "Quase! É gato.\nVai voltar para treinares."},
        {"write board year 4 wrong with reason", board("write", "É um felino."), false, "gato", 4,
         "A resposta certa é gato.\nPorquê? É um felino.\nVai voltar para treinares."},
        {"write board year 2 right", board("write"), true, "gato", 2, "Muito bem!"},
        {"other board wrong", board("pairs"), false, "", 2,
         "Conseguiste! Esta vai voltar para treinares."},
        {"other board year 4 right with reason", board("order", "Pela ordem."), true, "", 4,
         "Muito bem!\nPorquê? Pela ordem."},
        {"other board year 1 right", board("sort"), true, "", 1, "Boa!"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Feedback::text(row.q, row.ok, row.right, row.year), row.line);
    }
}

TEST(Feedback, ReasonOfAMathsQuestion) {
    struct Row {
        // A fraction is divided by its denominator first and then multiplied: 3/4 of 12 is 12 ÷ 4
        // = 3, then 3 × 3 = 9. With a numerator of 1 the second step is dropped.
        const char* question;
        const char* right;
        const char* why;
    } rows[] = {
        {"Quanto é 3/4 de 12?", "9", "12 ÷ 4 = 3, e 3 × 3 = 9."},
        {"Quanto é 1/3 de 9?", "3", "9 ÷ 3 = 3."},
        {"Quanto é 12 ÷ 3?", "4", "12 ÷ 3 = 4."},
        {"Qual é o dobro de 4?", "8", ""},
        {"Quanto é 3 + 4", "7", ""},
        {"Quanto é ?", "7", ""},
        // A zero part of nothing cannot be worked out: the sum is read as it stands.
        {"Quanto é 1/0 de 5?", "0", "1/0 de 5 = 0."},
        {"Quanto é 2/3 de 99999999999999999999?", "1", "2/3 de 99999999999999999999 = 1."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        EXPECT_EQ(Feedback::why_for(row.question, row.right), row.why);
    }
}

TEST(Feedback, PauseAfterAnAnswer) {
    struct Row {
        int year;
        bool ok, offered;
        int ms;
    } rows[] = {
        {1, true, false, 900},   {3, true, false, 900},  {2, false, true, 2600},
        {3, false, false, 1800}, {4, true, false, 2200}, {4, false, true, 3200},
        {4, false, false, 3200},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.year);
        // Year 4, whose lines can carry a reason, waits longer: 2200 ms against 900 when right.
        // When wrong it waits 3200 ms whether or not the third argument is set.
        EXPECT_EQ(Feedback::pause_ms(row.year, row.ok, row.offered), row.ms);
    }
}

} // namespace
