/*
 * Builds the child's rewards page from the store: the level, then the run of days and today's
 * missions if the streak is on, then the medals. The cards are filled once and do not change while
 * the screen is open. The exception is the line kept in explain_, which every medal in the grid
 * shares: a tap writes that medal's explanation there and has it spoken.
 */
#include "ui/screens/medals.h"

#include "core/app.h"
#include "core/clock.h"
#include "core/parents.h"
#include "core/rewards.h"
#include "core/text.h"
#include "ui/figures/medals.h"
#include "ui/figures/question_widgets.h"
#include "ui/host/voice.h"
#include "ui/kit/kit.h"
#include "ui/screens/reward_parts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using Design::qcolor;
using Parts::q;

namespace {

const QColor INK = qcolor(Design::TINTA);

} // namespace

MySea::MySea(const Context& context) : Screen(context) {
    add(header());
    add(level_card());
    // Both cards belong to the streak setting, so turning it off removes the missions as well as
    // the run.
    if (ctx.app.streak_on) {
        add(run_card());
        add(missions_card());
    }
    // Counts by walking the medal table, not by the size of the stored record, so an id that is
    // stored but not in the table adds nothing. The type is checked before the lookup, and a
    // record that is not an object counts as no medals.
    int won = 0;
    for (const auto& m : Rewards::MEDALS)
        if (ctx.app.medals.is_object() && ctx.app.medals.contains(m.id)) ++won;
    add(Kit::_label(QString("Medalhas: %1 de %2").arg(won).arg(Rewards::MEDALS.size()), 40, true));
    explain_ = Kit::_label("Toca numa medalha para saber como se ganha.", 28);
    explain_->setObjectName("MedalInfo");
    add(explain_);
    add(medal_grid());
}

QWidget* MySea::header() {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    QPushButton* back = Kit::_icon_button("back");
    back->setToolTip("Voltar");
    connect(back, &QPushButton::clicked, this, [this] { ctx.nav.show_home(); });
    line->addWidget(back);
    line->addWidget(Kit::_label("O meu mar", 52, true), 1);
    // Balances the back button, so the title stands in the middle.
    line->addSpacing(90);
    return row;
}

QWidget* MySea::level_card() {
    long long shells = ctx.app.shells;
    int level = Rewards::level_for(shells);
    QVBoxLayout* card = Kit::_card();
    QWidget* panel = card->parentWidget();
    panel->setObjectName("Level");
    auto* row = new QHBoxLayout;
    row->setSpacing(20);
    auto* badge = new Medals::Badge(level);
    badge->setFixedSize(120, 120);
    badge->setAccessibleName(QString("Nível %1").arg(level));
    row->addWidget(badge);
    auto* column = new QVBoxLayout;
    column->setSpacing(10);
    column->addStretch(1);
    column->addWidget(Parts::left(Kit::_label(
        QString("Nível %1 · %2").arg(level).arg(q(Rewards::level_name(level))), 36, true, INK)));
    auto [into, span] = Rewards::level_progress(shells);
    // The bar's range is kept at 1 or more, even for a span of 0.
    auto* bar =
        new Design::Progress(static_cast<int>(into), static_cast<int>(std::max(1LL, span)), false);
    bar->setFixedHeight(20);
    column->addWidget(bar);
    // What is left to the next level, not below zero: 30 into a span of 100 leaves 70.
    long long missing = std::max(0LL, span - into);
    QString words = Parts::count(missing, "concha", "conchas");
    int next = level + 1;
    // Levels may run past the table of names. If the table had 10 entries, level 9 would announce
    // level 10 by name, while level 10 would give only the number 11.
    QString line = level < static_cast<int>(Rewards::LEVELS.size())
                       ? QString("Faltam %1 para o nível %2: %3.")
                             .arg(words)
                             .arg(next)
                             .arg(q(Rewards::level_name(next)))
                       : QString("Faltam %1 para o nível %2.").arg(words).arg(next);
    // No card is passed, because the line goes into the column beside the badge and not straight
    // into the card.
    column->addWidget(Kit::_card_line(nullptr, line));
    column->addStretch(1);
    row->addLayout(column, 1);
    card->addLayout(row);
    return panel;
}

