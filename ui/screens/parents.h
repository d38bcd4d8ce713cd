#pragma once
// The parents area, reached only through the gate: the week's report (time
// played, strong and weak islands, answers against the week before) and every
// setting of the app. Each control changes the store, saves and builds the
// area again; play time does not count while it shows.
#include "ui/screens/screen.h"

#include <QString>

class QVBoxLayout;

namespace Adult {
class WrapButton;
}

class ParentsArea : public Screen {
    Q_OBJECT
  public:
    static constexpr const char* NAME = "parents";
    explicit ParentsArea(const Context& context);

    // The first press of the erase button arms it; the second erases.
    bool erase_armed() const { return armed_; }

  private:
    void head();
    void time_card();
    void topics_card();
    void week_card();
    void goal_card();
    void reminders_card();
    void _access_card();
    void settings_card();
    // The children of the device and the copy of a child's progress
    // (parents_children.cpp).
    void children_card();
    void backup_card();
    void save_copy();
    void write_copy(const QString& path);
    void restore_copy();
    void read_copy(const QString& path);

    QVBoxLayout* card(const QString& name);
    // Saves and builds the area again, at the top or where it was scrolled.
    void rebuild_top();
    void rebuild_here();

    bool armed_ = false;
    Adult::WrapButton* erase_ = nullptr;
};
