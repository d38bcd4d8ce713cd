#pragma once
// The octopus's collection: every wardrobe piece, owned or not yet; a press
// on an owned piece puts it on or takes it off.
#include "ui/screens/screen.h"

class Collection : public Screen {
    Q_OBJECT
  public:
    static constexpr const char* NAME = "collection";
    explicit Collection(const Context& context);
    // Scrolls the screen host to y, once the screen is laid out.
    void scroll_to(int y);

  private:
    QWidget* header();
    QWidget* items();
};
