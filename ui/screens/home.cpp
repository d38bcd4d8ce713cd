/*
 * Builds the hub from the store as it stands at that moment: the constructor runs the row builders
 * from top to bottom and adds what each returns, and a builder with nothing to offer returns null.
 * A change to the sound or the school year is not patched into the widgets. It is written to the
 * store and saved, and then the navigator is asked for home again. Only the two speech buttons
 * change in place: they start hidden while the voices are unknown, the first paint schedules a
 * look for voices, and reveal_speech() then shows or removes them.
 */
#include "ui/screens/home.h"

#include "core/app.h"
#include "core/children.h"
#include "core/exercises.h"
#include "core/rewards.h"
#include "core/round.h"
#include "core/speech.h"
#include "platform/photo.h"
#include "ui/figures/islands.h"
#include "ui/figures/medals.h"
#include "ui/figures/octopus.h"
#include "ui/figures/question_widgets.h"
#include "ui/host/voice.h"
#include "ui/kit/kit.h"
#include "ui/pics.h"
#include "ui/screens/children.h"
#include "ui/screens/reward_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using Design::qcolor;
using Parts::q;

// The list is built on the first call and stays valid for the rest of the run, so callers may keep
// the reference. Its entries have to follow the sizes and weights used by the builders below:
// {true, 800, 60}, for example, is the title label in title_row(). A size changed only there would
// no longer be made ready in advance.
const std::vector<Home::Font>& Home::launch_fonts() {
    // Those of every home screen first: the launch stops making fonts ready
    // as soon as the progress is in.
    static const std::vector<Font> fonts = {
        {true, 800, 60},  // the title
        {false, 800, 28}, // "Pais", the strip
        {false, 700, 36}, // the greeting and the questions above years and subjects
        {false, 800, 30}, // the collection button
        {true, 800, 34},  // the shell count, the streak and the missions
        {true, 800, 30},  // the level's name, the goal
        {false, 800, 40}, // years and subjects
        {false, 800, 34}, // the unfinished round
        {false, 700, 30}, // the time left today
        {false, 700, 28}, // the goal's prize and count
    };
    return fonts;
}

// The comma travels with the name, so an empty name leaves none behind. The label and the Listen
// button both get their words here, which keeps the spoken greeting the same as the written one.
QString Home::_greeting(const Store& app) {
    QString name = app.child_name.empty() ? QString() : ", " + q(app.child_name);
    return QString("Olá%1! O que vamos estudar hoje?").arg(name);
}

QString Home::_time_left(const Store& app) {
    // Zero or less means no daily limit, and the empty string stands for that.
    if (app.time_limit <= 0) return {};
    if (app.time_up()) return "Por hoje chega! Amanhã há mais.";
    // Works in fractions of a minute and rounds up, so a started minute still counts: 30 minutes
    // less 90 seconds is 28.5 and shows as 29. The floor of zero keeps a negative remainder from
    // being shown.
    double left = static_cast<double>(app.minutes_today()) - app.today_secs() / 60.0;
    long long minutes = std::max(0LL, static_cast<long long>(std::ceil(left)));
    return QString("Hoje ainda tens %1.").arg(Parts::count(minutes, "minuto", "minutos"));
}

Home::Home(const Context& context) : Screen(context) {
    // Has to be set before title_row() and hello_row() run, because both read it to decide whether
    // to make a speech button and whether to hide it.
    speech_pending_ = !Speech::looked();
    add(title_row());
    add(switch_row());
    add(hello_row());
    add(_progress_strip());
    add(continue_button());
    const Store& app = ctx.app;
    // The card stays away when there is no goal, when the goal has expired, and when it already
    // carries the "seen" mark.
    if (!app.goal.empty() && !app.goal_expired() && !Rec::bool_at(app.goal, "seen"))
        add(_goal_card());
    // The same test opens _time_left(), so the label made here is not given its empty string.
    if (app.time_limit > 0) {
        QLabel* left = Kit::_label(_time_left(app), 30);
        left->setObjectName("TimeLeft");
        add(left);
    }
    add(Kit::_label("Em que ano estás?", 36));
    add(years());
    add(Kit::_label("O que vamos estudar?", 36));
    // Adds its buttons to the screen itself instead of returning a row, so it has to run after the
    // heading above it.
    subjects();
}

