#pragma once
// The local HTTPS question server (content_server.py) as a child process, for
// the downloader's tests and benchmarks. Certificates are made once per process
// in a temporary folder: a test CA, a certificate for 127.0.0.1 and one for
// another host, both signed by it.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

class ContentServer {
  public:
    static QString script() {
        return QStringLiteral(SOURCE_DIR "/tests/platform/content_server.py");
    }

    // The folder with ca.pem, server.pem/key and other.pem/key; "" when openssl
    // or python3 failed.
    static QString certs() {
        static std::unique_ptr<QTemporaryDir> dir;
        static bool made = false;
        if (!dir) {
            dir = std::make_unique<QTemporaryDir>();
            made = QProcess::execute("python3", {script(), "certs", dir->path()}) == 0;
        }
        return made ? dir->path() : QString();
    }
    static QString ca_file() { return certs() + "/ca.pem"; }
    // The test CA's certificate as PEM text.
    static QByteArray ca_pem() {
        QFile file(ca_file());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Starts serving in the given mode (see the script); the certificate is the
    // one for 127.0.0.1 unless another host's is asked for.
    bool start(const QString& mode, const QString& body_file = {}, bool other_host = false) {
        QString dir = certs();
        if (dir.isEmpty()) return false;
        log_ = log_dir_.filePath("requests.log");
        QString cert = other_host ? "other" : "server";
        QStringList args = {script(), "serve",
                            "--cert", dir + "/" + cert + ".pem",
                            "--key",  dir + "/" + cert + ".key",
                            "--mode", mode,
                            "--log",  log_};
        if (!body_file.isEmpty()) args << "--body" << body_file;
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start("python3", args);
        if (!process_.waitForStarted(10000)) return false;
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(20000)) return false;
        port_ = process_.readLine().trimmed().toInt();
        return port_ > 0;
    }

    ~ContentServer() {
        process_.kill();
        process_.waitForFinished(5000);
    }

    QString base() const { return QStringLiteral("https://127.0.0.1:%1").arg(port_); }
    int port() const { return port_; }

    // Every request seen so far: {"method", "target", "version", "headers": [[k, v]...]}.
    QList<QJsonObject> requests() const {
        QList<QJsonObject> out;
        QFile f(log_);
        if (!f.open(QIODevice::ReadOnly)) return out;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (!line.trimmed().isEmpty()) out << QJsonDocument::fromJson(line).object();
        return out;
    }

  private:
    QTemporaryDir log_dir_;
    QString log_;
    QProcess process_;
    int port_ = 0;
};
