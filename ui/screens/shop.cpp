/*
 * Builds the shop, where a tap on something not yet owned tries it on and a separate button buys
 * it. The id being tried is all that passes from one build to the next; trying, buying and
 * changing colour each ask the navigator for a new shop, which reads the store afresh. That
 * replaces the screen whose handler is running, so handlers copy the context and what they need
 * first, and speak through the copy afterwards.
 */
#include "ui/screens/shop.h"

#include "core/app.h"
#include "core/design.h"
#include "core/wear.h"
#include "ui/figures/chest.h"
#include "ui/figures/octopus.h"
#include "ui/host/voice.h"
#include "ui/kit/kit.h"
#include "ui/screens/reward_parts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using Design::qcolor;
using Parts::q;

// Colours and pieces share one kind of id, so the colour test decides which catalogue the name
// comes from.
QString Shop::_item_name(const std::string& id) {
    if (Design::is_skin(id)) return q(Design::skin(id).name);
    return q(Wear::item_name(id));
}

QString Shop::_shop_line(const Store& app, const std::string& id) {
    if (app.has_item(id)) return QString("%1: já é teu!").arg(_item_name(id));
    return QString("%1: %2 conchas.").arg(_item_name(id)).arg(Store::price_of(id));
}

// An id found in neither catalogue leaves picked_ empty, and the shop is then built as if nothing
// had been tapped.
Shop::Shop(const Context& context, const std::string& picked) : Screen(context) {
    Store& app = ctx.app;
    // Only a colour or a piece of the catalogue can be tried on.
    if (Design::is_skin(picked) || Wear::is_item(picked)) picked_ = picked;

    add(header());
    Design::Octopus* octopus = Parts::octopus("feliz", 280);
    // Trying on changes this figure only, not the store. Pieces are held by slot, so the tried one
    // replaces what the octopus has in that slot and leaves the other slots alone.
    if (Design::is_skin(picked_))
        octopus->skin = picked_;
    else if (!picked_.empty())
        octopus->wear[Wear::slot_of(picked_)] = picked_;
    add(octopus);

    QLabel* info =
        Kit::_label(picked_.empty() ? QString("Toca numa coisa para a experimentar. Paga-se só "
                                              "com conchas!")
                                    : _shop_line(app, picked_),
                    30);
    info->setObjectName("ShopInfo");
    add(info);

    // The button exists only for a picked thing that is not yet owned. At a price of 30 a wallet
    // of 22 gives "Faltam 8 conchas" on a disabled button, while exactly 30 is enough.
    if (!picked_.empty() && !app.has_item(picked_)) {
        long long price = Store::price_of(picked_), wallet = app.wallet();
        bool enough = wallet >= price;
        QPushButton* buy = Kit::_button(enough ? QString("Comprar por %1 conchas").arg(price)
                                               : QString("Faltam %1 conchas").arg(price - wallet),
                                        qcolor(enough ? Design::SOL : Design::PAPEL), 36);
        buy->setObjectName("Buy");
        buy->setEnabled(enough);
        connect(buy, &QPushButton::clicked, this, [this] {
            // The id is copied because show_shop() replaces this screen, and picked_ goes with it.
            // A purchase that fails returns before anything is shown or said; one that succeeds
            // opens the shop with nothing picked.
            std::string id = picked_;
            if (!ctx.app.buy(id)) return;
            Context c = ctx;
            c.nav.show_shop();
            c.voice.say("Boa escolha! " + _item_name(id) + ".");
        });
        add(buy);
    }

    add(Kit::_label("Cores do polvo", 36, true));
    add(colours());
    // Stays true only when each piece is owned. The heading is then left out together with the
    // grid, which would be empty because pieces() skips what is owned.
    bool all = true;
    for (const auto& item : Wear::ITEMS)
        if (!app.has_item(item.id)) all = false;
    if (!all) {
        add(Kit::_label("Coisas para vestir", 36, true));
        add(pieces());
    }
    add(Kit::_label("As conchas ganham-se a jogar. Gastá-las não tira níveis nem atrasa o baú.",
                    26));
}

