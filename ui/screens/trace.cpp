/*
 * Builds the tracing page in one pass: the set and item are settled first, since the tabs, the pad
 * and the spoken text depend on them. Changing set or item does not alter this page in place but
 * asks ctx.nav.show_trace for the new pair. "Pronto" runs rate(), which reads the pad and updates
 * the stars, reply and next button kept as members, while "Apagar" empties the pad and the reply.
 */
#include "ui/screens/trace.h"

#include "core/app.h"
#include "core/speech.h"
#include "core/trace.h"
#include "ui/games/pad.h"
#include "ui/host/voice.h"
#include "ui/kit/kit.h"
#include "ui/look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include <algorithm>

namespace {

constexpr int PAD_HEIGHT = 560;
constexpr int STARS_HEIGHT = 90;

QPushButton* hinted(QPushButton* button, const QString& hint) {
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    return button;
}

} // namespace

TraceScreen::TraceScreen(const Context& context, const std::string& set_id, int index)
    : Screen(context) {
    // The year must offer at least one set, as front() is the fallback, and each offered id must
    // be known to find_set, whose result is dereferenced unchecked.
    std::vector<std::string> offered = Trace::sets_for(ctx.app.year);
    // A set the year does not offer opens the first one it does.
    set_ = std::find(offered.begin(), offered.end(), set_id) != offered.end() ? set_id
                                                                              : offered.front();
    const Trace::Set& set = *Trace::find_set(set_);
    int n = static_cast<int>(set.items.size());
    // C++ % keeps the sign of the index, so n is added before a second %: with 5 items, -1 gives 4
    // and 5 gives 0. The set must not be empty.
    index_ = ((index % n) + n) % n;
    item_ = QString::fromStdString(set.items[static_cast<std::size_t>(index_)]);
    const QString spoken = QString::fromStdString(Trace::say(item_.toStdString()));

    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    QPushButton* back = hinted(Kit::_icon_button("back"), "Voltar");
    connect(back, &QPushButton::clicked, this, [this] { ctx.nav._go_back(); });
    row->addWidget(back);
    row->addWidget(Kit::_label("Escrever à mão", 48, true), 1);
    if (Speech::available()) {
        QPushButton* listen = hinted(Kit::_icon_button("speaker"), "Ouvir");
        connect(listen, &QPushButton::clicked, this, [this, spoken] { ctx.voice.say(spoken); });
        row->addWidget(listen);
    }
    add(header);

    auto* tabs = new QWidget;
    auto* tab_row = new QHBoxLayout(tabs);
    tab_row->setContentsMargins(0, 0, 0, 0);
    tab_row->setSpacing(12);
    for (const std::string& id : offered) {
        const Trace::Set* s = Trace::find_set(id);
        QPushButton* tab =
            Kit::_button(QString::fromStdString(s->name),
                         Design::qcolor(id == set_ ? Design::SOL : Design::PAPEL), 28, 84);
        tab->setObjectName("TraceTab");
        tab->setProperty("set", QString::fromStdString(id));
        // The id is captured by copy, because offered is gone once the constructor returns. A tab
        // starts its set at the first item.
        connect(tab, &QPushButton::clicked, this, [this, id] { ctx.nav.show_trace(id, 0); });
        tab_row->addWidget(tab, 1);
    }
    add(tabs);

    add(Kit::_label("Passa o dedo por cima, sem sair do caminho.", 30));

    pad_ = new Trace::Pad(item_);
    pad_->setFixedHeight(PAD_HEIGHT);
    add(pad_);

    reply_ = Kit::_label("", 34, true);
    reply_->setObjectName("TraceReply");
    add(reply_);

    auto* actions = new QWidget;
    auto* action_row = new QHBoxLayout(actions);
    action_row->setContentsMargins(0, 0, 0, 0);
    action_row->setSpacing(16);
    QPushButton* erase = Kit::_button("Apagar", Design::qcolor(Design::PAPEL), 32, 100);
    erase->setObjectName("TraceClear");
    connect(erase, &QPushButton::clicked, this, [this] {
        pad_->clear();
        reply_->clear();
    });
    QPushButton* done = Kit::_button("Pronto", Design::qcolor(Design::SOL), 32, 100);
    done->setObjectName("TraceDone");
    connect(done, &QPushButton::clicked, this, &TraceScreen::rate);
    action_row->addWidget(erase, 1);
    action_row->addWidget(done, 1);
    add(actions);

    stars_ = new Design::Stars(0);
    stars_->setObjectName("TraceStars");
    stars_->setFixedHeight(STARS_HEIGHT);
    // Stays hidden until rate() has a result to show.
    stars_->hide();
    add(stars_);

    next_ = Kit::_button("Seguinte", Design::qcolor(Design::PAPEL), 32, 100);
    next_->setObjectName("TraceNext");
    next_->setProperty("nav_forward", true);
    // No end check is needed: after the last item, the constructor wraps index_ + 1 round to 0.
    connect(next_, &QPushButton::clicked, this, [this] { ctx.nav.show_trace(set_, index_ + 1); });
    add(next_);

    ctx.voice.say(spoken);
}

// Turns the pad's check into 0 to 3 stars. With none it asks for another try and returns early, so
// no shell is sought and "Seguinte" keeps its plain colour, though it still works.
void TraceScreen::rate() {
    int stars = std::clamp(pad_->check().stars, 0, 3);
    stars_->count = stars;
    stars_->setAccessibleName(QString("%1 de 3 estrelas").arg(stars));
    stars_->show();
    stars_->update();
    if (stars == 0) {
        reply_->setText("Quase! Apaga e tenta outra vez, por cima do caminho.");
        ctx.voice.say("Quase! Tenta outra vez.");
        return;
    }
    QString words = stars == 3 ? "Muito bem!" : "Boa! Ainda podes fazer melhor.";
    ctx.voice.say(words);
    // Spoken before this point, so the shell is shown but not read out. The && means trace_shell()
    // is called only for 2 or 3 stars, and its answer decides whether "+1 concha" appears.
    if (stars >= 2 && ctx.app.trace_shell()) words += " +1 concha";
    reply_->setText(words);
    Design::style_button(next_, Design::SOL);
    // Once the stars have taken their room, the way on comes into view.
    later(0, [this] {
        // Climbs to the nearest enclosing scroll area and stops there; without one, nothing
        // scrolls.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w)) {
                area->ensureWidgetVisible(next_, 0, Design::MARGEM);
                break;
            }
    });
}
