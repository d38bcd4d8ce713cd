/*
 * Builds the parents' report and controls as a column of cards, each filled from the open store
 * and from totals worked out when the area is built. Labels are not updated in place: a control
 * changes the store and then has the navigator show the area afresh, which reads everything again.
 * A message for the parents therefore has to travel through Notice to the next build. The order of
 * the calls in the constructor is the order of the cards on the page.
 */
#include "ui/screens/parents.h"

#include "core/app.h"
#include "core/exercises.h"
#include "core/parents.h"
#include "core/rewards.h"
#include "ui/figures/week_bars.h"
#include "ui/kit/kit.h"
#include "ui/screens/adult.h"
#include "ui/screens/confirm.h"
#include "ui/screens/notice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

QColor ink() {
    return Design::qcolor(Design::TINTA);
}

// Takes a share between 0 and 1 and gives whole per cent without the sign: 0.756 becomes "76".
QString percent(double share) {
    return QString::number(static_cast<long long>(std::lround(share * 100)));
}

// "name · 75% · Matemática"
QString island_line(const Record& island) {
    return QString("%1 · %2% · %3")
        .arg(q(Rec::text_at(island, "name")), percent(Rec::real_at(island, "share")),
             q(Exercises::subject_name(Rec::text_at(island, "subject"))));
}

} // namespace

ParentsArea::ParentsArea(const Context& context) : Screen(context) {
    ctx.app.counting = false;
    // A copy read for restoring waits only while its question shows.
    RestoreCopy::pending() = {};
    head();
    // take() empties the slot, so the line is gone at the next rebuild. A handler with something
    // to report must call Notice::set() before it rebuilds.
    add(Notice::take());
    children_card();
    time_card();
    topics_card();
    week_card();
    goal_card();
    reminders_card();
    _access_card();
    backup_card();
    settings_card();
}

// Kit::_card() gives the inner layout; its parent widget is the panel that gets the object name
// and goes on the screen. Callers fill the returned column afterwards.
QVBoxLayout* ParentsArea::card(const QString& name) {
    QVBoxLayout* column = Kit::_card();
    column->parentWidget()->setObjectName(name);
    add(column->parentWidget());
    return column;
}

// This only navigates, so a handler must have stored its change before calling it. Make it the
// last step of a handler, since the area is being replaced.
void ParentsArea::rebuild_top() {
    ctx.nav.show_parents();
}

void ParentsArea::rebuild_here() {
    Adult::keep_scroll(this, [this] { ctx.nav.show_parents(); });
}

void ParentsArea::head() {
    auto* row = new QWidget;
    row->setObjectName("Head");
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(Adult::left_label("Área dos pais", 52, true));
    // The separator belongs to the name, so a child without one gets a line that starts directly
    // with the year.
    QString who = ctx.app.child_name.empty() ? QString() : q(ctx.app.child_name) + " · ";
    QLabel* sub = Adult::left_label(
        QString("%1%2.º ano · guardado só neste aparelho").arg(who).arg(ctx.app.year), 26);
    sub->setObjectName("Who");
    left->addWidget(sub);
    line->addLayout(left, 1);
    QPushButton* leave = Kit::_button("Sair", Design::qcolor(Design::SOL), 32, 90);
    leave->setObjectName("Leave");
    leave->setMinimumWidth(140);
    leave->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    leave->setProperty("nav_back", true);
    connect(leave, &QPushButton::clicked, this, [this] { ctx.nav.show_home(); });
    line->addWidget(leave, 0, Qt::AlignTop);
    add(row);
}

