#include "speech_engine.h"

#include <QCoreApplication>
#include <QTextToSpeech>

#include <algorithm>

namespace Platform {

namespace {
// espeak-ng's words a minute at speech-dispatcher's rates -100, 0 and 100.
constexpr double SLOWEST = 80, NORMAL = 170, FASTEST = 449;
// A part the service has not begun, or not ended, within these times is given
// up: without a sound device speech-dispatcher begins a text and never reports
// its end, and the captions and pauses that wait for speech would wait for ever.
constexpr int START_TIMEOUT_MS = 4000;
constexpr int END_TIMEOUT_MS = 4000;
constexpr int END_TIMEOUT_PER_CHAR_MS = 150;
} // namespace

std::string voice_language(const QString& locale_name, const QString& voice_name) {
    QString name = voice_name;
    name.replace('_', ' ');
    const QString portugal = QStringLiteral("portuguese (portugal)");
    QString lower = name.toLower();
    if (lower == portugal || lower.startsWith(portugal + "+")) return "pt-PT";
    return locale_name.toStdString();
}

double qt_rate(double factor) {
    double wpm = NORMAL * factor;
    double r =
        wpm < NORMAL ? (wpm - NORMAL) / (NORMAL - SLOWEST) : (wpm - NORMAL) / (FASTEST - NORMAL);
    return std::clamp(r, -1.0, 1.0);
}

SpeechEngine::SpeechEngine(QObject* parent) : QObject(parent) {
    guard_.setSingleShot(true);
    connect(&guard_, &QTimer::timeout, this, [this] {
        if (busy_) stop();
    });
}

SpeechEngine::~SpeechEngine() {
    if (Speech::engine() == this) Speech::set_engine(nullptr);
}

void SpeechEngine::open() {
    if (opened_) return;
    opened_ = true;
    if (!QTextToSpeech::availableEngines().contains(QStringLiteral("speechd"))) return;
    tts_ = new QTextToSpeech(QStringLiteral("speechd"), this);
    connect(tts_, &QTextToSpeech::stateChanged, this,
            [this](QTextToSpeech::State s) { state_changed(static_cast<int>(s)); });
}

bool SpeechEngine::enabled() {
    open();
    return tts_ && tts_->state() != QTextToSpeech::Error;
}

std::vector<Speech::Voice> SpeechEngine::voices() {
    std::vector<Speech::Voice> out;
    if (!enabled()) return out;
    QLocale before = tts_->locale();
    for (const QLocale& locale : tts_->availableLocales()) {
        // Only Portuguese and English voices can be chosen; asking for the voices
        // of every other language takes seconds.
        if (locale.language() != QLocale::Portuguese && locale.language() != QLocale::English)
            continue;
        tts_->setLocale(locale);
        for (const QVoice& v : tts_->availableVoices()) {
            // espeak-ng's variants ("English (America)+whisper") are effects on a
            // voice, not voices of their own: a child should hear the plain one.
            if (v.name().contains('+')) continue;
            if (voices_.count(v.name())) continue;
            voices_[v.name()] = v;
            out.push_back({v.name().toStdString(), voice_language(locale.name(), v.name())});
        }
    }
    tts_->setLocale(before);
    return out;
}

void SpeechEngine::say(const std::string& text, const std::string& voice_id, double rate,
                       double pitch, int volume) {
    if (!enabled()) return;
    queue_.push_back(
        {QString::fromStdString(text), QString::fromStdString(voice_id), rate, pitch, volume});
    if (!busy_) next();
}

void SpeechEngine::next() {
    if (queue_.empty() || !tts_) {
        busy_ = false;
        return;
    }
    Item item = queue_.front();
    queue_.pop_front();
    auto v = voices_.find(item.voice);
    if (v != voices_.end()) {
        tts_->setLocale(v->second.locale());
        tts_->setVoice(v->second);
    }
    tts_->setRate(qt_rate(item.rate));
    tts_->setPitch(std::clamp(item.pitch - 1.0, -1.0, 1.0));
    tts_->setVolume(std::clamp(item.volume / 100.0, 0.0, 1.0));
    busy_ = true;
    started_ = false;
    length_ = static_cast<int>(item.text.size());
    guard_.start(START_TIMEOUT_MS);
    tts_->say(item.text);
}

void SpeechEngine::state_changed(int state) {
    switch (static_cast<QTextToSpeech::State>(state)) {
    case QTextToSpeech::Speaking:
        if (busy_ && !started_) {
            started_ = true;
            guard_.start(END_TIMEOUT_MS + END_TIMEOUT_PER_CHAR_MS * length_);
        }
        break;
    case QTextToSpeech::Ready:
        // The end of a cancelled text arrives after stop(); only the end of a
        // part that has begun moves the queue on.
        if (busy_ && started_) next();
        break;
    case QTextToSpeech::Error:
        queue_.clear();
        busy_ = false;
        guard_.stop();
        break;
    case QTextToSpeech::Paused:
        break;
    }
}

void SpeechEngine::stop() {
    queue_.clear();
    busy_ = false;
    started_ = false;
    guard_.stop();
    if (tts_) tts_->stop();
}

bool SpeechEngine::is_speaking() {
    return busy_ || !queue_.empty();
}

void install_speech() {
    auto* engine = new SpeechEngine(QCoreApplication::instance());
    Speech::set_engine(engine);
}

} // namespace Platform
