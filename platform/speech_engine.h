#pragma once
// The speech engine of the desktop: Qt TextToSpeech over speech-dispatcher,
// through the speech module.
// Qt says one text at a time and cuts off the previous one, so the engine keeps
// its own queue and hands over the next part when the service reports the end
// of the one before.
#include "core/speech.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

namespace Platform {

// The language code to report for a voice. speech-dispatcher gives espeak-ng's
// European Portuguese voice the language "pt", which Qt turns into pt_BR; its
// name still says which it is.
std::string voice_language(const QString& locale_name, const QString& voice_name);

// Qt's rate runs from -1 to 1 with 0 normal; ours is a factor of the normal rate.
double qt_rate(double factor);

// The order of speaking: one part at a time, the next one when the service
// reports the end of the one before. The service is reached through `start`
// (say this part now) and `cancel` (stop saying it).
class SpeechQueue : public QObject {
  public:
    struct Item {
        QString text;
        QString voice = {};
        double rate = 1, pitch = 1;
        int volume = 100;
    };
    explicit SpeechQueue(QObject* parent = nullptr);

    std::function<void(const Item&)> start;
    std::function<void()> cancel;
    // A part the service has not begun, or not ended, within these times is
    // given up: without a sound device speech-dispatcher begins a text and
    // never reports its end, and whatever waits for the end of speech (the
    // captions, the pause after an answer) would wait for ever.
    int start_timeout_ms = 4000;
    int end_timeout_ms = 4000;
    int end_timeout_per_char_ms = 150;

    void push(Item item);
    // Drops the queue and cancels what is being said.
    void clear();
    bool busy() const { return busy_ || !items_.empty(); }
    // What the service reports.
    void began();
    void ended();
    void failed();

  private:
    void next();
    std::deque<Item> items_;
    bool busy_ = false;    // a part was handed to the service and has not ended
    bool started_ = false; // the service has begun saying it
    int length_ = 0;
    QTimer guard_;
};

class SpeechEngine : public QObject, public Speech::Engine {
  public:
    explicit SpeechEngine(QObject* parent = nullptr);
    ~SpeechEngine() override;

    bool enabled() override;
    std::vector<Speech::Voice> voices() override;
    void say(const std::string& text, const std::string& voice_id, double rate, double pitch,
             int volume) override;
    void stop() override;
    bool is_speaking() override;
    // speech-dispatcher's client lists every voice of every synthesiser as it
    // connects, which takes seconds with espeak-ng: the connection is made on
    // a thread of its own, and done runs here once it is there.
    void prepare(std::function<void()> done) override;

  protected:
    // One voice as the service lists it, with the locale it was listed under.
    struct Listed {
        QString locale, name;
    };
    // The service's Portuguese and English voices, locale by locale.
    virtual std::vector<Listed> listing();

  private:
    // Connects, waiting for the thread when one is connecting.
    void open();
    void start_opening();
    // Takes what the thread made and lets those waiting know, on the next
    // turn of the event loop.
    void adopt();
    void say_now(const SpeechQueue::Item& item);

    // What the connecting thread shares with the engine. The thread is not
    // joined: a service that never answers must not hold up the quit.
    struct Opening {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        QObject* made = nullptr;
        SpeechEngine* engine = nullptr; // cleared when the engine goes
    };
    // Waits for the thread, at most `limit` when one is given; false when it
    // has not finished.
    bool wait_opening(std::optional<std::chrono::milliseconds> limit = std::nullopt);

    QObject* tts_ = nullptr; // the connection, from the speech module
    bool opened_ = false;
    std::shared_ptr<Opening> opening_;
    std::vector<std::function<void()>> waiting_;
    std::set<QString> voices_;
    SpeechQueue queue_;
};

// Creates the engine, owned by the application object, and installs it.
void install_speech();

} // namespace Platform
