/*
 * Lets a parent put together a goal on three cards: what, until when, and the prize. All choices
 * live in one static draft rather than in the widgets, because most presses change the draft and
 * then rebuild the whole screen from it. Typing the reward updates the draft without a rebuild.
 * save() hands the draft to the store and brings the stored photo into line with it.
 */
#include "ui/screens/goal_editor.h"

#include "core/app.h"
#include "core/storage.h"
#include "platform/file_dialog.h"
#include "platform/photo.h"
#include "ui/kit/kit.h"
#include "ui/kit/painted.h"
#include "ui/screens/adult.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The range, step, starting value and unit of each kind of target: right answers run from 10 to
// 300 in tens and start at 40. For "minutes" the target counts days, up to 7; the minutes per day
// are a separate value in the draft. Each kind in KINDS needs a row here.
const GoalEditor::Limits LIMITS[] = {
    {"right", 10, 300, 10, 40, "respostas certas"},
    {"minutes", 1, 7, 1, 5, "dias"},
    {"islands", 1, 30, 1, 3, "ilhas"},
};

struct Kind {
    const char* id;
    const char* label;
};
const Kind KINDS[] = {{"right", "Respostas certas"},
                      {"minutes", "Minutos de estudo por dia"},
                      {"islands", "Ilhas com 3 estrelas"}};

struct Length {
    int days;
    const char* label;
};
// The days are what the draft stores and save() passes on; the label is just for show.
const Length LENGTHS[] = {{7, "1 semana"}, {14, "2 semanas"}, {30, "1 mês"}};

QColor paper() {
    return Design::qcolor(Design::PAPEL);
}

QColor sun() {
    return Design::qcolor(Design::SOL);
}

// The chosen photo, scaled to fit and centred with its proportions kept.
class Preview : public Painted {
  public:
    explicit Preview(QImage image) : image_(std::move(image)) {}
    void paint(QPainter& p, QSizeF size) const override {
        if (image_.isNull() || size.isEmpty()) return;
        // Fits the photo inside the box without cropping: one of 300 by 600 in a 500 by 240 box
        // becomes 120 by 240, drawn 190 from the left.
        QSizeF fit = QSizeF(image_.size()).scaled(size, Qt::KeepAspectRatio);
        QRectF at(QPointF((size.width() - fit.width()) / 2, (size.height() - fit.height()) / 2),
                  fit);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(at, image_);
    }

  private:
    QImage image_;
};

} // namespace

// Outlives each editor screen, which is what carries the choices across a rebuild. It also stays
// after the editor closes, until one is opened as fresh.
GoalEditor::Draft& GoalEditor::draft() {
    static Draft d;
    return d;
}

const GoalEditor::Limits& GoalEditor::limits(const std::string& kind) {
    for (const Limits& l : LIMITS)
        if (kind == l.kind) return l;
    // An unknown kind gets the first row, so callers can rely on a valid reference into the table.
    return LIMITS[0];
}

GoalEditor::GoalEditor(const Context& context, bool fresh) : Screen(context) {
    ctx.app.counting = false;
    // Must come before the cards, which read the draft as they are built. A rebuild passes false
    // and so keeps what was chosen.
    if (fresh) draft() = Draft{};
    add(Adult::head("Novo objetivo", 52, [this] { ctx.nav.show_parents(); }));
    what_card();
    when_card();
    prize_card();
    QPushButton* save_button = Kit::_button("Guardar objetivo", sun());
    save_button->setObjectName("SaveGoal");
    connect(save_button, &QPushButton::clicked, this, [this] { save(); });
    add(save_button);
}

void GoalEditor::rebuild() {
    // Asks the navigator for a new editor on the same draft, inside keep_scroll() so the parent
    // does not lose their place. Handlers change the draft first and call this last.
    Adult::keep_scroll(this, [this] { ctx.nav.show_goal_editor(false); });
}

void GoalEditor::what_card() {
    Draft& d = draft();
    QVBoxLayout* c = Kit::_card();
    c->parentWidget()->setObjectName("What");
    Kit::_card_title(c, "O quê");
    for (const Kind& k : KINDS) {
        bool chosen = d.kind == k.id;
        Adult::WrapButton* b =
            Adult::button(QString::fromUtf8(k.label), chosen ? sun() : paper(), 32, 96, !chosen);
        b->setObjectName(QString("Kind_") + k.id);
        std::string id = k.id;
        connect(b, &QPushButton::clicked, this, [this, id] {
            draft().kind = id;
            // The target goes back to the new kind's starting value, because a number from another
            // kind may not fit: 40 right answers would be above the limit of 30 islands.
            draft().target = limits(id).chosen;
            rebuild();
        });
        c->addWidget(b);
    }
    const Limits& l = limits(d.kind);
    c->addWidget(Adult::stepper(QString("%1 %2").arg(d.target).arg(QString::fromUtf8(l.unit)),
                                "Target", 48, 96, [this](int step) {
                                    // The limits are looked up again from the draft at press time;
                                    // the outer l belongs to a function that has already returned.
                                    const Limits& l = limits(draft().kind);
                                    // With "right", one step up from 40 gives 50, and a step up
                                    // from 300 would give 310 but is held at 300.
                                    draft().target = std::clamp(draft().target + step * l.step,
                                                                l.smallest, l.largest);
                                    rebuild();
                                }));
    // The second stepper appears for this kind alone, which needs two numbers: how many days, and
    // how many minutes on each.
    if (d.kind == "minutes")
        c->addWidget(Adult::stepper(
            QString("%1 min por dia").arg(d.minutes), "Minutes", 48, 96, [this](int step) {
                draft().minutes =
                    std::clamp(draft().minutes + step * MINUTES_STEP, MINUTES_MIN, MINUTES_MAX);
                rebuild();
            }));
    add(c->parentWidget());
}

