/*
 * Builds the wrapping buttons, head rows and steppers of the adults' screens, and rebuilds a
 * screen without losing its scroll position. A WrapButton paints its face through the style and
 * leaves the text to a child label, which place() fits to the button after each resize, press,
 * release or change of text. The rows hold no state of their own: a click goes straight to the
 * caller's function. keep_scroll reads the offset, runs the caller's rebuild, forces the pending
 * layout and then restores the offset.
 */
#include "ui/screens/adult.h"

#include "core/design.h"
#include "ui/kit/kit.h"
#include "ui/look.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace Adult {

namespace {

// The inner margin of the app's button style on either side.
constexpr int PAD = 40;
// The minus sign, not a hyphen.
const QString MINUS = QString::fromUtf8("\u2212");

} // namespace

WrapButton::WrapButton(const QString& text, const QColor& colour, int size, int height,
                       Qt::Alignment align, int pad_left, int pad_right)
    : pad_left_(pad_left), pad_right_(pad_right) {
    setMinimumHeight(height);
    QFont f = Design::font(false, 800);
    f.setPixelSize(Design::fs(size));
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    Design::style_button(this, colour);
    // The label must exist before set_text() at the end of the constructor, which writes to it and
    // places it.
    label_ = new QLabel(this);
    label_->setObjectName("text");
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    label_->setAlignment(align | Qt::AlignVCenter);
    label_->setFont(f);
    Kit::_pass_through(label_);
    QPalette pal = label_->palette();
    pal.setColor(QPalette::WindowText, Design::qcolor(Design::TINTA));
    label_->setPalette(pal);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // The pressed face sinks by the lower edge; the text sinks with it.
    connect(this, &QPushButton::pressed, this, &WrapButton::place);
    connect(this, &QPushButton::released, this, &WrapButton::place);
    set_text(text);
}

void WrapButton::set_text(const QString& text) {
    // The button and its label need different strings: "A & B" is stored as "A && B" in the
    // button, while the accessible name and the plain-text label take it as it is.
    QString shown = text;
    shown.replace("&", "&&"); // a single & would be a shortcut mark
    setText(shown);
    setAccessibleName(text);
    label_->setText(text);
    // The new text may wrap to another number of lines, so the layout has to ask for the height
    // again.
    updateGeometry();
    place();
}

int WrapButton::heightForWidth(int width) const {
    // The text wraps in what the margins leave: with 40 on either side, a width of 400 gives it
    // 320. The lower edge and 16 pixels of air are added to the wrapped height, and the result
    // never falls below the minimum height given to the constructor.
    int inner = std::max(1, width - pad_left_ - pad_right_);
    return std::max(minimumHeight(), label_->heightForWidth(inner) + Design::SOMBRA + 16);
}

QSize WrapButton::sizeHint() const {
    // As wide as the text on one line would like, but never a reason for the
    // column to grow: the layout gives the width, heightForWidth the height.
    return QSize(pad_left_ + pad_right_ + 100, heightForWidth(width() > 0 ? width() : 1000));
}

QSize WrapButton::minimumSizeHint() const {
    // Narrower than the size hint by 80, so a tight column can squeeze the button; the text then
    // wraps onto more lines through heightForWidth().
    return QSize(pad_left_ + pad_right_ + 20, minimumHeight());
}

void WrapButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    place();
}

void WrapButton::place() {
    int sink = isDown() ? Design::SOMBRA : 0;
    // The label covers the face without its lower edge. When the button is down it moves by that
    // same amount and keeps its size, so the text does not wrap anew during a press. The max()
    // calls keep the size positive while the button is still tiny.
    label_->setGeometry(pad_left_, sink, std::max(1, width() - pad_left_ - pad_right_),
                        std::max(1, height() - Design::SOMBRA));
}

void WrapButton::paintEvent(QPaintEvent*) {
    // The face as the style draws it, without the text: the label draws that.
    QStylePainter p(this);
    QStyleOptionButton option;
    // Takes over the button's present state, pressed or disabled for example, so only the text
    // differs from an ordinary button.
    initStyleOption(&option);
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
}

