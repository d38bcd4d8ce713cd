#include "platform/photo.h"

#include "core/storage.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Photo {

namespace {

// ---- telling the three formats apart by their bytes ----------------------------

quint32 be32(const QByteArray& b, qsizetype at) {
    auto u = [&](qsizetype i) {
        return static_cast<quint32>(static_cast<unsigned char>(b[at + i]));
    };
    return (u(0) << 24) | (u(1) << 16) | (u(2) << 8) | u(3);
}
quint32 le32(const QByteArray& b, qsizetype at) {
    auto u = [&](qsizetype i) {
        return static_cast<quint32>(static_cast<unsigned char>(b[at + i]));
    };
    return u(0) | (u(1) << 8) | (u(2) << 16) | (u(3) << 24);
}
unsigned char byte(const QByteArray& b, qsizetype at) {
    return static_cast<unsigned char>(b[at]);
}

const char* sniff(const QByteArray& b) {
    if (b.size() >= 3 && byte(b, 0) == 0xFF && byte(b, 1) == 0xD8 && byte(b, 2) == 0xFF)
        return "jpeg";
    if (b.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8))) return "png";
    if (b.size() >= 12 && b.startsWith("RIFF") && b.mid(8, 4) == "WEBP") return "webp";
    return nullptr;
}

// A PNG is whole when its chunks, each inside the file, reach IEND.
bool png_whole(const QByteArray& b) {
    qsizetype at = 8;
    bool first = true;
    while (at + 12 <= b.size()) {
        const quint32 length = be32(b, at);
        const QByteArray type = b.mid(at + 4, 4);
        if (first && type != "IHDR") return false;
        first = false;
        if (length > static_cast<quint64>(b.size() - at - 12)) return false;
        if (type == "IEND") return true;
        at += 12 + static_cast<qsizetype>(length);
    }
    return false;
}

// A JPEG is whole when its segments and scans lead to the end-of-image marker.
// Inside entropy-coded data a 0xFF byte is followed by 0x00 (stuffing) or a
// restart marker, so the marker walk cannot be fooled by the picture data, nor
// by a thumbnail, which sits inside an APP segment that is skipped whole.
bool jpeg_whole(const QByteArray& b) {
    qsizetype at = 2;
    bool in_scan = false;
    while (at < b.size()) {
        if (in_scan) {
            if (byte(b, at) != 0xFF) {
                ++at;
                continue;
            }
            if (at + 1 >= b.size()) return false;
            const unsigned char next = byte(b, at + 1);
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7) || next == 0xFF) {
                at += next == 0xFF ? 1 : 2;
                continue;
            }
            in_scan = false;
            continue;
        }
        if (byte(b, at) != 0xFF) return false;
        while (at < b.size() && byte(b, at) == 0xFF) ++at; // fill bytes
        if (at >= b.size()) return false;
        const unsigned char marker = byte(b, at++);
        if (marker == 0xD9) return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (at + 2 > b.size()) return false;
        const qsizetype length = (byte(b, at) << 8) | byte(b, at + 1);
        if (length < 2 || at + length > b.size()) return false;
        at += length;
        if (marker == 0xDA) in_scan = true;
    }
    return false;
}

// A WebP is whole when the RIFF container's announced size fits in the file.
bool webp_whole(const QByteArray& b) {
    const quint64 riff = le32(b, 4);
    return riff >= 4 && riff + 8 <= static_cast<quint64>(b.size());
}

bool whole(const QByteArray& b, const char* format) {
    if (qstrcmp(format, "jpeg") == 0) return jpeg_whole(b);
    if (qstrcmp(format, "png") == 0) return png_whole(b);
    return webp_whole(b);
}

// ---- Lanczos resampling --------------------------------------------------------

constexpr double LOBES = 3.0;

double sinc(double x) {
    if (x == 0.0) return 1.0;
    const double px = M_PI * x;
    return std::sin(px) / px;
}

