#pragma once
// The question screen: one question of the round, its answers or its board,
// the answer back (marks, the octopus's face, a feedback line, speech, for
// some wrong answers a worked explanation) and, after a pause, the next
// question or the round's result. The round itself (ctx.round) takes and
// stores every answer; the screen shows, speaks and waits.
#include "core/record.h"
#include "core/speech.h"
#include "ui/screens/question_board.h"
#include "ui/screens/screen.h"

#include <QPointer>
#include <QString>

#include <string>
#include <vector>

class QLabel;
class QPushButton;
namespace Design {
class Octopus;
struct Look;
} // namespace Design

class QuestionScreen : public Screen {
    Q_OBJECT
  public:
    static constexpr const char* NAME = "question";
    // Up to this school year every question is read aloud as it shows, and
    // every piece touched on a board is said.
    static constexpr int AUTO_READ_UP_TO_YEAR = 2;

    explicit QuestionScreen(const Context& context);

    void read_question();
    void read_story();
    void read_option(int i);
    void say_piece(const QString& text, bool english);
    // The child picked option i; ignored once answered or with a board on show.
    void answer(int i);
    // The board on show was completed, ok without a wrong move.
    void board_done(bool ok);
    void next_question();
    // Opens the worked explanation; the round then waits for the child.
    void explain(const QString& text);

    bool play(bool right) override;
    QWidget* board() const override { return board_.widget; }
    bool swipe_forward() override;

    // The text shown for a question: a sum under a counting picture reads
    // "3 + 4 = ?".
    static QString shown_text(const QString& question, bool pictured);

  private:
    void build_header(const Design::Look& look, bool listen);
    void build_question_row(const Design::Look& look, const QString& shown, bool is_board,
                            bool pictured);
    void build_options(const Design::Look& look, bool listen);
    QPushButton* option_button(int i, const QString& text, const std::string& pic, int size,
                               int height, bool title_font);
    void answered(bool ok, const QString& right_option);
    void mark(QPushButton* button, bool right);
    void wait_for_speech(int waited);
    void scroll_to(QWidget* widget);
    // Speaks now when the voices are known, else once they are.
    void speak(const Speech::Parts& parts);
    void voices_known();

    Record q_;
    int year_ = 1;
    std::string subject_;
    bool listening_ = false; // built with listen buttons
    Design::Octopus* octopus_ = nullptr;
    QPointer<QLabel> feedback_;
    QPointer<QPushButton> explain_button_;
    std::vector<QPushButton*> options_;
    std::vector<bool> pictured_; // option i has a picture at its left end
    ActivityBoard board_;
    Speech::Parts pending_;
    bool waiting_for_voices_ = false;
};
