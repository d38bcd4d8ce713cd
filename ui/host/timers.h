#pragma once
// When delayed work runs. The app uses the event loop's timers; tests hand in
// their own and move time on by hand, so no test sleeps through a wait.
#include <functional>

class QObject;

class Timers {
  public:
    virtual ~Timers() = default;
    // Runs fn once, ms from now, unless context has been destroyed by then.
    virtual void after(int ms, const QObject* context, std::function<void()> fn) = 0;
    // The event loop's timers.
    static Timers& real();
};
