#pragma once
// What the drawing module offers the app: the one function that turns a
// drawing's SVG text into pixels, over Qt's SVG library, which the app loads
// with the module the first time a picture is drawn.
#include <QImage>

#include <cstddef>

namespace Svg {

constexpr int API_VERSION = 1;

struct Api {
    int version;
    // Draws the drawing over the whole of the image (cleared first); false,
    // and the image untouched, when the text is not a drawing.
    bool (*rasterise)(const char* svg, std::size_t size, QImage& image);
};

// The name of the function the module exports: const Api* maralume_svg_api().
constexpr const char* API_SYMBOL = "maralume_svg_api";
// The module's file name.
constexpr const char* MODULE_FILE = "libmaralume-svg.so";

} // namespace Svg
