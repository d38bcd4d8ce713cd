/*
 * Writes a spoken text on an overlay at the window's foot and hides it when its time is up and
 * speech has ended. show fills the label, places the panel and starts a timer that ends in wait,
 * which polls while speech goes on. The counter id_ ties each timer to its caption, so a timer
 * left from an older one does nothing.
 */
#include "ui/host/captions.h"

#include "core/design.h"
#include "core/speech.h"
#include "ui/host/timers.h"
#include "ui/kit/kit.h"
#include "ui/kit/panel.h"
#include "ui/look.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Caption time per character of text, and its bounds, in seconds.
constexpr double PER_CHAR = 0.07;
constexpr double MIN_SECS = 2.5;
constexpr double MAX_SECS = 8.0;
// While speech goes on, the caption asks again this often.
constexpr int POLL_MS = 300;
constexpr int SIDE = 24;
constexpr int INSIDE = 20;

} // namespace

Captions::Captions(QWidget* window, Timers& timers) : window_(window), timers_(timers) {
    overlay_ = new Panel(Design::with_alpha(Design::qcolor(Design::TINTA), 0.88), 24, window);
    overlay_->setObjectName("caption");
    auto* column = new QVBoxLayout(overlay_);
    column->setContentsMargins(INSIDE, INSIDE, INSIDE, INSIDE);
    label_ = new QLabel;
    label_->setObjectName("caption_text");
    // Plain text keeps characters such as < as they are instead of reading them as markup.
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignCenter);
    label_->setWordWrap(true);
    QPalette pal = label_->palette();
    pal.setColor(QPalette::WindowText, Design::qcolor(Design::PAPEL));
    label_->setPalette(pal);
    column->addWidget(label_);
    Kit::_pass_through(overlay_);
    overlay_->hide();
}

void Captions::show(const QString& text) {
    QString shown = text.trimmed();
    if (shown.isEmpty()) return;
    int id = ++id_;
    QFont f = Design::font(false, 700);
    f.setPixelSize(Design::fs(30));
    label_->setFont(f);
    label_->setText(shown);
    // The panel must be showing before place(), which returns at once for a hidden one.
    overlay_->show();
    overlay_->raise();
    place();
    timers_.after(static_cast<int>(std::lround(seconds(text) * 1000)), overlay_,
                  [this, id] { wait(id); });
}

double Captions::seconds(const QString& text) {
    // Counts code points, so an emoji outside the basic plane is one character, not two. 60
    // characters give 4.2 s; 10 are raised to 2.5 s and 200 are cut to 8 s.
    double chars = static_cast<double>(text.toUcs4().size());
    return std::clamp(chars * PER_CHAR, MIN_SECS, MAX_SECS);
}

void Captions::wait(int id) {
    if (id != id_) return;
    if (Speech::is_speaking()) {
        timers_.after(POLL_MS, overlay_, [this, id] { wait(id); });
        return;
    }
    overlay_->hide();
}

QString Captions::text() const {
    // isHidden asks about the overlay alone, so the caption counts even while the window itself is
    // not showing.
    return overlay_->isHidden() ? QString() : label_->text();
}

void Captions::place() {
    // A hidden caption is placed as it is shown; measuring it before would
    // load its font for nothing while the first screen is being built.
    if (overlay_->isHidden()) return;
    int w = std::max(0, window_->width() - 2 * SIDE);
    QLayout* layout = overlay_->layout();
    // The label wraps, so the height depends on the width. In a window of 1000 by 700 a panel 80
    // high gets x 24, y 596 and width 952.
    int h = layout->hasHeightForWidth() ? layout->heightForWidth(w) : overlay_->sizeHint().height();
    overlay_->setGeometry(SIDE, window_->height() - SIDE - h, w, h);
}
