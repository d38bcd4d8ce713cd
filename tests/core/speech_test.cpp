/*
 * Checks Speech from two sides: pure functions that pick voices, rewrite text and split it into
 * parts, and calls that drive an engine. The second kind runs through a fixture that installs a
 * fake engine, then reads back what the fake recorded: texts said, stops and voice listings.
 * Speech keeps its engine and the outcome of its voice search between calls, so a test that
 * changes the fake's voices or switch installs it again to have the change noticed. One test
 * leaves out that step on purpose, to show that the search is remembered.
 */
#include "core/speech.h"
#include "tests/support/fake_speech.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a fresh fake with one European Portuguese and one British voice, the pair that
// lets both languages be spoken.
class SpeechTest : public ::testing::Test {
  protected:
    FakeSpeech fake;
    void SetUp() override {
        fake.list = {{"pt-pt", "pt-PT"}, {"en-gb", "en-GB"}};
        Speech::set_engine(&fake);
    }
    // The fake dies with the fixture, so Speech must let go of its pointer first or it would
    // dangle into the next test.
    void TearDown() override { Speech::set_engine(nullptr); }
};

} // namespace

// Preferences differ by language: the first pt-PT voice wins, but the last British one does. A
// British voice beats an American one listed earlier, which in turn beats an Australian one.
// Portuguese has no such fallback: a Brazilian voice or a bare "pt" leaves the choice empty.
TEST(SpeechVoices, ChoiceFollowsLanguageAndRegion) {
    using V = std::vector<Speech::Voice>;
    struct Row {
        const char* name;
        V voices;
        // Expected voice ids; an empty string means that no voice was chosen.
        std::string pt, en;
    } rows[] = {
        {"only brazilian and british", {{"br", "pt-BR"}, {"gb", "en-GB"}}, "", "gb"},
        {"portuguese without region is not taken", {{"p", "pt"}, {"pp", "pt_PT"}}, "pp", ""},
        {"three-letter codes with underscore", {{"x", "por_PRT"}, {"e", "eng_GBR"}}, "x", "e"},
        {"first european portuguese wins", {{"a", "pt-PT"}, {"b", "PT-pt"}}, "a", ""},
        {"us then british then australian",
         {{"us", "en-US"}, {"gb", "en-GB"}, {"au", "en-AU"}},
         "",
         "gb"},
        {"us and australian only", {{"us", "en-US"}, {"au", "en-AU"}}, "", "us"},
        {"the last british voice wins", {{"g1", "en_GB"}, {"us", "en"}, {"g2", "en-gb"}}, "", "g2"},
        {"empty list", {}, "", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Speech::Choice c = Speech::_choose(r.voices);
        EXPECT_EQ(c.pt, r.pt);
        EXPECT_EQ(c.en, r.en);
    }
}

// A slash between numbers becomes fraction words where these exist, so 3/4 is "três quartos" while
// 1/12 stays "1 sobre 12". The numerator 99999999999 doesn't fit a 32-bit int and must come
// through with its digits intact. The hyphen in "bolo-rei" must not turn into "menos".
TEST(SpeechText, RewritesForTheSynthesiser) {
    struct Row {
        const char* in;
        const char* out;
    } rows[] = {
        {"Quanto é 3 × 4?", "Quanto é 3 vezes 4?"},
        {"Quanto é 3/4 de 12?", "Quanto é três quartos de 12?"},
        {"O gato _ no sofá.", "O gato, espaço, no sofá."},
        {"5 − 2 = 3", "5 menos 2 igual a 3"},
        {"12 ÷ 3 = ?", "12 a dividir por 3 igual a?"},
        {"2+2", "2 mais 2"},
        {"Lê «casa» em voz alta", "Lê casa em voz alta"},
        {"O bolo-rei tem 1/12 de fruta", "O bolo-rei tem 1 sobre 12 de fruta"},
        {"  muitos    espaços  ", "muitos espaços"},
        {"99999999999/3", "99999999999 sobre 3"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.in);
        EXPECT_EQ(Speech::for_speech(r.in), r.out);
    }
}

// The rows sit on both sides of the limits: 1/2 and 10/10 get words, while 0/4, 1/1, 11/10 and
// 1/12 fall back to "sobre".
TEST(SpeechText, FractionWords) {
    struct Row {
        int n, d;
        const char* out;
    } rows[] = {{1, 2, "um meio"},     {3, 4, "três quartos"}, {10, 10, "dez décimos"},
                {2, 3, "dois terços"}, {1, 12, "1 sobre 12"},  {11, 10, "11 sobre 10"},
                {0, 4, "0 sobre 4"},   {1, 1, "1 sobre 1"},    {7, 7, "sete sétimos"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.out);
        EXPECT_EQ(Speech::fraction_words(r.n, r.d), r.out);
    }
}

TEST(SpeechText, QuestionAndAnswerParts) {
    using P = Speech::Parts;
    EXPECT_EQ(Speech::question_parts("O que quer dizer «cat»?", "english"),
              (P{{"O que quer dizer ", "pt"}, {"cat", "en"}, {"?", "pt"}}));
    EXPECT_EQ(Speech::question_parts("O que quer dizer «cat»?", "portuguese"),
              (P{{"O que quer dizer «cat»?", "pt"}}));
    // Quotes the wrong way round don't mark an English word, so the text stays whole.
    EXPECT_EQ(Speech::question_parts("O que quer dizer »cat«?", "english"),
              (P{{"O que quer dizer »cat«?", "pt"}}));
    // The English subject and a quoted word aren't enough to split: this wording keeps one
    // Portuguese part, quotes included.
    EXPECT_EQ(Speech::question_parts("Qual é «cat»?", "english"), (P{{"Qual é «cat»?", "pt"}}));

    // An answer that is only a punctuation mark is replaced by its name, as the mark itself can't
    // be heard.
    EXPECT_EQ(Speech::right_answer_parts("Qual é o sinal?", "?", "portuguese"),
              (P{{"A resposta certa é ponto de interrogação", "pt"}}));
    EXPECT_EQ(Speech::right_answer_parts("Como se diz «gato»?", "cat", "english"),
              (P{{"A resposta certa é", "pt"}, {"cat", "en"}}));
    EXPECT_EQ(Speech::right_answer_parts("Como se diz «gato»?", "cat", "math"),
              (P{{"A resposta certa é cat", "pt"}}));
    // Spaces around the mark don't hide it.
    EXPECT_EQ(Speech::right_answer_parts("Que sinal falta?", " ; ", "portuguese"),
              (P{{"A resposta certa é ponto e vírgula", "pt"}}));
}

TEST_F(SpeechTest, SaysPartsInOrderWithTheirVoices) {
    ASSERT_TRUE(Speech::available());
    Speech::speak_parts({{"O que quer dizer ", "pt"}, {"cat × 2", "en"}, {"3 × 4", "pt"}});
    // Fatal on failure, because the lines below index into the list.
    ASSERT_EQ(fake.said.size(), 3u);
    EXPECT_EQ(fake.said[0].text, "O que quer dizer");
    EXPECT_EQ(fake.said[0].voice, "pt-pt");
    EXPECT_EQ(fake.said[1].text, "cat × 2"); // English is said as written
    EXPECT_EQ(fake.said[1].voice, "en-gb");
    EXPECT_EQ(fake.said[2].text, "3 vezes 4");
    for (const FakeSpeech::Said& s : fake.said) {
        EXPECT_DOUBLE_EQ(s.rate, 0.9);
        EXPECT_DOUBLE_EQ(s.pitch, 1.0);
        EXPECT_EQ(s.volume, 100);
    }
    // A new list cuts off the old one.
    Speech::speak("Olá");
    ASSERT_EQ(fake.said.size(), 1u);
    EXPECT_EQ(fake.said[0].text, "Olá");
}

// Three parts cause a single stop, so stopping belongs to the list and not to each part.
TEST_F(SpeechTest, BlankPartsAreSkippedButStillStop) {
    Speech::speak("primeiro");
    // Counted after the first speak, so that only the stop of the next call is measured.
    int stops = fake.stops;
    Speech::speak_parts({{"   ", "pt"}, {"", "en"}, {" _ ", "pt"}});
    EXPECT_EQ(fake.stops, stops + 1);
    ASSERT_EQ(fake.said.size(), 1u); // a lone gap still reads as "espaço"
    EXPECT_EQ(fake.said[0].text, ", espaço,");
    Speech::speak_parts({{"   ", "pt"}, {"\t", "en"}});
    EXPECT_TRUE(fake.said.empty());
    EXPECT_FALSE(Speech::is_speaking());
}

TEST_F(SpeechTest, EnglishFallsBackToThePortugueseVoice) {
    fake.list = {{"pt-pt", "pt_PT"}};
    Speech::set_engine(&fake);
    Speech::speak_parts({{"cat", "en"}});
    ASSERT_EQ(fake.said.size(), 1u);
    EXPECT_EQ(fake.said[0].voice, "pt-pt");
}

// Availability hangs on the Portuguese voice alone: even "cat" stays unsaid although a British
// voice is there, and stop doesn't reach the engine.
TEST_F(SpeechTest, NoEuropeanPortugueseVoiceMeansSilence) {
    fake.list = {{"br", "pt-BR"}, {"gb", "en-GB"}};
    Speech::set_engine(&fake);
    EXPECT_FALSE(Speech::available());
    Speech::speak("Olá");
    Speech::speak_parts({{"cat", "en"}});
    Speech::stop();
    EXPECT_TRUE(fake.said.empty());
    EXPECT_EQ(fake.stops, 0);
    EXPECT_FALSE(Speech::is_speaking());
}

TEST_F(SpeechTest, VoicesAreLookedForOnceEvenWhenNoneWereFound) {
    fake.list = {};
    Speech::set_engine(&fake);
    EXPECT_FALSE(Speech::available());
    fake.list = {{"pt-pt", "pt-PT"}}; // a voice installed later is not seen this run
    EXPECT_FALSE(Speech::available());
    Speech::speak("Olá");
    // Two availability checks and one speak share a single listing, even though it came back
    // empty.
    EXPECT_EQ(fake.listed, 1);
    EXPECT_TRUE(fake.said.empty());
}

TEST_F(SpeechTest, StoppingBeforeAnySpeechDoesNotStartTheService) {
    Speech::stop();
    EXPECT_FALSE(Speech::is_speaking());
    // Neither stop nor is_speaking may set off the voice search; the first available() does.
    EXPECT_EQ(fake.listed, 0);
    EXPECT_EQ(fake.stops, 0);
    EXPECT_FALSE(Speech::looked());
    EXPECT_TRUE(Speech::available());
    EXPECT_TRUE(Speech::looked());
    EXPECT_EQ(fake.listed, 1);
    Speech::set_engine(&fake); // a new engine is looked at afresh
    EXPECT_FALSE(Speech::looked());
}

// With the engine off, the answer is no before its voices are ever listed.
TEST_F(SpeechTest, SwitchedOffEngineIsNeverAsked) {
    fake.on = false;
    Speech::set_engine(&fake);
    EXPECT_FALSE(Speech::available());
    EXPECT_EQ(fake.listed, 0);
    Speech::set_engine(nullptr);
    EXPECT_FALSE(Speech::available());
    Speech::speak("Olá"); // no engine at all: nothing happens
}
