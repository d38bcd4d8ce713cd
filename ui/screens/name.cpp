/*
 * Shows the form for typing a child's first name and acts on it in one of two modes fixed at
 * construction. Renaming writes the name into the open store, notes it in the family's list, goes
 * home and speaks the greeting. Adding a child writes nothing here: the name is handed to the
 * navigator, and an empty one is refused on the spot. The length limit is applied while typing and
 * once more on saving.
 */
#include "ui/screens/name.h"

#include "core/app.h"
#include "core/children.h"
#include "core/text.h"
#include "ui/host/voice.h"
#include "ui/kit/kit.h"
#include "ui/screens/home.h"
#include "ui/screens/reward_parts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using Design::qcolor;

NameEntry::NameEntry(const Context& context, bool new_child)
    : Screen(context), new_child_(new_child) {
    if (new_child_) ctx.app.counting = false;
    add(Kit::_label(new_child_ ? "Como se chama a nova criança?" : "Como se chama a criança?", 44,
                    true));
    add(Kit::_label(new_child_
                        ? "Só o primeiro nome. A criança começa com o progresso a zero e "
                          "tem as suas próprias definições."
                        : "Só o primeiro nome. Fica guardado neste aparelho e não sai daqui.",
                    30));

    input_ = new QLineEdit;
    input_->setObjectName("Name");
    input_->setAccessibleName("Nome");
    input_->setPlaceholderText("Nome");
    if (!new_child_) input_->setText(Parts::q(ctx.app.child_name));
    input_->setFixedHeight(110);
    input_->setAlignment(Qt::AlignCenter);
    QFont f = Design::font(false, 800);
    f.setPixelSize(44); // fixed: the box is 110 high at every text scale
    input_->setFont(f);
    Design::set_sheet(input_,
                      QString("QLineEdit { background: %1; color: %2; border: 3px solid #c9dceb; "
                              "border-radius: %3px; padding: 0 24px; }")
                          .arg(Parts::q(Design::PAPEL), Parts::q(Design::TINTA))
                          .arg(Design::RAIO));
    // The limit counts characters, not the UTF-16 units of QLineEdit's own
    // maxLength, so a name with letters outside the basic plane keeps 20.
    connect(input_, &QLineEdit::textEdited, this, [this](const QString& text) {
        std::string typed = text.toStdString();
        if (Text::length(typed) <= MAX_CHARS) return;
        // setText() does not emit textEdited, so this handler does not call itself. It moves the
        // cursor to the end, though, so text within the limit must return before reaching it.
        input_->setText(Parts::q(Text::cut(typed, MAX_CHARS)));
    });
    connect(input_, &QLineEdit::returnPressed, this, &NameEntry::save);
    add(input_);
    // empty_ stays null when renaming; save() may touch it only under the same new_child_ test.
    if (new_child_) {
        QLabel* empty =
            Kit::_label("Escreva o nome da criança.", 30, false, qcolor(Design::ERRADO));
        empty->setObjectName("NameEmpty");
        empty->hide();
        empty_ = empty;
        add(empty);
    }

    QPushButton* keep = Kit::_button("Guardar", qcolor(Design::SOL));
    keep->setObjectName("Save");
    connect(keep, &QPushButton::clicked, this, &NameEntry::save);
    add(keep);

    QPushButton* back = Kit::_button("Voltar", qcolor(Design::PAPEL));
    back->setProperty("nav_back", true);
    connect(back, &QPushButton::clicked, this, [this] {
        if (new_child_)
            ctx.nav.show_parents();
        else
            ctx.nav.show_home();
    });
    add(back);
}

void NameEntry::showEvent(QShowEvent* event) {
    Screen::showEvent(event);
    input_->setFocus(Qt::OtherFocusReason);
}

void NameEntry::save() {
    if (left()) return;
    // Trimming comes before cutting, so leading spaces do not use up the limit: three spaces and
    // 20 letters keep all 20 letters.
    const std::string name = Text::cut(Text::trim(input_->text().toStdString()), MAX_CHARS);
    if (new_child_) {
        if (name.empty()) {
            empty_->show();
            return;
        }
        return ctx.nav._add_child(name);
    }
    // An empty name is accepted here and clears the stored one.
    ctx.app.child_name = name;
    ctx.app.save();
    Children::note_name(ctx.app);
    // The voice and the greeting are fetched before show_home(), so nothing of this screen is
    // needed once it has been left. The greeting must also come after the new name is in the
    // store.
    Voice& voice = ctx.voice;
    QString greeting = Home::_greeting(ctx.app);
    ctx.nav.show_home();
    voice.say(greeting);
}
