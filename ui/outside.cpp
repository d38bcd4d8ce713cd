// The controller's operations for a caller outside the screens (the driver):
// they read the round and the gate, and answer as a child would.
#include "ui/main.h"

#include <QPushButton>

Record Main::current_question() const {
    if (_index < 0 || _index >= static_cast<int>(_questions.size())) return Record::object();
    return _questions[static_cast<std::size_t>(_index)];
}

int Main::question_count() const {
    return static_cast<int>(_questions.size());
}

int Main::gate_answer() const {
    return screen_name == "gate" ? _gate_answer : -1;
}

bool Main::play(bool right) {
    if (screen_name != "question" || _locked || board) return false;
    int n = static_cast<int>(_options.size());
    long long answer = Rec::int_at(current_question(), "answer", -1);
    if (n == 0 || answer < 0 || answer >= n) return false;
    // A wrong answer is the option after the right one, wrapping to the first.
    int pick = right ? static_cast<int>(answer) : static_cast<int>((answer + 1) % n);
    QPushButton* button = _options[static_cast<std::size_t>(pick)];
    if (!button || !button->isEnabled()) return false;
    button->click();
    return true;
}
