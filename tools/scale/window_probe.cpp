// Shows a window shaped like the app (a 1080-wide reference column in a
// scroll host, pixel-size fonts, a style-sheet button, a painted figure) and
// prints the geometry and device pixel ratios Qt ends up with, so the effect
// of QT_SCALE_FACTOR and of the alternatives can be screenshotted.
//
//   window_probe [--grab out.png] [--quit-ms N] [--fit] [--click X,Y]
//                [--hint X,Y] [--repaints N]
//
// --fit    shows the host inside a QGraphicsView scaled to the window width
//          (the window opens 9:16 within the screen) instead of relying on
//          Qt's device pixel ratio.
// --click  sends a left click at window pixel X,Y and reports what it hit.
// --hint   moves the pointer to window pixel X,Y so its tooltip shows.
// --repaints  repaints the window N times and reports the mean time.
#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdio>

namespace {

constexpr int kReferenceWidth = 1080;

class Figure : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor("#ffe9a8"));
        p.setPen(QPen(Qt::darkBlue, 8));
        p.setBrush(QColor("#4aa3df"));
        p.drawEllipse(rect().adjusted(20, 20, -20, -20));
        p.setPen(QPen(Qt::red, 4));
        p.setBrush(Qt::NoBrush);
        p.drawLine(0, 0, width(), height());
        p.drawRect(rect().adjusted(2, 2, -2, -2));
    }
    void mousePressEvent(QMouseEvent* e) override {
        std::printf("figure pressed at %.1f,%.1f (reference px)\n", e->position().x(),
                    e->position().y());
    }
};

QWidget* make_column() {
    auto* col = new QWidget;
    col->setObjectName("column");
    col->setFixedSize(kReferenceWidth, 1920);
    col->setStyleSheet("#column { background: #bfe6f2; }");
    auto* lay = new QVBoxLayout(col);
    lay->setContentsMargins(40, 40, 40, 40);
    lay->setSpacing(30);

    auto* title = new QLabel("Título grande");
    title->setObjectName("title");
    QFont f = title->font();
    f.setPixelSize(120);
    f.setBold(true);
    title->setFont(f);
    title->setStyleSheet("background: #ffffff; color: #13315c;");
    title->setFixedHeight(200);
    lay->addWidget(title);

    auto* button = new QPushButton("Começar");
    button->setObjectName("button");
    button->setFixedHeight(180);
    button->setStyleSheet("QPushButton { font-size: 80px; color: white; background: #e4572e;"
                          " border: 12px solid #13315c; border-radius: 60px; }");
    button->setToolTip("Toca para começar");
    QObject::connect(button, &QPushButton::clicked, [] { std::printf("button clicked\n"); });
    lay->addWidget(button);

    auto* fig = new Figure;
    fig->setObjectName("figure");
    fig->setFixedSize(1000, 600);
    lay->addWidget(fig);
    lay->addStretch(1);
    return col;
}

QScrollArea* make_host() {
    auto* scroll = new QScrollArea;
    scroll->setObjectName("host");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(make_column());
    return scroll;
}

// Lays the host out in reference pixels and scales the result to the view's
// width; events reach the host already mapped back to reference pixels.
class FitView : public QGraphicsView {
  public:
    explicit FitView(QWidget* host) {
        setScene(new QGraphicsScene(this));
        proxy_ = scene()->addWidget(host);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                       QPainter::SmoothPixmapTransform);
    }
    double scale() const { return proxy_->scale(); }

  protected:
    void resizeEvent(QResizeEvent* e) override {
        QGraphicsView::resizeEvent(e);
        const double s = double(viewport()->width()) / kReferenceWidth;
        proxy_->setScale(s);
        proxy_->resize(kReferenceWidth, viewport()->height() / s);
        scene()->setSceneRect(0, 0, viewport()->width(), viewport()->height());
    }

  private:
    QGraphicsProxyWidget* proxy_;
};

