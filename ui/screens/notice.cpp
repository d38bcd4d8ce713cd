/*
 * Keeps one line of text between two screens: set() replaces whatever is waiting, and take()
 * empties the slot before it builds the label, so a second call finds nothing and returns null.
 */
#include "ui/screens/notice.h"

#include "ui/kit/kit.h"

#include <QLabel>

namespace Notice {

namespace {

struct Waiting {
    QString text;
    bool good = false;
};

Waiting& waiting() {
    static Waiting w;
    return w;
}

} // namespace

void set(const QString& text, bool good) {
    waiting() = {text, good};
}

QLabel* take() {
    Waiting w = waiting();
    waiting() = {};
    if (w.text.isEmpty()) return nullptr;
    QColor colour = w.good ? Design::darken(Design::qcolor(Design::CERTO), 0.2)
                           : Design::qcolor(Design::ERRADO);
    QLabel* line = Kit::_label(w.text, 30, true, colour);
    line->setObjectName("Notice");
    return line;
}

} // namespace Notice
