#pragma once
// The daily download of the question file: one plain GET over verified TLS of a
// fixed address, carrying nothing about the child. The transfer runs on a
// thread of its own; its completion is delivered on the thread that owns the
// downloader (the user-interface thread).
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThread>
#include <QUrl>

class Store;

class Downloader : public QObject {
    Q_OBJECT
  public:
    // The whole transfer, redirects included, must end within this time, however
    // steadily the bytes come in.
    static constexpr int DEADLINE_MS = 20000;
    static constexpr int MAX_REDIRECTS = 3;
    static constexpr const char* PATH = "/maralume/perguntas.json";

    struct Settings {
        // Scheme (https), host and optional port; the fixed path is added to it.
        QUrl base;
        int deadline_ms = DEADLINE_MS;
        // Trusted besides the system's certificate authorities: PEM text.
        QByteArray extra_ca_pem;
    };
    // The built-in server (set at build time), or MARALUME_CONTENT_URL when the
    // environment sets it; the certificates of the PEM file MARALUME_CA_FILE.
    static Settings from_environment();
    // The full address of the file, or an empty URL when the base is not a bare
    // https address (no path, query, fragment or user name).
    static QUrl file_url(const QUrl& base);

    struct Result {
        // A 200 response whose whole body arrived within the limits.
        bool ok = false;
        int status = 0; // of the last response seen, 0 when none came
        QByteArray body;
        QString error; // why it failed, for tests and tools; never shown
    };

    explicit Downloader(Settings settings, QObject* parent = nullptr);
    ~Downloader() override;

    // Starts the download unless one is running; false when none was started
    // (no https address). A download module that cannot be loaded ends the
    // download with an error.
    bool fetch();
    bool running() const { return running_; }

    // Drops a running download without a word and ends the thread; the
    // application calls it as it quits, while everything the thread may be
    // loading is still there. fetch() starts a new thread afterwards.
    void stop();

    // Gives the store its one downloader: check_content starts it, and an
    // accepted file replaces the downloaded questions and the cache. The
    // downloader belongs to the application object.
    static Downloader* install(Store& store, Settings settings = from_environment());

  signals:
    void finished(const Downloader::Result& result);

  private:
    void done(const Result& result);

    Settings settings_;
    QThread thread_;
    QObject on_thread_; // lives on thread_: the context of the work sent there
    bool running_ = false;
    // Made by the download module; touched only on thread_.
    QObject* transfer_ = nullptr;
};
