#pragma once
// The treasure chest: opened, it flies open on the piece won, and a moment
// later the octopus shows it on.
#include "ui/screens/screen.h"

#include <string>

class QPushButton;

namespace Wear {
class Chest;
}

class ChestScreen : public Screen {
    Q_OBJECT
  public:
    static constexpr const char* NAME = "chest";
    // The pause between the lid flying open and the piece shown on the octopus.
    static constexpr int REVEAL_MS = 600;
    explicit ChestScreen(const Context& context);

  private:
    void open();
    void reveal(const std::string& item);
    // Scrolls the screen host so the widget shows.
    void bring_into_view(QWidget* widget);

    Wear::Chest* chest_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* later_ = nullptr;
};
