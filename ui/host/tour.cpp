#include "ui/host/tour.h"

#include "core/app.h"
#include "core/clock.h"
#include "core/random.h"
#include "core/storage.h"
#include "ui/host/driver.h"
#include "ui/host/main.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <utility>
#include <vector>

namespace Tour {

namespace {

// 2027-03-15 10:00 in Lisbon (UTC, winter time), a Monday of the school year.
constexpr double DEMO_NOW = 1805104800;
constexpr std::uint64_t DEMO_SEED = 2027;

struct Stop {
    QString name;
    std::function<void(Main&)> show;
};

const std::vector<Stop>& stops() {
    static const std::vector<Stop> all = {
        {"home", [](Main& m) { m.show_home(); }},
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
