/*
 * Builds the end-of-day page, with the octopus, the minutes studied and a way home, then speaks a
 * farewell through Voices once the voices are known.
 */
#include "ui/screens/time_up.h"

#include "core/app.h"
#include "ui/figures/octopus.h"
#include "ui/host/voice.h"
#include "ui/kit/kit.h"
#include "ui/screens/voices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <cmath>

QString TimeUp::studied(double secs) {
    // Rounds to the nearest minute, halves up, with negatives held at 0: 89 s gives "1 minuto", 90
    // s gives "2 minutos" and 20 s gives "0 minutos".
    const long long minutes = std::llround(std::max(0.0, secs) / 60.0);
    return QString("Já estudaste %1 %2. O polvo vai descansar e amanhã há mais!")
        .arg(minutes)
        .arg(minutes == 1 ? "minuto" : "minutos");
}

TimeUp::TimeUp(const Context& context) : Screen(context) {
    auto* octopus = new Design::Octopus("feliz");
    octopus->setObjectName("Octopus");
    octopus->setFixedSize(300, 320);
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addStretch(1);
    line->addWidget(octopus);
    line->addStretch(1);
    add(row);

    add(Kit::_label("Por hoje chega!", 60, true));
    add(Kit::_label(studied(ctx.app.today_secs()), 36));

    QPushButton* home = Kit::_button("Início", Design::qcolor(Design::SOL));
    home->setObjectName("Home");
    home->setAccessibleName("Início");
    home->setProperty("nav_back", true);
    connect(home, &QPushButton::clicked, this, [this] { ctx.nav.show_home(); });
    add(home);

    // Kept last because the callback runs at once, still inside this constructor, when the voices
    // are already known.
    Voices::ask_after_paint(this, [this] {
        if (!left()) ctx.voice.say(QString("Por hoje chega! Amanhã há mais."));
    });
}