double kernel(double x) {
    x = std::abs(x);
    return x < LOBES ? sinc(x) * sinc(x / LOBES) : 0.0;
}

// For each output position, the first source sample and the normalised weights.
// When shrinking, the kernel is widened by the scale so that every source
// pixel contributes (the filter then also does the anti-aliasing).
struct Taps {
    std::vector<int> start, count;
    std::vector<float> weights; // count[i] weights for output i, flat
    std::vector<std::size_t> offset;
    int widest = 0;
};

Taps taps(int source, int target) {
    Taps t;
    const double factor = static_cast<double>(target) / source;
    double scale = std::max(1.0 / factor, 1.0);
    double support = scale * LOBES;
    if (support < 0.5) {
        support = 0.5;
        scale = 1.0;
    }
    for (int i = 0; i < target; ++i) {
        const double centre = (i + 0.5) / factor;
        const int start = static_cast<int>(std::max(centre - support + 0.5, 0.0));
        const int stop = static_cast<int>(std::min(centre + support + 0.5, double(source)));
        std::vector<double> w;
        double sum = 0;
        for (int s = start; s < stop; ++s) {
            w.push_back(kernel((s - centre + 0.5) / scale));
            sum += w.back();
        }
        t.start.push_back(start);
        t.count.push_back(static_cast<int>(w.size()));
        t.offset.push_back(t.weights.size());
        for (double x : w) t.weights.push_back(static_cast<float>(sum != 0 ? x / sum : x));
        t.widest = std::max(t.widest, static_cast<int>(w.size()));
    }
    return t;
}

// One pixel as four floats: red, green, blue (not premultiplied) and alpha, 0..255.
struct Px {
    float r = 0, g = 0, b = 0, a = 255;
};

float clamp255(float v) {
    return std::clamp(v, 0.0f, 255.0f);
}

// A weighted sum of pixels. With alpha, colours are weighted by alpha as well,
// so a transparent pixel lends no colour to its neighbours. The result is
// clamped to 0..255, as the stored image is after every pass.
struct Sum {
    float r = 0, g = 0, b = 0, a = 0, weight = 0;
    template <bool ALPHA> void add(const Px& p, float w) {
        const float k = ALPHA ? w * p.a * (1.0f / 255.0f) : w;
        r += k * p.r;
        g += k * p.g;
        b += k * p.b;
        if (ALPHA) {
            a += w * p.a;
            weight += k;
        }
    }
    template <bool ALPHA> Px result() const {
        if (!ALPHA) return Px{clamp255(r), clamp255(g), clamp255(b), 255.0f};
        const float inv = std::abs(weight) < 1e-8f ? 0.0f : 1.0f / weight;
        return Px{clamp255(r * inv), clamp255(g * inv), clamp255(b * inv), clamp255(a)};
    }
};

