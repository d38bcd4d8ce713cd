#include "ui/kit/painted.h"

#include <QGraphicsProxyWidget>
#include <QImage>
#include <QThreadPool>
#include <QTransform>

#include <cmath>
#include <future>

struct Painted::Ahead {
    QSize size;
    QByteArray state;
    std::shared_future<QImage> image;
};

Painted::Painted(QWidget* parent, bool takes_pointer) : QWidget(parent) {
    if (!takes_pointer) setAttribute(Qt::WA_TransparentForMouseEvents);
}

Painted::~Painted() {
    // The drawing may still be being made from the state it copied; it is
    // waited for, as nothing else holds it.
    if (ahead_ && ahead_->image.valid()) ahead_->image.wait();
}

void Painted::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) return;
    shown_ = true;
    // Only where it can be laid down pixel for pixel: not in a scaled view.
    const QGraphicsProxyWidget* proxy = window()->graphicsProxyWidget();
    if ((proxy && proxy->sceneTransform().type() > QTransform::TxTranslate) ||
        devicePixelRatioF() != 1.0)
        return;
    Drawing draw = drawing();
    if (!draw || width() <= 0 || height() <= 0) return;
    auto ahead = std::make_unique<Ahead>();
    ahead->size = size();
    ahead->state = state();
    auto made = std::make_shared<std::promise<QImage>>();
    ahead->image = made->get_future().share();
    // The pixels are taken here and freed here after the paint, so that the
    // memory stays with this thread's heap rather than piling up in the
    // drawing thread's; the image goes over alone, and is drawn in place.
    auto pixels = std::make_shared<QImage>(size(), QImage::Format_ARGB32_Premultiplied);
    const bool started =
        QThreadPool::globalInstance()->tryStart([made, pixels, draw = std::move(draw)] {
            QImage image = std::move(*pixels);
            image.fill(Qt::transparent);
            {
                QPainter p(&image);
                draw(p, QSizeF(image.size()));
            }
            made->set_value(std::move(image));
        });
    // With every thread of the pool busy, the first paint draws it.
    if (started) ahead_ = std::move(ahead);
}

void Painted::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (ahead_) {
        const std::unique_ptr<Ahead> ahead = std::move(ahead_);
        const QImage image = ahead->image.get();
        // Laid down as it is only where each of its pixels is one on the screen.
        const QTransform to_device = p.deviceTransform();
        const bool pixel_for_pixel = to_device.type() <= QTransform::TxTranslate &&
                                     to_device.dx() == std::floor(to_device.dx()) &&
                                     to_device.dy() == std::floor(to_device.dy()) &&
                                     devicePixelRatioF() == 1.0;
        if (pixel_for_pixel && !image.isNull() && ahead->size == size() &&
            ahead->state == state()) {
            p.drawImage(0, 0, image);
            return;
        }
    }
    paint(p, QSizeF(size()));
}
