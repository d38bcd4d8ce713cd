// The parents area, second half: the goal, the reminders, accessibility and
// the other settings.
#include "ui/screens/parents.h"

#include "core/app.h"
#include "core/content.h"
#include "core/notify.h"
#include "platform/downloader.h"
#include "platform/photo.h"
#include "ui/figures/islands.h"
#include "ui/kit/kit.h"
#include "ui/look.h"
#include "ui/screens/adult.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

QColor paper() {
    return Design::qcolor(Design::PAPEL);
}

// Both words are passed in because the Portuguese adjective has to agree with its noun: "Som"
// takes "ligado", "Dificuldade automática" takes "ligada" and "Legendas" takes "ligadas".
QString on_off(bool on, const char* yes, const char* no) {
    return QString::fromUtf8(on ? yes : no);
}

// "2027-03-21" as "21/3"; "" for text that is not a date.
QString day_month(const std::string& date) {
    int y = 0, m = 0, d = 0;
    // The length test comes first because sscanf alone would also accept "2027-3-21", which has
    // only nine characters. All three numbers must be read, or the result is empty.
    if (date.size() != 10 || std::sscanf(date.c_str(), "%4d-%2d-%2d", &y, &m, &d) != 3) return {};
    return QString("%1/%2").arg(d).arg(m);
}

// The key does two jobs: it is the field looked up in app.reminders and the ending of the button's
// object name, so "daily" gives "Reminder_daily". The label is UTF-8 text for the screen.
struct Reminder {
    const char* key;
    const char* label;
};
const Reminder REMINDERS[] = {
    {"round", "Ronda a meio"}, {"daily", "Lembrete diário"}, {"goal", "Objetivo quase cumprido"}};

// The daily limits in the order the Games button steps through them; 0 turns the games off.
const std::vector<int> GAMES_CHOICES = {0, 1, 3, 5};

} // namespace

// Shows one of four states: no goal yet, reached, out of time, or still running. Without a goal
// the card ends early with a button to the editor; otherwise it draws the path, a state line and
// one button that closes the goal.
void ParentsArea::goal_card() {
    Store& app = ctx.app;
    QVBoxLayout* c = card("Goal");
    Kit::_card_title(c, "Objetivo");
    if (app.goal.empty()) {
        Kit::_card_line(c, "Combine com a criança um objetivo e um prémio. Ela vê o progresso "
                           "no início.");
        Adult::WrapButton* set =
            Adult::button("Marcar objetivo", Design::qcolor(Design::SOL), 32, 100);
        set->setObjectName("SetGoal");
        connect(set, &QPushButton::clicked, this, [this] { ctx.nav.show_goal_editor(true); });
        c->addWidget(set);
        return;
    }
    QString text = q(app.goal_text());
    std::string reward = Rec::text_at(app.goal, "reward");
    // The reward is optional, so its part of the line is added only when there is text for it.
    if (!reward.empty()) text += " · prémio: " + q(reward);
    QLabel* what = Kit::_card_line(c, text, Design::qcolor(Design::TINTA));
    what->setObjectName("GoalText");

    auto [done, target] = app.goal_progress();
    // A target of zero would divide by zero, so it counts as no progress. With 3 done out of 4 the
    // share is 0.75; the cast keeps the division from being cut down to 0.
    double share = target > 0 ? static_cast<double>(done) / target : 0;
    auto* path = new Islands::GoalPath(share, Photo::goal_photo(app));
    path->setObjectName("GoalPath");
    path->setFixedHeight(110);
    c->addWidget(path);

    // Reached is tested before expired, so a goal that was met keeps its success line even if its
    // deadline has passed too.
    bool reached = app.goal_reached();
    QLabel* state = nullptr;
    if (reached) {
        state = Kit::_card_line(c, "Cumprido! Já entregou o prémio?",
                                Design::darken(Design::qcolor(Design::CERTO), 0.2));
    } else if (app.goal_expired()) {
        state = Kit::_card_line(c, QString("O prazo acabou: %1 de %2.").arg(done).arg(target),
                                Design::qcolor(Design::ERRADO));
    } else {
        // Reads like "3 de 5 · até 21/3", with the end date shortened by day_month().
        state = Kit::_card_line(c, QString("%1 de %2 · até %3")
                                       .arg(done)
                                       .arg(target)
                                       .arg(day_month(Rec::text_at(app.goal, "end"))));
    }
    state->setObjectName("GoalState");

    // Handing over the prize and deleting the goal are the same action underneath; only the
    // wording and the colour depend on whether the goal was reached.
    QColor colour = Design::qcolor(reached ? Design::SOL : Design::PAPEL);
    Adult::WrapButton* close =
        Adult::button(reached ? "Prémio entregue" : "Apagar objetivo", colour, 32, 100, !reached);
    close->setObjectName("CloseGoal");
    // Once the goal is cleared, the rebuild brings this card back through its empty branch, with
    // the button to set a new one.
    connect(close, &QPushButton::clicked, this, [this] {
        ctx.app.clear_goal();
        rebuild_top();
    });
    c->addWidget(close);
}

