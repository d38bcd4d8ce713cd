/*
 * Checks the Portuguese worked explanations of sums, first from a bare sum and then from a
 * question record. Explain::math turns text such as "3 + 2" into a step-by-step sentence, or into
 * an empty string when it has nothing to show. Explain::for_question prefers the reason stored in
 * the record and otherwise explains the sum in its question. The expected sentences are compared
 * whole, so changing a word, space or sign in the explanations means changing it here too.
 */
#include "core/explain.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Explain, SumsAreWorkedOutInSmallSteps) {
    struct Row {
        // The minus is the typographic U+2212 with exactly one space on each side. The same sum
        // with a hyphen, a dropped space or a trailing space gets an empty text.
        const char* sum;
        // The method explained depends on the size and order of the numbers: 8 + 5 counts on from
        // 8, while 3 + 8 fills the 8 up to 10 and adds the 1 left over. Sums with a remainder (43
        // ÷ 7) or a result below zero (5 − 8) expect an empty text.
        const char* text;
    } rows[] = {
        {"3 + 2", "Começa no 3 e conta mais 2: 4, 5. Dá 5."},
        {"8 + 5", "Começa no 8 e conta mais 5: 9, 10, 11, 12, 13. Dá 13."},
        {"3 + 8",
         "Junta primeiro o que falta ao 8 para chegar a 10: 8 + 2 = 10. Sobra 1. 10 + 1 = 11."},
        {"7 + 6",
         "Junta primeiro o que falta ao 7 para chegar a 10: 7 + 3 = 10. Sobram 3. 10 + 3 = 13."},
        {"12 + 6", "Começa no número maior, o 12, e conta mais 6. Dá 18."},
        {"4 + 6", "Começa no número maior, o 6, e conta mais 4. Dá 10."},
        {"7 + 0", "Somar zero não muda nada: 7 + 0 = 7."},
        {"345 + 120",
         "Soma por partes. Centenas: 300 + 100 = 400. O resto: 45 + 20 = 65. Junta tudo: "
         "400 + 65 = 465."},
        {"47 + 25",
         "Primeiro as dezenas: 40 + 20 = 60. Depois as unidades: 7 + 5 = 12. Junta: 60 + "
         "12 = 72."},
        {"9 − 3", "Tens 9 e tiras 3. Conta para trás: 8, 7, 6. Ficam 6."},
        {"15 − 8",
         "Pensa ao contrário: quanto falta ao 8 para chegar a 15? 8 + 7 = 15. Por isso, 15 − "
         "8 = 7."},
        {"80 − 30", "Tira 30 ao 80. Fica 50."},
        {"60 − 7", "Tira 7 ao 60. Fica 53."},
        {"75 − 23",
         "Tira por partes. Primeiro as dezenas: 75 − 20 = 55. Depois as unidades: 55 − 3 = "
         "52."},
        {"6 − 0", "Tirar zero não muda nada: 6 − 0 = 6."},
        {"12 − 12", "Se tiras tudo, não fica nada: 12 − 12 = 0."},
        {"4 × 3", "4 × 3 são 4 grupos de 3: 3 + 3 + 3 + 3 = 12."},
        {"0 × 8", "Qualquer número vezes zero dá zero."},
        {"1 × 8", "Um número vezes 1 é ele mesmo: 1 × 8 = 8."},
        {"10 × 7", "Vezes 10 é juntar um zero: 10 × 7 = 70."},
        {"23 × 4", "Parte o 23 em 20 + 3. 20 × 4 = 80 e 3 × 4 = 12. Junta: 80 + 12 = 92."},
        {"20 × 4", "Parte o 20 em 20 + 0. 20 × 4 = 80 e 0 × 4 = 0. Junta: 80 + 0 = 80."},
        {"3 × 14", "Parte o 14 em 10 + 4. 3 × 10 = 30 e 3 × 4 = 12. Junta: 30 + 12 = 42."},
        {"7 × 8", "Usa o que já sabes: 7 × 5 = 35. Faltam 7 × 3 = 21. Junta: 35 + 21 = 56."},
        {"8 × 3", "Usa o que já sabes: 5 × 3 = 15. Faltam 3 × 3 = 9. Junta: 15 + 9 = 24."},
        {"42 ÷ 7",
         "Quantas vezes cabe o 7 no 42? Na tabuada do 7: 7 × 6 = 42. Por isso, 42 ÷ 7 = 6."},
        {"3/4 de 12", "Primeiro 1/4 de 12: 12 ÷ 4 = 3. Depois junta 3 dessas partes: 3 × 3 = 9."},
        {"1/5 de 20", "Para achar 1/5 de 20, divide 20 em 5 partes iguais: 20 ÷ 5 = 4."},
        // Not one of the forms, or not a sum a child can be shown.
        {"9 - 3", ""},
        {"9 −3", ""},
        {"9 − 3 ", ""},
        {"a + 3", ""},
        {"5 ÷ 0", ""},
        {"1/0 de 5", ""},
        {"43 ÷ 7", ""},
        {"5 − 8", ""},
        {"2 − 4", ""},
        {"1/4 de 10", ""},
        {"3/4", ""},
        {"99999999999999999999 × 99999999999999999999", ""},
        {"", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sum);
        EXPECT_EQ(Explain::math(row.sum, 2), row.text);
        EXPECT_EQ(Explain::math(row.sum, 4), row.text) << "the same in every year";
    }
}

TEST(Explain, ChoosesTheReasonThenTheSum) {
    struct Row {
        const char* name;
        Record record;
        const char* text;
    } rows[] = {
        {"reason first", {{"q", "Quanto é 3 + 2?"}, {"why", "Porque sim."}}, "Porque sim."},
        {"generated sum",
         {{"q", "Quanto é 3 + 2?"}, {"why", ""}},
         "Começa no 3 e conta mais 2: 4, 5. Dá 5."},
        {"write question",
         {{"kind", "write"}, {"q", "Quanto é 10 × 7?"}},
         "Vezes 10 é juntar um zero: 10 × 7 = 70."},
        {"not a sum", {{"q", "Qual é a forma com três lados?"}, {"why", ""}}, ""},
        {"no question", Record::object(), ""},
        {"question of another type", {{"q", 5}}, ""},
        {"no question mark", {{"q", "Quanto é 3 + 2"}}, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The right answer "5" and year 1 are passed for every row, even the one whose sum gives
        // 70, so the expected texts have to come from the record.
        EXPECT_EQ(Explain::for_question(row.record, "5", 1), row.text);
    }
}

TEST(Explain, CountingOnAndBack) {
    // The start is left out and the second number says how many follow: 3 steps from 7 give 8, 9,
    // 10. Zero steps give an empty string.
    EXPECT_EQ(Explain::_count(7, 3, true), "8, 9, 10");
    EXPECT_EQ(Explain::_count(7, 3, false), "6, 5, 4");
    EXPECT_EQ(Explain::_count(7, 0, true), "");
}

} // namespace
