#pragma once
// PNG sheets of the activity boards for looking at them by eye: one sheet per
// kind with a built-in activity in every year look and its four states
// (ordinary, one tile picked, a wrong flash, complete), and one sheet of
// awkward downloaded activities.
#include "core/record.h"

#include <QImage>
#include <QString>
#include <QStringList>

class Board;

namespace Boards {

// The files written (empty when the folder cannot be made).
QStringList write_gallery(const QString& dir);
// A board laid out at width and drawn, as the question screen would show it.
QImage render(Board& board, int width);
// The built-in activity of a kind with the longest piece text.
Record longest(const std::string& kind);

} // namespace Boards
