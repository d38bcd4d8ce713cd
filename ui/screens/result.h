#pragma once
// The end of a round: its stars and best, the news, the way to the chest, the
// goal, a mini-game, and the ways on. The controller completes the round and
// hands its outcome here, so nothing is counted twice however often the
// screen is built.
#include "core/round.h"
#include "ui/screens/screen.h"

class Result : public Screen {
    Q_OBJECT
  public:
    static constexpr const char* NAME = "result";
    Result(const Context& context, const Round::Outcome& outcome);

  private:
    void play_again();
};
