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
    explicit NameEntry(const Context& context);

  protected:
    // The input takes the keyboard once the screen shows.
    void showEvent(QShowEvent* event) override;

  private:
    void save();
    QLineEdit* input_;
};
