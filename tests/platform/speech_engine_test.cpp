#include "speech_engine.h"

#include <gtest/gtest.h>

TEST(SpeechEngine, EuropeanPortugueseIsRecoveredFromTheVoiceName) {
    struct Row {
        const char* locale;
        const char* name;
        std::string language;
    } rows[] = {
        {"pt_BR", "Portuguese (Portugal)", "pt-PT"},
        {"pt_BR", "Portuguese_(Portugal)", "pt-PT"},
        {"pt_BR", "Portuguese (Portugal)+Diogo", "pt-PT"},
        {"pt_BR", "Portuguese (Brazil)", "pt_BR"},
        {"pt_BR", "Portuguese (Portugal) 2", "pt_BR"},
        {"en_GB", "English (Great Britain)", "en_GB"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Platform::voice_language(r.locale, r.name), r.language);
    }
    // What the voice choice then makes of it.
    Speech::Choice c =
        Speech::_choose({{"br", Platform::voice_language("pt_BR", "Portuguese (Brazil)")},
                         {"pt", Platform::voice_language("pt_BR", "Portuguese (Portugal)")}});
    EXPECT_EQ(c.pt, "pt");
}

TEST(SpeechEngine, RateFactorMapsOntoQtScale) {
    EXPECT_DOUBLE_EQ(Platform::qt_rate(1.0), 0.0);
    EXPECT_NEAR(Platform::qt_rate(0.9), -17.0 / 90.0, 1e-9);
    EXPECT_LT(Platform::qt_rate(0.9), 0.0);
    EXPECT_GT(Platform::qt_rate(1.5), 0.0);
    EXPECT_DOUBLE_EQ(Platform::qt_rate(0.01), -1.0);
    EXPECT_DOUBLE_EQ(Platform::qt_rate(10.0), 1.0);
}
