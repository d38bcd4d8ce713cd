#pragma once
// The picture catalogue on screen: an emoji's drawing rasterised once per size
// and kept for the whole run, and a small widget that shows it (or the emoji
// character itself when there is no drawing).
#include "core/emoji.h"

#include "ui/kit/painted.h"
#include <QImage>

#include <QWidget>

#include <cstddef>
#include <string>

namespace Pics {

// The emoji's drawing rasterised at px x px, or a null image when the emoji has
// no drawing or it cannot be rasterised. Cached under picture id and size, so
// every caller (☀ and 🌞 alike) gets the very same image object; the cache
// keeps the recently used pictures within a budget of bytes, so a reference
// is good until the next call (a copy of the image, shared, for longer).
const QImage& texture(const std::string& emoji, int px = 110);

// Starts rasterising the emoji's drawing at px x px on another thread, for a
// texture() call to come: that call waits for it instead of drawing it again.
void prepare(const std::string& emoji, int px);

// How many rasterised pictures the cache holds.
constexpr long long MAX_CACHE_BYTES = 16ll * 1024 * 1024;
std::size_t cache_size();
// The bytes of their pixels, never much above MAX_CACHE_BYTES.
long long cache_bytes();

// A px x px widget that shows the emoji's picture: the drawing rasterised at
// twice the size and scaled down smoothly, else the emoji character at 0.73 px
// in the app's default font with the colour emoji fallback. Touches pass
// through to whatever holds it.
QWidget* node(const std::string& emoji, int px = 110, QWidget* parent = nullptr);

// The widget node() makes for an emoji with a drawing: the image scaled to the
// widget, aspect kept, centred.
class Picture : public Painted {
    Q_OBJECT
  public:
    // The emoji's texture() at texture_px, taken when it is first needed.
    Picture(const std::string& emoji, int texture_px, int px, QWidget* parent = nullptr);
    QSize sizeHint() const override { return minimumSize(); }
    void paint(QPainter& p, QSizeF size) const override;
    const QImage& image() const;

  private:
    mutable QImage _image;
    mutable std::string _emoji; // until its texture is taken
    int _texture_px = 0;
};

} // namespace Pics