QWidget* MySea::run_card() {
    Store& app = ctx.app;
    QVBoxLayout* card = Kit::_card();
    QWidget* panel = card->parentWidget();
    panel->setObjectName("Run");
    int streak = app.streak_now();
    // Without a current run the title is a plain heading, so the card does not announce zero days.
    Kit::_card_title(
        card, streak > 0
                  ? QString("%1 %2 seguidos").arg(streak).arg(Parts::word(streak, "dia", "dias"))
                  : QString("Sequência de dias"));
    // Read once for both the played days and their names, so the two cannot disagree if midnight
    // passes in between.
    std::string today = Clock::local_date();
    std::vector<bool> played = Rewards::week(app.days, today);
    QStringList names;
    for (int i = 0; i < static_cast<int>(played.size()); ++i) {
        // The list ends with today. With 7 entries, i = 0 is 6 days back and i = 6 is 0 days back,
        // which is labelled "Hoje" instead of by its weekday.
        long long back = static_cast<long long>(played.size()) - 1 - i;
        names << (back == 0 ? QString("Hoje")
                            : q(Parents::day_name(Rewards::date_before(today, back))));
    }
    auto* week = new Medals::Week(played, names);
    week->setObjectName("Week");
    week->setFixedHeight(120);
    card->addWidget(week);
    // The record is mentioned only when it beats the current run; otherwise the title already
    // shows it.
    if (app.best_streak > streak)
        Kit::_card_line(card, QString("O teu recorde: %1 dias.").arg(app.best_streak));
    Kit::_card_line(card, "Um dia de descanso por semana não estraga a sequência.");
    return panel;
}

QWidget* MySea::missions_card() {
    QVBoxLayout* card = Kit::_card();
    QWidget* panel = card->parentWidget();
    panel->setObjectName("Missions");
    Kit::_card_title(card, "Missões de hoje");
    for (const auto& m : ctx.app.today_missions()) {
        // The icon follows the mission's own "complete" mark and is not worked out from the "done"
        // and "need" shown at the end of the row.
        bool complete = Rec::bool_at(m, "complete");
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(complete ? Parts::icon("check", Parts::done_green(), 48)
                                : Parts::icon("star", QColor(0xc9, 0xd3, 0xde), 48));
        row->addWidget(Parts::left(Kit::_label(q(Rec::text_at(m, "text")), 30, false, INK)), 1);
        row->addWidget(Parts::one_line(
            QString("%1/%2").arg(Rec::int_at(m, "done")).arg(Rec::int_at(m, "need")), 30, true,
            INK));
        card->addLayout(row);
    }
    Kit::_card_line(
        card,
        QString("Cada missão dá %1 conchas. Novas missões amanhã!").arg(Rewards::MISSION_SHELLS));
    return panel;
}

QWidget* MySea::medal_grid() {
    QGridLayout* grid = Parts::grid(3);
    int i = 0;
    for (const auto& m : Rewards::MEDALS) {
        // The same test as for the count in the constructor, so the heading agrees with the medals
        // shown as won.
        bool won = ctx.app.medals.is_object() && ctx.app.medals.contains(m.id);
        QPushButton* b = Kit::_button("", qcolor(Design::PAPEL), 24, 230);
        b->setProperty("medal", q(m.id));
        b->setAccessibleName(q(m.name));
        b->setAccessibleDescription(won ? "Ganhaste esta medalha" : "Ainda por ganhar");
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setFixedHeight(230);
        QBoxLayout* in = Parts::inside(b, false, QMargins(0, 8, 0, 8 + Design::SOMBRA));
        auto* medal = new Medals::Medal(m.emoji, won);
        medal->setFixedHeight(150);
        in->addWidget(medal);
        in->addWidget(Kit::_label(q(m.name), 24, true, won ? INK : QColor(0x7d, 0x8a, 0x9b)));
        Parts::pass_through(in);
        // The way to win it follows a colon, so its text is put in lower case to read on as one
        // sentence.
        QString text = QString("%1: %2%3")
                           .arg(q(m.name))
                           .arg(q(Text::lower(m.how)))
                           .arg(won ? " Já a ganhaste!" : "");
        // The text is captured by value, as it is local to this turn of the loop. explain_ is read
        // only at the tap, and the constructor has set it by then.
        connect(b, &QPushButton::clicked, this, [this, text] {
            explain_->setText(text);
            ctx.voice.say(text);
        });
        // Fills the three columns row by row: i = 4 lands in row 1, column 1, counting from 0.
        grid->addWidget(b, i / 3, i % 3);
        ++i;
    }
    // The caller needs a widget to add, and that is the parent of the grid layout.
    return grid->parentWidget();
}
