/*
 * Builds the labels, buttons and cards that screens are put together from, with fonts, colours and
 * button faces taken from Design. Labels, buttons and rows come back without a parent, so the
 * caller has to place them in a layout or delete them. A widget laid over a button is made deaf to
 * the mouse, so that clicks reach the button, and a Pin keeps its place as the button is resized.
 */
#include "ui/kit/kit.h"

#include "core/app.h"
#include "core/text.h"
#include "ui/kit/panel.h"
#include "ui/kit/text_label.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace Kit {

namespace {

// A button whose empty text takes no room: an icon button is as small as its
// minimum size, not as wide as a text of four letters.
class KitButton : public QPushButton {
  public:
    using QPushButton::QPushButton;
    // Both hints follow the minimum size when there is no text, so an icon button must have its
    // minimum width and height set: _icon_button's 90 by 90 with a Fixed policy is then its exact
    // size.
    QSize sizeHint() const override {
        return text().isEmpty() ? minimumSize() : QPushButton::sizeHint();
    }
    QSize minimumSizeHint() const override {
        return text().isEmpty() ? minimumSize() : QPushButton::minimumSizeHint();
    }
};

// Keeps a widget placed inside a button as the button changes size.
class Pin : public QObject {
  public:
    // The button is the QObject parent and deletes the Pin with itself, so callers of new Pin keep
    // no pointer. place maps the button's size to the widget's rectangle in button coordinates.
    Pin(QWidget* button, QWidget* widget, std::function<QRect(QSize)> place)
        : QObject(button), button_(button), widget_(widget), place_(std::move(place)) {
        button->installEventFilter(this);
        apply();
    }

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show) apply();
        // False lets the event go on to the button, which still has to handle its own resize and
        // show.
        return false;
    }

  private:
    void apply() {
        if (widget_) widget_->setGeometry(place_(button_->size()));
    }
    QWidget* button_;
    // Guarded, since the widget can be deleted while the button and its Pin live on; apply then
    // does nothing.
    QPointer<QWidget> widget_;
    std::function<QRect(QSize)> place_;
};

} // namespace

QLabel* _label(const QString& text, int size, bool title, const QColor& colour) {
    auto* label = new TextLabel;
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    QFont f = Design::font(title, title ? 800 : 700);
    f.setPixelSize(Design::fs(size));
    label->setFont(f);
    // A fully transparent colour stands for "none given" and takes the ink of App.year, read once
    // here: a label already made keeps its colour when the year changes.
    QColor c = colour.alpha() == 0 ? Design::qcolor(Design::year(App.year).ink) : colour;
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, c);
    label->setPalette(pal);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

QPushButton* _button(const QString& text, const QColor& colour, int size, int height) {
    auto* button = new KitButton;
    QString shown = text;
    shown.replace("&", "&&"); // a single & would become a shortcut mark and vanish
    button->setText(shown);
    button->setMinimumHeight(height);
    QFont f = Design::font(false, 800);
    f.setPixelSize(Design::fs(size));
    button->setFont(f);
    button->setCursor(Qt::PointingHandCursor);
    Design::style_button(button, colour);
    return button;
}

QPushButton* _icon_button(const QString& kind) {
    QPushButton* button = _button("", Design::qcolor(Design::PAPEL), 36, 90);
    button->setMinimumWidth(90);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* icon = new Design::Icon(kind, Design::qcolor(Design::TINTA), button);
    icon->setObjectName("icon");
    _pass_through(icon);
    new Pin(button, icon,
            [](QSize s) { return QRect(0, 0, s.width(), s.height() - Design::SOMBRA); });
    if (kind == "back") button->setProperty("nav_back", true);
    return button;
}

QPushButton* _text_icon_button(const QString& text, const QString& kind, const QColor& colour,
                               int size, int height) {
    QPushButton* button = _button(text, colour, size, height);
    Design::align_button(button, Qt::AlignLeft, 96, 32);
    auto* icon = new Design::Icon(kind, Design::qcolor(Design::TINTA), button);
    icon->setObjectName("icon");
    _pass_through(icon);
    // The icon spans x 24 to 84, which ends 12 pixels short of the 96 given to align_button.
    // SOMBRA is taken off the height, so the icon is centred on the face and not on the shadow.
    new Pin(button, icon, [](QSize s) { return QRect(24, 0, 60, s.height() - Design::SOMBRA); });
    return button;
}

void _attach(QAbstractButton* button, QWidget* widget, int width, bool right) {
    if (!button || !widget) return;
    widget->setParent(button);
    _pass_through(widget);
    // setParent hides a widget, so it has to be shown again.
    widget->show();
    new Pin(button, widget, [width, right](QSize s) {
        // On the right of a button 400 wide, a widget of width 100 starts at 400 - 32 - 100 = 268
        // and ends 32 pixels from the edge.
        int x = right ? s.width() - 32 - width : 32;
        return QRect(x, 0, width, s.height() - Design::SOMBRA);
    });
}

// Gives the layout, not the panel: the panel is the layout's parentWidget(), and that is what the
// caller has to place.
QVBoxLayout* _card() {
    auto* panel = new Panel(Design::qcolor(Design::PAPEL), Design::RAIO);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(28, 28, 28, 28);
    column->setSpacing(10);
    return column;
}

QLabel* _card_title(QVBoxLayout* card, const QString& text, const QColor& colour) {
    QLabel* label = _label(text, 36, true, colour);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (card) card->addWidget(label);
    return label;
}

QLabel* _card_line(QVBoxLayout* card, const QString& text, const QColor& colour) {
    QLabel* label = _label(text, 28, false, colour);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (card) card->addWidget(label);
    return label;
}

void _outlined(QAbstractButton* button, const QColor& colour) {
    if (!button) return;
    // The normal state only: hovered, pressed and disabled keep their face.
    std::optional<Design::ButtonLook> look = Design::look_of(button);
    // A button that has no look recorded is left as it is.
    if (!look) return;
    look->style.normal.outline = 3;
    look->style.normal.outline_colour = QColor(0xc9, 0xdc, 0xeb);
    look->style.normal.border = Design::button_style(colour).normal.border;
    Design::set_look(button, *look);
}

void _padding(QAbstractButton* button, int left, int right) {
    Design::pad_button(button, left, right);
}

QWidget* _shell_count(long long number, const QColor& colour) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    line->setAlignment(Qt::AlignCenter);
    auto* icon = new Design::Icon("shell");
    icon->setFixedSize(56, 56);
    QLabel* count = _label(QString::fromStdString(Text::format_int(number)), 34, true, colour);
    count->setWordWrap(false);
    line->addWidget(icon);
    line->addWidget(count);
    // Called last, because it marks only the children that exist at that moment; the layout has
    // made the icon and the count children of row by now.
    _pass_through(row);
    return row;
}

void _pass_through(QWidget* widget) {
    if (!widget) return;
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QWidget* w : widget->findChildren<QWidget*>())
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void _name_controls(QWidget* root) {
    if (!root) return;
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
        if (!b->accessibleName().isEmpty() || !b->text().isEmpty()) continue;
        // An existing name or a visible text wins over the tooltip. Buttons added under root later
        // need another call.
        if (!b->toolTip().isEmpty()) b->setAccessibleName(b->toolTip());
    }
}

} // namespace Kit
