#include "ui/kit/ahead.h"

#include <QThreadPool>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <future>
#include <utility>
#include <vector>

namespace Kit {

struct Ahead::Job {
    QTransform to_device;
    QPainter::RenderHints hints;
    QPoint at; // the device pixel of the image's top-left corner
    QImage image;
    std::future<void> done;
};

namespace {

// The widgets whose drawing is under way or waits to be put down.
std::vector<Ahead*>& started() {
    static std::vector<Ahead*> list;
    return list;
}

void forget(Ahead* ahead) {
    auto& list = started();
    list.erase(std::remove(list.begin(), list.end(), ahead), list.end());
}

long long g_put_down = 0;

// A drawing bigger than this is not worth its memory: the window itself.
constexpr qint64 MAX_PIXELS = 2048 * 2048;

// Two mappings the same to well under a pixel's subdivision across any
// window (glyphs are placed to a quarter pixel).
bool same_mapping(const QTransform& a, const QTransform& b) {
    if (a.type() > QTransform::TxScale || b.type() > QTransform::TxScale) return false;
    auto near = [](qreal x, qreal y) { return std::abs(x - y) < 1e-6; };
    return near(a.m11(), b.m11()) && near(a.m22(), b.m22()) && near(a.dx(), b.dx()) &&
           near(a.dy(), b.dy());
}

} // namespace

Ahead::~Ahead() {
    drop_ahead();
}

void Ahead::start_under(QWidget* root, const QTransform& root_to_device,
                        QPainter::RenderHints hints) {
    if (!root) return;
    const QRect shown = root->rect();
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        auto* ahead = dynamic_cast<Ahead*>(widget);
        if (!ahead || !widget->isVisibleTo(root)) continue;
        const QPoint at = widget->mapTo(root, QPoint(0, 0));
        if (!shown.intersects(QRect(at, widget->size()))) continue;
        ahead->start_ahead(QTransform::fromTranslate(at.x(), at.y()) * root_to_device, hints);
    }
}

void Ahead::finish_all() {
    // drop_ahead takes each out of the list.
    while (!started().empty()) started().back()->drop_ahead();
}

int Ahead::pending() {
    return int(started().size());
}

long long Ahead::put_down() {
    return g_put_down;
}

void Ahead::draw_ahead(QSize size, const QTransform& to_device, QPainter::RenderHints hints,
                       std::function<void(QPainter&)> draw) {
    drop_ahead();
    if (size.isEmpty() || to_device.type() > QTransform::TxScale) return;
    const QRectF device = to_device.mapRect(QRectF(QPointF(0, 0), QSizeF(size)));
    const QPoint at(int(std::floor(device.left())), int(std::floor(device.top())));
    const QSize pixels(int(std::ceil(device.right())) - at.x(),
                       int(std::ceil(device.bottom())) - at.y());
    if (pixels.isEmpty() || qint64(pixels.width()) * pixels.height() > MAX_PIXELS) return;
    auto job = std::make_shared<Job>();
    job->to_device = to_device;
    job->hints = hints;
    job->at = at;
    // The pixels are allocated here, where they are freed: memory freed on
    // another thread than the one that took it stays with that thread's
    // heap. The pool thread clears them, and takes the page faults.
    job->image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    if (job->image.isNull()) return;
    const QTransform local = to_device * QTransform::fromTranslate(-at.x(), -at.y());
    auto done = std::make_shared<std::promise<void>>();
    job->done = done->get_future();
    // Only the job's image is drawn on, and this thread looks at it only
    // once the job says it is done.
    QImage* image = &job->image;
    QThreadPool::globalInstance()->start([done, image, local, hints, draw = std::move(draw)] {
        image->fill(Qt::transparent);
        {
            QPainter p(image);
            p.setRenderHints(hints, true);
            p.setRenderHints(~hints, false);
            p.setTransform(local);
            draw(p);
        }
        done->set_value();
    });
    job_ = std::move(job);
    started().push_back(this);
}

bool Ahead::put_ahead(QPainter& p) {
    if (!job_) return false;
    const std::shared_ptr<Job> job = std::move(job_);
    forget(this);
    job->done.wait();
    const QTransform to_device = p.deviceTransform();

    if (!same_mapping(to_device, job->to_device) || p.renderHints() != job->hints) return false;
    bool invertible = false;
    // What lies between the painter's world and the device: the view, the
    // redirection into the window, the device's own scale.
    const QTransform between = p.worldTransform().inverted(&invertible) * to_device;
    if (!invertible) return false;
    const QTransform back = between.inverted(&invertible);
    if (!invertible) return false;
    p.save();
    p.setWorldTransform(QTransform::fromTranslate(job->at.x(), job->at.y()) * back);
    p.drawImage(QPoint(0, 0), job->image);
    p.restore();
    ++g_put_down;
    return true;
}

void Ahead::drop_ahead() {
    if (!job_) return;
    forget(this);
    job_->done.wait();
    job_.reset();
}

} // namespace Kit
