// Until the activity boards are on main, an activity shows as a card that
// names its pieces and is finished by one button; the question screen plays
// it through the same face the boards will have.
#include "ui/screens/question_board.h"

#include "core/exercises.h"
#include "ui/kit/kit.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

QString pieces_line(const Record& list, const QString& between) {
    QStringList out;
    for (const auto& p : Rec::list_of(list)) {
        std::string t = Exercises::piece_text(p);
        if (t.empty()) t = Exercises::piece_say(p);
        out << QString::fromStdString(t);
    }
    return out.join(between);
}

QString solution_of(const Record& q) {
    const std::string kind = Rec::text_at(q, "kind");
    if (kind == "write") return QString::fromStdString(Rec::text_at(q, "write"));
    if (kind == "order") {
        std::string join = Rec::text_at(q, "join");
        return pieces_line(Rec::at(q, "pieces"), QString::fromStdString(join.empty() ? " " : join));
    }
    if (kind == "gaps") {
        QString text = QString::fromStdString(Rec::text_at(q, "text"));
        for (const auto& f : Rec::list_of(Rec::at(q, "fills"))) {
            qsizetype at = text.indexOf("___");
            if (at < 0) break;
            text.replace(at, 3, QString::fromStdString(Rec::text_of(f)));
        }
        return text;
    }
    return {};
}

} // namespace

ActivityBoard make_board(const Record& q, int, const std::string&, Timers&,
                         std::function<void(bool)> finished,
                         std::function<void(const QString&, bool)>) {
    ActivityBoard board;
    QVBoxLayout* card = Kit::_card();
    auto* widget = card->parentWidget();
    widget->setObjectName("Board");
    const std::string kind = Rec::text_at(q, "kind");
    // Nothing that gives the answer away: the sentence with its gaps, or the
    // groups to sort into.
    QString line;
    if (kind == "sort")
        line = pieces_line(Rec::at(q, "groups"), " · ");
    else if (kind == "gaps")
        line = QString::fromStdString(Rec::text_at(q, "text"));
    if (!line.isEmpty()) Kit::_card_line(card, line);

    struct State {
        int mistakes = 0;
        bool over = false;
    };
    auto state = std::make_shared<State>();
    auto end = [state, finished] {
        if (state->over) return;
        state->over = true;
        if (finished) finished(state->mistakes == 0);
    };
    QPushButton* done = Kit::_button("Feito", Design::qcolor(Design::SOL), 36, 110);
    done->setObjectName("BoardDone");
    done->setAccessibleName("Feito");
    QObject::connect(done, &QPushButton::clicked, widget, [end] { end(); });
    card->addWidget(done);

    board.widget = widget;
    board.solution = [q] { return solution_of(q); };
    board.wrong_step = [state] {
        if (!state->over) ++state->mistakes;
    };
    board.solve = end;
    return board;
}
