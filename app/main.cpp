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
#include "ui/look.h"
#include "ui/picture_sheets.h"
#include "ui/screens/home.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTimer>

#include <QScreen>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

namespace {

// The words the program was started with, before the application object
// exists to hand them over.
QStringList arguments_of(int argc, char** argv) {
    QStringList out;
    for (int i = 0; i < argc; ++i) out << QString::fromLocal8Bit(argv[i]);
    return out;
}

// The value after a flag such as --screens DIR, empty when it is not there.
QString value_after(const QStringList& args, const char* flag) {
    int at = int(args.indexOf(QLatin1String(flag)));
    return at > 0 && at + 1 < args.size() ? args.at(at + 1) : QString();
}

} // namespace

int main(int argc, char** argv) {
    Platform::prepare_session_bus();
    Platform::prepare_fonts();
    const QStringList args = arguments_of(argc, argv);
    const QString gallery = value_after(args, "--gallery");
    const QString screens = value_after(args, "--screens");
    // --drive: commands on standard input, answers on standard output. Its
    // clock and seed hold before anything is read.
    std::optional<Driver::Options> drive;
    if (Driver::wanted(args)) {
        QString error;
        drive = Driver::options(args, &error);
        if (!drive) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 2;
        }
        Driver::prepare(*drive);
    }
    QCoreApplication::setApplicationName("Maralume");
    Platform::init_storage();
    // The children's index, the saved progress and the cached questions are
    // read and parsed (plain C++, no Qt) while this thread connects to the
    // display and sets up the fonts; the reminder planner hears of the
    // opening later, on the interface thread, once the store is loaded.
    std::thread loading;
    std::atomic<bool> loaded{false};
    if (gallery.isEmpty() && screens.isEmpty()) {
        App.hooks.load_cached = [] { Content::load_cached(); };
        loading = std::thread([&loaded] {
            Children::pick_last(App);
            App.start();
            loaded.store(true, std::memory_order_release);
        });
    }
    QApplication app(argc, argv);
    // Ties the window to the installed desktop entry (its icon and name).
    QGuiApplication::setDesktopFileName("pt.maralume.Maralume");
    // --gallery DIR: write the contact sheets of every drawing and figure, then stop.
    if (!gallery.isEmpty()) {
        Platform::load_fonts();
        return (Pics::write_gallery(gallery) + Figures::write_gallery(gallery)).isEmpty() ? 1 : 0;
    }
    // --screens DIR: a picture of every screen from a fixed demo progress, then stop.
    if (!screens.isEmpty()) {
        Platform::load_fonts();
        return Tour::write_screens(screens).isEmpty() ? 1 : 0;
    }
    Platform::load_fonts();
    // Qt's font database is filled from fontconfig on the fonts' own thread
    // while this one makes the window and the home screen.
    Platform::fill_font_database();
    // The controller lives in a view that scales its reference pixels to the
    // window: 9:16 and as tall as the screen allows on a desktop, the
    // reference size itself without a display. The window is made first,
    // while a large progress file may still be being read.
    FitView window;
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
    // A large progress file may still be being read. Meanwhile the fonts the
    // home screen draws its words in are made ready, each found, opened and
    // set up for shaping, as its layout would do once the file is in. At the
    // normal text size: the saved one is not known yet.
    for (const Home::Font& use : Home::launch_fonts()) {
        if (loaded.load(std::memory_order_acquire)) break;
        QFont font = Design::font(use.title, use.weight);
        font.setPixelSize(use.size);
        QFontMetrics(font).horizontalAdvance(QStringLiteral("Olá"));
    }
    loading.join();
    // The window's pixel buffer is brought in while the home screen is
    // built: once the progress is read, which would share the machine with it.
    window.prepare_buffer();
    App.hooks.has_display = [] { return QGuiApplication::platformName() != "offscreen"; };
    Notify::connect(App);
    Downloader::install(App);
    if (App.hooks.notify_open) App.hooks.notify_open();
    if (!drive || !drive->fake_speech) Platform::install_speech();
    Lifecycle::install(app);
    auto* main = new Main;
    Platform::font_database_filled();
    window.take(main);
    // The daily check starts its transfer thread: once the home screen is on
    // the window, not before.
    FitView::after_first_paint(window, [] { App.check_content(); });
    // --first-frame: quit as soon as the first frame is painted (for timing the
    // launch). Watching the paint after the daily check, it is told first.
    if (app.arguments().contains("--first-frame")) FitView::quit_after_first_paint(window);
    window.show();
    std::unique_ptr<Driver::Session> session;
    if (drive) {
        session = std::make_unique<Driver::Session>(*main, *drive);
        session->listen();
    }
    return app.exec();
}
