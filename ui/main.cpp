#include "main.h"

#include "app.h"
#include "design.h"

#include <QLinearGradient>
#include <QPainter>

Main::Main(QWidget* parent) : QWidget(parent) {
    setObjectName("main");
    setWindowTitle("Maralume");
    resize(WIDTH, HEIGHT);
    setMinimumWidth(WIDTH);
    frame_clock_.start();
    connect(&frame_timer_, &QTimer::timeout, this, &Main::frame);
    frame_timer_.start(16);
}

void Main::frame() {
    double secs = static_cast<double>(frame_clock_.restart()) / 1000.0;
    App.count_frame(secs);
}

void Main::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const Design::Look& look = Design::year(App.year);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(QString::fromStdString(look.top)));
    g.setColorAt(1, QColor(QString::fromStdString(look.bottom)));
    p.fillRect(rect(), g);
}
