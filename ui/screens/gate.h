#pragma once
// The parents gate: a multiplication written out in words whose result an
// adult types in digits on a keypad. The right answer opens the parents area;
// a wrong or empty one silently puts up a new question. Play time does not
// count while it shows.
#include "ui/screens/screen.h"

#include <QString>

class QKeyEvent;
class QLabel;

class Gate : public Screen {
    Q_OBJECT
  public:
    static constexpr const char* NAME = "gate";
    static constexpr int MAX_DIGITS = 3;
    explicit Gate(const Context& context);

    // One press of "0" to "9", "Apagar" or "OK".
    void gate_key(const QString& key);
    int gate_answer() const override { return expected_; }
    const QString& typed() const { return typed_; }

  protected:
    // An adult at a keyboard types the digits, Backspace and Enter.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void new_question();
    void show_typed();

    int expected_ = -1;
    QString typed_;
    QLabel* question_ = nullptr;
    QLabel* digits_ = nullptr;
};
