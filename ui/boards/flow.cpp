/*
 * Places items from left to right and starts a new line when the next one doesn't fit. Both
 * measuring and placing go through arrange, so the height that heightForWidth promises is the
 * height setGeometry uses. Items that report themselves empty, such as hidden widgets, take no
 * room, which closes the hole when a tile is hidden.
 */
#include "ui/boards/flow.h"

#include <QWidget>

#include <algorithm>

Flow::Flow(int h_space, int v_space, QWidget* parent)
    : QLayout(parent), h_space_(h_space), v_space_(v_space) {
    // The style's default margins would otherwise apply, and arrange takes no account of margins.
    setContentsMargins(0, 0, 0, 0);
}

Flow::~Flow() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void Flow::addItem(QLayoutItem* item) {
    items_.append(item);
}

QLayoutItem* Flow::itemAt(int index) const {
    // Qt walks a layout by raising the index until it gets null, so an index past the end must
    // answer null.
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* Flow::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int Flow::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize Flow::minimumSize() const {
    QSize s;
    // Capping the width at 120 keeps one wide item from stopping the row from shrinking; the
    // height stays 0 because it depends on the width.
    for (QLayoutItem* item : items_)
        if (!item->isEmpty())
            s = s.expandedTo(QSize(std::min(item->minimumSize().width(), 120), 0));
    return s;
}

QSize Flow::sizeHint() const {
    // One line of everything; the height is what a row of that width needs.
    int w = 0, h = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        QSize hint = item->sizeHint().expandedTo(item->minimumSize());
        // The space goes in front of every item but the first: widths 100 and 80 with a space of
        // 16 give 196.
        w += hint.width() + (w ? h_space_ : 0);
        h = std::max(h, hint.height());
    }
    return QSize(w, h);
}

void Flow::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int Flow::arrange(const QRect& rect, bool apply) const {
    struct Placed {
        QLayoutItem* item;
        QSize size;
    };
    // A width of at least 1 keeps the sums valid before the layout has been given a size.
    int width = std::max(1, rect.width());
    int y = rect.y();
    QList<Placed> line;
    int line_w = 0, line_h = 0;
    auto flush = [&] {
        if (line.isEmpty()) return;
        // Centres the line: 300 used out of 400 starts 50 in.
        int x = rect.x() + (width - line_w) / 2;
        if (apply)
            for (const Placed& p : line) {
                // Items of a line share its top; a shorter one is centred.
                int dy = (line_h - p.size.height()) / 2;
                p.item->setGeometry(QRect(QPoint(x, y + dy), p.size));
                x += p.size.width() + h_space_;
            }
        y += line_h + v_space_;
        line.clear();
        line_w = line_h = 0;
    };
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        int w = std::max(item->sizeHint().width(), item->minimumSize().width());
        // The row's width wins even over the item's minimum, so nothing sticks out.
        w = std::min({w, item->maximumSize().width(), width});
        int h = item->hasHeightForWidth() ? item->heightForWidth(w) : item->sizeHint().height();
        h = std::max(h, item->minimumSize().height());
        // With 250 used, a space of 16 and an item of 140, 406 is over 400 and a new line starts.
        // An empty line takes its item whatever the width.
        if (!line.isEmpty() && line_w + h_space_ + w > width) flush();
        line_w += (line.isEmpty() ? 0 : h_space_) + w;
        line_h = std::max(line_h, h);
        line.append({item, QSize(w, h)});
    }
    flush();
    // Takes off the space added after the last line: two lines of 80 with 16 between give 192 - 16
    // = 176. With no items the result would be negative, hence the 0.
    return std::max(0, y - v_space_ - rect.y());
}