void report(QWidget* top, QWidget* host) {
    QWindow* w = top->windowHandle();
    QScreen* s = top->screen();
    std::printf("screen %dx%d dpr %.3f logical dpi %.1f\n", s->geometry().width(),
                s->geometry().height(), s->devicePixelRatio(), s->logicalDotsPerInch());
    std::printf("window %dx%d (logical) dpr %.3f\n", top->width(), top->height(),
                w ? w->devicePixelRatio() : 0.0);
    if (auto* fit = dynamic_cast<FitView*>(top)) std::printf("fit scale %.4f\n", fit->scale());
    for (const char* name : {"host", "column", "title", "button", "figure"}) {
        auto* c = host->objectName() == name ? host : host->findChild<QWidget*>(name);
        std::printf("  %-6s %4dx%-4d at %d,%d\n", name, c->width(), c->height(), c->x(), c->y());
    }
    auto* button = host->findChild<QWidget*>("button");
    const QPoint g = button->mapToGlobal(QPoint(0, 0));
    std::printf("button mapToGlobal(0,0) %d,%d  host grab %dx%d\n", g.x(), g.y(),
                host->grab().width(), host->grab().height());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QString grab_path;
    int quit_ms = 1500;
    bool fit = false;
    QPoint click(-1, -1);
    int repaints = 0;
    QPoint hint(-1, -1);
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--fit")
            fit = true;
        else if (i + 1 < args.size() && args[i] == "--grab")
            grab_path = args[++i];
        else if (i + 1 < args.size() && args[i] == "--quit-ms")
            quit_ms = args[++i].toInt();
        else if (i + 1 < args.size() && args[i] == "--hint") {
            const QStringList xy = args[++i].split(',');
            hint = QPoint(xy.value(0).toInt(), xy.value(1).toInt());
        } else if (i + 1 < args.size() && args[i] == "--repaints")
            repaints = args[++i].toInt();
        else if (i + 1 < args.size() && args[i] == "--click") {
            const QStringList xy = args[++i].split(',');
            click = QPoint(xy.value(0).toInt(), xy.value(1).toInt());
        }
    }

    QScrollArea* host = make_host();
    QWidget* top = host;
    if (fit) {
        top = new FitView(host);
        const QRect avail = app.primaryScreen()->availableGeometry();
        const int h = avail.height();
        top->resize(h * 9 / 16, h);
    } else {
        top->resize(kReferenceWidth, 1300);
    }
    top->setWindowTitle("scale_probe");
    top->move(0, 0);
    top->show();

    if (hint.x() >= 0) {
        QTimer::singleShot(quit_ms / 2, [&] {
            QWidget* target = fit ? static_cast<FitView*>(top)->viewport() : host->viewport();
            QTest::mouseMove(target, hint);
            QTimer::singleShot(200, [&, target] {
                // Deliver the tooltip request where the application would: the
                // widget under the pointer, which for the fit view is its viewport.
                QWidget* under = fit ? target : target->childAt(hint);
                QHelpEvent e(QEvent::ToolTip, under->mapFrom(target, hint),
                             target->mapToGlobal(hint));
                QCoreApplication::sendEvent(under, &e);
                std::printf("hint at %d,%d: button under mouse %d, tooltip accepted %d\n", hint.x(),
                            hint.y(), host->findChild<QWidget*>("button")->underMouse(),
                            e.isAccepted());
            });
        });
    }
    QTimer::singleShot(quit_ms, [&] {
        report(top, host);
        if (click.x() >= 0) {
            QWidget* target = fit ? static_cast<FitView*>(top)->viewport() : top;
            QTest::mouseClick(target, Qt::LeftButton, {}, click);
        }
        if (repaints > 0) {
            QWidget* target = fit ? static_cast<FitView*>(top)->viewport() : host->viewport();
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < repaints; ++i) target->repaint();
            std::printf("repaint mean %.3f ms\n", double(t.nsecsElapsed()) / 1e6 / repaints);
        }
        if (!grab_path.isEmpty()) {
            // What reached the window system, not a fresh render of the widgets.
            const QPixmap shot = top->screen()->grabWindow(top->winId());
            shot.save(grab_path);
            std::printf("grabbed %dx%d -> %s\n", shot.width(), shot.height(),
                        qPrintable(grab_path));
        }
        app.quit();
    });
    return app.exec();
}
