#pragma once
// The parents' goal reached: the prize, its photo, and "Boa!", which ends
// the celebration for good.
#include "ui/screens/screen.h"

class GoalDone : public Screen {
    Q_OBJECT
  public:
    static constexpr const char* NAME = "goal_done";
    explicit GoalDone(const Context& context);
};
