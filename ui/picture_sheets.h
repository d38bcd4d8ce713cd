#pragma once
// Contact sheets of the picture catalogue, for judging the drawings by eye:
// every drawing at a given size on a white tile, with its picture id under it.
#include <QImage>
#include <QString>
#include <QStringList>

namespace Pics {

// All drawings rasterised at px, in the order of the emoji table.
QImage contact_sheet(int px);

// Writes "pictures_110.png" and "pictures_52.png" into dir; gives the files
// written (empty when the folder cannot be made).
QStringList write_gallery(const QString& dir);

} // namespace Pics
