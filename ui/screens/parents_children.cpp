// The parents area, the family's part: the children of the device (choosing
// whose report and settings the area shows, adding, removing) and the copy of
// a child's progress saved to a file and restored from one.
#include "ui/screens/parents.h"

#include "core/app.h"
#include "core/backup.h"
#include "core/children.h"
#include "core/clock.h"
#include "core/storage.h"
#include "platform/file_dialog.h"
#include "platform/photo.h"
#include "ui/kit/kit.h"
#include "ui/screens/adult.h"
#include "ui/screens/children.h"
#include "ui/screens/confirm.h"
#include "ui/screens/notice.h"
#include "ui/screens/reward_parts.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

using Design::qcolor;
using Parts::q;

namespace {

// Both file dialogs share this name and filter; copy_request() sets the title on its own copy and
// leaves the constant alone.
const FileDialog::Request COPY_FILES{"", "Cópias do Maralume", {"*.json"}};

FileDialog::Request copy_request(const QString& title) {
    FileDialog::Request r = COPY_FILES;
    r.title = title;
    return r;
}

// A typed name may hold anything: only its letters and digits go into the
// suggested file name.
QString file_safe(const QString& name) {
    // Path separators, dots and spaces all fall away: "Ana / Rui" becomes "AnaRui". The test looks
    // at one UTF-16 unit at a time, so letters outside the basic plane are dropped too, and the
    // result can be empty.
    QString out;
    for (QChar c : name)
        if (c.isLetterOrNumber()) out += c;
    return out;
}

} // namespace

void ParentsArea::children_card() {
    const Children::Family family = Children::read();
    const std::string held = Children::id_of(ctx.app);
    // A negative result from find() becomes place 0, so shown_name() gets a usable position even
    // when the open child is not in the list.
    const int place = std::max(0, family.find(held));
    const QString name = Chooser::shown_name(ctx.app.child_name, place);
    const bool several = family.children.size() > 1;
    QVBoxLayout* c = card("Children");
    Kit::_card_title(c, "Crianças");
    if (!several) {
        Kit::_card_line(c, "Cada criança pode ter o seu progresso e as suas definições neste "
                           "aparelho.");
    } else {
        Kit::_card_line(c, QString("O relatório e as definições desta página são de %1.").arg(name),
                        qcolor(Design::TINTA))
            ->setObjectName("Whose");
        for (std::size_t i = 0; i < family.children.size(); ++i) {
            const Children::Child& child = family.children[i];
            const bool on_show = child.id == held;
            // The child on show takes its name from the open store, the others from the family
            // list just read.
            QString shown =
                Chooser::shown_name(on_show ? ctx.app.child_name : child.name, static_cast<int>(i));
            Adult::WrapButton* b =
                Adult::left_button(on_show ? shown + " · a mostrar" : "Ver " + shown,
                                   qcolor(on_show ? Design::SOL : Design::PAPEL), 30, 96, !on_show);
            b->setObjectName("Child");
            b->setProperty("child", q(child.id));
            // The handler runs long after this method has returned, so it takes its own copy of
            // the id; child refers into the local family list.
            const std::string id = child.id;
            // The button of the child already on show is only a marker and gets no handler.
            if (!on_show)
                connect(b, &QPushButton::clicked, this,
                        [this, id] { ctx.nav.choose_child(id, true); });
            c->addWidget(b);
        }
        if (ctx.app.child_name.empty())
            Kit::_card_line(c, "Esta criança ainda não tem nome: dê-lhe um em «Nome da criança», "
                               "para as distinguir.");
    }
    // At the maximum a line of text takes the place of the button, so this card offers no way to
    // add one more.
    if (family.children.size() < static_cast<std::size_t>(Children::MOST)) {
        Adult::WrapButton* add_child =
            Adult::button("Adicionar uma criança", qcolor(Design::PAPEL), 32, 100, true);
        add_child->setObjectName("AddChild");
        connect(add_child, &QPushButton::clicked, this, [this] { ctx.nav.show_new_child(); });
        c->addWidget(add_child);
    } else {
        Kit::_card_line(c,
                        QString("Este aparelho já tem %1 crianças, o máximo.").arg(Children::MOST));
    }
    // Removing is offered only with two children or more, so the last one cannot be removed from
    // here. The name on the button is that of the child on show.
    if (several) {
        Adult::WrapButton* remove = Adult::button(QString("Apagar %1 deste aparelho").arg(name),
                                                  qcolor(Design::PAPEL), 32, 100, true);
        remove->setObjectName("RemoveChild");
        connect(remove, &QPushButton::clicked, this, [this] { ctx.nav.show_remove_child(); });
        c->addWidget(remove);
    }
}

