#include "ui/screens/voices.h"

#include "core/speech.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace Voices {

namespace {

// The engine whose voices were looked for; a new engine is asked again.
const Speech::Engine* asked = nullptr;
bool looked = false;

// Waits for the first paint of its widget, then asks on the next turn of the
// event loop, so the painted frame reaches the screen first.
class AfterPaint : public QObject {
  public:
    AfterPaint(QWidget* widget, std::function<void()> fn)
        : QObject(widget), widget_(widget), fn_(std::move(fn)) {
        widget->installEventFilter(this);
        QTimer::singleShot(FALLBACK_MS, this, [this] { fire(); });
    }

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !queued_) {
            queued_ = true;
            QTimer::singleShot(0, this, [this] { fire(); });
        }
        return false;
    }

  private:
    static constexpr int FALLBACK_MS = 1000;
    void fire() {
        if (done_) return;
        done_ = true;
        if (widget_) widget_->removeEventFilter(this);
        Speech::look_soon([self = QPointer<AfterPaint>(this)] {
            if (self) self->answered();
        });
    }
    void answered() {
        ask_now();
        auto fn = std::move(fn_);
        deleteLater();
        if (widget_ && fn) fn();
    }
    QPointer<QWidget> widget_;
    std::function<void()> fn_;
    bool queued_ = false;
    bool done_ = false;
};

} // namespace

bool known() {
    return looked && asked == Speech::engine();
}

bool available() {
    return known() && Speech::available();
}

bool ask_now() {
    bool on = Speech::available();
    asked = Speech::engine();
    looked = true;
    return on;
}

void ask_after_paint(QWidget* widget, std::function<void()> fn) {
    if (!widget) return;
    if (known()) {
        if (fn) fn();
        return;
    }
    new AfterPaint(widget, std::move(fn));
}

} // namespace Voices
