#pragma once
// A painted widget's drawing, made into a transparent image of the given size.
#include <QImage>
#include <QPainter>

template <class W> QImage painted(W&& w, QSize size) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    w.paint(p, QSizeF(size));
    return img;
}
