#include "main.h"
#include "app.h"
#include "content.h"
#include "figures/gallery.h"
#include "gallery.h"
#include "lifecycle.h"
#include "notify.h"
#include "platform.h"
#include "speech_engine.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    // Screens are laid out 1080 reference pixels wide; half of that fits an
    // ordinary desktop screen.
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "0.5");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("Maralume");
    Platform::init_storage();
    Platform::load_fonts();
    // --gallery DIR: write the contact sheets of every drawing and figure, then stop.
    if (int at = int(app.arguments().indexOf("--gallery"));
        at > 0 && at + 1 < app.arguments().size()) {
        QString dir = app.arguments().at(at + 1);
        return (Pics::write_gallery(dir) + Figures::write_gallery(dir)).isEmpty() ? 1 : 0;
    }
    App.hooks.has_display = [] { return QGuiApplication::platformName() != "offscreen"; };
    Notify::connect(App);
    App.hooks.load_cached = [] { Content::load_cached(); };
    App.start();
    Platform::install_speech();
    Lifecycle::install(app);
    Main window;
    window.show();
    QTimer::singleShot(0, [] { App.check_content(); });
    return app.exec();
}
