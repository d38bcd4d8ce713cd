#pragma once
// The boards whose slots are filled one after the other, each by the tile
// equal to its own text (gaps, order): the automatic play and the parts the
// driver reads are the same for both.
#include "core/boards.h"
#include "ui/boards/board.h"

#include <string>
#include <vector>

class SequenceBoard : public Board {
    Q_OBJECT
  public:
    SequenceBoard(const Record& q, int year, const std::string& subject, Timers& timers,
                  std::vector<std::string> wanted)
        : Board(q, year, subject, timers), sequence_(std::move(wanted)) {}
    bool solve_step() override;
    void wrong_step() override;
    std::vector<Part> parts() const override;

    // A touch on tile i.
    virtual void tap(int i) = 0;
    std::vector<Tile*> places, tiles;

  protected:
    // The texts of the slots, in their order.
    const std::vector<std::string>& wanted() const { return sequence_.wanted(); }
    Boards::Sequence sequence_;

  private:
    // The first tile not yet placed that fits the next slot, or that does not;
    // -1 when there is none.
    int first_tile(bool fitting) const;
};