// Builds one switch per entry of REMINDERS, then at most one note on why notifications may not
// appear. Each press saves and rebuilds, so labels and colours are never patched in place.
void ParentsArea::reminders_card() {
    Store& app = ctx.app;
    QVBoxLayout* c = card("Reminders");
    Kit::_card_title(c, "Notificações");
    // Collected during the loop for the permission note below, which would be pointless with every
    // reminder off.
    bool any_on = false;
    for (const Reminder& r : REMINDERS) {
        bool on = Rec::bool_at(app.reminders, r.key);
        any_on = any_on || on;
        QColor colour = Design::qcolor(on ? Design::CERTO : Design::PAPEL);
        Adult::WrapButton* b = Adult::left_button(
            QString("%1: %2").arg(QString::fromUtf8(r.label), on_off(on, "ligado", "desligado")),
            colour, 30, 96, !on);
        b->setObjectName(QString("Reminder_") + r.key);
        std::string key = r.key;
        connect(b, &QPushButton::clicked, this, [this, key] {
            // The state is read again at the press instead of being captured when the button was
            // built, so the switch turns over what is stored now.
            bool now_on = !Rec::bool_at(ctx.app.reminders, key);
            ctx.app.reminders[key] = now_on;
            ctx.app.save();
            // Permission is asked for only when a reminder is being switched on, where
            // notifications exist and have not been allowed yet. The choice is saved before that,
            // so it stands whatever the answer.
            if (now_on && Notify::available() && !Notify::has_permission())
                Notify::request_permission();
            rebuild_here();
        });
        c->addWidget(b);
        // Only the daily reminder has an hour to choose, and its stepper shows only while that
        // reminder is on.
        if (std::string(r.key) == "daily" && on) {
            // A missing hour counts as 18, and a stored one outside the allowed range is pulled to
            // the nearest end before it is shown or stepped.
            int hour = std::clamp(static_cast<int>(Rec::int_at(app.reminders, "hour", 18)),
                                  Notify::FIRST_HOUR, Notify::LAST_HOUR);
            c->addWidget(Adult::stepper(
                QString("às %1:00").arg(hour), "Hour", 44, 90, [this, hour](int step) {
                    // The captured hour is the one on display, and the rebuild gives the next
                    // stepper the new value. A step past either end is clamped, so at LAST_HOUR a
                    // step of +1 changes nothing.
                    ctx.app.reminders["hour"] =
                        std::clamp(hour + step, Notify::FIRST_HOUR, Notify::LAST_HOUR);
                    ctx.app.save();
                    rebuild_here();
                }));
        }
    }
    // Lack of support is tested first, because asking the user to change phone settings makes
    // sense only where notifications exist.
    if (!Notify::available())
        Kit::_card_line(c, "As notificações só funcionam na app para Android.")
            ->setObjectName("NoPlugin");
    else if (!Notify::has_permission() && any_on)
        Kit::_card_line(c,
                        "O Android ainda não deixou mostrar notificações. Ligue-as nas definições "
                        "do telefone.",
                        Design::qcolor(Design::ERRADO))
            ->setObjectName("NoPermission");
    Kit::_card_line(c, "Só no telefone, sem internet. Nunca antes das 8h nem depois das 20h, e "
                       "uma de cada vez.");
}

void ParentsArea::_access_card() {
    Store& app = ctx.app;
    QVBoxLayout* c = card("Access");
    Kit::_card_title(c, "Acessibilidade");
    // The helper runs while the card is being built, so it can capture locals by reference. The
    // press handler outlives this call, and therefore owns its copy of flip.
    auto add_switch = [&](const QString& name, const QString& text, std::function<void()> flip) {
        Adult::WrapButton* b = Adult::left_button(text, paper(), 30, 96, true);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, [this, flip = std::move(flip)] {
            // The order matters: the value changes first, then it is applied and saved, then the
            // theme is installed again, and only then are the widgets rebuilt, so that they are
            // drawn with the new look.
            flip();
            ctx.app.apply_access();
            ctx.app.save();
            Design::theme().install();
            rebuild_here();
        });
        c->addWidget(b);
    };
    static const char* const SIZES[] = {"normal", "grande", "muito grande"};
    // Clamped because the value indexes SIZES, which has three entries.
    int size = std::clamp(app.text_size, 0, 2);
    // Steps 0, 1, 2 and back to 0. Clamping before adding means a stored 7 counts as 2 and moves
    // on to 0.
    add_switch("TextSize", QString("Tamanho da letra: ") + QString::fromUtf8(SIZES[size]),
               [this] { ctx.app.text_size = (std::clamp(ctx.app.text_size, 0, 2) + 1) % 3; });
    add_switch("Colorblind",
               "Cores para daltonismo: " +
                   on_off(app.colorblind, "ligadas (azul e laranja)", "desligadas"),
               [this] { ctx.app.colorblind = !ctx.app.colorblind; });
    add_switch("Captions",
               "Legendas do que o polvo diz: " + on_off(app.captions, "ligadas", "desligadas"),
               [this] { ctx.app.captions = !ctx.app.captions; });
    Kit::_card_line(c, "O certo e o errado têm sempre um sinal desenhado, não só a cor.");
}

