/*
 * Lays out the end of a round from top to bottom: the score, what was earned, the news, what can
 * be opened or played now, and the ways on. The constructor reads the outcome, the round and the
 * store and does nearly all the work; the buttons then hand over to the navigator. Two local flags
 * link the parts: whether a highlighted button already stands higher up, and whether the day's
 * time is used up. Speech comes last, because its text is gathered while the news is built.
 */
#include "ui/screens/result.h"

#include "core/app.h"
#include "core/exercises.h"
#include "core/wear.h"
#include "ui/figures/octopus.h"
#include "ui/figures/question_widgets.h"
#include "ui/host/voice.h"
#include "ui/kit/kit.h"
#include "ui/screens/news.h"
#include "ui/screens/revision.h"
#include "ui/screens/revision_card.h"
#include "ui/screens/reward_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using Design::qcolor;
using Parts::q;

// A round counts as a revision when it carries a list of topics. That one test chooses between the
// cheer and the topic card and sets the wording of the replay button, and play_again() makes the
// same test.
Result::Result(const Context& context, const Round::Outcome& outcome) : Screen(context) {
    Store& app = ctx.app;
    const Round& round = ctx.round;
    const int total = round.question_count(), right = round.right();
    const bool revision = !round.revision().empty();

    // Two or three stars bring the face "acertou"; none or one brings "forca".
    add(Parts::octopus(outcome.stars >= 2 ? "acertou" : "forca", 260));
    Design::Stars* stars = Parts::stars(outcome.stars);
    stars->setObjectName("Stars");
    stars->setFixedHeight(130);
    add(stars);
    if (!round.topic().empty())
        add(Kit::_label(q(Exercises::topic_name(round.subject(), round.topic())), 36));
    add(Kit::_label(QString("Acertaste %1 de %2!").arg(right).arg(total), 52, true));
    // A new best comes before three stars, so a perfect round that also sets a record says "Novo
    // recorde!". A revision round gets its card in place of any cheer.
    if (!revision) {
        QString cheer = outcome.best         ? "Novo recorde!"
                        : outcome.stars == 3 ? "Excelente!"
                                             : "Tenta outra vez para ganhares mais estrelas.";
        QLabel* line = Kit::_label(cheer, 36);
        line->setObjectName("Cheer");
        add(line);
    } else {
        add(RevisionCard::_revision_card(round));
    }
    // Nothing is added when no question was missed; one and several have sentences of their own
    // because the Portuguese wording changes.
    int wrong = round.missed();
    if (wrong == 1)
        add(Kit::_label("A que falhaste vai voltar para treinares.", 32));
    else if (wrong > 1)
        add(Kit::_label(QString("As %1 que falhaste vão voltar para treinares.").arg(wrong), 32));

    // The row shows one shell for each right answer, so 8 right reads as 8 between "Ganhaste" and
    // "conchas!". It only displays the number and credits nothing.
    auto* earned = new QWidget;
    earned->setObjectName("Earned");
    auto* row = new QHBoxLayout(earned);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addStretch(1);
    row->addWidget(Parts::one_line("Ganhaste", 36));
    row->addWidget(Parts::shells(right, qcolor(Design::year(app.year).ink)));
    row->addWidget(Parts::one_line(right == 1 ? "concha!" : "conchas!", 36));
    row->addStretch(1);
    add(earned);

    // The news call fills this string as it builds its widget, so it has to be read after that
    // call; left empty, nothing is said at the end.
    QString spoken;
    add(News::_show_news(outcome.news, ctx.nav, &spoken));

    // Set by the chest and goal buttons, this makes the replay button further down plain, so that
    // the highlight stays on what has just become available.
    bool above = false;
    if (app.chest_ready()) {
        QPushButton* chest = Kit::_button("Abrir o baú!", qcolor(Design::SOL));
        chest->setObjectName("OpenChest");
        connect(chest, &QPushButton::clicked, this, [this] { ctx.nav.show_chest(); });
        add(chest);
        above = true;
    } else if (app.owned.size() < Wear::ITEMS.size()) {
        // The bar shows what has been gathered so far, which is the full span less what is
        // missing: with 5 missing it stands 5 short of CHEST_EVERY. The line and the bar are left
        // out once the number of things owned reaches the size of the catalogue.
        long long missing = app.shells_to_chest();
        add(Kit::_label(
            QString("Faltam %1 para o baú.").arg(Parts::count(missing, "concha", "conchas")), 30));
        auto* bar = new Design::Progress(static_cast<int>(Store::CHEST_EVERY - missing),
                                         Store::CHEST_EVERY, false);
        bar->setObjectName("ChestBar");
        bar->setFixedHeight(20);
        add(bar);
    }
    // The button is offered only until the goal is marked as seen; building this screen does not
    // set that mark.
    if (app.goal_reached() && !Rec::bool_at(app.goal, "seen")) {
        QPushButton* goal = Kit::_button("Objetivo cumprido!", qcolor(Design::SOL));
        goal->setObjectName("GoalDone");
        connect(goal, &QPushButton::clicked, this, [this] { ctx.nav.show_goal_done(); });
        add(goal);
        above = true;
    }
    // Read once so that the mini-game and the replay button follow the same answer. With the time
    // used up neither is offered, and a closing line takes their place.
    const bool time_up = app.time_up();
    if (outcome.stars >= 2 && !round.practice() && app.can_play_game() && !time_up) {
        QPushButton* game = Kit::_button("Mini jogo: Bolhas", QColor(0xc7, 0xec, 0xff));
        game->setObjectName("Game");
        connect(game, &QPushButton::clicked, this, [this] { ctx.nav.show_bubbles(); });
        add(game);
    }
    if (time_up) {
        QLabel* enough = Kit::_label("Por hoje chega! Amanhã há mais.", 36, true);
        enough->setObjectName("TimeUp");
        add(enough);
    } else {
        QPushButton* again = Kit::_button(revision ? "Rever outra vez" : "Jogar outra vez",
                                          qcolor(above ? Design::PAPEL : Design::SOL));
        again->setObjectName("Again");
        connect(again, &QPushButton::clicked, this, &Result::play_again);
        add(again);
    }
    // Only the label depends on whether the subject has islands for this year; the press goes back
    // through the navigator in both cases.
    bool islands = !Rec::list_of(Exercises::islands(round.subject(), app.year)).empty();
    QPushButton* back = Kit::_button(islands ? "Voltar às ilhas" : "Início", qcolor(Design::PAPEL));
    back->setObjectName("Back");
    back->setProperty("nav_back", true);
    connect(back, &QPushButton::clicked, this, [this] { ctx.nav._go_back(); });
    add(back);

    if (!spoken.isEmpty()) ctx.voice.say(spoken);
}

// Subject, topic and topics are copied out first, because the round about to be started again is
// the very one they are read from. An ordinary round passes its reviewing flag on, so a replay
// keeps the same mode.
void Result::play_again() {
    const Round& round = ctx.round;
    std::string subject = round.subject(), topic = round.topic();
    std::vector<std::string> topics = round.revision();
    if (topics.empty()) {
        ctx.nav.start_round(subject, topic, round.reviewing());
        return;
    }
    start_revision(ctx, subject, topics);
}
