/*
 * Sets up the column a screen's parts are stacked in, and holds back delayed actions once the
 * screen has been left.
 */
#include "ui/screens/screen.h"

#include "core/design.h"
#include "ui/host/timers.h"

#include <QPointer>
#include <QVBoxLayout>

Screen::Screen(const Context& context) : ctx(context) {
    setObjectName("screen");
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(Design::ESPACO);
}

void Screen::add(QWidget* widget) {
    if (widget) column_->addWidget(widget);
}

void Screen::later(int ms, std::function<void()> fn) {
    // left_ is tested when the timer fires, not when it is set, because a screen may be left
    // during the wait and not yet be freed.
    ctx.timers.after(ms, this, [this, fn = std::move(fn)] {
        if (!left_) fn();
    });
}
