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
        server.start(xvfb, {display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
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
        // The window is 1080 wide and as tall as the screen allows.
        QColor inside = screen.pixelColor(1079, 300), outside = screen.pixelColor(1085, 300);
        QVERIFY2(inside != QColor(Qt::black), "the window is narrower than 1080");
        QCOMPARE(outside, QColor(Qt::black));
        // The year-1 beach is drawn along the foot of the window.
        int bottom = 0;
        for (int y = screen.height() - 1; y > 0; --y)
            if (screen.pixelColor(540, y) != QColor(Qt::black)) {
                bottom = y;
                break;
            }
        QVERIFY(bottom > 900);
        QColor sand = screen.pixelColor(540, bottom - 10);
        QVERIFY2(qAbs(sand.red() - 0xe8) < 12 && qAbs(sand.green() - 0xc9) < 12 &&
                     qAbs(sand.blue() - 0x8f) < 12,
                 qPrintable("no sand at the foot: " + sand.name()));
    }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
