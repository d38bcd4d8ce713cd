/*
 * Builds yes-or-no screens from one base. Confirm lays out the question, its lines and both
 * buttons, and runs the given callback on "yes"; the derived classes supply only the texts and the
 * navigator call. RestoreCopy takes its texts from the shared pending() copy, which has to be
 * filled before the screen is constructed.
 */
#include "ui/screens/confirm.h"

#include "core/app.h"
#include "core/children.h"
#include "core/rewards.h"
#include "ui/kit/kit.h"
#include "ui/screens/adult.h"
#include "ui/screens/children.h"
#include "ui/screens/reward_parts.h"

#include <QLabel>
#include <QVBoxLayout>

#include <cstdio>

using Design::qcolor;
using Parts::q;

namespace {

// The name of the child the store holds, as the family shows it.
QString held_name(const Store& app) {
    const Children::Family family = Children::read();
    // A child without a name is shown by its place, so the family is read to find it. A negative
    // result from find() is raised to 0, which gives "Criança 1".
    return Chooser::shown_name(app.child_name, std::max(0, family.find(Children::id_of(app))));
}

} // namespace

Confirm::Confirm(const Context& context, const QString& title, const QString& question,
                 const QStringList& lines, const QString& yes, const QColor& colour,
                 std::function<void()> on_yes)
    : Screen(context) {
    ctx.app.counting = false;
    add(Adult::head(title, 52, [this] { ctx.nav.show_parents(); }));
    QVBoxLayout* card = Kit::_card();
    card->parentWidget()->setObjectName("Question");
    Kit::_card_title(card, question)->setObjectName("Asked");
    for (const QString& line : lines)
        Kit::_card_line(card, line, qcolor(Design::TINTA))->setObjectName("Line");
    add(card->parentWidget());
    Adult::WrapButton* go = Adult::button(yes, colour, 34, 110);
    go->setObjectName("Yes");
    connect(go, &QPushButton::clicked, this, [this, on_yes = std::move(on_yes)] {
        // Once the screen has been left, a further press does nothing, so the action is not
        // started again from here.
        if (!left()) on_yes();
    });
    add(go);
    Adult::WrapButton* back = Adult::button("Voltar", qcolor(Design::PAPEL), 34, 110, true);
    back->setObjectName("No");
    back->setProperty("nav_back", true);
    connect(back, &QPushButton::clicked, this, [this] { ctx.nav.show_parents(); });
    add(back);
}

// The lambda captures this before the base is constructed, so it must not be called during
// construction; Confirm calls it only from the button press, when ctx is ready.
RemoveChild::RemoveChild(const Context& context)
    : Confirm(context, "Apagar uma criança",
              QString("Apagar %1 deste aparelho?").arg(held_name(context.app)),
              {QString("O progresso, as definições e o objetivo de %1 deixam de aparecer na app.")
                   .arg(held_name(context.app)),
               "Os ficheiros ficam guardados à parte neste aparelho até apagar outra criança."},
              QString("Apagar %1").arg(held_name(context.app)), qcolor(Design::ERRADO),
              [this] { ctx.nav._remove_child(); }) {}

// One copy for the whole process, created on first use and returned by reference, so whoever fills
// it and the screen that asks about it see the same data.
RestoreCopy::Pending& RestoreCopy::pending() {
    static Pending p;
    return p;
}

QString RestoreCopy::day_of(const std::string& date) {
    int y = 0, m = 0, d = 0;
    // Needs ten characters and three numbers, or the result is empty. Reading them as integers
    // drops leading zeros: "2027-03-04" becomes "4/3/2027".
    if (date.size() != 10 || std::sscanf(date.c_str(), "%4d-%2d-%2d", &y, &m, &d) != 3) return {};
    return QString("%1/%2/%3").arg(d).arg(m).arg(y);
}

namespace {

QStringList copy_lines(const Store& app) {
    const Backup::Taken& t = RestoreCopy::pending().taken;
    // The level is worked out from the copy's shells, so the two lines shown agree with each
    // other.
    const int level = Rewards::level_for(t.shells);
    QStringList lines;
    lines << (t.name.empty() ? QString("Nome: sem nome") : "Nome: " + q(t.name));
    lines << QString("%1.º ano · nível %2 (%3)")
                 .arg(t.year)
                 .arg(level)
                 .arg(q(Rewards::level_name(level)));
    lines << Parts::count(t.shells, "concha", "conchas");
    lines << (t.last_day.empty() ? QString("Ainda não tem dias de jogo.")
                                 : "Último dia de jogo: " + RestoreCopy::day_of(t.last_day));
    if (!RestoreCopy::pending().photo.isNull()) lines << "Traz a fotografia do prémio.";
    // This line names the child the store holds now, whose progress is replaced, while the lines
    // above describe the copy.
    lines << QString("O progresso que %1 tem agora neste aparelho é substituído e fica guardado à "
                     "parte.")
                 .arg(held_name(app));
    return lines;
}

} // namespace

RestoreCopy::RestoreCopy(const Context& context)
    : Confirm(context, "Repor uma cópia", "Nesta cópia", copy_lines(context.app),
              "Repor esta cópia", qcolor(Design::SOL), [this] { ctx.nav._restore_copy(); }) {}
