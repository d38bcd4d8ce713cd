#pragma once
// `maralume --screens DIR`: a PNG of every screen, from a fixed demo
// progress, date and seed, for looking at them by eye. It runs in a storage
// folder of its own, so a person's progress is never read or touched.
#include <QString>
#include <QStringList>

namespace Tour {

// The screens in the order they are written, by file name (without .png).
QStringList names();
// Writes DIR/<name>.png for every screen; gives the files written (empty
// when the folder cannot be made or a screen could not be drawn).
QStringList write_screens(const QString& dir);

} // namespace Tour