WrapButton* button(const QString& text, const QColor& colour, int size, int height, bool outlined) {
    auto* b = new WrapButton(text, colour, size, height, Qt::AlignHCenter, PAD, PAD);
    if (outlined) Kit::_outlined(b, colour);
    return b;
}

WrapButton* left_button(const QString& text, const QColor& colour, int size, int height,
                        bool outlined) {
    auto* b = new WrapButton(text, colour, size, height, Qt::AlignLeft, PAD, PAD);
    if (outlined) Kit::_outlined(b, colour);
    return b;
}

QLabel* left_label(const QString& text, int size, bool title, const QColor& colour) {
    QLabel* label = Kit::_label(text, size, title, colour);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QWidget* head(const QString& title, int size, std::function<void()> back) {
    auto* row = new QWidget;
    row->setObjectName("Head");
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    QPushButton* b = Kit::_icon_button("back");
    b->setObjectName("Back");
    b->setToolTip("Voltar");
    b->setAccessibleName("Voltar");
    // With row as the context, the connection ends when the row is destroyed. The function must
    // not be empty: calling an empty std::function throws.
    QObject::connect(b, &QPushButton::clicked, row, [back = std::move(back)] { back(); });
    line->addWidget(b, 0, Qt::AlignVCenter);
    QLabel* label = left_label(title, size, true);
    label->setObjectName("Title");
    line->addWidget(label, 1);
    return row;
}

QWidget* stepper(const QString& text, const QString& name, int button_size, int height,
                 std::function<void(int)> change) {
    auto* row = new QWidget;
    row->setObjectName(name);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    QColor paper = Design::qcolor(Design::PAPEL);
    // Makes one end of the row. Each button keeps its own copy of change together with its step,
    // so the closures outlive this call even though make itself captures by reference.
    auto make = [&](const QString& shown, const QString& named, const QString& spoken, int step) {
        QPushButton* b = Kit::_button(shown, paper, button_size, height);
        Kit::_outlined(b, paper);
        b->setObjectName(named);
        b->setMinimumWidth(110);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
        b->setAccessibleName(spoken);
        QObject::connect(b, &QPushButton::clicked, row, [change, step] { change(step); });
        return b;
    };
    line->addWidget(make(MINUS, "Less", "Menos", -1));
    // The text is fixed at construction: a click changes nothing here, and it is up to change to
    // bring the new value on screen, by a rebuild for instance.
    QLabel* label = Kit::_label(text, 34, true, Design::qcolor(Design::TINTA));
    label->setObjectName("Value");
    line->addWidget(label, 1, Qt::AlignVCenter);
    line->addWidget(make("+", "More", "Mais", +1));
    return row;
}

QScrollArea* scroll_area_of(const QWidget* widget) {
    // Starts at the parent, so a scroll area passed in is not its own answer; with nested areas
    // the innermost one wins.
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) return area;
    return nullptr;
}

void keep_scroll(const QWidget* from, const std::function<void()>& rebuild) {
    // Found before rebuild() runs, because rebuilding may destroy from. The guarded pointer turns
    // null if the area itself goes too, and then there is nothing left to restore.
    QPointer<QScrollArea> area = scroll_area_of(from);
    int offset = area ? area->verticalScrollBar()->value() : 0;
    rebuild();
    if (!area) return;
    // The new screen is shown and laid out by events posted to it and to the
    // host; deliver just those now, so that the scroll range is the new
    // screen's before the offset goes back.
    QWidget* host = area->widget();
    if (!host) return;
    // Queued calls come first, since they may show widgets or change the layout that the next
    // steps settle.
    for (QWidget* child : host->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QCoreApplication::sendPostedEvents(child, QEvent::MetaCall);
    // The children are listed afresh, as the calls just delivered may have added or removed some.
    // Layout then runs from the inside out: the screens, their host, the scroll area.
    for (QWidget* child : host->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QCoreApplication::sendPostedEvents(child, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(host, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(area, QEvent::LayoutRequest);
    // The scroll bar clamps the value to its range: an offset of 800 on a new screen that scrolls
    // only to 500 ends at 500.
    area->verticalScrollBar()->setValue(offset);
}

} // namespace Adult
