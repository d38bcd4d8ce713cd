#include "ui/pics.h"

#include "platform/platform.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

#include <map>
#include <utility>

namespace Pics {

namespace {

// Larger requests would only waste memory; nothing on screen is this big.
constexpr int MAX_PX = 4096;

// The rasterised pictures are kept within MAX_CACHE_BYTES, the least recently
// asked for going first: a picture is 4 bytes a pixel at twice its size on
// screen, and a long run over the whole curriculum would otherwise keep every
// picture it ever showed at every size.

struct Cached {
    QImage image;
    unsigned long long used = 0;
};

std::map<std::pair<std::string, int>, Cached>& _cache() {
    static std::map<std::pair<std::string, int>, Cached> cache;
    return cache;
}

unsigned long long g_clock = 0;
long long g_bytes = 0;

// Drops the least recently used pictures until the cache fits, never keep.
void _trim(const std::pair<std::string, int>& keep) {
    auto& cache = _cache();
    while (g_bytes > MAX_CACHE_BYTES && cache.size() > 1) {
        auto oldest = cache.end();
        for (auto it = cache.begin(); it != cache.end(); ++it)
            if (it->first != keep &&
                (oldest == cache.end() || it->second.used < oldest->second.used))
                oldest = it;
        if (oldest == cache.end()) return;
        g_bytes -= oldest->second.image.sizeInBytes();
        cache.erase(oldest);
    }
}

const QImage& _none() {
    static const QImage none;
    return none;
}

QImage _rasterise(const std::string& svg, int px) {
    QSvgRenderer renderer(QByteArray(svg.data(), qsizetype(svg.size())));
    if (!renderer.isValid()) return {};
    QImage image(px, px, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(0, 0, px, px));
    return image;
}

} // namespace

const QImage& texture(const std::string& emoji, int px) {
    if (px <= 0 || px > MAX_PX) return _none();
    std::string id = id_of(emoji);
    if (id.empty()) return _none();
    auto key = std::make_pair(id, px);
    auto& cache = _cache();
    auto it = cache.find(key);
    if (it != cache.end()) {
        it->second.used = ++g_clock;
        return it->second.image;
    }
    std::string svg = svg_of(id);
    if (svg.empty()) return _none();
    QImage image = _rasterise(svg, px);
    if (image.isNull()) return _none();
    g_bytes += image.sizeInBytes();
    it = cache.emplace(key, Cached{std::move(image), ++g_clock}).first;
    _trim(key);
    return it->second.image;
}

std::size_t cache_size() {
    return _cache().size();
}

long long cache_bytes() {
    return g_bytes;
}

Picture::Picture(const QImage& image, int px, QWidget* parent) : Painted(parent), _image(image) {
    setMinimumSize(px, px);
    resize(px, px);
}

void Picture::paint(QPainter& p, QSizeF size) const {
    if (_image.isNull() || size.isEmpty()) return;
    QSizeF fit = QSizeF(_image.size()).scaled(size, Qt::KeepAspectRatio);
    QRectF target(QPointF((size.width() - fit.width()) / 2, (size.height() - fit.height()) / 2),
                  fit);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(target, _image);
}

QWidget* node(const std::string& emoji, int px, QWidget* parent) {
    px = std::max(px, 1);
    const QImage& image = texture(emoji, 2 * px);
    QWidget* widget;
    if (!image.isNull()) {
        widget = new Picture(image, px, parent);
    } else {
        auto* label = new QLabel(QString::fromStdString(emoji), parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        QFont font = QApplication::font();
        QStringList families = font.families();
        if (families.isEmpty()) families << font.family();
        QString emoji_family = Platform::emoji_family();
        if (!emoji_family.isEmpty() && !families.contains(emoji_family)) families << emoji_family;
        font.setFamilies(families);
        // The character fills most of the box; the text-size setting does not apply.
        font.setPixelSize(std::max(1, int(0.73 * px)));
        label->setFont(font);
        label->setMinimumSize(px, px);
        label->resize(px, px);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        widget = label;
    }
    widget->setObjectName("pic");
    widget->setProperty("emoji", QString::fromStdString(emoji));
    return widget;
}

} // namespace Pics
