#pragma once
// The subject map: one island per topic of the subject in the school year,
// with its stars (and, from year 3, a meter of how well it goes), the ways
// to start a round, the handwriting game and the revision before a test.
#include "core/record.h"
#include "ui/screens/screen.h"

#include <string>

class QPushButton;

class SubjectMap : public Screen {
    Q_OBJECT
  public:
    static constexpr const char* NAME = "map";
    SubjectMap(const Context& context, const std::string& subject);

    // The island the octopus sits beside: the first below three stars, else
    // the first; -1 without islands.
    static int octopus_island(const Store& store, const std::string& subject,
                              const Record& islands);

  private:
    QWidget* header();
    QWidget* actions();
    QWidget* island_row(const Record& island, bool on_right, bool octopus_here);
    QPushButton* island_card(const Record& island);
    void tag_island(QPushButton* button, const Record& island);

    std::string subject_;
};
