/*
 * Checks that progress is saved when a window is minimised and when the process is told to end.
 * The first test works in this process and records App's hooks in a list; the second runs the
 * built app as a child with a data directory of its own.
 */
#include "core/app.h"
#include "core/storage.h"
#include "ui/host/lifecycle.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

class LifecycleTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

  private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        Storage::set_dir(dir.path().toStdString());
        Lifecycle::install(*qApp);
    }

    void minimising_saves_and_restoring_comes_back() {
        App = Store{};
        QStringList calls;
        App.hooks.notify_leave = [&] {
            // Looks for the file at the moment of the call, so the recorded text tells whether the
            // save came before the notification.
            calls << (Storage::exists("progress.json") ? "leave after save" : "leave unsaved");
        };
        App.hooks.notify_open = [&] { calls << "open"; };
        App.child_name = "Rita";
        QWidget window;
        window.show();
        window.setWindowState(Qt::WindowMinimized);
        QCoreApplication::processEvents();
        QCOMPARE(calls, QStringList{"leave after save"});
        Store back;
        back._load();
        QCOMPARE(QString::fromStdString(back.child_name), QString("Rita"));
        window.setWindowState(Qt::WindowNoState);
        QCoreApplication::processEvents();
        QCOMPARE(calls, (QStringList{"leave after save", "open"}));
        // Being restored again without having left reports nothing.
        window.setWindowState(Qt::WindowMaximized);
        QCoreApplication::processEvents();
        QCOMPARE(calls.size(), 2);
        // The hooks hold references to the local list, so they are dropped before it goes out of
        // scope.
        App.hooks = {};
    }

    void the_app_saves_when_terminated() {
        QTemporaryDir home;
        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", home.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        app.setProcessEnvironment(env);
        app.start(APP_PATH, {});
        QVERIFY(app.waitForStarted(5000));
        // waitForStarted returns as soon as the process runs, so this leaves it time to set itself
        // up before the signal.
        QTest::qWait(1500);
        app.terminate(); // SIGTERM, as a desktop session sends when logging out
        QVERIFY(app.waitForFinished(10000));
        // A process killed by an unhandled SIGTERM would report CrashExit here.
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        QVERIFY(QFileInfo::exists(home.path() + "/Maralume/progress.json"));
    }
};

QTEST_MAIN(LifecycleTest)
#include "lifecycle_test.moc"
