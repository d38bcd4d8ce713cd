#pragma once
// What the speech module offers the app: Qt's speech over speech-dispatcher,
// which the app loads with the module the first time it connects to the
// speech service. A connection is a QObject the app owns and keeps on its
// own thread; the functions below are called there.
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

namespace SpeechService {

constexpr int API_VERSION = 1;

enum class State { Ready, Speaking, Error, Other };

// A voice as the service lists it, with the locale it was listed under.
struct Listed {
    QString locale, name;
};

// One part to say, in Qt's terms: rate and pitch from -1 to 1, 0 normal;
// volume from 0 to 1. A voice the service did not list is not asked for.
struct Part {
    QString text, voice;
    double rate = 0, pitch = 0, volume = 1;
};

struct Api {
    int version;
    // A connection made on the calling thread; null without speech-dispatcher.
    QObject* (*connect)();
    // Calls fn, in receiver's thread, at every change of the connection's state.
    void (*watch)(QObject* service, QObject* receiver, std::function<void(State)> fn);
    bool (*broken)(QObject* service);
    // The Portuguese and English voices, locale by locale.
    std::vector<Listed> (*voices)(QObject* service);
    void (*say)(QObject* service, const Part& part);
    void (*stop)(QObject* service);
};

// The name of the function the module exports: const Api* maralume_speech_api().
constexpr const char* API_SYMBOL = "maralume_speech_api";
// The module's file name.
constexpr const char* MODULE_FILE = "libmaralume-speech.so";

} // namespace SpeechService
