// Any bytes as the parents' chosen picture: a photo no larger than the stored
// size, or no photo, and never more memory than the announced-size check allows
// (the run's -malloc_limit_mb and -rss_limit_mb hold it to that).
#include "platform/photo.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The WebP reader is a plugin, found through the application object.
    static QCoreApplication app(*argc, *argv);
    // The decoders' warnings about broken pictures would fill the log and slow
    // the run down; a broken picture is what this feeds them.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QImage photo = Photo::photo_from_bytes(bytes);
    if (photo.isNull()) return 0;
    const int longer = std::max(photo.width(), photo.height());
    if (photo.width() < 1 || photo.height() < 1 || longer > Photo::PHOTO_MAX) {
        std::fprintf(stderr, "photo of %dx%d\n", photo.width(), photo.height());
        std::abort();
    }
    return 0;
}