// Starts the search for voices from the first paint. The flag is cleared before anything is
// scheduled, so later paints return early and a single screen asks once.
void Home::paintEvent(QPaintEvent* event) {
    Screen::paintEvent(event);
    if (!speech_pending_) return;
    speech_pending_ = false;
    later(SPEECH_LOOK_MS, [this] {
        // The answer may come after this screen has been destroyed. The QPointer is null by then
        // and the callback does nothing.
        Speech::look_soon([self = QPointer<Home>(this)] {
            if (self) self->reveal_speech();
        });
    });
}

// Runs when the look for voices has finished. A button that was not made is null and is skipped,
// so either pointer may be missing.
void Home::reveal_speech() {
    const bool on = Speech::available();
    for (QPushButton* b : {sound_, listen_}) {
        if (!b) continue;
        if (on) {
            b->show();
        } else {
            // deleteLater() waits for the event loop, so the button is hidden first and disappears
            // at once.
            b->hide();
            b->deleteLater();
        }
    }
    // Cleared after the loop, so neither member is left pointing at a button that is about to be
    // deleted.
    if (!on) sound_ = listen_ = nullptr;
}

QWidget* Home::title_row() {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    line->addWidget(Parts::left(Kit::_label("Maralume", 60, true)), 1);
    // The button is also made while the answer is still open, so that it already has its place in
    // the row when reveal_speech() shows it. When voices are known to be missing it is not made,
    // and sound_ stays null.
    if (speech_pending_ || Speech::available()) {
        bool on = ctx.app.sound;
        QPushButton* sound = Kit::_icon_button(on ? "speaker" : "mute");
        sound->setObjectName("Sound");
        sound->setToolTip(on ? "Som ligado" : "Som desligado");
        sound->setAccessibleName(sound->toolTip());
        connect(sound, &QPushButton::clicked, this, [this] {
            ctx.app.sound = !ctx.app.sound;
            ctx.app.save();
            bool now_on = ctx.app.sound;
            // The voice and the new setting are taken into locals before show_home(), which asks
            // for a new home screen in place of this one. After that call the handler must not
            // reach through this. The greeting is spoken only when the sound has just been turned
            // on.
            Voice& voice = ctx.voice;
            ctx.nav.show_home();
            if (now_on) voice.say(QString("Olá! O som está ligado."));
        });
        line->addWidget(sound);
        if (speech_pending_) sound->hide();
        sound_ = sound;
    }
    QPushButton* parents = Kit::_button("Pais", qcolor(Design::PAPEL), 28, 90);
    parents->setObjectName("Parents");
    parents->setMinimumWidth(130);
    parents->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    parents->setToolTip("Área dos pais");
    connect(parents, &QPushButton::clicked, this, [this] { ctx.nav.show_parents_gate(); });
    line->addWidget(parents);
    return row;
}

QWidget* Home::switch_row() {
    const Children::Family family = Children::read();
    // With fewer than two children there is nobody to switch to, so no row is made.
    if (family.children.size() < 2) return nullptr;
    const int place = family.find(Children::id_of(ctx.app));
    // A negative position from find() is raised to 0, so shown_name() gets a usable position even
    // if this child is not in the list.
    QString name = Chooser::shown_name(ctx.app.child_name, std::max(place, 0));
    QPushButton* b = Kit::_button(name + " · Trocar de criança", qcolor(Design::PAPEL), 30, 90);
    b->setObjectName("Switch");
    b->setToolTip("Trocar de criança");
    b->setAccessibleName(name + " · Trocar de criança");
    Parts::align(b, Qt::AlignLeft, 120, 32);
    Kit::_attach(b, new Design::Octopus("feliz"), 70, false);
    connect(b, &QPushButton::clicked, this, [this] { ctx.nav.show_children(); });
    return b;
}

