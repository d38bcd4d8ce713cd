#pragma once
// Numbered or empty places and shuffled tiles; the child taps the tiles in
// the right order and each right tile moves into the next slot.
#include "ui/boards/board.h"

class Order : public Board {
    Q_OBJECT
  public:
    Order(const Record& q, int year, const std::string& subject, Timers& timers);
    QString kind() const override { return "order"; }
    QString solution() const override;
    bool solve_step() override;
    void wrong_step() override;
    std::vector<Part> parts() const override;

    void tap(int i);
    bool long_layout() const { return long_; }
    std::vector<Tile*> places, tiles;

  private:
    std::vector<std::string> right_;
    Boards::Sequence sequence_;
    bool long_ = false;
};
