/*
 * Turns application state changes and quitting into App's leave and return calls.
 */
#include "lifecycle.h"

#include "app.h"

#include <QGuiApplication>

namespace Lifecycle {

void install(QGuiApplication& app) {
    QObject::connect(
        &app, &QGuiApplication::applicationStateChanged, &app, [](Qt::ApplicationState state) {
            // Starts false, so the first activation is no return; hidden then suspended counts as
            // one leave, and inactive changes nothing.
            static bool away = false;
            if (state == Qt::ApplicationActive) {
                if (away) App.on_return();
                away = false;
            } else if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden) {
                if (!away) App.on_leave();
                away = true;
            }
        });
    // Doesn't consult the flag: quitting while hidden calls on_leave again.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [] { App.on_leave(); });
}

} // namespace Lifecycle
