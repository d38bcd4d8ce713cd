#pragma once
// The base of every drawn widget: state in fields, pixels out of paint().
// paintEvent hands the whole widget to paint(), which tests and the figure
// sheets also call on an image of any size.
#include <QByteArray>
#include <QPainter>
#include <QSizeF>
#include <QWidget>

#include <functional>
#include <memory>

class Painted : public QWidget {
    Q_OBJECT
  public:
    // Drawn widgets take no pointer input unless they say otherwise.
    explicit Painted(QWidget* parent = nullptr, bool takes_pointer = false);
    ~Painted() override;
    virtual void paint(QPainter& p, QSizeF size) const = 0;

    // A widget's drawing as it is now, with its state copied in, to be drawn
    // on any thread; empty for one that draws only in paint(). A widget that
    // gives one is drawn on another thread as it is first shown, while the
    // rest of its screen is laid out and painted, and its first paint lays
    // that drawing down: when its state and size are still those it was
    // drawn for, and the painter draws pixel for pixel.
    using Drawing = std::function<void(QPainter&, QSizeF)>;
    virtual Drawing drawing() const { return {}; }
    // What the drawing depends on, to tell whether it still holds.
    virtual QByteArray state() const { return {}; }

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Ahead;
    std::unique_ptr<Ahead> ahead_;
    bool shown_ = false;
};
