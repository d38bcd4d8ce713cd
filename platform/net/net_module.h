#pragma once
// What the download module offers the app: one table of functions, asked
// for by name once the module is loaded. A transfer is a QObject the app
// moves to its downloader's thread before starting it there; it reports its
// one result through `done`, on that thread.
#include "platform/downloader.h"

#include <QByteArray>
#include <QObject>
#include <QUrl>

#include <functional>

namespace Net {

constexpr int API_VERSION = 1;

struct Api {
    int version;
    QObject* (*make)(const QUrl& url, int deadline_ms, const QByteArray& extra_ca_pem,
                     std::function<void(const Downloader::Result&)> done);
    void (*start)(QObject* transfer);
    // Stops without a word; the downloader is going away.
    void (*abort)(QObject* transfer);
};

// The name of the function the module exports: const Api* maralume_net_api().
constexpr const char* API_SYMBOL = "maralume_net_api";
// The module's file name.
constexpr const char* MODULE_FILE = "libmaralume-net.so";

} // namespace Net
