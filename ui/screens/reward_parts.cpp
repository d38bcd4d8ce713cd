/*
 * Small builders that take a widget from Kit or Design and settle its size, alignment and spoken
 * description. Most hand back a widget for the caller to place. Contents of a button take two
 * steps in a fixed order: get a box from inside(), fill it, then call pass_through() on it.
 */
#include "ui/screens/reward_parts.h"

#include "ui/figures/octopus.h"
#include "ui/kit/kit.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

namespace Parts {

QString count(long long n, const QString& one, const QString& many) {
    return QString("%1 %2").arg(n).arg(word(n, one, many));
}

// The minimum width equals the height, so the figure has at least a square to stand in however
// narrow its row becomes.
Design::Octopus* octopus(const std::string& face, int height) {
    auto* o = new Design::Octopus(face);
    o->setObjectName("Octopus");
    o->setFixedHeight(height);
    o->setMinimumWidth(height);
    return o;
}

// Without wrapping and with a fixed horizontal policy the label is as wide as its text, which lets
// words and a number sit side by side in a centred row.
QLabel* one_line(const QString& text, int size, bool title, const QColor& colour) {
    QLabel* label = Kit::_label(text, size, title, colour);
    label->setWordWrap(false);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return label;
}

QLabel* left(QLabel* label) {
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return label;
}

void align(QAbstractButton* button, Qt::Alignment side, int left, int right) {
    Design::align_button(button, side, left, right);
}

// Giving the button as parent installs the box as its layout. The box is still empty here, so
// widgets added later are not touched by this call.
QBoxLayout* inside(QAbstractButton* button, bool row, QMargins insets, int spacing) {
    QBoxLayout* box = row ? static_cast<QBoxLayout*>(new QHBoxLayout(button))
                          : static_cast<QBoxLayout*>(new QVBoxLayout(button));
    box->setContentsMargins(insets);
    box->setSpacing(spacing);
    return box;
}

// Walks nested layouts as well, and skips spacers, which are neither widget nor layout. Only what
// is already in the layout is reached; a null layout does nothing.
void pass_through(QLayout* layout) {
    if (!layout) return;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* w = item->widget()) Kit::_pass_through(w);
        if (QLayout* inner = item->layout()) pass_through(inner);
    }
}

// The result is the grid and not its panel, which the caller gets with parentWidget(). Equal
// stretch on each column keeps the cells of a half-filled row as wide as the others.
QGridLayout* grid(int columns, int gap) {
    auto* holder = new QWidget;
    auto* g = new QGridLayout(holder);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(gap);
    g->setVerticalSpacing(gap);
    for (int c = 0; c < columns; ++c) g->setColumnStretch(c, 1);
    return g;
}

// Name and description carry the same words, so the count is announced with its unit and not as a
// bare number.
QWidget* shells(long long n, const QColor& colour) {
    QWidget* row = Kit::_shell_count(n, colour);
    QString said = count(n, "concha", "conchas");
    row->setAccessibleName(said);
    row->setAccessibleDescription(said);
    return row;
}

// The word follows the number earned: 1 gives "1 estrela de 3", and 0 gives "0 estrelas de 3".
Design::Stars* stars(int n) {
    auto* s = new Design::Stars(n);
    QString said = QString("%1 de 3").arg(count(n, "estrela", "estrelas"));
    s->setAccessibleName(said);
    s->setAccessibleDescription(said);
    return s;
}

QWidget* icon(const QString& kind, const QColor& colour, int size) {
    auto* i = new Design::Icon(kind, colour);
    i->setFixedSize(size, size);
    return i;
}

QColor done_green() {
    return Design::darken(Design::qcolor(Design::CERTO), 0.2);
}

} // namespace Parts
