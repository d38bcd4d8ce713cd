#pragma once
// The activity board of a question, as the question screen plays it: the
// widget to show, its right answer as text, and the moves a scripted answer
// makes. The board reports through the two callbacks: finished once (ok
// only without a wrong move) and each piece the child touches.
#include "core/record.h"

#include <QString>

#include <functional>
#include <string>

class QWidget;
class Timers;

struct ActivityBoard {
    QWidget* widget = nullptr; // none when the record is not a playable board
    std::function<QString()> solution;
    std::function<void()> wrong_step;
    std::function<void()> solve;
};

ActivityBoard make_board(const Record& q, int year, const std::string& subject, Timers& timers,
                         std::function<void(bool ok)> finished,
                         std::function<void(const QString& text, bool english)> said);