void ParentsArea::settings_card() {
    Store& app = ctx.app;
    QVBoxLayout* c = card("Settings");
    Kit::_card_title(c, "Definições");
    // Returns the button so that a caller can keep it, as the erase button below needs; the other
    // calls ignore it.
    auto add_button = [&](const QString& name, const QString& text, std::function<void()> press) {
        Adult::WrapButton* b = Adult::button(text, paper(), 32, 100, true);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, std::move(press));
        c->addWidget(b);
        return b;
    };
    // A setting switched here saves and shows at once.
    auto flip = [this](bool& field) {
        // The reference leads to the field inside ctx.app, not to a local copy, so the handler
        // changes the real setting. That field has to outlive the button.
        return [this, &field] {
            field = !field;
            ctx.app.save();
            rebuild_here();
        };
    };

    QString name = "Nome da criança";
    if (!app.child_name.empty()) name += ": " + q(app.child_name);
    add_button("ChildName", name, [this] { ctx.nav._ask_name(); });
    add_button("Sound", "Som: " + on_off(app.sound, "ligado", "desligado"), flip(app.sound));
    add_button("Games",
               "Mini jogos: " + (app.games_per_day == 0
                                     ? QString("desligados")
                                     : QString("até %1 por dia").arg(app.games_per_day)),
               [this] {
                   auto at =
                       std::find(GAMES_CHOICES.begin(), GAMES_CHOICES.end(), ctx.app.games_per_day);
                   // Goes 0, 1, 3, 5 and back to 0; a value that is not in the list, such as 2,
                   // also goes to 0. The test for end() has to come first, since at + 1 is not
                   // valid there.
                   ctx.app.games_per_day =
                       at == GAMES_CHOICES.end() || at + 1 == GAMES_CHOICES.end() ? 0 : *(at + 1);
                   ctx.app.save();
                   rebuild_here();
               });
    add_button("Adaptive", "Dificuldade automática: " + on_off(app.adaptive, "ligada", "desligada"),
               flip(app.adaptive));
    add_button("Content",
               "Perguntas novas do site: " + on_off(app.content_on, "ligadas", "desligadas"),
               [this] {
                   // Content changes this setting itself, so the button does not use flip() as the
                   // plain switches do.
                   Content::switch_downloads(ctx.app, !ctx.app.content_on);
                   rebuild_here();
               });
    // The host is taken from the downloader's own settings, so the text names the place that is
    // really asked.
    QString about = app.content_on ? "A app vai buscar perguntas novas a " +
                                         QString(Downloader::from_environment().base.host()) +
                                         " uma vez por dia, quando há internet. Não envia nada "
                                         "sobre a criança."
                                   : QString("Só as perguntas que vêm com a app.");
    // Depends only on the count, so questions already fetched are still mentioned after downloads
    // are switched off.
    if (long long got = Content::count(); got > 0)
        about += QString(" Já tem %1 perguntas novas.").arg(got);
    Kit::_card_line(c, about)->setObjectName("ContentLine");
    Kit::_card_line(c, "Com a dificuldade automática, cada ilha fica mais fácil quando a criança "
                       "erra muito e mais difícil quando acerta quase tudo.");
    add_button("StreakOn",
               "Sequência de dias e missões: " + on_off(app.streak_on, "visíveis", "escondidas"),
               flip(app.streak_on));
    // Erasing takes two presses. The first only arms the button and changes its text and colour in
    // place; the second resets the progress. The handler reads erase_ when pressed, by which time
    // the assignment here is done.
    erase_ = add_button("Erase", "Apagar o progresso", [this] {
        if (!armed_) {
            armed_ = true;
            erase_->set_text("Toca outra vez para apagar tudo");
            Design::style_button(erase_, Design::qcolor(Design::ERRADO));
            return;
        }
        ctx.app.reset_progress();
        rebuild_top();
    });
    Kit::_card_line(c, "Sem conta, sem anúncios e sem internet: o progresso fica só neste "
                       "aparelho.");
}
