#include "platform/speech_engine.h"

#include "platform/module.h"
#include "platform/speech/speech_module.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <set>
#include <thread>
#include <utility>

namespace Platform {

namespace {
// espeak-ng's words a minute at speech-dispatcher's rates -100, 0 and 100.
constexpr double SLOWEST = 80, NORMAL = 170, FASTEST = 449;
// How long quitting waits for a connection still being made.
constexpr std::chrono::milliseconds QUIT_WAIT{2000};

// The speech module, looked for once, by the first connecting thread.
const SpeechService::Api* service_api() {
    static const SpeechService::Api* api = Platform::module_api<SpeechService::Api>(
        SpeechService::MODULE_FILE, SpeechService::API_SYMBOL, SpeechService::API_VERSION);
    return api;
}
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
    // A connection still being made is waited for, a little, while the
    // application is whole rather than in the middle of its teardown.
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            if (opening_ && !opened_ && wait_opening(QUIT_WAIT)) adopt();
        });
    queue_.start = [this](const SpeechQueue::Item& item) { say_now(item); };
    queue_.cancel = [this] {
        if (tts_) service_api()->stop(tts_);
    };
}

SpeechEngine::~SpeechEngine() {
    if (Speech::engine() == this) Speech::set_engine(nullptr);
    if (opening_) {
        std::lock_guard lock(opening_->m);
        opening_->engine = nullptr;
        // Made and not taken: it lives on this thread by now.
        delete std::exchange(opening_->made, nullptr);
    }
}

void SpeechEngine::start_opening() {
    opening_ = std::make_shared<Opening>();
    opening_->engine = this;
    std::thread([opening = opening_, home = thread()] {
        const SpeechService::Api* api = service_api();
        QObject* tts = api ? api->connect() : nullptr;
        std::lock_guard lock(opening->m);
        SpeechEngine* engine = opening->engine;
        if (!engine) {
            delete tts;
            return;
        }
        if (tts) tts->moveToThread(home);
        opening->made = tts;
        opening->done = true;
        opening->cv.notify_all();
        QMetaObject::invokeMethod(
            engine, [engine] { engine->adopt(); }, Qt::QueuedConnection);
    }).detach();
}

bool SpeechEngine::wait_opening(std::optional<std::chrono::milliseconds> limit) {
    std::unique_lock lock(opening_->m);
    auto finished = [this] { return opening_->done; };
    if (!limit) {
        opening_->cv.wait(lock, finished);
        return true;
    }
    return opening_->cv.wait_for(lock, *limit, finished);
}

void SpeechEngine::adopt() {
    if (opened_) return;
    opened_ = true;
    {
        std::lock_guard lock(opening_->m);
        tts_ = std::exchange(opening_->made, nullptr);
    }
    if (tts_) {
        tts_->setParent(this);
        service_api()->watch(tts_, this, [this](SpeechService::State s) {
            if (s == SpeechService::State::Speaking) queue_.began();
            if (s == SpeechService::State::Ready) queue_.ended();
            if (s == SpeechService::State::Error) queue_.failed();
        });
    }
    // Never from inside the call that waited: whoever asked is not done yet.
    QMetaObject::invokeMethod(
        this,
        [waiting = std::exchange(waiting_, {})] {
            for (const auto& fn : waiting) fn();
        },
        Qt::QueuedConnection);
}

void SpeechEngine::open() {
    if (opened_) return;
    if (!opening_) start_opening();
    wait_opening(); // tools and tests ask and wait, as long as it takes
    adopt();
}

void SpeechEngine::prepare(std::function<void()> done) {
    if (opened_) {
        if (done) done();
        return;
    }
    if (done) waiting_.push_back(std::move(done));
    if (!opening_) start_opening();
}

bool SpeechEngine::enabled() {
    open();
    return tts_ && !service_api()->broken(tts_);
}

std::vector<SpeechEngine::Listed> SpeechEngine::listing() {
    std::vector<Listed> out;
    for (const SpeechService::Listed& v : service_api()->voices(tts_))
        out.push_back({v.locale, v.name});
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
        voices_.insert(l.name);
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
    SpeechService::Part part;
    part.text = item.text;
    if (voices_.count(item.voice)) part.voice = item.voice;
    part.rate = qt_rate(item.rate);
    part.pitch = std::clamp(item.pitch - 1.0, -1.0, 1.0);
    part.volume = std::clamp(item.volume / 100.0, 0.0, 1.0);
    service_api()->say(tts_, part);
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
