#pragma once
// The home screen. Until the real one is built it shows the app's name on the
// sea, so the frame of the app can be seen and driven.
#include "ui/screens/screen.h"

class Home : public Screen {
    Q_OBJECT
  public:
    static constexpr const char* NAME = "";
    explicit Home(const Context& context);
};