void ParentsArea::time_card() {
    Store& app = ctx.app;
    std::vector<std::string> week = Parents::last_days(7);
    Record total = Parents::totals(week);
    QVBoxLayout* c = card("Time");
    Kit::_card_title(c, "Tempo de jogo: " + q(Parents::duration(Rec::real_at(total, "secs"))));
    Kit::_card_line(
        c, QString("Nos últimos 7 dias. Hoje: %1.").arg(q(Parents::duration(app.today_secs()))));

    std::vector<double> secs;
    QStringList labels;
    // Seconds and labels grow together, one of each per day, so a bar and its label share an
    // index. The last day is today and is labelled "Hoje" instead of by its weekday.
    for (std::size_t i = 0; i < week.size(); ++i) {
        secs.push_back(Rec::real_at(Rec::at(app.days, week[i]), "secs"));
        labels << (i + 1 == week.size() ? QString("Hoje") : q(Parents::day_name(week[i])));
    }
    auto* bars = new Parents::WeekBars(secs, labels);
    bars->setObjectName("WeekBars");
    bars->setFixedHeight(230);
    c->addWidget(bars);

    QColor paper = Design::qcolor(Design::PAPEL);
    QString limit =
        app.time_limit == 0 ? QString("sem limite") : QString("%1 min").arg(app.time_limit);
    Adult::WrapButton* step = Adult::button("Limite por dia: " + limit, paper, 30, 96, true);
    step->setObjectName("TimeLimit");
    connect(step, &QPushButton::clicked, this, [this] {
        const std::vector<int>& limits = Store::TIME_LIMITS;
        auto at = std::find(limits.begin(), limits.end(), ctx.app.time_limit);
        // Each press moves to the next limit in the table and wraps from the last to the first. A
        // stored value that is not in the table also goes to the first; that test must come before
        // at + 1, which is not valid on end().
        ctx.app.time_limit =
            at == limits.end() || at + 1 == limits.end() ? limits.front() : *(at + 1);
        ctx.app.save();
        rebuild_top();
    });
    c->addWidget(step);

    // Without a limit there is no time left to show and nothing to extend, so the card ends here.
    if (app.time_limit == 0) return;
    bool up = app.time_up();
    if (up) {
        Kit::_card_line(c, "Hoje: acabou o tempo.");
    } else {
        // With 30 minutes allowed and 1110 seconds played, 30 - 18.5 leaves 11.5, shown as 12. The
        // floor of zero keeps a negative number off the page.
        double left = app.minutes_today() - app.today_secs() / 60.0;
        long long minutes = std::max(0LL, static_cast<long long>(std::lround(left)));
        Kit::_card_line(c, QString("Hoje ainda faltam %1 min.").arg(minutes));
    }
    QColor more_colour = Design::qcolor(up ? Design::SOL : Design::PAPEL);
    Adult::WrapButton* more = Adult::button("Dar mais 15 minutos hoje", more_colour, 30, 96, !up);
    more->setObjectName("MoreTime");
    connect(more, &QPushButton::clicked, this, [this] {
        ctx.app.add_time_today(15);
        rebuild_top();
    });
    c->addWidget(more);
}

void ParentsArea::topics_card() {
    Store& app = ctx.app;
    Record rated = Parents::rated_islands(app.year);
    QVBoxLayout* c = card("Topics");
    if (rated.empty()) {
        Kit::_card_title(c, "Temas");
        Kit::_card_line(c,
                        "Ainda há poucas respostas. Cada tema aparece aqui depois de 5 respostas.");
    } else {
        Kit::_card_title(c, "Fortes", Design::darken(Design::qcolor(Design::CERTO), 0.2));
        int strong = 0;
        // Both loops rely on the islands being ordered from the highest share to the lowest: this
        // one stops at the first below 0.8, the other walks back from the end and stops at the
        // first with 0.6 or more. Shares of 0.95, 0.85, 0.7 and 0.5 give two strong islands and
        // one to train, with 0.7 in neither list. Each list holds three at most.
        for (const Record& island : rated) {
            if (strong == 3 || Rec::real_at(island, "share") < 0.8) break;
            Kit::_card_line(c, island_line(island), ink());
            ++strong;
        }
        if (strong == 0) Kit::_card_line(c, "Ainda nenhum tema com 80% ou mais.");
        Kit::_card_title(c, "A treinar", Design::qcolor(Design::ERRADO));
        int weak = 0;
        for (auto it = rated.rbegin(); it != rated.rend() && weak < 3; ++it) {
            if (Rec::real_at(*it, "share") >= 0.6) break;
            Kit::_card_line(c, island_line(*it), ink());
            ++weak;
        }
        if (weak == 0) Kit::_card_line(c, "Nenhum tema abaixo de 60%. Muito bem!");
    }
    // Added up over the subjects of the current year and shown whether or not any island has
    // enough answers to be rated.
    int waiting = 0;
    for (const std::string& subject : Exercises::SUBJECTS)
        waiting += app.review_count(app.year, subject);
    if (waiting > 0)
        Kit::_card_line(c, QString("%1 %2 para repetir (voltam sozinhas nas próximas rondas).")
                               .arg(waiting)
                               .arg(waiting == 1 ? "pergunta" : "perguntas"));
}

