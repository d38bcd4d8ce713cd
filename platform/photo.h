#pragma once
// The goal's prize photo: loading a picture the parents chose, shrinking it with
// a Lanczos filter, and keeping it beside the progress file.
#include "core/app.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace Photo {

inline constexpr const char* GOAL_PHOTO = Store::GOAL_PHOTO;
constexpr int PHOTO_MAX = Store::PHOTO_MAX;
// Pictures announcing more pixels than this are refused before decoding, which
// keeps the memory of one load bounded (a 64-megapixel image needs 256 MB).
constexpr qint64 MAX_PIXELS = 64LL * 1024 * 1024;

// A JPEG, PNG or WebP file (judged by its content, not its name), shrunk to at
// most PHOTO_MAX pixels on its longer side; a null image for anything else.
QImage photo_from_file(const QString& path);
QImage photo_from_bytes(const QByteArray& bytes);

// Writes the image as the current goal's photo and marks the goal; does nothing
// without a goal or with a null image.
void save_goal_photo(const QImage& image, Store& store = App);
// The stored prize photo, or a null image when there is none to show.
QImage goal_photo(const Store& store = App);

// Lanczos (a = 3) resampling to exactly the given size, filtered in the image's
// own (gamma-encoded) values, with colour weighted by alpha.
QImage lanczos(const QImage& image, QSize size);
// The size a picture of this size is stored at.
QSize fitted(QSize size);

} // namespace Photo
