#pragma once
// Writes PNG sheets of every drawn figure into a folder, for looking at them
// by eye: the octopus in every face and skin, the wardrobe worn and alone,
// the chest, icons, stars, progress, counting pictures, island and medal
// widgets and the week bars.
#include <QString>
#include <QStringList>

namespace Figures {

// The files written (empty when the folder cannot be made).
QStringList write_gallery(const QString& dir);

} // namespace Figures
