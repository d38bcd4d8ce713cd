/*
 * Turns the scores of a revision round into one row for each topic that had questions, then a
 * single verdict over all the picked topics.
 */
#include "ui/screens/revision_card.h"

#include "core/exercises.h"
#include "core/round.h"
#include "ui/kit/kit.h"
#include "ui/look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace RevisionCard {

QWidget* _revision_card(const Round& round) {
    // The null result is one the caller can pass straight to Screen::add, which ignores it.
    if (round.revision().empty()) return nullptr;
    QVBoxLayout* c = Kit::_card();
    QWidget* card = c->parentWidget();
    card->setObjectName("RevisionResult");
    Kit::_card_title(c, "Como correu a revisão");
    QColor ink = Design::qcolor(Design::TINTA);
    bool all_ready = true;
    for (const std::string& topic : round.revision()) {
        Round::Score s = round.topic_score(topic);
        // At a share of 0.8, 4 right of 5 is ready (4 against 4.0) and 3 of 4 is not (3 against
        // 3.2). A topic without questions is not ready; without the test on n, 0 against 0 would
        // pass.
        bool ready = s.n > 0 && s.ok >= READY * s.n;
        all_ready = all_ready && ready;
        // This comes after the verdict has been updated on purpose of order: a picked topic that
        // had no question gets no row, yet it still keeps the verdict from saying the child is
        // ready.
        if (s.n == 0) continue;
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        auto* icon =
            ready ? new Design::Icon("check", Design::darken(Design::qcolor(Design::CERTO), 0.2))
                  : new Design::Icon("star", Design::darken(Design::qcolor(Design::SOL), 0.2));
        icon->setFixedSize(48, 48);
        row->addWidget(icon, 0, Qt::AlignVCenter);
        QString name = QString::fromStdString(Exercises::topic_name(round.subject(), topic));
        QLabel* line = Kit::_label(QString("%1: %2 de %3 · %4")
                                       .arg(name)
                                       .arg(s.ok)
                                       .arg(s.n)
                                       .arg(ready ? "pronto!" : "a treinar"),
                                   30, false, ink);
        line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        line->setObjectName("Topic_" + QString::fromStdString(topic));
        row->addWidget(line, 1);
        c->addLayout(row);
    }
    Kit::_card_line(c,
                    all_ready ? "Estás pronto para o teste!"
                              : "Treina mais os temas marcados e faz outra revisão.",
                    ink)
        ->setObjectName("Verdict");
    return card;
}

} // namespace RevisionCard
