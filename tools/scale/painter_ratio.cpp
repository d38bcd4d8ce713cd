// Why the app scales its window through a view, not through Qt's own scale
// factor: a painter on a device whose pixel ratio is below 1 paints as if the
// ratio were 1. Prints the painter's device scale and the painted width per ratio.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    for (double dpr : {2.0, 1.5, 1.0, 0.5, 0.4}) {
        QImage img(200, 200, QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(dpr);
        img.fill(Qt::white);
        QPainter p(&img);
        p.fillRect(QRect(0, 0, 100, 100), Qt::black); // logical 100x100
        QTransform t = p.deviceTransform();
        p.end();
        int w = 0;
        while (w < 200 && img.pixelColor(w, 0) == Qt::black) ++w;
        std::printf("image dpr %.2f: painter device scale %.2f, logical 100px rect -> %d device px "
                    "(expected %d)\n",
                    dpr, t.m11(), w, std::min(200, int(100 * dpr)));
    }
}