QWidget* Shop::header() {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    QPushButton* back = Kit::_icon_button("back");
    back->setToolTip("Voltar à coleção");
    connect(back, &QPushButton::clicked, this, [this] { ctx.nav.show_collection(); });
    line->addWidget(back);
    line->addWidget(Kit::_label("Loja do polvo", 48, true), 1);
    // The amount is read as the header is built; it is right after a purchase because the purchase
    // builds a new shop.
    QWidget* wallet = Parts::shells(ctx.app.wallet(), qcolor(Design::year(ctx.app.year).ink));
    wallet->setObjectName("Wallet");
    line->addWidget(wallet);
    return row;
}

// The line is worked out before the new shop is built, and nothing after show_shop() touches this
// screen, only the local copies.
void Shop::pick(const std::string& id) {
    Context c = ctx;
    QString line = _shop_line(c.app, id);
    c.nav.show_shop(id);
    c.voice.say(line);
}

QWidget* Shop::colours() {
    Store& app = ctx.app;
    QGridLayout* grid = Parts::grid(3);
    int i = 0;
    for (const auto& skin : Design::SKINS) {
        std::string id = skin.id;
        bool has = app.has_item(id);
        // The colour in use and the one being tried are both lit, so two buttons can be
        // highlighted at once.
        bool lit = app.skin == id || picked_ == id;
        QPushButton* b = Kit::_button("", qcolor(lit ? Design::SOL : Design::PAPEL), 26, 200);
        b->setProperty("shop", q(id));
        b->setAccessibleName(q(skin.name));
        b->setAccessibleDescription(has ? QString("Já é teu")
                                        : QString("%1 conchas").arg(skin.price));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setFixedHeight(200);
        QBoxLayout* in = Parts::inside(b, false, QMargins(0, 6, 0, 6 + Design::SOMBRA));
        auto* o = new Design::Octopus("feliz");
        // Each sample wears its own colour and no clothes, so that the samples differ by colour
        // alone.
        o->skin = id;
        o->wear.clear();
        o->setMinimumHeight(120);
        in->addWidget(o, 1);
        in->addWidget(Kit::_label(has ? q(skin.name) : QString("%1 conchas").arg(skin.price), 24,
                                  true, qcolor(Design::TINTA)));
        // This has to follow the last addWidget, since it reaches only what is already in the box;
        // a figure or label left out would take the press meant for the button.
        Parts::pass_through(in);
        // A colour not yet owned is only tried on, while an owned one is put on at once and the
        // shop reopens with nothing picked. The captured flag cannot go stale through a purchase
        // here, because buying builds the buttons again.
        connect(b, &QPushButton::clicked, this, [this, id, has] {
            if (!has) return pick(id);
            ctx.app.use_skin(id);
            Context c = ctx;
            c.nav.show_shop();
            c.voice.say(_item_name(id));
        });
        // Places the colours row by row, three across: the fifth has i = 4 and lands in row 1,
        // column 1, counting from 0.
        grid->addWidget(b, i / 3, i % 3);
        ++i;
    }
    return grid->parentWidget();
}

QWidget* Shop::pieces() {
    QGridLayout* grid = Parts::grid(4);
    int i = 0;
    for (const auto& item : Wear::ITEMS) {
        // An owned piece is skipped without advancing i, which counts the buttons placed and not
        // the catalogue entries. If the second of three is owned, the third takes position 1 and
        // no gap is left.
        if (ctx.app.has_item(item.id)) continue;
        std::string id = item.id;
        QPushButton* b =
            Kit::_button("", qcolor(picked_ == id ? Design::SOL : Design::PAPEL), 24, 140);
        b->setProperty("shop", q(id));
        b->setToolTip(q(item.name));
        b->setAccessibleName(q(item.name));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setFixedHeight(140);
        QBoxLayout* in = Parts::inside(b, false, QMargins(12, 12, 12, 12 + Design::SOMBRA));
        // The preview is built from the id alone, so the name reaches the child through the
        // tooltip and the accessible name.
        in->addWidget(new Wear::ItemPreview(id));
        Parts::pass_through(in);
        connect(b, &QPushButton::clicked, this, [this, id] { pick(id); });
        grid->addWidget(b, i / 4, i % 4);
        ++i;
    }
    return grid->parentWidget();
}
