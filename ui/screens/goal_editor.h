#pragma once
// The goal editor: what the child works towards, by when, and the prize (a
// short text and an optional photo). Every choice builds the editor again
// from its draft; nothing reaches the store until "Guardar objetivo".
#include "ui/screens/screen.h"

#include <QImage>
#include <QString>

#include <string>

class GoalEditor : public Screen {
    Q_OBJECT
  public:
    static constexpr const char* NAME = "goal_editor";

    // What the editor holds between its builds, from one fresh opening to
    // the next.
    struct Draft {
        std::string kind = "right";
        int target = 40;
        int minutes = 15;
        int days = 7;
        QString reward;
        QImage photo;
        // The last file chosen was not a usable photo.
        bool refused = false;
    };
    static Draft& draft();

    struct Limits {
        const char* kind;
        int smallest, largest, step, chosen;
        const char* unit;
    };
    static const Limits& limits(const std::string& kind);
    static constexpr int REWARD_MAX = 40;
    static constexpr int MINUTES_STEP = 5, MINUTES_MIN = 5, MINUTES_MAX = 120;

    // A fresh editor starts from the fresh draft.
    GoalEditor(const Context& context, bool fresh);

    // Opens the file dialog for the prize photo.
    void pick_photo();
    // Takes the photo at path when it is one; says so in a line when not.
    void use_photo(const QString& path);

  private:
    void what_card();
    void when_card();
    void prize_card();
    void save();
    // Builds the editor again from the draft, where it was scrolled.
    void rebuild();
};
