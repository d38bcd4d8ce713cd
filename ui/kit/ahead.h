#pragma once
// Drawings made on the thread pool ahead of the window's first paint.
//
// The first frame draws every text of the first screen at full size, and
// rasterising its glyphs is most of that frame. A widget that can say what
// it will draw in plain values (a label: its text, font, colour and
// rectangle) hands them to a pool thread, which draws them into an image of
// its own while this thread allocates the window's buffer and paints the
// rest; the widget's paint then puts the image down instead of drawing.
// Glyphs drawn on a transparent image and put down over the background give
// the pixels drawing them there gives. An image serves the one paint it was
// made for: later paints draw as usual.
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <functional>
#include <memory>

class QWidget;

namespace Kit {

class Ahead {
  public:
    Ahead() = default;
    Ahead(const Ahead&) = delete;
    Ahead& operator=(const Ahead&) = delete;
    virtual ~Ahead();

    // Starts the drawing of every shown widget under root that draws ahead,
    // for a paint that maps root's pixels to the device's by root_to_device
    // (a scale and a translation) with these render hints.
    static void start_under(QWidget* root, const QTransform& root_to_device,
                            QPainter::RenderHints hints);
    // Waits for every drawing not put down and drops it: no pool thread is
    // drawing once the paint it was started for is over.
    static void finish_all();
    // Drawings started and not yet put down or dropped.
    static int pending();
    // Drawings put down since the program started.
    static long long put_down();

  protected:
    // Starts this widget's drawing for a paint that maps it by to_device, or
    // nothing when it cannot say what it will draw.
    virtual void start_ahead(const QTransform& to_device, QPainter::RenderHints hints) = 0;
    // Runs draw on a pool thread on an image that covers size local pixels
    // mapped by to_device; draw may read only what it holds.
    void draw_ahead(QSize size, const QTransform& to_device, QPainter::RenderHints hints,
                    std::function<void(QPainter&)> draw);
    // Puts down the image made for this paint, true; false when there is none,
    // or it was made for another mapping or other hints than p's. Either way
    // the image is dropped.
    bool put_ahead(QPainter& p);
    // Waits for a drawing under way and drops it.
    void drop_ahead();

  private:
    struct Job;
    std::shared_ptr<Job> job_;
};

} // namespace Kit
