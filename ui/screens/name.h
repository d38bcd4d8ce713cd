#pragma once
// The child's first name, typed by a grown-up: kept trimmed and at most 20
// characters long, and greeted with on the home screen.
#include "ui/screens/screen.h"

class QLineEdit;

class NameEntry : public Screen {
    Q_OBJECT
  public:
    static constexpr const char* NAME = "name";
    static constexpr int MAX_CHARS = 20;
    // new_child: the name of a child to add to the device (behind the parents
    // gate: it must not be empty, and it leads back to the parents area).
    explicit NameEntry(const Context& context, bool new_child = false);

  protected:
    // The input takes the keyboard once the screen shows.
    void showEvent(QShowEvent* event) override;

  private:
    void save();
    QLineEdit* input_;
    bool new_child_ = false;
    QWidget* empty_ = nullptr;
};
