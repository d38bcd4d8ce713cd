#pragma once
// One line for the next screen an action leads to (a copy saved, a file
// refused, a save that failed), shown once by that screen.
#include <QString>

class QLabel;

namespace Notice {

// good: news of something done; otherwise a failure, in the wrong colour.
void set(const QString& text, bool good = false);
// The line waiting, as a label named "Notice", or none; it is shown only once.
QLabel* take();

} // namespace Notice
