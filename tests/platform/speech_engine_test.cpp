#include "platform/speech_engine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

namespace {

QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "speech_engine_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* a =
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return a ? *a : *QCoreApplication::instance();
}

void run_events(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) app().processEvents(QEventLoop::AllEvents, 5);
}

// A queue on a pretend service that records what it was asked to say.
struct QueueFixture {
    Platform::SpeechQueue queue;
    QStringList started;
    int cancels = 0;
    QueueFixture() {
        app();
        queue.start = [this](const Platform::SpeechQueue::Item& i) { started << i.text; };
        queue.cancel = [this] { ++cancels; };
    }
};

} // namespace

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

TEST(SpeechQueue, PartsAreSaidOneAfterTheOther) {
    QueueFixture f;
    f.queue.push({"um"});
    f.queue.push({"dois"});
    f.queue.push({"três"});
    EXPECT_EQ(f.started, QStringList{"um"});
    EXPECT_TRUE(f.queue.busy());
    f.queue.began();
    f.queue.ended();
    EXPECT_EQ(f.started, (QStringList{"um", "dois"}));
    f.queue.began();
    f.queue.ended();
    f.queue.began();
    f.queue.ended();
    EXPECT_EQ(f.started, (QStringList{"um", "dois", "três"}));
    EXPECT_FALSE(f.queue.busy());
}

TEST(SpeechQueue, TheEndOfACancelledTextDoesNotSkipTheNextPart) {
    QueueFixture f;
    f.queue.push({"antigo"});
    f.queue.began();
    f.queue.clear(); // a new list of parts cuts the old one off
    EXPECT_EQ(f.cancels, 1);
    EXPECT_FALSE(f.queue.busy());
    f.queue.push({"novo"});
    f.queue.push({"depois"});
    f.queue.ended(); // the service reports the end of "antigo" only now
    EXPECT_EQ(f.started, (QStringList{"antigo", "novo"}));
    f.queue.began();
    f.queue.ended();
    EXPECT_EQ(f.started, (QStringList{"antigo", "novo", "depois"}));
}

TEST(SpeechQueue, AServiceThatNeverBeginsOrNeverEndsIsGivenUp) {
    QueueFixture f;
    f.queue.start_timeout_ms = 30;
    f.queue.end_timeout_ms = 60;
    f.queue.end_timeout_per_char_ms = 0;
    f.queue.push({"nunca começa"});
    f.queue.push({"em espera"});
    run_events(80);
    EXPECT_FALSE(f.queue.busy());
    EXPECT_EQ(f.cancels, 1);

    f.queue.push({"começa"});
    f.queue.began();
    run_events(40); // past the start limit: it has begun, so it goes on
    EXPECT_TRUE(f.queue.busy());
    run_events(60);
    EXPECT_FALSE(f.queue.busy());
    EXPECT_EQ(f.cancels, 2);
}

TEST(SpeechQueue, AnErrorDropsTheQueue) {
    QueueFixture f;
    f.queue.push({"um"});
    f.queue.push({"dois"});
    f.queue.failed();
    EXPECT_FALSE(f.queue.busy());
    f.queue.ended();
    EXPECT_EQ(f.started, QStringList{"um"});
}

namespace {
// The engine over a fixed voice list instead of the speech service.
class ListedEngine : public Platform::SpeechEngine {
  public:
    std::vector<Listed> list;
    int listings = 0;
    bool enabled() override { return true; }

  protected:
    std::vector<Listed> listing() override {
        ++listings;
        return list;
    }
};
} // namespace

// Speech looks for voices again whenever an engine is installed; the second
// reading of the same engine must not come back empty and switch speech off.
TEST(SpeechEngine, TheVoiceListReadsTheSameEveryTime) {
    app();
    ListedEngine engine;
    engine.list = {{"en_US", "English (America)"},       {"en_US", "English (America)+whisper"},
                   {"pt_BR", "Portuguese (Portugal)"},   {"pt_BR", "Portuguese (Brazil)"},
                   {"en_GB", "English (Great Britain)"}, {"en_US", "English (Great Britain)"}};
    auto listed = [&] {
        std::vector<std::string> out;
        for (const auto& v : engine.voices()) out.push_back(v.id + " = " + v.language);
        return out;
    };
    const std::vector<std::string> want = {
        "English (America) = en_US", "Portuguese (Portugal) = pt-PT", "Portuguese (Brazil) = pt_BR",
        "English (Great Britain) = en_GB"};
    EXPECT_EQ(listed(), want);
    EXPECT_EQ(listed(), want);

    Speech::set_engine(&engine);
    EXPECT_EQ(Speech::pt_voice(), "Portuguese (Portugal)");
    Speech::set_engine(&engine);
    EXPECT_TRUE(Speech::available());
    EXPECT_EQ(Speech::en_voice(), "English (Great Britain)");
    EXPECT_EQ(engine.listings, 4);
    Speech::set_engine(nullptr);
}

// Connecting to the service can take seconds (or never end when it hangs):
// prepare() hands back at once and calls back later on the asking thread;
// once connected, it answers at once. An engine dropped while its connection
// is still being made is not called back.
TEST(SpeechEngine, ConnectingNeverHoldsUpTheAskingThread) {
    app();
    std::vector<QThread*> called_on;
    {
        Platform::SpeechEngine dropped;
        dropped.prepare([&] { called_on.push_back(nullptr); });
    }
    Platform::SpeechEngine engine;
    engine.prepare([&] { called_on.push_back(QThread::currentThread()); });
    EXPECT_TRUE(called_on.empty());
    QElapsedTimer t;
    t.start();
    while (called_on.empty() && t.elapsed() < 60000)
        app().processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    ASSERT_EQ(called_on.size(), 1u);
    EXPECT_EQ(called_on[0], app().thread());
    bool again = false;
    engine.prepare([&] { again = true; });
    EXPECT_TRUE(again);
    run_events(20);
    EXPECT_EQ(called_on.size(), 1u);
}
