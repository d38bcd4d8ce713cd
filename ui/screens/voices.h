#pragma once
// Whether the app can speak, asked without ever holding up a screen. The
// first look for voices waits on the speech service, which can take seconds
// to start: a screen is built as if there were no voices, asks once it has
// been painted (the engine connects on a thread of its own meanwhile), and is
// built again when voices turn out to be there.
#include <functional>

class QWidget;

namespace Voices {

// The voices of the installed engine have been looked for.
bool known();
// Known, and a Portuguese voice is there. Never waits.
bool available();
// Looks for the voices now, waiting if it must (tools, tests, the tour).
bool ask_now();
// After widget's next paint (or a second, should it never be painted),
// looks for the voices without waiting and, once they are known, runs fn,
// unless widget has gone by then.
void ask_after_paint(QWidget* widget, std::function<void()> fn);

} // namespace Voices
