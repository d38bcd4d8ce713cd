#include "ui/host/lifecycle.h"

#include "core/app.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <QWindow>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace Lifecycle {

namespace {

// Away for either reason: the system sent the app to the background, or its
// window was minimised. Each reason is cleared only by its own return.
bool g_state_away = false;
bool g_window_away = false;

void set_away(bool& reason, bool away) {
    bool before = g_state_away || g_window_away;
    reason = away;
    bool after = g_state_away || g_window_away;
    if (!before && after) App.on_leave();
    if (before && !after) App.on_return();
}

// A desktop never suspends the app: a minimised window is its background, so
// minimising saves and plans reminders, and restoring it cancels them.
class WindowWatch : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange && watched->isWidgetType()) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->isWindow()) {
                set_away(g_window_away, w->isMinimized());
            }
        }
        return false;
    }
};

int g_signal_pipe[2] = {-1, -1};

void on_signal(int) {
    char c = 1;
    [[maybe_unused]] ssize_t n = ::write(g_signal_pipe[1], &c, 1);
}

// SIGTERM and SIGINT (a session logging out, a terminal's Ctrl+C) close the app
// the ordinary way, so the store saves before the process ends.
void quit_on_signals(QGuiApplication& app) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signal_pipe) != 0) return;
    auto* notifier = new QSocketNotifier(g_signal_pipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char c;
        [[maybe_unused]] ssize_t n = ::read(g_signal_pipe[0], &c, 1);
        QCoreApplication::quit();
    });
    struct sigaction sa {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

} // namespace

void install(QGuiApplication& app) {
    QObject::connect(
        &app, &QGuiApplication::applicationStateChanged, &app, [](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                set_away(g_state_away, false);
            else if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden)
                set_away(g_state_away, true);
        });
    app.installEventFilter(new WindowWatch(&app));
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [] { App.on_leave(); });
    quit_on_signals(app);
}

} // namespace Lifecycle
