#pragma once
// The base of every drawn widget: state in fields, pixels out of paint().
// paintEvent hands the whole widget to paint(), which tests and the figure
// sheets also call on an image of any size.
#include <QPainter>
#include <QSizeF>
#include <QWidget>

class Painted : public QWidget {
    Q_OBJECT
  public:
    // Drawn widgets take no pointer input unless they say otherwise.
    explicit Painted(QWidget* parent = nullptr, bool takes_pointer = false) : QWidget(parent) {
        if (!takes_pointer) setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    virtual void paint(QPainter& p, QSizeF size) const = 0;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paint(p, QSizeF(size()));
    }
};
