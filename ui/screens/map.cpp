/*
 * Shows the topics of one subject for the school year in the store and turns taps into rounds. The
 * constructor fetches the islands once and draws them in one of two ways: up to year 2 as sand
 * islands on alternating sides with the octopus beside one, from year 3 as full-width cards with a
 * meter. Both kinds of button pass through tag_island(), which ties them to their topic. The
 * buttons for whole rounds come from actions(), and the handwriting and revision buttons follow at
 * the end when they apply.
 */
#include "ui/screens/map.h"

#include "core/app.h"
#include "core/exercises.h"
#include "core/trace.h"
#include "ui/figures/islands.h"
#include "ui/figures/octopus.h"
#include "ui/figures/sand.h"
#include "ui/kit/kit.h"
#include "ui/look.h"
#include "ui/pics.h"
#include "ui/screens/voices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The width is fixed, while the height is a minimum that island_row() may exceed.
constexpr int ISLAND_W = 340;
constexpr int ISLAND_H = 230;

QString text_of(const Record& r, const char* key) {
    return QString::fromStdString(Rec::text_at(r, key));
}

// Gives back two things: the new row as the result and its layout through line, whose earlier
// value is overwritten. The row has no parent yet, so the caller has to place it.
QWidget* row_of(QBoxLayout*& line, int spacing) {
    auto* row = new QWidget;
    line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(spacing);
    return row;
}

// The button's own label and hint, for a screen reader and a resting mouse.
void name_it(QPushButton* button, const QString& name, const QString& hint = {}) {
    // Without a hint the tooltip is left as it was.
    button->setAccessibleName(name);
    if (!hint.isEmpty()) button->setToolTip(hint);
}

} // namespace

// Stars of 3, 2 and 0 give 1, because the scan stops at the first island below three even if a
// later one has fewer. The -1 for an empty or unusable list matches no index in the constructor's
// loop, so no octopus is drawn.
int SubjectMap::octopus_island(const Store& store, const std::string& subject,
                               const Record& islands) {
    if (!islands.is_array() || islands.empty()) return -1;
    for (std::size_t i = 0; i < islands.size(); ++i)
        if (store.best_stars(store.year, subject, Rec::text_at(islands[i], "id")) < 3)
            return static_cast<int>(i);
    return 0;
}

SubjectMap::SubjectMap(const Context& context, const std::string& subject)
    : Screen(context), subject_(subject) {
    ctx.app.subject = subject;
    const int year = ctx.app.year;
    const Record islands = Exercises::islands(subject, year);
    // This one flag picks the style of the islands, the place of the action buttons and whether
    // handwriting can be offered.
    const bool drawn = year <= 2;

    add(header());
    // The action buttons stand above the drawn islands but below the cards, so exactly one of the
    // two calls to actions() runs.
    if (drawn) add(actions());
    const int octopus = octopus_island(ctx.app, subject, islands);
    // Island 0 stands on the left, 1 on the right, 2 on the left again. The cards ignore the
    // position.
    for (std::size_t i = 0; i < islands.size(); ++i) {
        const Record& island = islands[i];
        if (drawn)
            add(island_row(island, i % 2 == 1, static_cast<int>(i) == octopus));
        else
            add(island_card(island));
    }
    if (!drawn) add(actions());

    if (drawn && (subject == "portuguese" || subject == "math") && Trace::available()) {
        QPushButton* hand = Kit::_button("Escrever à mão", Design::qcolor(Design::PAPEL), 34, 110);
        Kit::_outlined(hand, Design::qcolor(Design::PAPEL));
        hand->setObjectName("Handwriting");
        name_it(hand, "Escrever à mão");
        // The condition above lets only two subjects through, so whatever is not "math" here is
        // "portuguese". Admitting another subject there would give it the letters.
        const std::string set = subject == "math" ? "algarismos" : "letras";
        connect(hand, &QPushButton::clicked, this, [this, set] { ctx.nav.show_trace(set); });
        add(hand);
    }
    if (islands.size() > 1) {
        QPushButton* revise =
            Kit::_button("Rever para o teste", Design::qcolor(Design::PAPEL), 32, 100);
        Kit::_outlined(revise, Design::qcolor(Design::PAPEL));
        revise->setObjectName("Revision");
        name_it(revise, "Rever para o teste");
        // Uses the member, not the constructor's parameter: that reference may no longer be valid
        // when the tap comes.
        connect(revise, &QPushButton::clicked, this, [this] { ctx.nav.show_revision(subject_); });
        add(revise);
    }
    // Warms the voices for the questions to come, once the map is on screen.
    Voices::ask_after_paint(this, {});
}

