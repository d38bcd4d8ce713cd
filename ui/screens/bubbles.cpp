/*
 * Runs the bubbles game on screen and shows its result. BubblesScreen builds the header, the hint
 * and the game, then starts play from a short timer once the layout has settled. From there the
 * popped signal refreshes the hint, a repeating timer refreshes the clock, and finished passes the
 * rows and the total popped to the navigation. BubblesEnd turns those two numbers into a picture
 * and sentences.
 */
#include "ui/screens/bubbles.h"

#include "core/app.h"
#include "ui/figures/octopus.h"
#include "ui/games/bubbles.h"
#include "ui/host/voice.h"
#include "ui/kit/kit.h"
#include "ui/look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace {

constexpr int GAME_HEIGHT = 960;
constexpr int CLOCK_WIDTH = 90;
constexpr int CLOCK_MS = 250;
// Long enough for the layout to give the game its size.
constexpr int FIRST_FRAME_MS = 16;

} // namespace

BubblesScreen::BubblesScreen(const Context& context) : Screen(context) {
    // Opening the game uses up one of the day's games, played to the end or not.
    ctx.app.count_game();
    int step = Bubbles::STEP(ctx.app.year);

    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    QPushButton* back = Kit::_icon_button("back");
    back->setToolTip("Sair do jogo");
    back->setAccessibleName("Sair do jogo");
    connect(back, &QPushButton::clicked, this, [this] { ctx.nav.show_home(); });
    row->addWidget(back);
    // The rule shows the first three multiples of the step: a step of 5 reads 5, 10, 15.
    QLabel* rule = Kit::_label(
        QString("Rebenta por ordem: %1, %2, %3…").arg(step).arg(2 * step).arg(3 * step), 34, true);
    rule->setObjectName("BubblesRule");
    row->addWidget(rule, 1);
    // A placeholder until run_clock() first writes the time left.
    clock_ = Kit::_label("60", 40, true);
    clock_->setObjectName("BubblesClock");
    clock_->setFixedWidth(CLOCK_WIDTH);
    row->addWidget(clock_);
    add(header);

    hint_ = Kit::_label("", 32);
    hint_->setObjectName("BubblesHint");
    add(hint_);

    game_ = new Bubbles(ctx.app.year);
    game_->setFixedHeight(GAME_HEIGHT);
    add(game_);

    connect(game_, &Bubbles::popped, this, [this](int, int) { show_hint(); });
    connect(game_, &Bubbles::finished, this, [this](int rows) {
        // The game may finish after the child has gone elsewhere; the result must not then replace
        // the screen now showing.
        if (!left()) ctx.nav._bubbles_end(rows, game_->game().popped_total());
    });
    later(FIRST_FRAME_MS, [this] {
        // The game has to start first: run_clock() gives up at once if it is not playing.
        game_->start();
        show_hint();
        ctx.voice.say("Rebenta as bolhas por ordem!");
        run_clock();
    });
}

void BubblesScreen::show_hint() {
    hint_->setText(QString("Próxima: %1 · filas: %2").arg(game_->current()).arg(game_->rows()));
}

void BubblesScreen::run_clock() {
    if (!game_->playing()) return;
    // Rounded up, so 0.2 seconds left still reads 1 and 0 appears only when the time is gone.
    clock_->setText(QString::number(static_cast<int>(std::ceil(game_->time_left()))));
    // Each tick books the next one, so the chain ends by itself at the first tick after play
    // stops.
    later(CLOCK_MS, [this] { run_clock(); });
}

BubblesEnd::BubblesEnd(const Context& context, int rows, int popped) : Screen(context) {
    auto* octopus = new Design::Octopus(rows >= 1 ? "acertou" : "forca");
    octopus->setFixedHeight(320);
    add(octopus);
    add(Kit::_label(popped == 1 ? QString("Rebentaste 1 bolha!")
                                : QString("Rebentaste %1 bolhas!").arg(popped),
                    52, true));
    // With no finished row this line is left out, and the octopus above takes its other mood.
    if (rows >= 1)
        add(Kit::_label(
            QString("Contaste até ao fim %1 %2.").arg(rows).arg(rows == 1 ? "vez" : "vezes"), 36));
    QPushButton* home = Kit::_button("Início", Design::qcolor(Design::SOL));
    home->setProperty("nav_back", true);
    connect(home, &QPushButton::clicked, this, [this] { ctx.nav.show_home(); });
    add(home);
}