QWidget* Home::hello_row() {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    auto* octopus = Parts::octopus("feliz", 170);
    octopus->setFixedSize(170, 170);
    line->addWidget(octopus);

    auto* column = new QVBoxLayout;
    column->setSpacing(12);
    column->addStretch(1);
    QLabel* greeting = Parts::left(Kit::_label(_greeting(ctx.app), 36));
    greeting->setObjectName("Greeting");
    column->addWidget(greeting);

    // Read once and captured by the click handler, so the words on the button, its colour and the
    // screen it opens agree for as long as this button exists.
    bool chest = ctx.app.chest_ready();
    QPushButton* collection = Kit::_button(chest ? "Abrir o baú!" : "Coleção",
                                           qcolor(chest ? Design::SOL : Design::PAPEL), 30, 80);
    collection->setObjectName("Collection");
    collection->setToolTip("A coleção do polvo");
    collection->setMinimumWidth(330);
    collection->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    Parts::align(collection, Qt::AlignRight, 160, 28);
    // The wallet starts 24 pixels in and is 126 wide, so it ends at 150, within the 160 given to
    // Parts::align() for the right-aligned text.
    QBoxLayout* in = Parts::inside(collection, true, QMargins(24, 0, 0, Design::SOMBRA));
    QWidget* wallet = Parts::shells(ctx.app.wallet());
    wallet->setFixedWidth(126);
    in->addWidget(wallet);
    in->addStretch(1);
    Parts::pass_through(in);
    connect(collection, &QPushButton::clicked, this, [this, chest] {
        if (chest)
            ctx.nav.show_chest();
        else
            ctx.nav.show_collection();
    });
    column->addWidget(collection, 0, Qt::AlignLeft);
    column->addStretch(1);
    line->addLayout(column, 1);

    if (speech_pending_ || Speech::available()) {
        QPushButton* listen = Kit::_icon_button("speaker");
        listen->setObjectName("Listen");
        listen->setToolTip("Ouvir");
        listen->setAccessibleName("Ouvir");
        // The greeting is made again at the tap, from the store as it is then.
        connect(listen, &QPushButton::clicked, this, [this] { ctx.voice.say(_greeting(ctx.app)); });
        line->addWidget(listen, 0, Qt::AlignVCenter);
        if (speech_pending_) listen->hide();
        listen_ = listen;
    }
    return row;
}

QPushButton* Home::_progress_strip() {
    Store& app = ctx.app;
    QPushButton* strip = Kit::_button("", qcolor(Design::PAPEL), 28, 112);
    strip->setObjectName("Medals");
    strip->setToolTip("Nível, medalhas e missões");
    strip->setAccessibleName(strip->toolTip());
    strip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    strip->setFixedHeight(112);
    // The bottom margin is larger than the top one by Design::SOMBRA, so the contents are centred
    // in the space above that strip and not in the full height.
    QBoxLayout* row = Parts::inside(strip, true, QMargins(20, 8, 24, 8 + Design::SOMBRA), 14);

    int level = Rewards::level_for(app.shells);
    auto* badge = new Medals::Badge(level);
    badge->setFixedSize(84, 84);
    badge->setAccessibleName(QString("Nível %1").arg(level));
    row->addWidget(badge);

    auto* middle = new QVBoxLayout;
    middle->setSpacing(4);
    middle->addStretch(1);
    middle->addWidget(
        Parts::left(Kit::_label(q(Rewards::level_name(level)), 30, true, qcolor(Design::TINTA))));
    // The progress bar gets a range of at least 1, even if the span comes back as 0.
    auto [into, span] = Rewards::level_progress(app.shells);
    auto* bar =
        new Design::Progress(static_cast<int>(into), static_cast<int>(std::max(1LL, span)), false);
    bar->setFixedHeight(16);
    middle->addWidget(bar);
    middle->addStretch(1);
    row->addLayout(middle, 1);

    // With the streak turned off, both the day count and the missions go, and the strip shows the
    // level alone.
    if (app.streak_on) {
        row->addWidget(Pics::node("☀", 60));
        row->addWidget(
            Parts::one_line(QString::number(app.streak_now()), 34, true, qcolor(Design::TINTA)));
        Record missions = app.today_missions();
        int done = 0;
        for (const auto& m : missions)
            if (Rec::bool_at(m, "complete")) ++done;
        // One complete mission is enough to turn the tick green; it is grey only at zero.
        row->addWidget(
            Parts::icon("check", done > 0 ? Parts::done_green() : QColor(0x9a, 0xa6, 0xb5), 44));
        row->addWidget(Parts::one_line(QString("%1/%2").arg(done).arg(Rewards::MISSIONS_A_DAY), 34,
                                       true, qcolor(Design::TINTA)));
    }
    Parts::pass_through(row);
    connect(strip, &QPushButton::clicked, this, [this] { ctx.nav.show_medals(); });
    return strip;
}