void GoalEditor::when_card() {
    QVBoxLayout* c = Kit::_card();
    c->parentWidget()->setObjectName("When");
    Kit::_card_title(c, "Até quando");
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    for (const Length& len : LENGTHS) {
        // A length is highlighted only on an exact match, so a draft with any other number of days
        // would show none as chosen.
        bool chosen = draft().days == len.days;
        Adult::WrapButton* b =
            Adult::button(QString::fromUtf8(len.label), chosen ? sun() : paper(), 28, 90, !chosen);
        b->setObjectName(QString("Days_%1").arg(len.days));
        int days = len.days;
        connect(b, &QPushButton::clicked, this, [this, days] {
            draft().days = days;
            rebuild();
        });
        row->addWidget(b, 1);
    }
    c->addLayout(row);
    add(c->parentWidget());
}

void GoalEditor::prize_card() {
    Draft& d = draft();
    QVBoxLayout* c = Kit::_card();
    c->parentWidget()->setObjectName("Prize");
    Kit::_card_title(c, "Prémio");

    auto* reward = new QLineEdit;
    reward->setObjectName("Reward");
    reward->setAccessibleName("Prémio");
    reward->setMaxLength(REWARD_MAX);
    reward->setPlaceholderText("ex.: ida ao parque");
    // Puts back the text typed before a rebuild. The field is filled before textChanged is
    // connected, so this does not write to the draft.
    reward->setText(d.reward);
    reward->setMinimumHeight(100);
    QFont f = Design::font(false, 700);
    f.setPixelSize(Design::fs(36));
    reward->setFont(f);
    QPalette pal = reward->palette();
    pal.setColor(QPalette::Text, Design::qcolor(Design::TINTA));
    pal.setColor(QPalette::PlaceholderText, QColor(0x8a, 0x94, 0xa6));
    reward->setPalette(pal);
    Design::set_sheet(reward,
                      QString("QLineEdit { background: %1; color: %2; border: 3px solid #c9dceb;"
                              " border-radius: 20px; padding-left: 24px; padding-right: 24px; }"
                              "QLineEdit:focus { border-color: %3; }")
                          .arg(QString::fromStdString(Design::PAPEL),
                               QString::fromStdString(Design::TINTA),
                               QString::fromStdString(Design::MAR)));
    // Each edit goes straight to the draft with no rebuild, which would replace the field while
    // the parent is typing. The text is then already kept when another button rebuilds the screen.
    connect(reward, &QLineEdit::textChanged, this,
            [](const QString& text) { draft().reward = text; });
    c->addWidget(reward);

    bool has_photo = !d.photo.isNull();
    if (has_photo) {
        auto* preview = new Preview(d.photo);
        preview->setObjectName("PhotoPreview");
        preview->setAccessibleName("Fotografia do prémio");
        preview->setFixedHeight(240);
        c->addWidget(preview);
    }
    Adult::WrapButton* pick =
        Adult::button(has_photo ? "Mudar a fotografia" : "Juntar uma fotografia do prémio", paper(),
                      30, 96, true);
    pick->setObjectName("PickPhoto");
    connect(pick, &QPushButton::clicked, this, [this] { pick_photo(); });
    c->addWidget(pick);
    // Removing is offered only when there is a photo. It also clears the refusal, so no old
    // message remains beside the empty choice.
    if (has_photo) {
        Adult::WrapButton* drop = Adult::button("Tirar a fotografia", paper(), 28, 84, true);
        drop->setObjectName("DropPhoto");
        connect(drop, &QPushButton::clicked, this, [this] {
            draft().photo = QImage();
            draft().refused = false;
            rebuild();
        });
        c->addWidget(drop);
    }
    if (d.refused)
        Kit::_card_line(c, "Este ficheiro não é uma fotografia que a app consiga abrir.",
                        Design::qcolor(Design::ERRADO))
            ->setObjectName("PhotoRefused");
    Kit::_card_line(c, "Escrito por si. O texto e a fotografia ficam só neste aparelho.");
    add(c->parentWidget());
}

void GoalEditor::pick_photo() {
    FileDialog::Request request{
        "Fotografia do prémio", "Fotografias", {"*.jpg", "*.jpeg", "*.png", "*.webp"}};
    // The dialog answers through a callback that may come after this screen is gone, so it holds a
    // QPointer instead of this. An empty path, a destroyed editor or one already left all end
    // without a change.
    QPointer<GoalEditor> self(this);
    FileDialog::open_file(window(), request, [self](const QString& path) {
        if (path.isEmpty() || !self || self->left()) return;
        self->use_photo(path);
    });
}

void GoalEditor::use_photo(const QString& path) {
    QImage photo = Photo::photo_from_file(path);
    Draft& d = draft();
    // A file that cannot be read sets the message but leaves an earlier photo in the draft; a
    // readable one replaces the photo and clears the message.
    d.refused = photo.isNull();
    if (!photo.isNull()) d.photo = photo;
    rebuild();
}

void GoalEditor::save() {
    Draft& d = draft();
    // The minutes are passed whatever the kind, although the parent can set them only for
    // "minutes".
    ctx.app.set_goal(d.kind, d.target, d.reward.toStdString(), d.days, d.minutes);
    // The photo is kept in a file apart from the goal, so a draft without one removes any file
    // left there; otherwise the new goal would show the previous goal's prize.
    if (!d.photo.isNull())
        Photo::save_goal_photo(d.photo, ctx.app);
    else if (Storage::exists(ctx.app.file(Store::GOAL_PHOTO)))
        Storage::remove(ctx.app.file(Store::GOAL_PHOTO));
    ctx.nav.show_parents();
}
