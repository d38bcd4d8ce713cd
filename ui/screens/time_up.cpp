#include "ui/screens/time_up.h"

#include "core/app.h"
#include "ui/figures/octopus.h"
#include "ui/host/voice.h"
#include "ui/kit/kit.h"
#include "ui/look.h"

#include <QLabel>
#include <QPushButton>

#include <cmath>

TimeUp::TimeUp(const Context& context) : Screen(context) {
    auto* octopus = new Design::Octopus("feliz");
    octopus->setFixedHeight(320);
    add(octopus);
    add(Kit::_label("Por hoje chega!", 60, true));
    long long minutes = std::llround(ctx.app.today_secs() / 60.0);
    add(Kit::_label(
        QString("Já estudaste %1 minutos. O polvo vai descansar e amanhã há mais!").arg(minutes),
        36));
    QPushButton* home = Kit::_button("Início", Design::qcolor(Design::SOL));
    home->setProperty("nav_back", true);
    connect(home, &QPushButton::clicked, this, [this] { ctx.nav.show_home(); });
    add(home);
    ctx.voice.say("Por hoje chega! Amanhã há mais.");
}
