#pragma once
// The question screen's answer back, as text and times: the feedback line
// after an answer, the reason a year-4 child reads under it, and how long the
// screen waits before moving on.
#include "core/record.h"

#include <string>

namespace Feedback {

// The feedback line for an answer to q in the school year; right is the text
// of the right answer. A reason adds a line "Porquê? …" in the look that
// shows reasons (year 4).
std::string text(const Record& q, bool ok, const std::string& right, int year);

// The reason of a generated maths question ("Quanto é S?"): how a fraction of
// a number is found, else the sum with its result; "" for any other question.
std::string why_for(const std::string& question, const std::string& right);

// Milliseconds from an answer to moving on, before any wait for speech.
int pause_ms(int year, bool ok, bool explanation_offered);
// While speech still plays after the pause, the screen looks again this
// often, for at most this long in all.
constexpr int SPEECH_STEP_MS = 100;
constexpr int SPEECH_WAIT_MS = 4000;

} // namespace Feedback
