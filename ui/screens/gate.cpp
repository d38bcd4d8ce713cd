/*
 * Draws the question, the typed digits and a keypad, and checks the answer. Keypad presses and
 * keyboard events both end in gate_key(), which edits typed_ or compares it with expected_.
 * new_question() sets the expected answer, the question text and the empty entry together, so they
 * stay in step.
 */
#include "ui/screens/gate.h"

#include "core/app.h"
#include "core/parents.h"
#include "ui/kit/kit.h"
#include "ui/screens/adult.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Gate::Gate(const Context& context) : Screen(context) {
    ctx.app.counting = false;
    add(Adult::head("Só para adultos", 52, [this] { ctx.nav.show_home(); }));

    QColor ink = Design::qcolor(Design::TINTA);
    QVBoxLayout* card = Kit::_card();
    card->parentWidget()->setObjectName("GateCard");
    QLabel* hint = Kit::_label("Escreve o resultado em algarismos:", 30, false, ink);
    QFont regular = hint->font();
    regular.setWeight(QFont::Normal);
    hint->setFont(regular);
    card->addWidget(hint);
    question_ = Kit::_label("", 40, true, ink);
    question_->setObjectName("GateQuestion");
    card->addWidget(question_);
    digits_ = Kit::_label("", 64, true, ink);
    digits_->setObjectName("GateTyped");
    digits_->setMinimumHeight(90);
    card->addWidget(digits_);
    add(card->parentWidget());

    auto* pad = new QWidget;
    pad->setObjectName("Keypad");
    auto* grid = new QGridLayout(pad);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(16);
    const char* keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "Apagar", "0", "OK"};
    for (int i = 0; i < 12; ++i) {
        // Twelve keys in rows of three: index 9, "Apagar", starts row 3, with "0" and "OK" beside
        // it. The same text is the label and the value that gate_key() compares.
        QString key = QString::fromUtf8(keys[i]);
        bool ok = key == "OK";
        QPushButton* b = Kit::_button(key, Design::qcolor(ok ? Design::SOL : Design::PAPEL),
                                      key == "Apagar" ? 32 : 44, 110);
        b->setObjectName("Key_" + key);
        b->setAccessibleName(key);
        connect(b, &QPushButton::clicked, this, [this, key] { gate_key(key); });
        grid->addWidget(b, i / 3, i % 3);
    }
    for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);
    add(pad);
    setFocusPolicy(Qt::StrongFocus);
    // Comes after both labels are created, because it writes to them.
    new_question();
    // The screen takes the focus once construction is over, so keys reach keyPressEvent() without
    // a press on the screen first.
    later(0, [this] { setFocus(); });
}

void Gate::keyPressEvent(QKeyEvent* event) {
    QString text = event->text();
    // Accepts just the characters 0 to 9, and passes keys it does not use on to the base class.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9')
        gate_key(text);
    else if (event->key() == Qt::Key_Backspace)
        gate_key("Apagar");
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        gate_key("OK");
    else
        Screen::keyPressEvent(event);
}

void Gate::new_question() {
    auto [text, answer] = Parents::gate_question();
    expected_ = answer;
    question_->setText(QString::fromStdString(text));
    typed_.clear();
    show_typed();
}

void Gate::show_typed() {
    digits_->setText(typed_.isEmpty() ? "_ _ _" : typed_);
    digits_->setAccessibleName(typed_.isEmpty() ? "Nada escrito" : "Escrito: " + typed_);
}

void Gate::gate_key(const QString& key) {
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
        // Digits beyond MAX_DIGITS are dropped, so the number stays at 999 or below and toInt()
        // cannot overflow.
        if (typed_.size() < MAX_DIGITS) typed_ += key;
    } else if (key == "Apagar") {
        // Chopping an empty string changes nothing, so "Apagar" needs no check.
        typed_.chop(1);
    } else if (key == "OK") {
        // toInt() gives 0 for empty text, so emptiness is tested on its own. Leading zeros do not
        // matter: "042" matches 42.
        if (!typed_.isEmpty() && typed_.toInt() == expected_) {
            ctx.nav.show_parents();
            return;
        }
        new_question();
        return;
    }
    show_typed();
}
