// Loading a prize photo: decoding a phone-sized JPEG and shrinking it to the
// stored size with our Lanczos filter, beside Qt's decode alone and Qt's decode
// followed by its own (bilinear) smooth scaling.
#include "platform/photo.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>

namespace {

// Draws a gradient with ripples and a checkerboard, because a flat picture would compress to very
// little and decode unusually fast.
QByteArray jpeg_of(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        // The mask wraps green into a byte: on the top row a ripple of -60 becomes 196. Blue
        // alternates by 37 x 29 tiles: x = 40, y = 10 gives 1 + 0, odd, so 230.
        for (int x = 0; x < w; ++x)
            line[x] = qRgb(x * 255 / w, (y * 255 / h + int(60 * std::sin(x * 0.37))) & 0xff,
                           ((x / 37 + y / 29) % 2) ? 230 : 20);
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.write(img);
    return out;
}

// The first call encodes both sizes, whichever was asked for, and later calls reuse them. Any
// argument other than 12 gives the 48-megapixel picture.
const QByteArray& photo(int megapixels) {
    static QByteArray twelve = jpeg_of(4000, 3000), fortyeight = jpeg_of(8000, 6000);
    return megapixels == 12 ? twelve : fortyeight;
}

QImage decode(const QByteArray& bytes) {
    // QBuffer wants a non-const array; this copy shares the bytes, and opening it read-only does
    // not duplicate them.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    // The limit is in megabytes. 8000 x 6000 pixels at four bytes each take about 183, well within
    // it; beyond it the reader returns a null image.
    reader.setAllocationLimit(1024);
    return reader.read();
}

void peak_memory(benchmark::State& state) {
    // ru_maxrss is in kilobytes on Linux and is the peak of the whole process since it started, so
    // it includes the encoding and any benchmark run earlier.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_PhotoFromBytes(benchmark::State& state) {
    // Fetched before the loop so that the encoding is not timed.
    const QByteArray& bytes = photo(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Photo::photo_from_bytes(bytes));
    peak_memory(state);
}

void BM_QtDecodeOnly(benchmark::State& state) {
    const QByteArray& bytes = photo(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(decode(bytes));
}

void BM_QtDecodeAndSmoothScale(benchmark::State& state) {
    const QByteArray& bytes = photo(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QImage img = decode(bytes);
        benchmark::DoNotOptimize(
            img.scaled(Photo::fitted(img.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}

void BM_LanczosOnly(benchmark::State& state) {
    // Decoded once outside the loop, leaving only the filter in the timing.
    const QImage img = decode(photo(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(Photo::lanczos(img, Photo::fitted(img.size())));
}

} // namespace

// Arg is the megapixel count passed to photo().
BENCHMARK(BM_QtDecodeOnly)->Arg(12)->Arg(48)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtDecodeAndSmoothScale)->Arg(12)->Arg(48)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanczosOnly)->Arg(12)->Arg(48)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhotoFromBytes)->Arg(12)->Arg(48)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
