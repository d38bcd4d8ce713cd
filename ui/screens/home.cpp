// The home screen. Until the real one is built the host shows the app's name
// on the sea, so the frame of the app can be seen and driven.
#include "ui/main.h"

#include <QLabel>

void Main::show_home() {
    Speech::stop();
    _clear();
    screen_name = "";
    _add(_label("Maralume", 96, true));
}
