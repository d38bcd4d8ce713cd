#pragma once
// The widget kit: every text and button on every screen, board and game is
// made by these builders. Sizes are reference pixels, passed unscaled; font
// sizes go through Design::fs inside.
#include "ui/look.h"

#include <QColor>
#include <QString>

class QAbstractButton;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace Kit {

// A word-wrapped, centred plain-text label; an invisible colour means the
// year look's ink.
QLabel* _label(const QString& text, int size, bool title = false,
               const QColor& colour = Qt::transparent);
QPushButton* _button(const QString& text, const QColor& colour, int size = 40, int height = 120);
// A 90 x 90 button holding one icon; a "back" one is tagged nav_back.
QPushButton* _icon_button(const QString& kind);
QPushButton* _text_icon_button(const QString& text, const QString& kind, const QColor& colour,
                               int size, int height);
// Places widget inside the button, full height less the lower edge, width
// wide, 32 in from its right (or left) edge; it lets the pointer through.
void _attach(QAbstractButton* button, QWidget* widget, int width, bool right = true);
// A card panel; gives its column. The caller adds the column's panel
// (column->parentWidget()) to the screen.
QVBoxLayout* _card();
QLabel* _card_title(QVBoxLayout* card, const QString& text,
                    const QColor& colour = Design::qcolor(Design::TINTA));
QLabel* _card_line(QVBoxLayout* card, const QString& text,
                   const QColor& colour = QColor(0x3d, 0x4a, 0x63));
// Outlines the normal state of a button styled in colour: 3 wide on its
// left, right and top in #c9dceb, the lower edge kept. Call after styling.
void _outlined(QAbstractButton* button, const QColor& colour);
// Inner margins of a styled button in all five states. Call after styling.
void _padding(QAbstractButton* button, int left, int right);
// A shell and a number on one line; the whole row lets the pointer through.
QWidget* _shell_count(long long number, const QColor& colour = Design::qcolor(Design::TINTA));
// Lets the pointer through widget and everything inside it.
void _pass_through(QWidget* widget);
// Gives every control inside root that has no accessible name one a screen
// reader can announce: its hint when it shows no text of its own.
void _name_controls(QWidget* root);

} // namespace Kit
