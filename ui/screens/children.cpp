/*
 * Builds the chooser from the looks the store gives, one button for each. A press passes the
 * child's id to the navigator, so the shown name is for display and two children may share one.
 */
#include "ui/screens/children.h"

#include "core/app.h"
#include "core/children.h"
#include "ui/figures/octopus.h"
#include "ui/kit/kit.h"
#include "ui/screens/notice.h"
#include "ui/screens/reward_parts.h"

#include <QLabel>
#include <QPushButton>

using Design::qcolor;

namespace {

constexpr int BUTTON_HEIGHT = 300;
constexpr int OCTOPUS_WIDTH = 260;

} // namespace

QString Chooser::shown_name(const std::string& name, int place) {
    // The place counts from 0 but is shown from 1, so an unnamed first child reads "Criança 1".
    return name.empty() ? QString("Criança %1").arg(place + 1) : Parts::q(name);
}

Chooser::Chooser(const Context& context) : Screen(context) {
    // Nobody is playing until a child is chosen: no time counts for anyone.
    ctx.app.counting = false;
    QLabel* title = Kit::_label("Quem vai jogar?", 60, true);
    title->setObjectName("Title");
    add(title);
    add(Notice::take());
    const std::vector<Children::Look> looks = Children::looks(ctx.app);
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const Children::Look& look = looks[i];
        const QString name = shown_name(look.name, static_cast<int>(i));
        QPushButton* b = Kit::_button(name, qcolor(Design::PAPEL), 56, BUTTON_HEIGHT);
        b->setObjectName("Child");
        b->setProperty("child", Parts::q(look.id));
        b->setAccessibleName(name);
        // The octopus is attached to the same button, so the text is set in by 260 + 64 = 324 to
        // stay clear of it.
        Parts::align(b, Qt::AlignLeft, OCTOPUS_WIDTH + 64, 32);
        auto* octopus = new Design::Octopus("feliz");
        octopus->skin = look.skin;
        octopus->wear = look.wearing;
        Kit::_attach(b, octopus, OCTOPUS_WIDTH, false);
        // The lambda needs its own copy of the id, because looks is gone when the constructor
        // returns.
        const std::string id = look.id;
        connect(b, &QPushButton::clicked, this, [this, id] { ctx.nav.choose_child(id); });
        add(b);
    }
}
