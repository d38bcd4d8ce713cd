#pragma once
// The day's time is used up: the octopus rests, and the only way is home.
#include "ui/screens/screen.h"

class TimeUp : public Screen {
    Q_OBJECT
  public:
    static constexpr const char* NAME = "time_up";
    explicit TimeUp(const Context& context);
};
