#pragma once
// Delays that run only when a test moves time on, so a test of a wait of
// seconds takes no time at all.
#include "ui/host/timers.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class ManualTimers : public Timers {
  public:
    void after(int ms, const QObject* context, std::function<void()> fn) override {
        // Only the context's lifetime is watched; it is never changed.
        waits_.push_back(
            {now_ + ms, order_++, QPointer<QObject>(const_cast<QObject*>(context)), std::move(fn)});
    }
    // Moves time on by ms, running every wait that falls due, earliest first
    // (and waits that those set up, if they fall due too).
    void advance(int ms) {
        long long end = now_ + ms;
        for (;;) {
            auto next = waits_.end();
            for (auto it = waits_.begin(); it != waits_.end(); ++it)
                if (it->due <= end && (next == waits_.end() || it->due < next->due ||
                                       (it->due == next->due && it->order < next->order)))
                    next = it;
            if (next == waits_.end()) break;
            Wait w = std::move(*next);
            waits_.erase(next);
            now_ = w.due;
            if (w.context) w.fn();
        }
        now_ = end;
    }
    std::size_t pending() const { return waits_.size(); }

  private:
    struct Wait {
        long long due;
        long long order;
        QPointer<QObject> context;
        std::function<void()> fn;
    };
    std::vector<Wait> waits_;
    long long now_ = 0;
    long long order_ = 0;
};
