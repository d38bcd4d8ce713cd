#pragma once
// "Quem vai jogar?": the screen the app starts on when the device has more
// than one child. One big button per child, with the octopus in that child's
// colour and clothes and the child's name; a press takes up that child.
#include "ui/screens/screen.h"

#include <QString>

#include <string>

class Chooser : public Screen {
    Q_OBJECT
  public:
    static constexpr const char* NAME = "children";
    explicit Chooser(const Context& context);

    // The name a child is shown by: its own, or "Criança 2" by its place
    // (from 0) in the family when it has none.
    static QString shown_name(const std::string& name, int place);
};
