#pragma once
// Reading aloud: which voices to use, how Portuguese text is rewritten so the
// synthesiser pronounces it well, how mixed Portuguese and English questions are
// split, and the queueing of the parts on the platform's speech engine.
//
// Speech never looks at the child's sound setting; the screen controller does.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Speech {

constexpr double RATE = 0.9; // 1.0 is the engine's normal rate
constexpr int VOLUME = 100;  // on the engine's scale of 0 to 100
constexpr double PITCH = 1.0;

extern const std::vector<std::string> NUMBER_WORDS; // 0 to 10
// Denominator to its singular and plural part name, 2 to 10.
extern const std::map<int, std::pair<std::string, std::string>> FRACTION_WORDS;
// A lone punctuation mark and how it is said.
extern const std::vector<std::pair<std::string, std::string>> SYMBOL_WORDS;

// A text and its language, "pt" or "en".
struct Part {
    std::string text;
    std::string lang = "pt";
    bool operator==(const Part&) const = default;
};
using Parts = std::vector<Part>;

struct Voice {
    std::string id;       // what the engine needs to speak with it
    std::string language; // the code as the engine reports it: "pt-PT", "en_GB", "por-PRT"
};

// The platform's text-to-speech service.
class Engine {
  public:
    virtual ~Engine() = default;
    // False when text-to-speech is switched off or broken for the app.
    virtual bool enabled() = 0;
    virtual std::vector<Voice> voices() = 0;
    // Queues one text; queued texts are said one after the other.
    virtual void say(const std::string& text, const std::string& voice_id, double rate,
                     double pitch, int volume) = 0;
    // Stops what is being said and drops the queue.
    virtual void stop() = 0;
    virtual bool is_speaking() = 0;
    // Readies the engine without waiting and runs done once enabled() and
    // voices() answer at once: later, on the same thread, when the service
    // takes time to start; at once when the engine is ready already.
    virtual void prepare(std::function<void()> done) { done(); }
};

// Installs the engine (none: no speech) and forgets any voices chosen with the
// previous one, so the next call looks for voices again. Speech does not own it.
void set_engine(Engine* engine);
Engine* engine();

bool available();
// True once the engine's voices were looked for, so available() answers at
// once; the first look can take seconds while the speech service starts.
bool looked();
// Looks for the voices without waiting on the service: done runs once they
// have been looked for (at once when they have been already).
void look_soon(std::function<void()> done);
bool is_speaking();
void stop();
void speak_parts(const Parts& parts);
void speak(const std::string& text);

Parts question_parts(const std::string& question, const std::string& subject);
Parts right_answer_parts(const std::string& question, const std::string& answer,
                         const std::string& subject);
std::string for_speech(const std::string& text);
std::string fraction_words(int n, int d);

// The voice ids chosen from a voice list ("" for none).
struct Choice {
    std::string pt, en;
};
Choice _choose(const std::vector<Voice>& voices);
// The chosen voices of this run (looking for them first).
std::string pt_voice();
std::string en_voice();

} // namespace Speech
