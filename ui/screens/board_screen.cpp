/*
 * Shows one question as a playable board and reports how it ended. The constructor has
 * Boards::make build the board from the record, then listens to two signals: said, which may be
 * spoken while the child plays, and finished, which fills the hidden feedback line and reads it
 * aloud.
 */
#include "ui/screens/board_screen.h"

#include "core/design.h"
#include "ui/boards/board.h"
#include "ui/host/voice.h"
#include "ui/kit/kit.h"

#include <QLabel>

BoardScreen::BoardScreen(const Context& context, const Record& q, int year,
                         const std::string& subject)
    : Screen(context) {
    const Design::Look& look = Design::year(year);
    add(Kit::_label(QString::fromStdString(Rec::text_at(q, "q")), look.question, true));
    board_ = Boards::make(q, year, subject, ctx.timers);
    // Without a board the screen stops at a notice; feedback_ stays null and nothing is connected.
    if (!board_) {
        add(Kit::_label("Esta atividade não se pode jogar.", 36));
        return;
    }
    add(board_);
    feedback_ = Kit::_label("", 40, true);
    feedback_->hide();
    add(feedback_);
    // Young children hear every piece they touch; older ones only English.
    connect(board_, &Board::said, this, [this, year](const QString& text, bool english) {
        // In year 3 a Portuguese piece stays silent and an English one is spoken; in year 2 both
        // are.
        if (!english && year > 2) return;
        ctx.voice.say(Speech::Parts{{text.toStdString(), english ? "en" : "pt"}});
    });
    connect(board_, &Board::finished, this, [this](bool ok) {
        QString solution = board_ ? board_->solution() : QString();
        // The solution is shown only after a failure, and a general message stands in when the
        // board gives none.
        QString text = ok                   ? QString("Muito bem!")
                       : solution.isEmpty() ? QString("Está completo, mas houve erros.")
                                            : "A resposta certa é: " + solution;
        feedback_->setText(text);
        feedback_->show();
        ctx.voice.say(text);
    });
}

QWidget* BoardScreen::board() const {
    return board_.data();
}
