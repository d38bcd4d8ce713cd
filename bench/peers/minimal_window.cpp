// The plain peer of the app's launch: a Qt Widgets window of the same size
// painting one gradient, which prints the moment its first frame is painted
// (on the monotonic clock, as the app's --first-frame does) and its resident
// memory then, and quits.
#include <QApplication>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <ctime>

// Resident memory of this process, from /proc/self/status; -1 without it.
long resident_kb() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmRSS: %ld", &kb) == 1) break;
    std::fclose(f);
    return kb;
}

class Sea : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor("#9be0f0"));
        g.setColorAt(1, QColor("#5cc3e3"));
        p.fillRect(rect(), g);
        if (!quitting_) {
            quitting_ = true;
            QTimer::singleShot(0, qApp, [] {
                timespec t{};
                clock_gettime(CLOCK_MONOTONIC, &t);
                std::printf("first_frame_ns %lld\n",
                            static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
                std::printf("rss_kb %ld\n", resident_kb());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
    }

  private:
    bool quitting_ = false;
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Sea window;
    // The app's window size: the reference 1080 x 1920 without a display,
    // else 9:16 as tall as the screen allows.
    QSize size(1080, 1920);
    if (QGuiApplication::platformName() != "offscreen")
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            int h = std::max(480, screen->availableGeometry().height() - 32);
            size = QSize(h * 1080 / 1920, h);
        }
    window.resize(size);
    window.show();
    return app.exec();
}
