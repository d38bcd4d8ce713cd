#pragma once
// Numbered or empty places and shuffled tiles; the child taps the tiles in
// the right order and each right tile moves into the next slot.
#include "ui/boards/sequence_board.h"

class Order : public SequenceBoard {
    Q_OBJECT
  public:
    Order(const Record& q, int year, const std::string& subject, Timers& timers);
    QString kind() const override { return "order"; }
    QString solution() const override;

    void tap(int i) override;
    bool long_layout() const { return long_; }

  private:
    bool long_ = false;
};