QWidget* SubjectMap::header() {
    QBoxLayout* line = nullptr;
    QWidget* row = row_of(line, 16);
    QPushButton* back = Kit::_icon_button("back");
    back->setObjectName("Back");
    name_it(back, "Voltar ao início", "Voltar ao início");
    connect(back, &QPushButton::clicked, this, [this] { ctx.nav.show_home(); });
    // Held at the top, so the button stays level with the name when the second line makes the
    // column taller.
    line->addWidget(back, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QLabel* name = Kit::_label(QString::fromStdString(Exercises::subject_name(subject_)), 52, true);
    name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    column->addWidget(name);
    const int year = ctx.app.year;
    // Only the card years get this second line, such as "3.º ano · 5 ilhas"; a single island takes
    // the singular.
    if (year >= 3) {
        const int n = static_cast<int>(Exercises::islands(subject_, year).size());
        QLabel* sub =
            Kit::_label(QString("%1.º ano · %2 %3").arg(year).arg(n).arg(n == 1 ? "ilha" : "ilhas"),
                        28, false, Design::qcolor(Design::MAR_CLARO));
        sub->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        column->addWidget(sub);
    }
    line->addLayout(column, 1);
    return row;
}

// Makes one or two buttons. With failed questions waiting, the review button comes first in the
// highlight colour and shares the width equally with "Todas as ilhas", which turns plain. With
// none waiting, "Todas as ilhas" has the row and the highlight to itself.
QWidget* SubjectMap::actions() {
    QBoxLayout* line = nullptr;
    QWidget* row = row_of(line, 16);
    const int year = ctx.app.year;
    const int waiting = ctx.app.review_count(year, subject_);
    if (waiting > 0) {
        QPushButton* again =
            Kit::_button(QString("Outra vez! (%1)").arg(waiting), Design::qcolor(Design::SOL), 36);
        again->setObjectName("Reviews");
        name_it(again, again->text(), "Treinar as perguntas que falhaste");
        // The empty topic and the true flag set this apart from the plain round over all islands
        // started further down.
        connect(again, &QPushButton::clicked, this,
                [this] { ctx.nav.start_round(subject_, "", true); });
        line->addWidget(again, 1);
    }
    const QColor colour = Design::qcolor(waiting > 0 ? Design::PAPEL : Design::SOL);
    QPushButton* all = Kit::_button("Todas as ilhas", colour, 36);
    all->setObjectName("AllIslands");
    name_it(all, "Todas as ilhas");
    // The stars are added only when the button has the full row. The right padding comes to 198
    // pixels, of which 150 are the width given to _attach() for the stars.
    if (waiting == 0) {
        // The subject's best stars sit at the right end, clear of the text.
        Design::align_button(all, Qt::AlignLeft, 40, 32 + 150 + 16);
        auto* stars = new Design::Stars(ctx.app.best_stars(year, subject_));
        stars->setObjectName("Stars");
        stars->ground = colour; // the button's face in every state
        Kit::_attach(all, stars, 150);
    }
    connect(all, &QPushButton::clicked, this, [this] { ctx.nav.start_round(subject_); });
    line->addWidget(all, 1);
    return row;
}

void SubjectMap::tag_island(QPushButton* button, const Record& island) {
    const QString name = text_of(island, "name");
    button->setProperty("topic", text_of(island, "id"));
    name_it(button, name, name);
    // The handler keeps its own copy of the id, because the island record belongs to the
    // constructor and is gone when the button is tapped.
    const std::string topic = Rec::text_at(island, "id");
    connect(button, &QPushButton::clicked, this,
            [this, topic] { ctx.nav.start_round(subject_, topic); });
}

// The button is a bare one with the sand, picture, name and stars laid over it as child widgets.
// An empty or octopus-holding spacer takes up the rest of the row.
QWidget* SubjectMap::island_row(const Record& island, bool on_right, bool octopus_here) {
    QBoxLayout* line = nullptr;
    QWidget* row = row_of(line, 0);

    auto* button = new QPushButton;
    button->setObjectName("Island");
    button->setCursor(Qt::PointingHandCursor);
    Design::bare_button(button);
    tag_island(button, island);
    // Made before the other children so that it lies beneath them. It is not in the column, so its
    // size has to be set by hand below.
    auto* sand = new Design::Sand(Design::Sand::ISLAND, button);
    auto* column = new QVBoxLayout(button);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch(1);
    QWidget* pic = Pics::node(Rec::text_at(island, "emoji"), 96);
    column->addWidget(pic, 0, Qt::AlignHCenter);
    QLabel* name = Kit::_label(text_of(island, "name"), 34, true, Design::qcolor(Design::TINTA));
    column->addWidget(name);
    auto* stars =
        new Design::Stars(ctx.app.best_stars(ctx.app.year, subject_, Rec::text_at(island, "id")));
    stars->setFixedHeight(40);
    column->addWidget(stars);
    column->addStretch(1);
    Kit::_pass_through(button);
    // Clicks should fall through the widgets on the button but not through the button itself, so
    // it is set to take the mouse again.
    button->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // At least the island's own size; taller when a long name wraps at a
    // large text size, so the stars stay on the sand.
    const int height = std::max(ISLAND_H, column->totalHeightForWidth(ISLAND_W));
    // The height is measured only now, with everything in the column. Contents that need 260 give
    // 260, while 200 is raised to 230. The sand gets the same size so that it fills the button.
    button->setFixedSize(ISLAND_W, height);
    sand->setGeometry(0, 0, ISLAND_W, height);

    auto* spacer = new QWidget;
    auto* inside = new QHBoxLayout(spacer);
    inside->setContentsMargins(0, 0, 0, 0);
    // The spacer is added even without the octopus, since its stretch is what pushes the island to
    // the edge.
    if (octopus_here) {
        auto* octopus = new Design::Octopus("feliz");
        octopus->setObjectName("Octopus");
        octopus->setFixedSize(150, 150);
        inside->addWidget(octopus, 0, Qt::AlignCenter);
    }
    if (on_right) {
        line->addWidget(spacer, 1);
        line->addWidget(button);
    } else {
        line->addWidget(button);
        line->addWidget(spacer, 1);
    }
    return row;
}

// The card for the later years: picture on the left, the name with a smaller line below it in the
// middle, and the results on the right. The text in the middle takes all the spare width.
QPushButton* SubjectMap::island_card(const Record& island) {
    QPushButton* button = Kit::_button("", Design::qcolor(Design::PAPEL), 34, 150);
    button->setObjectName("Island");
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tag_island(button, island);
    auto* line = new QHBoxLayout(button);
    line->setContentsMargins(28, 0, 28, Design::SOMBRA);
    line->setSpacing(20);
    line->addWidget(Pics::node(Rec::text_at(island, "emoji"), 80), 0, Qt::AlignVCenter);

    auto* middle = new QVBoxLayout;
    middle->setSpacing(0);
    middle->addStretch(1);
    QLabel* name = Kit::_label(text_of(island, "name"), 34, true, Design::qcolor(Design::TINTA));
    name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    middle->addWidget(name);
    QLabel* ae = Kit::_label(text_of(island, "ae"), 22, false, QColor(0x3d, 0x4a, 0x63));
    ae->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    middle->addWidget(ae);
    middle->addStretch(1);
    line->addLayout(middle, 1);

    const std::string topic = Rec::text_at(island, "id");
    const double share = ctx.app.topic_share(ctx.app.year, subject_, topic);
    auto* right = new QWidget;
    // The same fixed width on every card lines the meters up below each other.
    right->setFixedWidth(150);
    auto* side = new QVBoxLayout(right);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(4);
    side->addStretch(1);
    auto* meter = new Islands::Meter(share);
    meter->setObjectName("Meter");
    meter->setFixedSize(150, 24);
    side->addWidget(meter);
    // A share of 0.59 shows "a treinar" and 0.6 shows the stars. A negative share also goes to the
    // stars, which is why the lower bound is tested and not just the upper one.
    if (share >= 0 && share < 0.6) {
        QLabel* practising = Kit::_label("a treinar", 24, false, Design::qcolor(Design::ERRADO));
        practising->setObjectName("Practising");
        side->addWidget(practising);
    } else {
        auto* stars = new Design::Stars(ctx.app.best_stars(ctx.app.year, subject_, topic));
        stars->setFixedSize(150, 40);
        side->addWidget(stars);
    }
    side->addStretch(1);
    line->addWidget(right);
    Kit::_pass_through(button);
    button->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    return button;
}
