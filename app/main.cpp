#include "ui/host/main.h"
#include "core/app.h"
#include "core/children.h"
#include "core/content.h"
#include "core/notify.h"
#include "platform/downloader.h"
#include "platform/platform.h"
#include "platform/speech_engine.h"
#include "ui/figures/figure_sheets.h"
#include "ui/host/driver.h"
#include "ui/host/fit_view.h"
#include "ui/host/lifecycle.h"
#include "ui/host/tour.h"
#include "ui/picture_sheets.h"

#include <QApplication>
#include <QTimer>

#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

int main(int argc, char** argv) {
    Platform::prepare_fonts();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("Maralume");
    // Ties the window to the installed desktop entry (its icon and name).
    QGuiApplication::setDesktopFileName("pt.maralume.Maralume");
    Platform::init_storage();
    // --gallery DIR: write the contact sheets of every drawing and figure, then stop.
    if (int at = int(app.arguments().indexOf("--gallery"));
        at > 0 && at + 1 < app.arguments().size()) {
        Platform::load_fonts();
        QString dir = app.arguments().at(at + 1);
        return (Pics::write_gallery(dir) + Figures::write_gallery(dir)).isEmpty() ? 1 : 0;
    }
    // --screens DIR: a picture of every screen from a fixed demo progress, then stop.
    if (int at = int(app.arguments().indexOf("--screens"));
        at > 0 && at + 1 < app.arguments().size()) {
        Platform::load_fonts();
        return Tour::write_screens(app.arguments().at(at + 1)).isEmpty() ? 1 : 0;
    }
    // --drive: commands on standard input, answers on standard output.
    std::optional<Driver::Options> drive;
    if (Driver::wanted(app.arguments())) {
        QString error;
        drive = Driver::options(app.arguments(), &error);
        if (!drive) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 2;
        }
        Driver::prepare(*drive);
    }
    App.hooks.has_display = [] { return QGuiApplication::platformName() != "offscreen"; };
    Notify::connect(App);
    App.hooks.load_cached = [] { Content::load_cached(); };
    Downloader::install(App);
    // The children's index, the saved progress and the cached questions are read and parsed (plain
    // C++, no Qt) while this thread waits for the font configuration and
    // registers the fonts; the reminder planner hears of the opening here,
    // on the interface thread, once the store is loaded.
    auto opened = std::exchange(App.hooks.notify_open, nullptr);
    std::thread loading([] {
        Children::pick_last(App);
        App.start();
    });
    Platform::load_fonts();
    loading.join();
    App.hooks.notify_open = std::move(opened);
    if (App.hooks.notify_open) App.hooks.notify_open();
    if (!drive || !drive->fake_speech) Platform::install_speech();
    Lifecycle::install(app);
    // The controller lives in a view that scales its reference pixels to the
    // window: 9:16 and as tall as the screen allows on a desktop, the
    // reference size itself without a display.
    auto* main = new Main;
    FitView window(main);
    QSize size(Main::WIDTH, Main::HEIGHT);
    if (QGuiApplication::platformName() != "offscreen") {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            // Room for the window's title bar.
            const int frame = 32;
            QRect room = screen->availableGeometry();
            size = FitView::fitting(QSize(room.width(), room.height() - frame));
        }
    }
    window.resize(size);
    // --first-frame: quit as soon as the first frame is painted (for timing the launch).
    if (app.arguments().contains("--first-frame")) FitView::quit_after_first_paint(window);
    window.show();
    std::unique_ptr<Driver::Session> session;
    if (drive) {
        session = std::make_unique<Driver::Session>(*main, *drive);
        session->listen();
    }
    // The daily check starts its transfer thread and reads the system's
    // certificates: once the home screen is on the window, not before.
    FitView::after_first_paint(window, [] { App.check_content(); });
    return app.exec();
}
