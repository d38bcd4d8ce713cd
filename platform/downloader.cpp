#include "platform/downloader.h"

#include "core/app.h"
#include "core/content.h"
#include "platform/net/net_module.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>
#include <QPointer>

#include <functional>

#ifndef MARALUME_CONTENT_URL
#define MARALUME_CONTENT_URL ""
#endif

namespace {

// The download module, looked for once in the app's modules folder.
const Net::Api* net_api() {
    static const Net::Api* api = []() -> const Net::Api* {
        QLibrary module(Platform::modules_dir() + "/" + Net::MODULE_FILE);
        using Entry = const Net::Api* (*)();
        auto entry = reinterpret_cast<Entry>(module.resolve(Net::API_SYMBOL));
        const Net::Api* found = entry ? entry() : nullptr;
        return found && found->version == Net::API_VERSION ? found : nullptr;
    }();
    return api;
}

} // namespace

Downloader::Settings Downloader::from_environment() {
    Settings s;
    QByteArray url = qgetenv("MARALUME_CONTENT_URL");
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
}

Downloader::~Downloader() {
    stop();
}

void Downloader::stop() {
    if (transfer_) {
        QObject* t = transfer_;
        transfer_ = nullptr;
        const Net::Api* api = net_api();
        QMetaObject::invokeMethod(
            t,
            [t, api] {
                api->abort(t);
                t->deleteLater();
            },
            Qt::BlockingQueuedConnection);
    }
    thread_.quit();
    thread_.wait();
}

bool Downloader::fetch() {
    if (transfer_) return false;
    QUrl url = file_url(settings_.base);
    if (url.isEmpty()) return false;
    const Net::Api* api = net_api();
    if (!api) return false;
    if (!thread_.isRunning()) thread_.start();
    QObject* t =
        api->make(url, settings_.deadline_ms, settings_.extra_ca_pem, [this](const Result& result) {
            QMetaObject::invokeMethod(
                this, [this, result] { done(result); }, Qt::QueuedConnection);
        });
    t->moveToThread(&thread_);
    transfer_ = t;
    QMetaObject::invokeMethod(
        t, [t, api] { api->start(t); }, Qt::QueuedConnection);
    return true;
}

void Downloader::done(const Result& result) {
    if (transfer_) transfer_->deleteLater();
    transfer_ = nullptr;
    emit finished(result);
}

Downloader* Downloader::install(Store& store, Settings settings) {
    auto* downloader = new Downloader(std::move(settings), QCoreApplication::instance());
    connect(downloader, &Downloader::finished, downloader, [&store](const Result& result) {
        if (result.ok) Content::take_download(store, result.body.toStdString());
    });
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, downloader,
            &Downloader::stop);
    QPointer<Downloader> alive(downloader);
    store.hooks.start_fetch = [alive] {
        if (alive) alive->fetch();
    };
    return downloader;
}
