#pragma once
// The speech engine of the desktop: Qt TextToSpeech over speech-dispatcher.
// Qt says one text at a time and cuts off the previous one, so the engine keeps
// its own queue and hands over the next part when the service reports the end
// of the one before.
#include "speech.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVoice>

#include <deque>
#include <map>

class QTextToSpeech;

namespace Platform {

// The language code to report for a voice. speech-dispatcher gives espeak-ng's
// European Portuguese voice the language "pt", which Qt turns into pt_BR; its
// name still says which it is.
std::string voice_language(const QString& locale_name, const QString& voice_name);

// Qt's rate runs from -1 to 1 with 0 normal; ours is a factor of the normal rate.
double qt_rate(double factor);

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

  private:
    struct Item {
        QString text, voice;
        double rate, pitch;
        int volume;
    };
    void open();
    void next();
    void state_changed(int state);

    QTextToSpeech* tts_ = nullptr;
    bool opened_ = false;
    std::map<QString, QVoice> voices_;
    std::deque<Item> queue_;
    bool busy_ = false;    // a part was handed to the service and has not ended
    bool started_ = false; // the service has begun saying it
    int length_ = 0;
    QTimer guard_;
};

// Creates the engine, owned by the application object, and installs it.
void install_speech();

} // namespace Platform
