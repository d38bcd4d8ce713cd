// The speech module: Qt TextToSpeech behind the function table of
// speech_module.h.
#include "platform/speech/speech_module.h"

#include <QLocale>
#include <QTextToSpeech>
#include <QVoice>

#include <map>

namespace {

// The connection, with the voices it listed, to be asked for again by name.
class Service : public QTextToSpeech {
  public:
    using QTextToSpeech::QTextToSpeech;
    std::map<QString, QVoice> listed;
};

Service* of(QObject* service) {
    return static_cast<Service*>(service);
}

QObject* connect_service() {
    if (!QTextToSpeech::availableEngines().contains(QStringLiteral("speechd"))) return nullptr;
    return new Service(QStringLiteral("speechd"));
}

void watch(QObject* service, QObject* receiver, std::function<void(SpeechService::State)> fn) {
    QObject::connect(of(service), &QTextToSpeech::stateChanged, receiver,
                     [fn = std::move(fn)](QTextToSpeech::State s) {
                         using SpeechService::State;
                         fn(s == QTextToSpeech::Ready      ? State::Ready
                            : s == QTextToSpeech::Speaking ? State::Speaking
                            : s == QTextToSpeech::Error    ? State::Error
                                                           : State::Other);
                     });
}

bool broken(QObject* service) {
    return of(service)->state() == QTextToSpeech::Error;
}

std::vector<SpeechService::Listed> voices(QObject* service) {
    Service* tts = of(service);
    std::vector<SpeechService::Listed> out;
    QLocale before = tts->locale();
    for (const QLocale& locale : tts->availableLocales()) {
        // Only Portuguese and English voices can be chosen; asking for the voices
        // of every other language takes seconds.
        if (locale.language() != QLocale::Portuguese && locale.language() != QLocale::English)
            continue;
        tts->setLocale(locale);
        for (const QVoice& v : tts->availableVoices()) {
            out.push_back({locale.name(), v.name()});
            // A voice listed under two locales is asked for under the first.
            tts->listed.emplace(v.name(), v);
        }
    }
    tts->setLocale(before);
    return out;
}

void say(QObject* service, const SpeechService::Part& part) {
    Service* tts = of(service);
    auto v = tts->listed.find(part.voice);
    if (v != tts->listed.end()) {
        tts->setLocale(v->second.locale());
        tts->setVoice(v->second);
    }
    tts->setRate(part.rate);
    tts->setPitch(part.pitch);
    tts->setVolume(part.volume);
    tts->say(part.text);
}

void stop(QObject* service) {
    of(service)->stop();
}

const SpeechService::Api API = {
    SpeechService::API_VERSION, connect_service, watch, broken, voices, say, stop};

} // namespace

extern "C" Q_DECL_EXPORT const SpeechService::Api* maralume_speech_api() {
    return &API;
}
