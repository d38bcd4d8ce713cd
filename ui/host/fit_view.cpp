#include "ui/host/fit_view.h"

#include "ui/host/main.h"

#include "platform/platform.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QImage>
#include <QResizeEvent>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {
// The least window the column stays usable in.
constexpr int MIN_WIDTH = 270;
constexpr int MIN_HEIGHT = 480;
// The least buffer worth bringing in ahead: 1024 pages.
constexpr qint64 MIN_PREPARED_BYTES = 4 << 20;
} // namespace

FitView::FitView(Main* main) : FitView() {
    take(main);
}

FitView::FitView() {
    setObjectName("window");
    setScene(new QGraphicsScene(this));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                   QPainter::SmoothPixmapTransform);
    // The controller repaints what changed; the view only passes it on.
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setMinimumSize(MIN_WIDTH, MIN_HEIGHT);
}

FitView::~FitView() {
    buffer_ready();
}

void FitView::take(Main* main) {
    main_ = main;
    setWindowTitle(main->windowTitle());
    proxy_ = scene()->addWidget(main);
    // At the view's corner, wherever the controller stood as a window of its own.
    proxy_->setPos(0, 0);
    // Showing a widget inside a proxy still asks its own, never shown window
    // to repaint: a whole paint of the first screen into a buffer nobody sees,
    // before the view paints it again. Every later update goes to the proxy.
    QCoreApplication::removePostedEvents(main, QEvent::UpdateRequest);
    // The controller keeps its own minimum width in reference pixels.
    main->setMinimumWidth(0);
    // It covers the whole viewport, at any size of the window, and paints all
    // of it: the window's and the viewport's own backgrounds beneath it would
    // each be one more fill of the whole buffer before every frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void FitView::prepare_buffer() {
    // A small window's buffer costs less to bring in than the threads do.
    const QSize pixels = size() * devicePixelRatioF();
    if (touching_ || qint64(pixels.width()) * pixels.height() * 4 < MIN_PREPARED_BYTES) return;
    winId(); // the native window, and with it the backing store
    QBackingStore* store = backingStore();
    if (!store) return;
    // The size the first paint asks for, which then keeps this buffer.
    store->resize(size());
    auto* image = dynamic_cast<QImage*>(store->paintDevice());
    if (!image || image->isNull()) return;
    uchar* bits = image->bits();
    const qsizetype bytes = image->sizeInBytes();
    // In large pages, each a few hundred of the small ones to fault in.
    Platform::ask_large_pages(bits, std::size_t(bytes));
    // A few threads, as the system takes faults on several at once.
    const int threads = std::clamp(QThread::idealThreadCount() - 1, 1, 4);
    constexpr qsizetype PAGE = 4096;
    for (int k = 0; k < threads; ++k) {
        const qsizetype from = bytes * k / threads, to = bytes * (k + 1) / threads;
        // The buffer holds nothing yet: the first paint covers all of it.
        QThreadPool::globalInstance()->start([this, bits, from, to] {
            for (qsizetype i = from; i < to; i += PAGE) bits[i] = 0;
            touched_.release();
        });
    }
    touching_ = threads;
}

void FitView::buffer_ready() {
    if (!touching_) return;
    touched_.acquire(touching_);
    touching_ = 0;
}

bool FitView::event(QEvent* event) {
    // Whatever paints, resizes or drops the buffer comes after the threads:
    // nothing paints into it before the window is shown, and a native window
    // is dropped with a change of its id.
    switch (event->type()) {
    case QEvent::UpdateRequest:
    case QEvent::Paint:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WinIdChange:
        buffer_ready();
        break;
    default:
        break;
    }
    return QGraphicsView::event(event);
}

namespace {
long long monotonic_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Runs its work once, on the turn of the event loop after the first paint of
// the widget it watches (the frame is flushed to the window by then), or
// after a while should that paint never come (a window shown minimised).
class AfterFirstPaint : public QObject {
  public:
    AfterFirstPaint(QWidget* watched, std::function<void()> fn)
        : QObject(watched), watched_(watched), fn_(std::move(fn)) {
        watched->installEventFilter(this);
        QTimer::singleShot(FALLBACK_MS, this, [this] { fire(); });
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !queued_) {
            queued_ = true;
            QTimer::singleShot(0, this, [this] { fire(); });
        }
        return false;
    }

  private:
    static constexpr int FALLBACK_MS = 2000;
    void fire() {
        if (!fn_) return;
        watched_->removeEventFilter(this);
        auto fn = std::move(fn_);
        fn_ = nullptr;
        deleteLater();
        fn();
    }
    QWidget* watched_;
    std::function<void()> fn_;
    bool queued_ = false;
};
} // namespace

void FitView::after_first_paint(FitView& view, std::function<void()> fn) {
    new AfterFirstPaint(view.viewport(), std::move(fn));
}

void FitView::quit_after_first_paint(FitView& view) {
    // The moment on the system's monotonic clock, for the launch benchmark.
    after_first_paint(view, [] {
        std::printf("first_frame_ns %lld\n", monotonic_ns());
        std::fflush(stdout);
        QCoreApplication::quit();
    });
}

double FitView::scale() const {
    return proxy_ ? proxy_->scale() : 1.0;
}

QSize FitView::fitting(QSize available) {
    int h = std::max(MIN_HEIGHT, available.height());
    int w = h * Main::WIDTH / Main::HEIGHT;
    if (w > available.width()) {
        w = std::max(MIN_WIDTH, available.width());
        h = w * Main::HEIGHT / Main::WIDTH;
    }
    return {w, h};
}

void FitView::resizeEvent(QResizeEvent* event) {
    buffer_ready();
    QGraphicsView::resizeEvent(event);
    if (!proxy_) return;
    const double s = double(viewport()->width()) / Main::WIDTH;
    proxy_->setScale(s);
    proxy_->resize(Main::WIDTH, viewport()->height() / s);
    scene()->setSceneRect(0, 0, viewport()->width(), viewport()->height());
}
