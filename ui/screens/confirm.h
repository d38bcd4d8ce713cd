#pragma once
// Questions a grown-up answers before something the app cannot undo: removing
// a child from the device, and replacing a child's progress with a copy read
// from a file. "Yes" does it; "Voltar" goes back to the parents area and
// changes nothing. Play time does not count while they show.
#include "core/backup.h"
#include "ui/screens/screen.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

class Confirm : public Screen {
    Q_OBJECT
  protected:
    Confirm(const Context& context, const QString& title, const QString& question,
            const QStringList& lines, const QString& yes, const QColor& colour,
            std::function<void()> on_yes);
};

class RemoveChild : public Confirm {
    Q_OBJECT
  public:
    static constexpr const char* NAME = "remove_child";
    explicit RemoveChild(const Context& context);
};

class RestoreCopy : public Confirm {
    Q_OBJECT
  public:
    static constexpr const char* NAME = "restore";
    // The copy read and checked, waiting for the answer.
    struct Pending {
        Backup::Taken taken;
        QImage photo;
    };
    static Pending& pending();
    explicit RestoreCopy(const Context& context);

    // "Último dia de jogo: 14/3/2027"; the date as day/month/year.
    static QString day_of(const std::string& date);
};
