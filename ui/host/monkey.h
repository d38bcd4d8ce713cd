#pragma once
// The seeded monkey of drive mode: random events over whatever the app shows,
// each one a driver command line, so a run can be read back and replayed
// command by command through --drive. After every event it compares what the
// store holds as earned with what it held before and with what the saved file
// gives through the store's own loader.
#include "core/random.h"
#include "core/record.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>

namespace Driver {

class Session;

// What a child has earned, as the store's saved form holds it: the figures a
// screen shows as won (shells, stars, items, medals, counters). Play time and
// the day's missions are left out: the store saves them late by design.
Record earned(const Record& saved);
// The names of the figures that went down from before to after: a number that
// fell, a best star count or an id that is gone, an answer count of a day that
// fell. raised_spending is set when the shells spent went up.
QStringList lowered(const Record& before, const Record& after, bool* raised_spending = nullptr);

class Monkey {
  public:
    // photo: a picture file the goal editor's file dialog may be answered
    // with, or a folder of them.
    Monkey(Session& session, std::uint64_t seed, QString photo);

    // One event; its command line, the driver's answer and the checks after it.
    Record step();
    // The counts so far: events by kind and the screens seen.
    Record summary() const;

  private:
    QString pick_event();
    QString tap_control();
    QString board_move();
    QString play_bubbles();
    QString trace();
    QString random_drag();
    QString random_text();
    QString jump();

    Session& s_;
    Rng rng_;
    QString photo_;
    // Taps already chosen (the digits of a gate answer), sent one per step.
    std::deque<QString> queued_;
    Record earned_;
    long long events_ = 0;
    std::map<std::string, long long> kinds_;
    std::set<std::string> screens_;
    long long lowered_count_ = 0;
    long long unsaved_count_ = 0;
};

} // namespace Driver
