#pragma once
// The child types the answer, a word or a whole number, on an on-screen
// keyboard (or a physical one) and confirms it with "OK"; after TRIES wrong
// attempts the board shows the answer itself.
#include "ui/boards/board.h"

#include <QPushButton>

class FieldPanel;

class Write : public Board {
    Q_OBJECT
  public:
    Write(const Record& q, int year, const std::string& subject, Timers& timers);
    QString kind() const override { return "write"; }
    QString solution() const override;
    bool solve_step() override;
    void wrong_step() override;
    std::vector<Part> parts() const override;

    // Does what pressing the key with this text does.
    void key(const QString& text);
    QString shown() const;
    const Boards::WriteRules::Field& field() const { return field_; }
    std::vector<QPushButton*> keys;

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    void refresh();
    void after(const Boards::WriteRules::Field::Press& press);
    QPushButton* make_key(const QString& text, int min_w, int min_h, int size,
                          const std::string& colour, int pad);
    Boards::WriteRules::Field field_;
    FieldPanel* panel_;
    TextBox* text_;
};
