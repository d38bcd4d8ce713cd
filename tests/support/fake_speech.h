#pragma once
// A speech engine that says nothing and remembers everything handed to it:
// the texts with their voice and settings, the stops, and how often the
// voices were asked for. It speaks from a say until the next stop, or while
// a test holds `speaking` on.
#include "core/speech.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class FakeSpeech : public Speech::Engine {
  public:
    struct Said {
        std::string text, voice;
        double rate = 0, pitch = 0;
        int volume = 0;
        // The part as the app's callers see it: the text and "pt" or "en".
        Speech::Part part() const { return {text, voice.rfind("en", 0) == 0 ? "en" : "pt"}; }
    };

    bool on = true;
    std::vector<Speech::Voice> list = {{"pt-pt", "pt-PT"}, {"en-gb", "en-GB"}};
    std::vector<Said> said;
    bool speaking = false;
    int stops = 0;
    int listed = 0;
    // A service that takes its time to start: prepare() keeps its callers
    // until the test calls started().
    bool slow = false;
    std::vector<std::function<void()>> preparing;

    void started() {
        slow = false;
        for (auto& fn : std::exchange(preparing, {})) fn();
    }

    // What was said as parts, in order.
    Speech::Parts parts() const {
        Speech::Parts out;
        for (const Said& s : said) out.push_back(s.part());
        return out;
    }

    bool enabled() override { return on; }
    std::vector<Speech::Voice> voices() override {
        ++listed;
        return list;
    }
    void say(const std::string& text, const std::string& voice, double rate, double pitch,
             int volume) override {
        said.push_back({text, voice, rate, pitch, volume});
        speaking = true;
    }
    void stop() override {
        ++stops;
        said.clear();
        speaking = false;
    }
    bool is_speaking() override { return speaking; }
    void prepare(std::function<void()> done) override {
        if (slow)
            preparing.push_back(std::move(done));
        else
            done();
    }
};
