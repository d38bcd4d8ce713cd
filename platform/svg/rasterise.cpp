// The drawing module: Qt's SVG renderer behind the function table of
// svg_module.h.
#include "platform/svg/svg_module.h"

#include <QByteArray>
#include <QPainter>
#include <QSvgRenderer>

namespace {

bool rasterise(const char* svg, std::size_t size, QImage& image) {
    QSvgRenderer renderer(QByteArray(svg, qsizetype(size)));
    // Tested before the fill, so that a text that fails to parse leaves the caller's pixels as
    // they were.
    if (!renderer.isValid()) return false;
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The target is the full image, so a drawing of other proportions is stretched to fit it.
    renderer.render(&painter, QRectF(QPointF(0, 0), image.size()));
    return true;
}

const Svg::Api API = {Svg::API_VERSION, rasterise};

} // namespace

extern "C" Q_DECL_EXPORT const Svg::Api* maralume_svg_api() {
    return &API;
}
