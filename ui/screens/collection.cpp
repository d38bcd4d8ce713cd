/*
 * Shows the whole wardrobe as a grid, with a tally and the ways to the chest and the shop. The
 * constructor reads the store once and nothing updates in place: pressing an owned piece changes
 * the store and asks the navigator for the collection again. The scroll position is therefore read
 * before that call and given to the new screen through scroll_to().
 */
#include "ui/screens/collection.h"

#include "core/app.h"
#include "core/wear.h"
#include "ui/figures/chest.h"
#include "ui/host/timers.h"
#include "ui/host/voice.h"
#include "ui/kit/kit.h"
#include "ui/screens/reward_parts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

using Design::qcolor;
using Parts::q;

namespace {

// Finds the nearest scroll area around w, counting w itself, or null when the screen is not inside
// one.
QScrollArea* area_of(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) return area;
    return nullptr;
}

} // namespace

Collection::Collection(const Context& context) : Screen(context) {
    Store& app = ctx.app;
    add(header());
    add(Parts::octopus("feliz", 300));
    QLabel* how =
        Kit::_label(app.owned.empty()
                        ? QString("Cada resposta certa dá uma concha. Com %1 conchas abres o baú!")
                              .arg(Store::CHEST_EVERY)
                        : QString("Toca num prémio para o polvo o usar."),
                    32);
    how->setObjectName("How");
    add(how);
    add(items());

    // Counts through Wear::ITEMS rather than taking the size of app.owned, so both numbers of the
    // tally come from the same table and owned cannot exceed all.
    int owned = 0;
    for (const auto& item : Wear::ITEMS)
        if (app.has_item(item.id)) ++owned;
    int all = static_cast<int>(Wear::ITEMS.size());
    QString tally = QString("%1 de %2").arg(owned).arg(all);
    // With everything owned the tally ends after the two numbers. Otherwise it adds the shells
    // still missing, and zero or less reads as a chest that is ready.
    if (owned < all) {
        long long missing = app.shells_to_chest();
        tally += missing <= 0 ? QString(" · o baú está pronto!")
                              : QString(" · faltam %1 para o baú")
                                    .arg(Parts::count(missing, "concha", "conchas"));
    }
    QLabel* count = Kit::_label(tally, 30);
    count->setObjectName("Tally");
    add(count);

    bool ready = app.chest_ready();
    if (ready) {
        QPushButton* open = Kit::_button("Abrir o baú!", qcolor(Design::SOL));
        open->setObjectName("OpenChest");
        connect(open, &QPushButton::clicked, this, [this] { ctx.nav.show_chest(); });
        add(open);
    }
    // Only one button carries the strong colour: the chest when it is ready, otherwise the shop.
    QPushButton* shop = Kit::_button("Loja do polvo", qcolor(ready ? Design::PAPEL : Design::SOL));
    shop->setObjectName("Shop");
    QWidget* wallet = Parts::shells(app.wallet());
    Kit::_attach(shop, wallet, 150);
    // The wallet is drawn inside the button, so its description is copied to the button for a
    // screen reader to tell the balance there.
    shop->setAccessibleDescription(wallet->accessibleDescription());
    connect(shop, &QPushButton::clicked, this, [this] { ctx.nav.show_shop(); });
    add(shop);
}

QWidget* Collection::header() {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    QPushButton* back = Kit::_icon_button("back");
    back->setToolTip("Voltar ao início");
    connect(back, &QPushButton::clicked, this, [this] { ctx.nav.show_home(); });
    line->addWidget(back);
    line->addWidget(Kit::_label("A coleção do polvo", 48, true), 1);
    line->addSpacing(90);
    return row;
}

QWidget* Collection::items() {
    QGridLayout* grid = Parts::grid(4);
    int i = 0;
    for (const auto& item : Wear::ITEMS) {
        std::string id = item.id;
        QPushButton* b = nullptr;
        if (ctx.app.has_item(id)) {
            // wearing is looked up by slot and holds an item id, so a piece is on only if its slot
            // has an entry and that entry is this very piece.
            auto worn = ctx.app.wearing.find(item.slot);
            bool on = worn != ctx.app.wearing.end() && worn->second == id;
            b = Kit::_button("", qcolor(on ? Design::SOL : Design::PAPEL), 48, 140);
            b->setToolTip(q(item.name));
            b->setAccessibleName(q(item.name));
            b->setAccessibleDescription(on ? "Vestido" : "Guardado");
            b->setProperty("worn", on);
            QBoxLayout* in = Parts::inside(b, false, QMargins(12, 12, 12, 12 + Design::SOMBRA));
            in->addWidget(new Wear::ItemPreview(id));
            Parts::pass_through(in);
            connect(b, &QPushButton::clicked, this, [this, id] {
                ctx.app.toggle_wear(id);
                // The steps after show_collection() go through this local copy instead of the
                // member, since that call replaces this screen.
                Context c = ctx;
                QScrollArea* area = area_of(this);
                int at = area ? area->verticalScrollBar()->value() : 0;
                c.nav.show_collection();
                c.voice.say(q(Wear::item_name(id)));
                // The child stays where they were in the grid, once the
                // rebuilt screen has its height.
                if (area)
                    c.timers.after(0, area, [area, at] {
                        // The rebuilt screen is looked up when the timer fires, because it did not
                        // exist when the press was handled. A screen already left is not scrolled.
                        auto* again = area->widget()->findChild<Collection*>();
                        if (again && !again->left()) again->scroll_to(at);
                    });
            });
        } else {
            // A piece not yet won keeps its cell but shows "?" and stays disabled, and its
            // accessible name does not give away what it is.
            b = Kit::_button("?", Design::with_alpha(qcolor(Design::PAPEL), 0.25), 48, 140);
            b->setAccessibleName("Prémio por ganhar");
            b->setEnabled(false);
        }
        b->setProperty("item", q(id));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setFixedHeight(140);
        // Four cells to a row: item 5 lands in row 5 / 4 = 1, column 5 % 4 = 1. Owned and unowned
        // pieces both advance i, so the order of the table is kept.
        grid->addWidget(b, i / 4, i % 4);
        ++i;
    }
    return grid->parentWidget();
}

void Collection::scroll_to(int y) {
    QScrollArea* area = area_of(this);
    if (!area) return;
    // A scroll bar clamps its value to its range, so the layouts between this screen and the area
    // are brought up to date first; with the old, shorter height, y could be cut off.
    for (QWidget* w = this; w && w != area; w = w->parentWidget())
        if (w->layout()) w->layout()->activate();
    area->verticalScrollBar()->setValue(y);
}
