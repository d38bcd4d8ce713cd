/*
 * Runs the chest screen in two stages on one widget. The constructor shows the shell count, the
 * closed chest and two buttons; open() asks the store for the prize, plays it on the chest and
 * removes the buttons. After REVEAL_MS, reveal() appends the result rows to the same screen and
 * scrolls down to them.
 */
#include "ui/screens/chest.h"

#include "core/app.h"
#include "core/text.h"
#include "core/wear.h"
#include "ui/figures/chest.h"
#include "ui/host/voice.h"
#include "ui/kit/kit.h"
#include "ui/screens/reward_parts.h"

#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

using Design::qcolor;
using Parts::q;

ChestScreen::ChestScreen(const Context& context) : Screen(context) {
    QString gathered = QString("Juntaste %1 conchas!").arg(q(Text::format_int(ctx.app.shells)));
    add(Kit::_label("O baú do polvo", 52, true));
    QLabel* count = Kit::_label(gathered, 34);
    count->setObjectName("Gathered");
    add(count);
    chest_ = new Wear::Chest;
    chest_->setObjectName("Chest");
    chest_->setFixedHeight(420);
    add(chest_);
    open_ = Kit::_button("Abrir o baú!", qcolor(Design::SOL));
    open_->setObjectName("Open");
    connect(open_, &QPushButton::clicked, this, &ChestScreen::open);
    add(open_);
    later_ = Kit::_button("Depois", qcolor(Design::PAPEL));
    later_->setObjectName("Later");
    connect(later_, &QPushButton::clicked, this, [this] { ctx.nav.show_home(); });
    add(later_);
    ctx.voice.say(gathered + " Abre o baú.");
}

void ChestScreen::open() {
    // The store decides the prize, and an empty id means there is none, so the screen goes home
    // with the chest still shut.
    std::string item = ctx.app.open_chest();
    if (item.empty()) {
        ctx.nav.show_home();
        return;
    }
    chest_->open(item);
    // This runs inside open_'s own clicked signal, so the buttons are hidden at once but deleted
    // later; deleting the sender here would pull it away beneath its signal.
    for (QPushButton* b : {open_, later_}) {
        b->hide();
        b->deleteLater();
    }
    open_ = later_ = nullptr;
    later(REVEAL_MS, [this, item] { reveal(item); });
}

void ChestScreen::reveal(const std::string& item) {
    add(Parts::octopus("acertou", 320));
    QString won = QString("Ganhaste: %1!").arg(q(Wear::item_name(item)));
    QLabel* name = Kit::_label(won, 44, true);
    name->setObjectName("Won");
    add(name);
    QPushButton* see = Kit::_button("Ver a coleção", qcolor(Design::SOL));
    see->setObjectName("SeeCollection");
    connect(see, &QPushButton::clicked, this, [this] { ctx.nav.show_collection(); });
    add(see);
    QPushButton* home = Kit::_button("Início", qcolor(Design::PAPEL));
    home->setObjectName("Home");
    home->setProperty("nav_back", true);
    connect(home, &QPushButton::clicked, this, [this] { ctx.nav.show_home(); });
    add(home);
    ctx.voice.say(won);
    QPointer<QPushButton> guard(home);
    // Scrolling waits until the rows just added can be laid out, and the QPointer turns null if
    // the button is destroyed first.
    later(0, [this, guard] {
        if (guard) bring_into_view(guard);
    });
}

void ChestScreen::bring_into_view(QWidget* widget) {
    // The new rows are laid out first, so the widget has its place.
    for (QWidget* w = this; w; w = w->parentWidget()) {
        // Activates each layout from this screen outwards, stopping at the first scroll area;
        // without one, nothing scrolls.
        if (w->layout()) w->layout()->activate();
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            area->ensureWidgetVisible(widget, 0, Design::MARGEM);
            return;
        }
    }
}
