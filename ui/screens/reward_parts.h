#pragma once
// Pieces shared by the home, result and reward screens: the octopus at a
// given height, counts in words, texts aligned inside buttons, widgets laid
// out inside a button, grids of equal cells, and the shell count and star row
// with the descriptions a screen reader announces.
#include "ui/look.h"

#include <QMargins>
#include <QString>

#include <string>

class QAbstractButton;
class QBoxLayout;
class QGridLayout;
class QLabel;
class QLayout;
class QWidget;

namespace Design {
class Octopus;
}

namespace Parts {

// "1 concha", "2 conchas": the singular only for exactly one.
QString count(long long n, const QString& one, const QString& many);
inline QString word(long long n, const QString& one, const QString& many) {
    return n == 1 ? one : many;
}
inline QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// The octopus with this face, dressed as the child dressed it, `height` high
// across the whole width it is given.
Design::Octopus* octopus(const std::string& face, int height);

// A label on one line, never wrapped.
QLabel* one_line(const QString& text, int size, bool title = false,
                 const QColor& colour = Qt::transparent);
// A label aligned left and filling its row.
QLabel* left(QLabel* label);

// The button's text aligned to a side in every state, with these inner
// margins when they are not negative.
void align(QAbstractButton* button, Qt::Alignment side, int left = -1, int right = -1);
// Lays a box inside the button with these insets; everything in it lets the
// pointer through to the button.
QBoxLayout* inside(QAbstractButton* button, bool row, QMargins insets, int spacing = 0);
// Makes every widget in the layout let the pointer through.
void pass_through(QLayout* layout);

// A panel holding a grid of `columns` equal columns, `gap` apart.
QGridLayout* grid(int columns, int gap = 16);

// The shell count, announced as "12 conchas".
QWidget* shells(long long n, const QColor& colour = Design::qcolor(Design::TINTA));
// A row of three stars, `count` earned, announced as "2 estrelas de 3".
Design::Stars* stars(int count);

// An icon of one kind and colour at a fixed size.
QWidget* icon(const QString& kind, const QColor& colour, int size);

// CERTO darkened by 0.2: the check of a mission done.
QColor done_green();

} // namespace Parts
