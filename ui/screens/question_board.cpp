// The question screen plays an activity through the board the activity's kind
// makes; the screen holds the board by these callbacks only.
#include "ui/screens/question_board.h"

#include "ui/boards/board.h"

#include <QPointer>

ActivityBoard make_board(const Record& q, int year, const std::string& subject, Timers& timers,
                         std::function<void(bool)> finished,
                         std::function<void(const QString&, bool)> said) {
    ActivityBoard out;
    Board* board = Boards::make(q, year, subject, timers);
    if (!board) return out;
    QObject::connect(board, &Board::finished, board, [finished](bool ok) {
        if (finished) finished(ok);
    });
    QObject::connect(board, &Board::said, board, [said](const QString& text, bool english) {
        if (said) said(text, english);
    });
    QPointer<Board> guard(board);
    out.widget = board;
    out.solution = [guard] { return guard ? guard->solution() : QString(); };
    out.wrong_step = [guard] {
        if (guard) guard->wrong_step();
    };
    out.solve = [guard] {
        if (guard) guard->solve();
    };
    return out;
}
