#pragma once
// "O meu mar": the level, the streak of days, the day's missions and every
// medal, won or still to win. A medal pressed says how it is won.
#include "ui/screens/screen.h"

class QLabel;

class MySea : public Screen {
    Q_OBJECT
  public:
    static constexpr const char* NAME = "medals";
    explicit MySea(const Context& context);

  private:
    QWidget* header();
    QWidget* level_card();
    QWidget* run_card();
    QWidget* missions_card();
    QWidget* medal_grid();
    QLabel* explain_ = nullptr;
};
