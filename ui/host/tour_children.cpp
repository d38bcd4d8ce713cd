/*
 * Fills the demo family and opens the screens that show it. The stops share App and the stored
 * children, so children_screen adds siblings only up to the number asked for.
 */
#include "ui/host/tour_children.h"

#include "core/app.h"
#include "core/backup.h"
#include "core/children.h"
#include "core/clock.h"
#include "ui/host/main.h"
#include "ui/screens/confirm.h"

#include <iterator>

namespace Tour {

namespace {

struct Sibling {
    const char* name;
    const char* skin;
    const char* item;
};
const Sibling SIBLINGS[] = {{"Tomás", "azul", "pirata"}, {"Inês", "rosa", "laco"}};

void add_sibling(const Sibling& s) {
    if (Children::add(App, s.name).empty()) return;
    App.shells = 140;
    App.bought = {s.skin};
    App.skin = s.skin;
    App.owned = {s.item};
    App.wearing["head"] = s.item;
    App.save();
}

} // namespace

void children_screen(Main& m, int children) {
    // n starts as the number of children already stored, which must be at least one, and also
    // picks the sibling: with one stored and three wanted, SIBLINGS[0] then SIBLINGS[1] are added;
    // with two stored, only SIBLINGS[1].
    for (std::size_t n = Children::read().children.size();
         n < static_cast<std::size_t>(children) && n <= std::size(SIBLINGS); ++n)
        add_sibling(SIBLINGS[n - 1]);
    m.choose_child(Children::FIRST);
    m.show_children();
}

void home_among_children(Main& m) {
    m.choose_child(Children::FIRST);
}

void parents_of_children(Main& m) {
    m.choose_child(Children::FIRST, true);
}

void new_child(Main& m) {
    m.show_new_child();
}

void remove_child(Main& m) {
    m.show_remove_child();
}

void restore_copy(Main& m) {
    RestoreCopy::pending() = {Backup::take(Backup::make(App, "", Clock::local_date())), {}};
    m.show_restore();
}

} // namespace Tour
