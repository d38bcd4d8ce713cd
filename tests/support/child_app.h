#pragma once
// The real app as a child process in drive mode, one command and one JSON
// answer at a time: offscreen, at scale 1, in Lisbon's time zone, with its
// data in the folder given, so no test touches a person's data.
#include <QByteArray>
#include <QJsonArray>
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

    bool tap(const QString& selector) { return ask("tap " + selector)["ok"].toBool(); }
    QString screen() { return ask("screen")["screen"].toString(); }
    // From home (going there first) through the gate's sum into the parents area.
    bool pass_gate() {
        if (screen() != "home" && ask("show home")["screen"].toString() != "home") return false;
        if (!tap("name=Parents") || screen() != "gate") return false;
        for (QChar c : QString::number(ask("gate")["gate"].toInt()))
            if (!tap(QString("name=Key_") + c)) return false;
        return tap("name=Key_OK") && screen() == "parents";
    }
    // The texts of the controls on show with that name, in the driver's order.
    QStringList texts_of(const QString& name) {
        QStringList out;
        for (const QJsonValue& w : ask("widgets")["widgets"].toArray())
            if (w.toObject()["name"].toString() == name) out << w.toObject()["text"].toString();
        return out;
    }
    QString text_of(const QString& name) { return texts_of(name).value(0); }
};
