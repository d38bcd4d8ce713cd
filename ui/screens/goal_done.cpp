/*
 * Celebrates a reached goal with the goal's text, its prize and a spoken summary. The reward text
 * and the photo are each optional, and the prize card appears if at least one is there. The goal
 * is marked as seen on the press of the button, not when the screen opens, so leaving another way
 * does not mark it here.
 */
#include "ui/screens/goal_done.h"

#include "core/app.h"
#include "platform/photo.h"
#include "ui/figures/octopus.h"
#include "ui/host/voice.h"
#include "ui/kit/kit.h"
#include "ui/screens/reward_parts.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using Design::qcolor;
using Parts::q;

namespace {

// The whole photo in proportion, centred in its box.
class Photo_ : public Painted {
  public:
    explicit Photo_(QImage image) : image_(std::move(image)) {}
    void paint(QPainter& p, QSizeF size) const override {
        // A null image or an empty box has no proportions to work with, so nothing is drawn.
        if (image_.isNull() || size.isEmpty()) return;
        // The largest size that fits: a 1200 by 800 photo in a 600 by 360 box becomes 540 by 360,
        // and the 60 left over put it 30 from the left edge.
        QSizeF fit = QSizeF(image_.size()).scaled(size, Qt::KeepAspectRatio);
        QRectF at((size.width() - fit.width()) / 2, (size.height() - fit.height()) / 2, fit.width(),
                  fit.height());
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(at, image_);
    }

  private:
    QImage image_;
};

} // namespace

GoalDone::GoalDone(const Context& context) : Screen(context) {
    Store& app = ctx.app;
    add(Parts::octopus("acertou", 360));
    add(Kit::_label("Objetivo cumprido!", 60, true));
    add(Kit::_label(q(app.goal_text()) + ".", 36));

    QString reward = q(Rec::text_at(app.goal, "reward"));
    QImage photo = Photo::goal_photo(app);
    if (!reward.isEmpty() || !photo.isNull()) {
        QVBoxLayout* card = Kit::_card();
        QWidget* panel = card->parentWidget();
        panel->setObjectName("Prize");
        card->addWidget(Kit::_label("O teu prémio:", 32, false, qcolor(Design::TINTA)));
        if (!photo.isNull()) {
            auto* shown = new Photo_(photo);
            shown->setObjectName("Photo");
            shown->setAccessibleName("Fotografia do prémio");
            shown->setFixedHeight(360);
            card->addWidget(shown);
        }
        if (!reward.isEmpty()) {
            QLabel* prize = Kit::_label(reward, 48, true, qcolor(Design::TINTA));
            prize->setObjectName("Reward");
            card->addWidget(prize);
        }
        add(panel);
    }
    add(Kit::_label("Mostra aos teus pais!", 40, true));
    QPushButton* fine = Kit::_button("Boa!", qcolor(Design::SOL));
    fine->setObjectName("Fine");
    connect(fine, &QPushButton::clicked, this, [this] {
        // Only an existing goal is marked; writing "seen" into an empty one would leave a goal
        // made of nothing but that mark. It is saved before the screen changes.
        if (ctx.app.goal.is_object() && !ctx.app.goal.empty()) {
            ctx.app.goal["seen"] = true;
            ctx.app.save();
        }
        ctx.nav.show_home();
    });
    add(fine);

    QString said = "Objetivo cumprido! ";
    // The reward is spoken only if there is text for it; a prize with just a photo goes straight
    // to the closing words.
    if (!reward.isEmpty()) said += QString("O teu prémio: %1. ").arg(reward);
    said += "Mostra aos teus pais!";
    ctx.voice.say(said);
}