template <bool ALPHA> QImage resample(const QImage& src, QSize size, QImage::Format format) {
    const int sw = src.width(), dw = size.width(), dh = size.height();
    const Taps across = taps(sw, dw), down = taps(src.height(), dh);

    // Rows filtered across are kept in a ring just tall enough for one output
    // row's taps, so memory grows with the output, not with the source.
    const int ring_rows = std::max(down.widest, 1);
    std::vector<Px> ring(static_cast<std::size_t>(ring_rows) * dw);
    std::vector<Px> line(static_cast<std::size_t>(sw));
    std::vector<Sum> sums(static_cast<std::size_t>(dw));
    int next_row = 0;

    QImage out(size, format);
    for (int y = 0; y < dh; ++y) {
        const int first = down.start[y], n = down.count[y];
        for (; next_row < first + n; ++next_row) {
            const auto* px = reinterpret_cast<const QRgb*>(src.constScanLine(next_row));
            for (int x = 0; x < sw; ++x)
                line[x] = Px{float(qRed(px[x])), float(qGreen(px[x])), float(qBlue(px[x])),
                             ALPHA ? float(qAlpha(px[x])) : 255.0f};
            Px* row = &ring[static_cast<std::size_t>(next_row % ring_rows) * dw];
            for (int x = 0; x < dw; ++x) {
                Sum sum;
                const Px* in = &line[across.start[x]];
                const float* w = &across.weights[across.offset[x]];
                for (int i = 0; i < across.count[x]; ++i) sum.add<ALPHA>(in[i], w[i]);
                row[x] = sum.result<ALPHA>();
            }
        }
        std::fill(sums.begin(), sums.end(), Sum{});
        const float* w = &down.weights[down.offset[y]];
        for (int i = 0; i < n; ++i) {
            const Px* row = &ring[static_cast<std::size_t>((first + i) % ring_rows) * dw];
            for (int x = 0; x < dw; ++x) sums[x].add<ALPHA>(row[x], w[i]);
        }
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < dw; ++x) {
            const Px p = sums[x].result<ALPHA>();
            auto q = [](float v) { return static_cast<int>(v + 0.5f); };
            dst[x] = qRgba(q(p.r), q(p.g), q(p.b), q(p.a));
        }
    }
    return out;
}

} // namespace

QSize fitted(QSize size) {
    const int longer = std::max(size.width(), size.height());
    if (longer <= PHOTO_MAX) return size;
    const double k = static_cast<double>(PHOTO_MAX) / longer;
    return QSize(std::max(1, static_cast<int>(std::lround(size.width() * k))),
                 std::max(1, static_cast<int>(std::lround(size.height() * k))));
}

QImage lanczos(const QImage& image, QSize size) {
    if (image.isNull() || size.isEmpty()) return {};
    const bool alpha = image.hasAlphaChannel();
    const QImage::Format format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const QImage src = image.format() == format ? image : image.convertToFormat(format);
    return alpha ? resample<true>(src, size, format) : resample<false>(src, size, format);
}

QImage photo_from_bytes(const QByteArray& bytes) {
    const char* format = sniff(bytes);
    if (!format || !whole(bytes, format)) return {};

    QByteArray data = bytes;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(static_cast<int>(MAX_PIXELS * 4 / (1024 * 1024)) + 16);
    const QSize announced = reader.size();
    if (!announced.isValid() || announced.isEmpty() ||
        static_cast<qint64>(announced.width()) * announced.height() > MAX_PIXELS)
        return {};

    QImage image;
    if (!reader.read(&image) || image.isNull()) return {};
    const QSize target = fitted(image.size());
    if (target == image.size()) return image;
    return lanczos(image, target);
}

QImage photo_from_file(const QString& path) {
    // A file larger than the biggest picture we would decode is not read at all.
    auto bytes = Storage::read_path(path.toStdString(), static_cast<std::uint64_t>(MAX_PIXELS) * 4);
    if (!bytes || bytes->empty()) return {};
    return photo_from_bytes(QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())));
}

void save_goal_photo(const QImage& image, Store& store) {
    if (image.isNull() || store.goal.empty()) return;
    const QSize target = fitted(image.size());
    const QImage stored = target == image.size() ? image : lanczos(image, target);

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(stored)) return;
    if (!Storage::write_atomic(store.file(GOAL_PHOTO),
                               std::string_view(png.constData(), png.size())))
        return;
    store.goal["photo"] = true;
    store.save();
}

QImage goal_photo(const Store& store) {
    if (store.goal.empty() || !Rec::bool_at(store.goal, "photo")) return {};
    if (!Storage::exists(store.file(GOAL_PHOTO))) return {};
    auto bytes = Storage::read(store.file(GOAL_PHOTO), static_cast<std::uint64_t>(MAX_PIXELS) * 4);
    if (!bytes || bytes->empty()) return {};
    return photo_from_bytes(QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())));
}

} // namespace Photo
