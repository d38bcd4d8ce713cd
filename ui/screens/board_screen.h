#pragma once
// One activity on its own: its instruction, its board and a line of feedback
// once it ends. `maralume --drive --board FILE.json` shows it, so a board can
// be played and driven end to end outside a round.
#include "core/record.h"
#include "ui/screens/screen.h"

#include <QPointer>

#include <string>

class Board;
class QLabel;

class BoardScreen : public Screen {
    Q_OBJECT
  public:
    static constexpr const char* NAME = "board";
    BoardScreen(const Context& context, const Record& q, int year, const std::string& subject);
    QWidget* board() const override;

  private:
    QPointer<Board> board_;
    QLabel* feedback_ = nullptr;
};
