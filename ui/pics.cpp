#include "ui/pics.h"

#include "platform/module.h"
#include "platform/platform.h"
#include "platform/svg/svg_module.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QThreadPool>

#include <future>
#include <map>
#include <memory>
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

// The pictures a widget will show, being rasterised on the pool's threads
// meanwhile; the first caller to want one waits for it and caches it.
std::map<std::pair<std::string, int>, std::shared_future<QImage>>& _pending() {
    static std::map<std::pair<std::string, int>, std::shared_future<QImage>> pending;
    return pending;
}

const QImage& _none() {
    static const QImage none;
    return none;
}

// The drawing module, looked for once, by whichever thread draws first.
const Svg::Api* svg_api() {
    static const Svg::Api* api =
        Platform::module_api<Svg::Api>(Svg::MODULE_FILE, Svg::API_SYMBOL, Svg::API_VERSION);
    return api;
}

// Draws the drawing over the whole of a new image; null when it cannot.
QImage _rasterise(const std::string& svg, QImage image) {
    if (image.isNull()) return {};
    const Svg::Api* api = svg_api();
    if (!api || !api->rasterise(svg.data(), svg.size(), image)) return {};
    return image;
}

QImage _new_image(int px) {
    return QImage(px, px, QImage::Format_ARGB32_Premultiplied);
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
    QImage image;
    auto pending = _pending().find(key);
    if (pending != _pending().end()) {
        image = pending->second.get();
        _pending().erase(pending);
    } else {
        std::string svg = svg_of(id);
        if (svg.empty()) return _none();
        image = _rasterise(svg, _new_image(px));
    }
    if (image.isNull()) return _none();
    g_bytes += image.sizeInBytes();
    it = cache.emplace(key, Cached{std::move(image), ++g_clock}).first;
    _trim(key);
    return it->second.image;
}

void prepare(const std::string& emoji, int px) {
    if (px <= 0 || px > MAX_PX) return;
    std::string id = id_of(emoji);
    if (id.empty()) return;
    auto key = std::make_pair(id, px);
    if (_cache().count(key) || _pending().count(key)) return;
    std::string svg = svg_of(id);
    if (svg.empty()) return;
    auto done = std::make_shared<std::promise<QImage>>();
    _pending().emplace(key, done->get_future().share());
    // Rasterising is plain drawing on an image, which any thread may do. The
    // pixels are allocated here, where the cache frees them: memory freed on
    // another thread than the one that took it stays with that thread's heap.
    QThreadPool::globalInstance()->start(
        [done, svg = std::move(svg), image = _new_image(px)]() mutable {
            done->set_value(_rasterise(svg, std::move(image)));
        });
}

std::size_t cache_size() {
    return _cache().size();
}

long long cache_bytes() {
    return g_bytes;
}

Picture::Picture(const std::string& emoji, int texture_px, int px, QWidget* parent)
    : Painted(parent), _emoji(emoji), _texture_px(texture_px) {
    setMinimumSize(px, px);
    resize(px, px);
}

const QImage& Picture::image() const {
    if (!_emoji.empty()) {
        _image = texture(_emoji, _texture_px);
        _emoji.clear();
    }
    return _image;
}

void Picture::paint(QPainter& p, QSizeF size) const {
    const QImage& shown = image();
    if (shown.isNull() || size.isEmpty()) return;
    QSizeF fit = QSizeF(shown.size()).scaled(size, Qt::KeepAspectRatio);
    QRectF target(QPointF((size.width() - fit.width()) / 2, (size.height() - fit.height()) / 2),
                  fit);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(target, shown);
}

QWidget* node(const std::string& emoji, int px, QWidget* parent) {
    px = std::max(px, 1);
    QWidget* widget;
    if (has_drawing(emoji) && 2 * px <= MAX_PX) {
        // Rasterised while the screen is built and laid out; the first paint
        // takes it.
        prepare(emoji, 2 * px);
        widget = new Picture(emoji, 2 * px, px, parent);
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
