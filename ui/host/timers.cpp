/*
 * Hands each delay to Qt's single-shot timer, whose context argument drops the call once that
 * object is destroyed.
 */
#include "ui/host/timers.h"

#include <QTimer>

namespace {

class EventLoopTimers : public Timers {
  public:
    void after(int ms, const QObject* context, std::function<void()> fn) override {
        QTimer::singleShot(ms, context, std::move(fn));
    }
};

} // namespace

Timers& Timers::real() {
    static EventLoopTimers timers;
    return timers;
}