QWidget* Home::continue_button() {
    if (!ctx.round.resumable()) return nullptr;
    const Record& paused = ctx.app.paused;
    std::string subject = Rec::text_at(paused, "subject");
    // The stored index counts from 0 and the button from 1: index 2 of 10 questions reads "3/10".
    long long at = Rec::int_at(paused, "index") + 1;
    long long total = static_cast<long long>(Rec::list_of(Rec::at(paused, "questions")).size());
    QString text =
        QString("Continuar %1 · %2/%3").arg(q(Exercises::subject_name(subject))).arg(at).arg(total);
    QPushButton* button = Kit::_button(text, qcolor(Design::subject_colour(subject)), 34, 110);
    button->setObjectName("Continue");
    Parts::align(button, Qt::AlignLeft, 100, 32);
    auto* play = new Design::Icon("play", qcolor(Design::TINTA));
    Kit::_attach(button, play, 50, false);
    connect(button, &QPushButton::clicked, this, [this] { ctx.nav.resume_round(); });
    return button;
}

// Gives one of two widgets: a single button to the celebration once the goal is reached, otherwise
// a panel with the goal, the prize if there is one, the path and the count.
QWidget* Home::_goal_card() {
    Store& app = ctx.app;
    auto [done, target] = app.goal_progress();
    if (app.goal_reached()) {
        QPushButton* button = Kit::_button("Objetivo cumprido!", qcolor(Design::SOL), 40, 120);
        button->setObjectName("GoalDone");
        Kit::_attach(button, new Design::Icon("star", qcolor(Design::TINTA)), 70);
        connect(button, &QPushButton::clicked, this, [this] { ctx.nav.show_goal_done(); });
        return button;
    }
    QVBoxLayout* card = Kit::_card();
    // Kit::_card() hands back the layout to fill. The widget that goes on the screen is that
    // layout's parent.
    QWidget* panel = card->parentWidget();
    panel->setObjectName("Goal");
    card->addWidget(Parts::left(
        Kit::_label("Objetivo: " + q(app.goal_text()), 30, true, qcolor(Design::TINTA))));
    std::string reward = Rec::text_at(app.goal, "reward");
    if (!reward.empty()) Kit::_card_line(card, "Prémio: " + q(reward), qcolor(Design::TINTA));
    // The cast keeps the fraction, so 10 of 40 gives 0.25 and not 0. A target of 0 is divided as
    // 1.
    auto* path = new Islands::GoalPath(double(done) / std::max(1, target), Photo::goal_photo(app));
    path->setObjectName("GoalPath");
    path->setFixedHeight(130);
    card->addWidget(path);
    Kit::_card_line(card, QString("%1 de %2 · faltam %3").arg(done).arg(target).arg(target - done));
    return panel;
}

QWidget* Home::years() {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    for (int y = 1; y <= 4; ++y) {
        bool now = ctx.app.year == y;
        QPushButton* b = Kit::_button(QString("%1.º").arg(y),
                                      qcolor(now ? Design::SOL : Design::PAPEL), 40, 110);
        b->setProperty("year", y);
        b->setAccessibleName(QString("%1.º ano").arg(y));
        // The year decides which subjects are offered and which stars they show, so the whole
        // screen is asked for again instead of only recolouring these four buttons.
        connect(b, &QPushButton::clicked, this, [this, y] {
            ctx.app.year = y;
            ctx.app.save();
            ctx.nav.show_home();
        });
        line->addWidget(b, 1);
    }
    return row;
}

void Home::subjects() {
    int year = ctx.app.year;
    for (const auto& s : Exercises::SUBJECT_NAMES) {
        // A subject without exercises for this year gets no button at all.
        if (!Exercises::available(s.id, year)) continue;
        const QColor colour = qcolor(Design::subject_colour(s.id));
        QPushButton* b = Kit::_button(q(s.name), colour);
        b->setProperty("subject", q(s.id));
        Parts::align(b, Qt::AlignLeft);
        int best = ctx.app.best_stars(year, s.id);
        Design::Stars* stars = Parts::stars(best);
        // They sit on the button's face, which is its colour in every state.
        stars->ground = colour;
        Kit::_attach(b, stars, 150);
        // The stars are a picture inside the button, so their description is repeated on the
        // button for a screen reader that lands there.
        b->setAccessibleDescription(stars->accessibleDescription());
        // The handler outlives the loop, so it carries its own copy of the id.
        std::string id = s.id;
        connect(b, &QPushButton::clicked, this, [this, id] { ctx.nav.open_subject(id); });
        add(b);
    }
}
