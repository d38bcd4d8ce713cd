#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The real window on a real X server: what the backing store shows, which a
// widget grab does not (a grab renders fine even when the screen shows a
// clipped, half-drawn window).
class WindowTest : public QObject {
    Q_OBJECT

  private slots:
    void the_window_shows_the_sea_and_the_beach() {
        QString xvfb = QStandardPaths::findExecutable("Xvfb");
        QString import = QStandardPaths::findExecutable("import");
        if (xvfb.isEmpty() || import.isEmpty()) QSKIP("no Xvfb or ImageMagick here");
        QTemporaryDir home;
        const QString display = ":" + QString::number(90 + QCoreApplication::applicationPid() % 9);
        QProcess server;
        // A common laptop screen, landscape and not tall.
        server.start(xvfb, {display, "-screen", "0", "1366x768x24", "-nolisten", "tcp"});
        QVERIFY(server.waitForStarted(5000));
        QTest::qWait(800);

        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM");
        env.remove("QT_SCALE_FACTOR");
        env.insert("DISPLAY", display);
        env.insert("XDG_DATA_HOME", home.path());
        app.setProcessEnvironment(env);
        app.start(APP_PATH, {});
        QVERIFY(app.waitForStarted(5000));
        QTest::qWait(3000);

        const QString shot = home.path() + "/screen.png";
        QProcess grab;
        grab.setProcessEnvironment(env);
        grab.start(import, {"-display", display, "-window", "root", shot});
        QVERIFY(grab.waitForFinished(10000));
        app.terminate();
        app.waitForFinished(10000);
        server.terminate();
        server.waitForFinished(5000);

        QImage screen(shot);
        QVERIFY(!screen.isNull());
        // The window is 9:16 and as tall as the screen allows, so the whole
        // 1080-wide column shows about 420 pixels wide.
        int width = 0;
        while (width < screen.width() && screen.pixelColor(width, 300) != QColor(Qt::black))
            ++width;
        QVERIFY2(width >= 380 && width <= 440, qPrintable(QString::number(width)));
        int bottom = 0;
        for (int y = screen.height() - 1; y > 0; --y)
            if (screen.pixelColor(width / 2, y) != QColor(Qt::black)) {
                bottom = y;
                break;
            }
        QVERIFY2(std::abs((bottom + 1) * 9 - width * 16) < 16 * 4,
                 qPrintable(QString::number(bottom)));
        // The home screen's top row is drawn scaled with the column, whole:
        // the title's dark ink starts just inside the left margin and the
        // parents button's text reaches near the right one.
        int left = width, right = -1;
        for (int y = 0; y < bottom / 8; ++y)
            for (int x = 0; x < width; ++x) {
                QColor c = screen.pixelColor(x, y);
                if (c.red() + c.green() + c.blue() < 200) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        QVERIFY2(right > left, "no title at the top");
        QVERIFY2(left > 0 && left < width / 6, qPrintable(QString::number(left)));
        QVERIFY2(right > width * 3 / 4 && right < width - 4, qPrintable(QString::number(right)));
        // The year-1 beach is drawn along the foot of the window.
        QColor sand = screen.pixelColor(width / 2, bottom - 10);
        QVERIFY2(qAbs(sand.red() - 0xe8) < 12 && qAbs(sand.green() - 0xc9) < 12 &&
                     qAbs(sand.blue() - 0x8f) < 12,
                 qPrintable("no sand at the foot: " + sand.name()));
    }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
