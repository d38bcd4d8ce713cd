#pragma once
// The desktop window. Every screen is laid out in a column 1080 reference
// pixels wide; this view shows the controller scaled so that the whole
// column fits the window's width, whatever the screen. Qt's own scaling
// cannot go below 1 here (its painter takes any device pixel ratio under 1
// as 1, so widgets paint at full size into a smaller backing store and are
// cut by their scaled clips), so the scale is the view's transform: layout,
// fonts, style sheets, figures, pointer positions and gesture thresholds all
// stay in reference pixels, and a grab of the controller is in them too.
#include <QGraphicsView>
#include <QSemaphore>

#include <functional>

class Main;
class QGraphicsProxyWidget;

class FitView : public QGraphicsView {
  public:
    // Takes the controller into the view.
    explicit FitView(Main* main);
    // A window with nothing in it yet: take() gives it its controller.
    FitView();
    ~FitView() override;
    void take(Main* main);
    // Makes the window and its pixel buffer at the window's size now, before
    // it is shown, and has pool threads touch every page of the buffer while
    // this thread builds the first screen. The first use of each page of new
    // memory costs the system a fault, and a whole window's buffer is
    // thousands of pages: left to the first paint, that is the longest wait
    // of the launch. The buffer is asked for in large pages, where the system
    // has them: fewer faults, and fewer misses as it is painted. The window
    // waits for the threads before it first paints.
    void prepare_buffer();
    // Window pixels per reference pixel.
    double scale() const;
    // The size of a window 9:16 as tall as the screen allows.
    static QSize fitting(QSize available);
    // Runs fn once the view's first frame is painted and flushed (or, should
    // it never be painted, after two seconds).
    static void after_first_paint(FitView& view, std::function<void()> fn);
    // Prints the moment of the first frame and quits (for timing the launch).
    static void quit_after_first_paint(FitView& view);

  protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Waits for the threads touching the buffer, if any are.
    void buffer_ready();
    Main* main_ = nullptr;
    QGraphicsProxyWidget* proxy_ = nullptr;
    QSemaphore touched_;
    int touching_ = 0;
};
