/*
 * Plays a sequence board by itself and reports its parts. Both steps look up a tile and go through
 * tap, so they have the same effects as a child's touch, counted mistakes included.
 */
#include "ui/boards/sequence_board.h"

#include "ui/boards/tile.h"

int SequenceBoard::first_tile(bool fitting) const {
    // Of several tiles that would do, the one with the lowest index is taken.
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (!tiles[i]->done && sequence_.fits(tiles[i]->shown().toStdString()) == fitting)
            return int(i);
    return -1;
}

bool SequenceBoard::solve_step() {
    if (complete() || sequence_.full()) return false;
    int i = first_tile(true);
    if (i >= 0) tap(i);
    return i >= 0;
}

void SequenceBoard::wrong_step() {
    if (complete() || sequence_.full()) return;
    // When every tile still open fits, there is no wrong move and nothing happens.
    if (int i = first_tile(false); i >= 0) tap(i);
}

std::vector<Board::Part> SequenceBoard::parts() const {
    std::vector<Part> out;
    for (Tile* t : tiles) out.push_back({t, "tile", t->shown(), t->state()});
    for (std::size_t k = 0; k < places.size(); ++k) {
        // With next() at 1, three slots read done, next, empty.
        QString state = k < sequence_.next() ? "done" : k == sequence_.next() ? "next" : "empty";
        out.push_back({places[k], "target", places[k]->shown(), state});
    }
    return out;
}
