#include "ui/host/tour.h"

#include "core/app.h"
#include "core/clock.h"
#include "core/exercises.h"
#include "core/random.h"
#include "core/rounds.h"
#include "core/storage.h"
#include "ui/games/bubbles.h"
#include "ui/games/pad.h"
#include "ui/host/driver.h"
#include "ui/host/main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

namespace Tour {

namespace {

// 2027-03-15 10:00 in Lisbon (UTC, winter time), a Monday of the school year.
constexpr double DEMO_NOW = 1805104800;
constexpr std::uint64_t DEMO_SEED = 2027;

// Lets the event loop run for ms (a screen's first frame, its layout).
void run_for(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A letter traced along its own outline, then rated.
void traced(Main& m) {
    m.show_trace("letras", 0);
    QApplication::processEvents();
    if (Trace::Pad* pad = m.trace_pad()) {
        for (const Trace::Polygon& poly : pad->layout().polygons) {
            Trace::Stroke s = poly;
            if (!s.empty()) s.push_back(s.front());
            pad->add_stroke(s);
        }
    }
    if (auto* done = m.findChild<QAbstractButton*>("TraceDone")) done->click();
}

// A game some seconds in, with a few bubbles popped and one bursting.
void mid_game(Main& m) {
    m.show_bubbles();
    run_for(50);
    Bubbles* b = m.bubbles();
    if (!b || !b->playing()) return;
    // Two seconds in, popping each number once it has fully risen into view.
    for (int i = 0; i < 20; ++i) {
        b->frame(0.1);
        int at = b->find(b->current());
        if (at >= 0 && b->bubble_rect(at).bottom() < b->height() && b->next() < 3) b->tap(at);
    }
    int wrong = b->find(b->current() + b->step());
    if (wrong >= 0) b->tap(wrong);
    int at = b->find(b->current());
    if (at >= 0) b->tap(at);
    b->frame(0.1);
}

struct Stop {
    QString name;
    std::function<void(Main&)> show;
};

const std::vector<Stop>& stops() {
    static const std::vector<Stop> all = {
        {"home", [](Main& m) { m.show_home(); }},
        {"trace", [](Main& m) { m.show_trace("algarismos", 3); }},
        {"trace_rated", traced},
        {"trace_word",
         [](Main& m) {
             App.year = 2;
             m.show_trace("palavras", 11);
             App.year = 1;
         }},
        {"bubbles", mid_game},
        {"bubbles_end", [](Main& m) { m._bubbles_end(2, 24); }},
        {"bubbles_end_none", [](Main& m) { m._bubbles_end(0, 7); }},
        {"time_up", [](Main& m) { m.show_time_up(); }},
        {"board",
         [](Main& m) {
             const Record& sorts = Exercises::activities("science");
             for (const Record& e : sorts)
                 if (Rec::text_at(e, "kind") == "sort")
                     return m.show_board(Exercises::activity(e), 1, "science");
         }},
    };
    return all;
}

// The child the demo shows: in year 1, named, some shells earned.
void demo_store() {
    App = Store{};
    App.year = 1;
    App.child_name = "Rita";
    App.shells = 37;
}

} // namespace

QStringList names() {
    QStringList out;
    for (const Stop& s : stops()) out << s.name;
    return out;
}

QStringList write_screens(const QString& dir) {
    if (!QDir().mkpath(dir)) return {};
    QTemporaryDir storage;
    if (!storage.isValid()) return {};
    Storage::set_dir(storage.path().toStdString());
    Clock::set_fake(DEMO_NOW, 0);
    Random::seed(DEMO_SEED);
    Speech::set_engine(&Driver::recorder());
    demo_store();

    QStringList written;
    {
        Main main;
        main.resize(Main::WIDTH, Main::HEIGHT);
        main.show();
        for (const Stop& s : stops()) {
            s.show(main);
            // Layout and deferred deletes of the previous screen settle first.
            for (int i = 0; i < 3; ++i) QApplication::processEvents();
            QImage shot = main.grab().toImage();
            QString file = QDir(dir).filePath(s.name + ".png");
            if (shot.isNull() || !shot.save(file, "PNG")) return {};
            written << file;
        }
    }
    Speech::set_engine(nullptr);
    return written;
}

} // namespace Tour
