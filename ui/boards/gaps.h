#pragma once
// A sentence (or a number pattern) with gaps and word tiles under it; the
// child fills the gaps one after the other, from the first to the last.
#include "ui/boards/board.h"

class Gaps : public Board {
    Q_OBJECT
  public:
    Gaps(const Record& q, int year, const std::string& subject, Timers& timers);
    QString kind() const override { return "gaps"; }
    QString solution() const override;
    bool solve_step() override;
    void wrong_step() override;
    std::vector<Part> parts() const override;

    void tap(int i);
    std::vector<Tile*> places, tiles;

  private:
    void mark_next();
    std::vector<std::string> fills_;
    Boards::Sequence sequence_;
};