void ParentsArea::backup_card() {
    QVBoxLayout* c = card("Backup");
    Kit::_card_title(c, "Cópia de segurança");
    QString whose =
        ctx.app.child_name.empty() ? QString("desta criança") : "de " + q(ctx.app.child_name);
    Kit::_card_line(c, QString("Uma cópia guarda o progresso e a fotografia do prémio %1 num "
                               "ficheiro, para levar para outro aparelho.")
                           .arg(whose));
    Adult::WrapButton* save =
        Adult::button("Guardar uma cópia", qcolor(Design::PAPEL), 32, 100, true);
    save->setObjectName("SaveCopy");
    connect(save, &QPushButton::clicked, this, [this] { save_copy(); });
    c->addWidget(save);
    Adult::WrapButton* restore =
        Adult::button("Repor uma cópia", qcolor(Design::PAPEL), 32, 100, true);
    restore->setObjectName("RestoreCopy");
    connect(restore, &QPushButton::clicked, this, [this] { restore_copy(); });
    c->addWidget(restore);
}

void ParentsArea::save_copy() {
    QString name = file_safe(q(ctx.app.child_name));
    // A child called Ana gets "maralume-Ana-" followed by the date. The hyphen after the name goes
    // in only with a name, so an empty one does not leave two in a row.
    QString file = QString("maralume-%1%2.json")
                       .arg(name.isEmpty() ? QString() : name + "-", q(Clock::local_date()));
    // The answer of the dialog may come when this area has already been destroyed; the QPointer is
    // null by then, where a plain this would dangle.
    QPointer<ParentsArea> self(this);
    FileDialog::save_file(window(), copy_request("Guardar uma cópia"), QDir::home().filePath(file),
                          [self](const QString& path) {
                              // An empty path means no file was chosen. The pointer has to be
                              // tested before left() is called through it.
                              if (path.isEmpty() || !self || self->left()) return;
                              self->write_copy(path);
                          });
}

void ParentsArea::write_copy(const QString& path) {
    std::string photo;
    const std::string photo_file = ctx.app.file(Store::GOAL_PHOTO);
    // The photo goes into the copy only when there is a goal, the goal is marked as having one and
    // the file exists. If reading it fails, the copy is made with an empty photo.
    if (!ctx.app.goal.empty() && Rec::bool_at(ctx.app.goal, "photo") && Storage::exists(photo_file))
        photo = Storage::read(photo_file).value_or("");
    const std::string text = Backup::make(ctx.app, photo, Clock::local_date());
    // Success and failure both leave a notice before the rebuild, because the new area picks it up
    // while it is being built.
    if (Storage::write_atomic_path(path.toStdString(), text))
        Notice::set(QString("Cópia guardada em %1.").arg(QFileInfo(path).fileName()), true);
    else
        Notice::set("Não foi possível guardar a cópia nesse sítio. Escolha outra pasta.");
    rebuild_top();
}

void ParentsArea::restore_copy() {
    QPointer<ParentsArea> self(this);
    FileDialog::open_file(window(), copy_request("Repor uma cópia"), [self](const QString& path) {
        if (path.isEmpty() || !self || self->left()) return;
        self->read_copy(path);
    });
}

// Reads and checks a chosen copy without changing the child's progress. A good copy is parked in
// RestoreCopy::pending() and the restore screen opens; a refused one leads back to this area with
// a notice that says why.
void ParentsArea::read_copy(const QString& path) {
    auto text = Storage::read_path(path.toStdString(), Backup::MAX_BYTES);
    RestoreCopy::Pending copy;
    if (text) copy.taken = Backup::take(*text);
    // The picture is decoded before the question is asked, so a copy whose photo cannot be read is
    // refused as a whole. This must stay ahead of the refusal tests below, which turn DAMAGED into
    // the general message.
    if (copy.taken.refusal == Backup::Taken::NONE && !copy.taken.photo.empty()) {
        // The size is passed along because image data may hold zero bytes, which would otherwise
        // end the array early.
        copy.photo = Photo::photo_from_bytes(
            QByteArray(copy.taken.photo.data(), static_cast<qsizetype>(copy.taken.photo.size())));
        if (copy.photo.isNull()) copy.taken.refusal = Backup::Taken::DAMAGED;
    }
    // The newer version is tested first: the general test below would catch it too and give the
    // wrong advice.
    if (copy.taken.refusal == Backup::Taken::NEWER) {
        Notice::set("Esta cópia vem de uma versão mais recente da app. Atualize a app e tente "
                    "outra vez.");
        return rebuild_top();
    }
    if (copy.taken.refusal != Backup::Taken::NONE) {
        Notice::set("Este ficheiro não é uma cópia do Maralume que a app consiga ler.");
        return rebuild_top();
    }
    // The copy must be in place before the restore screen is shown. Building the parents area
    // clears it again, so do not rebuild the area between these two steps.
    RestoreCopy::pending() = std::move(copy);
    ctx.nav.show_restore();
}