void ParentsArea::week_card() {
    Store& app = ctx.app;
    std::vector<std::string> fortnight = Parents::last_days(14);
    // The days run from oldest to newest, so the first seven are the week before and the other
    // seven end with today. The split needs at least seven entries in the list.
    std::vector<std::string> before(fortnight.begin(), fortnight.begin() + 7);
    std::vector<std::string> week(fortnight.begin() + 7, fortnight.end());
    Record now = Parents::totals(week), then = Parents::totals(before);
    long long n = Rec::int_at(now, "n"), ok = Rec::int_at(now, "ok");
    QVBoxLayout* c = card("Week");
    Kit::_card_title(c, "Resumo da semana");
    if (n == 0) {
        Kit::_card_line(c, "Ainda não houve perguntas esta semana.");
    } else {
        // n is known not to be zero in this branch, which the division needs.
        long long share = std::lround(100.0 * static_cast<double>(ok) / static_cast<double>(n));
        QString text = QString("%1 perguntas, %2% certas").arg(n).arg(share);
        long long n_before = Rec::int_at(then, "n");
        // A week before without questions has no share to compare with, and dividing by its count
        // would fail, so the comparison is left out.
        if (n_before > 0) {
            long long share_before =
                std::lround(100.0 * static_cast<double>(Rec::int_at(then, "ok")) /
                            static_cast<double>(n_before));
            // The difference is between two rounded shares, in percentage points: 15 right of 20
            // now and 13 of 20 before give 75 - 65, written "+10%". A negative number brings its
            // own sign, so only the plus is added by hand.
            long long diff = share - share_before;
            text += QString(" (%1%2% que na semana anterior)").arg(diff >= 0 ? "+" : "").arg(diff);
        }
        Kit::_card_line(c, text + ".");
        int played = 0;
        // A day counts as played when it has at least one question; time spent without answering
        // does not count.
        for (const std::string& date : week)
            if (Rec::int_at(Rec::at(app.days, date), "n") > 0) ++played;
        Kit::_card_line(c, QString("Jogou em %1 de 7 dias.").arg(played));
        Record rated = Parents::rated_islands(app.year);
        // The last island is the weakest because of the same ordering used in topics_card(), and
        // 0.6 is the same bound as for "A treinar" there. The empty test must come first, as
        // back() needs an element.
        if (!rated.empty() && Rec::real_at(rated.back(), "share") < 0.6) {
            const Record& weakest = rated.back();
            Kit::_card_line(c,
                            QString("Sugestão: uma ronda de %1 (%2).")
                                .arg(q(Rec::text_at(weakest, "name")),
                                     q(Exercises::subject_name(Rec::text_at(weakest, "subject")))),
                            ink());
        }
    }
    // This line stands outside the branch above, so level, medals and streak show even in a week
    // without questions.
    int level = Rewards::level_for(app.shells);
    long long streak = app.streak_now();
    Kit::_card_line(c, QString("Nível %1 (%2) · %3 de %4 medalhas · %5 %6 seguidos (recorde %7).")
                           .arg(level)
                           .arg(q(Rewards::level_name(level)))
                           .arg(app.medals.size())
                           .arg(Rewards::MEDALS.size())
                           .arg(streak)
                           .arg(streak == 1 ? "dia" : "dias")
                           .arg(app.best_streak));
}
