#pragma once
// The screen shown instead of a round once the day's study time is used up.
#include "ui/screens/screen.h"

class TimeUp : public Screen {
    Q_OBJECT
  public:
    static constexpr const char* NAME = "time_up";
    explicit TimeUp(const Context& context);
    // "Já estudaste %d minutos. …" for the seconds studied today.
    static QString studied(double secs);
};
