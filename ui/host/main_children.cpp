// The controller's ways between the children of the device: choosing one,
// adding and removing one, and restoring a copy of one's progress.
#include "ui/host/main.h"

#include "core/app.h"
#include "core/children.h"
#include "platform/photo.h"
#include "ui/look.h"
#include "ui/screens/children.h"
#include "ui/screens/confirm.h"
#include "ui/screens/name.h"
#include "ui/screens/notice.h"

// Callers run this before they open the next screen, because open() builds that screen from the
// round and theme set here.
void Main::child_changed() {
    round = Round(App);
    Design::theme().install();
    App.check_content();
}

void Main::show_start() {
    if (Children::read().children.size() > 1)
        show_children();
    else
        show_home();
}

void Main::show_children() {
    Speech::stop();
    open<Chooser>();
}

// The way on depends on which child the store now holds, not on the result of the switch: a failed
// switch away from another child sets the notice and opens the chooser again. With parents true
// the parents area opens either way.
void Main::choose_child(const std::string& id, bool parents) {
    Speech::stop();
    if (Children::switch_to(App, id))
        child_changed();
    else
        Notice::set("Não foi possível guardar o progresso neste aparelho. Tente outra vez.");
    if (parents)
        show_parents();
    else if (Children::id_of(App) == id)
        show_home();
    else
        show_children();
}

void Main::show_new_child() {
    open<NameEntry>(true);
}

void Main::_add_child(const std::string& name) {
    if (Children::add(App, name).empty())
        Notice::set("Não foi possível juntar a criança neste aparelho.");
    else
        child_changed();
    show_parents();
}

void Main::show_remove_child() {
    Speech::stop();
    open<RemoveChild>();
}

void Main::_remove_child() {
    if (!Children::remove(App, Children::id_of(App))) {
        Notice::set("Não foi possível apagar esta criança.");
        return show_parents();
    }
    // Must come before show_start, which builds the next screen: the chooser while two or more
    // children are left, home otherwise.
    child_changed();
    show_start();
}

void Main::show_restore() {
    Speech::stop();
    if (RestoreCopy::pending().taken.refusal != Backup::Taken::NONE) return show_parents();
    open<RestoreCopy>();
}

void Main::_restore_copy() {
    // Taken out and reset before anything can fail, so no later call finds the same copy waiting.
    // The reset is needed because a moved-from value may keep its content.
    RestoreCopy::Pending copy = std::move(RestoreCopy::pending());
    RestoreCopy::pending() = {};
    if (copy.taken.refusal != Backup::Taken::NONE) return show_parents();
    if (!Children::restore(App, copy.taken.progress)) {
        Notice::set("Não foi possível repor a cópia neste aparelho.");
        return show_parents();
    }
    // Only after the progress is in, so a failed restore does not touch the goal photo.
    Photo::save_goal_photo(copy.photo, App);
    child_changed();
    Notice::set("Cópia reposta. O progresso anterior ficou guardado à parte neste aparelho.", true);
    show_parents();
}
