/*
 * Turns the records of what a round brought into a card of picture rows. sorted() first drops what
 * cannot be drawn and puts the rest in order; _show_news() then draws the first rows, counts the
 * others and collects the words to speak. The drawing code leans on that filtering and does not
 * check kinds or medal ids again.
 */
#include "ui/screens/news.h"

#include "core/rewards.h"
#include "core/text.h"
#include "ui/figures/medals.h"
#include "ui/host/navigator.h"
#include "ui/kit/kit.h"
#include "ui/screens/reward_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using Design::qcolor;
using Parts::q;

namespace News {

namespace {

// The result points into the Rewards::MEDALS table, so the caller does not own it; an unknown id
// gives null.
const Rewards::Medal* medal(const std::string& id) {
    for (const auto& m : Rewards::MEDALS)
        if (m.id == id) return &m;
    return nullptr;
}

// 3 for an item that cannot be shown: another kind, or a medal not in the table.
int rank(const Record& item) {
    std::string kind = Rec::text_at(item, "kind");
    if (kind == "level") return 0;
    if (kind == "medal") return medal(Rec::text_at(item, "id")) ? 1 : 3;
    return kind == "mission" ? 2 : 3;
}

} // namespace

Record sorted(const Record& news) {
    std::vector<Record> items;
    // The object test must come first, as rank() reads fields of the item.
    for (const auto& item : Rec::list_of(news))
        if (item.is_object() && rank(item) < 3) items.push_back(item);
    // A stable sort keeps items of one kind in the order they came: mission A, medal, mission B
    // becomes medal, mission A, mission B.
    std::stable_sort(items.begin(), items.end(),
                     [](const Record& a, const Record& b) { return rank(a) < rank(b); });
    Record out = Record::array();
    for (auto& item : items) out.push_back(std::move(item));
    return out;
}

QWidget* _show_news(const Record& news, Navigator& nav, QString* spoken) {
    Record items = sorted(news);
    // On this path *spoken is left as it was, so the caller should start with an empty string.
    if (items.empty()) return nullptr;
    QVBoxLayout* card = Kit::_card();
    QWidget* panel = card->parentWidget();
    panel->setObjectName("News");
    QStringList said;
    int shown = 0;
    for (const auto& item : items) {
        if (shown == SHOWN) break;
        std::string kind = Rec::text_at(item, "kind");
        QWidget* picture = nullptr;
        QString text, say;
        if (kind == "mission") {
            picture = Parts::icon("check", Parts::done_green(), 70);
            text = QString("Missão cumprida: %1! +%2 conchas")
                       .arg(q(Text::lower(Rec::text_at(item, "text"))))
                       .arg(Rewards::MISSION_SHELLS);
            // A mission is spoken in short: its text and the shells are only written on the row.
            say = "Missão cumprida!";
        } else if (kind == "medal") {
            const Rewards::Medal* m = medal(Rec::text_at(item, "id"));
            // m cannot be null here, because sorted() has dropped medals that are not in the
            // table.
            auto* drawn = new Medals::Medal(m->emoji, true);
            drawn->setFixedSize(90, 100);
            picture = drawn;
            text = say = QString("Nova medalha: %1!").arg(q(m->name));
        } else {
            int n = static_cast<int>(Rec::int_at(item, "n", 1));
            auto* badge = new Medals::Badge(n);
            badge->setFixedSize(80, 80);
            picture = badge;
            text = say =
                QString("Subiste para o nível %1: %2!").arg(n).arg(q(Rewards::level_name(n)));
        }
        auto* row = new QWidget;
        row->setProperty("news", q(kind));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(16);
        // The pictures differ in width; a column as wide as the widest keeps
        // the texts lined up.
        auto* cell = new QWidget;
        cell->setFixedWidth(90);
        auto* centre = new QHBoxLayout(cell);
        centre->setContentsMargins(0, 0, 0, 0);
        centre->addWidget(picture, 0, Qt::AlignCenter);
        line->addWidget(cell, 0, Qt::AlignVCenter);
        line->addWidget(Parts::left(Kit::_label(text, 30, true, qcolor(Design::TINTA))), 1);
        card->addWidget(row);
        said << say;
        ++shown;
    }
    // Counted from the sorted list, so dropped items do not show up in it: six drawable items give
    // four rows and "E mais 2".
    long long rest = static_cast<long long>(items.size()) - shown;
    if (rest > 0)
        Kit::_card_line(card, QString("E mais %1 no teu mar!").arg(rest), qcolor(Design::TINTA));
    QPushButton* see = Kit::_button("Ver o meu mar", qcolor(Design::PAPEL), 30, 90);
    see->setObjectName("SeeMedals");
    // With panel as context the connection ends with the card; nav is held by reference and must
    // outlive it.
    QObject::connect(see, &QPushButton::clicked, panel, [&nav] { nav.show_medals(); });
    card->addWidget(see);
    if (spoken) *spoken = said.join(' ');
    return panel;
}

} // namespace News
