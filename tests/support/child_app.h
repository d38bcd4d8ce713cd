#pragma once
// The real app as a child process in drive mode, one command and one JSON
// answer at a time: offscreen, at scale 1, in Lisbon's time zone, with its
// data in the folder given, so no test touches a person's data.
#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class ChildApp {
  public:
    QProcess process;

    // extra: more of the environment, over the rest.
    ChildApp(const QString& data_home, const QStringList& args,
             const QProcessEnvironment& extra = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(extra);
        env.insert("XDG_DATA_HOME", data_home);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QT_SCALE_FACTOR", "1");
        env.insert("TZ", "Europe/Lisbon");
        process.setProcessEnvironment(env);
        process.start(APP_PATH, args);
    }
    ~ChildApp() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    ChildApp(const ChildApp&) = delete;
    ChildApp& operator=(const ChildApp&) = delete;

    // The answer line to one command, or empty when none came in time.
    QByteArray line(const QByteArray& command) {
        process.write(command + "\n");
        while (!process.canReadLine())
            if (!process.waitForReadyRead(20000)) return {};
        return process.readLine().trimmed();
    }
    QJsonObject ask(const QByteArray& command) {
        return QJsonDocument::fromJson(line(command)).object();
    }
    QJsonObject ask(const QString& command) { return ask(command.toUtf8()); }
    QJsonObject ask(const char* command) { return ask(QByteArray(command)); }
};
