/*
 * Shows the subject's islands as topic buttons that switch on and off, and starts a round over
 * those chosen. Nothing is changed in place: a tap works out a new list and asks the navigator for
 * a fresh screen built from it, so the list of one screen stays as it was given. The start button
 * goes through the same free function that other screens can call.
 */
#include "ui/screens/revision.h"

#include "core/app.h"
#include "core/exercises.h"
#include "core/round.h"
#include "ui/kit/kit.h"
#include "ui/look.h"
#include "ui/pics.h"
#include "ui/screens/adult.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// Sizes of the pictures set into a topic button. The text margins below have to stay wider than
// these: 130 leaves 60 beyond the picture's 70, and 110 leaves 50 beyond the check's 60.
constexpr int PICTURE = 70;
constexpr int CHECK = 60;
// Room on the left of a topic's name for its picture, and on the right for
// the check mark.
constexpr int TEXT_LEFT = 130;
constexpr int TEXT_RIGHT = 110;

} // namespace

// The empty list is tested first, so it does nothing even when the time is up. The question screen
// opens only if the round accepts the topics; on a refusal the present screen stays.
void start_revision(const Context& ctx, const std::string& subject,
                    const std::vector<std::string>& topics) {
    if (topics.empty()) return;
    if (ctx.app.time_up()) {
        ctx.nav.show_time_up();
        return;
    }
    if (ctx.round.start_revision(subject, topics)) ctx.nav._show_question();
}

Revision::Revision(const Context& context, const std::string& subject,
                   std::vector<std::string> picked)
    : Screen(context), subject_(subject), picked_(std::move(picked)) {
    // Building the screen also makes its subject the store's current one.
    ctx.app.subject = subject;
    add(Adult::head("Rever para o teste", 48, [this] { ctx.nav.show_map(subject_); }));
    add(Kit::_label("O que vem no teste? Toca nos temas.", 32));

    for (const Record& island : Exercises::islands(subject, ctx.app.year)) {
        std::string id = Rec::text_at(island, "id");
        // Being picked shows in three ways at once: the colour, the check mark and the words added
        // to the accessible name, so it does not rest on colour alone.
        bool on = std::find(picked_.begin(), picked_.end(), id) != picked_.end();
        auto* b = new Adult::WrapButton(QString::fromStdString(Rec::text_at(island, "name")),
                                        Design::qcolor(on ? Design::SOL : Design::PAPEL), 34, 110,
                                        Qt::AlignLeft, TEXT_LEFT, TEXT_RIGHT);
        b->setObjectName("Topic_" + QString::fromStdString(id));
        b->setProperty("topic", QString::fromStdString(id));
        b->setAccessibleName(b->accessibleName() + (on ? ", escolhido" : ""));
        Kit::_attach(b, Pics::node(Rec::text_at(island, "emoji"), PICTURE), PICTURE, false);
        if (on) {
            auto* check = new Design::Icon("check", Design::qcolor(Design::TINTA));
            check->setObjectName("Check");
            Kit::_attach(b, check, CHECK, true);
        }
        // The id is captured by value because it lives only for this turn of the loop.
        connect(b, &QPushButton::clicked, this, [this, id] { toggle(id); });
        add(b);
    }

    // With nothing picked the button is disabled and its text becomes the instruction to pick a
    // topic.
    bool any = !picked_.empty();
    Adult::WrapButton* start =
        Adult::button(any ? QString("Começar a revisão (%1 perguntas)").arg(Round::REVISION_COUNT)
                          : QString("Escolhe pelo menos um tema"),
                      Design::qcolor(any ? Design::SOL : Design::PAPEL), 34, 120);
    start->setObjectName("StartRevision");
    start->setEnabled(any);
    connect(start, &QPushButton::clicked, this, [this] { start_revision(ctx, subject_, picked_); });
    add(start);
    add(Kit::_label("Treinas mais o que ainda custa e as perguntas que falhaste nesses temas.",
                    28));
}

// Works on a copy and keeps the order of tapping: from a and b, tapping c gives a, b, c, and
// tapping a gives b alone. The callback holds the new list by value, so it does not depend on this
// call's local.
void Revision::toggle(const std::string& topic) {
    std::vector<std::string> next = picked_;
    auto at = std::find(next.begin(), next.end(), topic);
    if (at == next.end())
        next.push_back(topic);
    else
        next.erase(at);
    Adult::keep_scroll(this, [this, next] { ctx.nav.show_revision(subject_, next); });
}
