/*
 * Runs one download at a time on a worker thread and hands its result back to the thread that owns
 * the downloader. fetch() queues the work through on_thread_, the module's transfer calls back
 * there, and done() is queued to the owner, where finished is emitted. The worker alone touches
 * transfer_, while running_ belongs to the owner's side, so neither has a lock. install() ties all
 * this to the store and to the application's quit.
 */
#include "platform/downloader.h"

#include "core/app.h"
#include "core/content.h"
#include "platform/module.h"
#include "platform/net/net_module.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>

#include <functional>

#ifndef MARALUME_CONTENT_URL
#define MARALUME_CONTENT_URL ""
#endif

namespace {

// The download module, looked for once in the app's modules folder.
const Net::Api* net_api() {
    // A failed lookup is kept too: after one null, later fetches report the missing module without
    // trying again.
    static const Net::Api* api =
        Platform::module_api<Net::Api>(Net::MODULE_FILE, Net::API_SYMBOL, Net::API_VERSION);
    return api;
}

} // namespace

Downloader::Settings Downloader::from_environment() {
    Settings s;
    QByteArray url = qgetenv("MARALUME_CONTENT_URL");
    // Strict parsing leaves a malformed address invalid, which file_url() then refuses.
    s.base = QUrl(url.isEmpty() ? QStringLiteral(MARALUME_CONTENT_URL) : QString::fromUtf8(url),
                  QUrl::StrictMode);
    QByteArray ca = qgetenv("MARALUME_CA_FILE");
    if (!ca.isEmpty()) {
        QFile file(QString::fromLocal8Bit(ca));
        if (file.open(QIODevice::ReadOnly)) s.extra_ca_pem = file.readAll();
    }
    return s;
}

QUrl Downloader::file_url(const QUrl& base) {
    // A lone "/" counts as no path: a base with port 8443 and path "/" keeps its port and gets
    // PATH, while path "/x" gives an empty URL.
    if (!base.isValid() || base.scheme() != "https" || base.host().isEmpty() ||
        !base.userInfo().isEmpty() || base.hasQuery() || base.hasFragment() ||
        !(base.path().isEmpty() || base.path() == "/"))
        return {};
    QUrl url = base;
    url.setPath(PATH);
    return url;
}

Downloader::Downloader(Settings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)) {
    thread_.setObjectName("downloads");
    on_thread_.moveToThread(&thread_);
}

Downloader::~Downloader() {
    stop();
}

void Downloader::stop() {
    // The transfer must be dropped on its own thread. The call blocks until that is done, so it
    // needs a running thread and must not come from the worker itself. Work queued earlier by
    // fetch() runs first, so its transfer is already there to abort.
    if (thread_.isRunning())
        QMetaObject::invokeMethod(
            &on_thread_,
            [this] {
                if (!transfer_) return;
                net_api()->abort(transfer_);
                transfer_->deleteLater();
                transfer_ = nullptr;
            },
            Qt::BlockingQueuedConnection);
    // A result already queued for the owner is ignored by done() once this is false.
    running_ = false;
    thread_.quit();
    thread_.wait();
}

bool Downloader::fetch() {
    if (running_) return false;
    QUrl url = file_url(settings_.base);
    if (url.isEmpty()) return false;
    if (!thread_.isRunning()) thread_.start();
    running_ = true;
    // The module is loaded, and the transfer made and started, on the
    // downloads thread: loading Qt's network and TLS libraries takes
    // milliseconds the interface should not wait for.
    QMetaObject::invokeMethod(
        &on_thread_,
        [this, url, deadline = settings_.deadline_ms, pem = settings_.extra_ca_pem] {
            const Net::Api* api = net_api();
            if (!api) {
                Result missing;
                missing.error = QStringLiteral("the download module cannot be loaded");
                QMetaObject::invokeMethod(
                    this, [this, missing] { done(missing); }, Qt::QueuedConnection);
                return;
            }
            transfer_ = api->make(url, deadline, pem, [this](const Result& result) {
                // Called from inside the transfer, which goes once it has returned.
                transfer_->deleteLater();
                transfer_ = nullptr;
                QMetaObject::invokeMethod(
                    this, [this, result] { done(result); }, Qt::QueuedConnection);
            });
            api->start(transfer_);
        },
        Qt::QueuedConnection);
    return true;
}

void Downloader::done(const Result& result) {
    if (!running_) return; // stopped meanwhile
    running_ = false;
    emit finished(result);
}

Downloader* Downloader::install(Store& store, Settings settings) {
    auto* downloader = new Downloader(std::move(settings), QCoreApplication::instance());
    connect(downloader, &Downloader::finished, downloader, [&store](const Result& result) {
        if (result.ok) Content::take_download(store, result.body.toStdString());
    });
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, downloader,
            &Downloader::stop);
    // The store keeps the hook and may call it after the downloader is deleted; the guarded
    // pointer is then null and nothing starts.
    QPointer<Downloader> alive(downloader);
    store.hooks.start_fetch = [alive] {
        if (alive) alive->fetch();
    };
    return downloader;
}
