#include "platform/speech_engine.h"

#include <QCoreApplication>
#include <QTextToSpeech>

#include <algorithm>
#include <set>

namespace Platform {

namespace {
// espeak-ng's words a minute at speech-dispatcher's rates -100, 0 and 100.
constexpr double SLOWEST = 80, NORMAL = 170, FASTEST = 449;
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

SpeechQueue::SpeechQueue(QObject* parent) : QObject(parent) {
    guard_.setSingleShot(true);
    connect(&guard_, &QTimer::timeout, this, [this] {
        if (busy_) clear();
    });
}

void SpeechQueue::push(Item item) {
    items_.push_back(std::move(item));
    if (!busy_) next();
}

void SpeechQueue::next() {
    if (items_.empty()) {
        busy_ = false;
        guard_.stop();
        return;
    }
    Item item = items_.front();
    items_.pop_front();
    busy_ = true;
    started_ = false;
    length_ = static_cast<int>(item.text.size());
    guard_.start(start_timeout_ms);
    if (start) start(item);
}

void SpeechQueue::clear() {
    items_.clear();
    busy_ = false;
    started_ = false;
    guard_.stop();
    if (cancel) cancel();
}

void SpeechQueue::began() {
    if (!busy_ || started_) return;
    started_ = true;
    guard_.start(end_timeout_ms + end_timeout_per_char_ms * length_);
}

void SpeechQueue::ended() {
    // The end of a cancelled text arrives after the cancel; only the end of a
    // part that has begun moves the queue on.
    if (busy_ && started_) next();
}

void SpeechQueue::failed() {
    items_.clear();
    busy_ = false;
    started_ = false;
    guard_.stop();
}

SpeechEngine::SpeechEngine(QObject* parent) : QObject(parent) {
    queue_.start = [this](const SpeechQueue::Item& item) { say_now(item); };
    queue_.cancel = [this] {
        if (tts_) tts_->stop();
    };
}

SpeechEngine::~SpeechEngine() {
    if (Speech::engine() == this) Speech::set_engine(nullptr);
}

void SpeechEngine::open() {
    if (opened_) return;
    opened_ = true;
    if (!QTextToSpeech::availableEngines().contains(QStringLiteral("speechd"))) return;
    tts_ = new QTextToSpeech(QStringLiteral("speechd"), this);
    connect(tts_, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State s) {
        if (s == QTextToSpeech::Speaking) queue_.began();
        if (s == QTextToSpeech::Ready) queue_.ended();
        if (s == QTextToSpeech::Error) queue_.failed();
    });
}

bool SpeechEngine::enabled() {
    open();
    return tts_ && tts_->state() != QTextToSpeech::Error;
}

std::vector<SpeechEngine::Listed> SpeechEngine::listing() {
    std::vector<Listed> out;
    QLocale before = tts_->locale();
    for (const QLocale& locale : tts_->availableLocales()) {
        // Only Portuguese and English voices can be chosen; asking for the voices
        // of every other language takes seconds.
        if (locale.language() != QLocale::Portuguese && locale.language() != QLocale::English)
            continue;
        tts_->setLocale(locale);
        for (const QVoice& v : tts_->availableVoices()) out.push_back({locale.name(), v.name(), v});
    }
    tts_->setLocale(before);
    return out;
}

std::vector<Speech::Voice> SpeechEngine::voices() {
    std::vector<Speech::Voice> out;
    if (!enabled()) return out;
    // A voice listed under two locales is taken once, under the first.
    std::set<QString> seen;
    for (const Listed& l : listing()) {
        // espeak-ng's variants ("English (America)+whisper") are effects on a
        // voice, not voices of their own: a child should hear the plain one.
        if (l.name.contains('+')) continue;
        if (!seen.insert(l.name).second) continue;
        voices_[l.name] = l.voice;
        out.push_back({l.name.toStdString(), voice_language(l.locale, l.name)});
    }
    return out;
}

void SpeechEngine::say(const std::string& text, const std::string& voice_id, double rate,
                       double pitch, int volume) {
    if (!enabled()) return;
    queue_.push(
        {QString::fromStdString(text), QString::fromStdString(voice_id), rate, pitch, volume});
}

void SpeechEngine::say_now(const SpeechQueue::Item& item) {
    if (!tts_) return;
    auto v = voices_.find(item.voice);
    if (v != voices_.end()) {
        tts_->setLocale(v->second.locale());
        tts_->setVoice(v->second);
    }
    tts_->setRate(qt_rate(item.rate));
    tts_->setPitch(std::clamp(item.pitch - 1.0, -1.0, 1.0));
    tts_->setVolume(std::clamp(item.volume / 100.0, 0.0, 1.0));
    tts_->say(item.text);
}

void SpeechEngine::stop() {
    queue_.clear();
}

bool SpeechEngine::is_speaking() {
    return queue_.busy();
}

void install_speech() {
    auto* engine = new SpeechEngine(QCoreApplication::instance());
    Speech::set_engine(engine);
}

} // namespace Platform
