#pragma once
// The X server the app and its plain peer are measured under: an Xvfb of its
// own on a free display number, stopped when the benchmark ends.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QThread>

namespace Bench {

class Display {
  public:
    // Starts Xvfb on a free display number; empty when it cannot.
    QString start() {
        QString xvfb = QStandardPaths::findExecutable("Xvfb");
        if (xvfb.isEmpty()) return {};
        name_ = ":" + QString::number(70 + QCoreApplication::applicationPid() % 20);
        server_.start(xvfb, {name_, "-screen", "0", "1366x768x24", "-nolisten", "tcp"});
        if (!server_.waitForStarted(5000)) return {};
        QThread::msleep(800);
        return name_;
    }
    // Points env at this server (xvfb) or at no display at all; false when
    // no server could be started.
    bool prepare(QProcessEnvironment& env, bool xvfb) {
        env.remove("QT_SCALE_FACTOR");
        if (!xvfb) {
            env.insert("QT_QPA_PLATFORM", "offscreen");
            return true;
        }
        QString name = start();
        if (name.isEmpty()) return false;
        env.remove("QT_QPA_PLATFORM");
        env.insert("DISPLAY", name);
        return true;
    }
    ~Display() {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            server_.waitForFinished(5000);
        }
    }

  private:
    QString name_;
    QProcess server_;
};

} // namespace Bench
