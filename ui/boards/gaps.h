#pragma once
// A sentence (or a number pattern) with gaps and word tiles under it; the
// child fills the gaps one after the other, from the first to the last.
#include "ui/boards/sequence_board.h"

class Gaps : public SequenceBoard {
    Q_OBJECT
  public:
    Gaps(const Record& q, int year, const std::string& subject, Timers& timers);
    QString kind() const override { return "gaps"; }
    QString solution() const override;

    void tap(int i) override;

  private:
    void mark_next();
};
