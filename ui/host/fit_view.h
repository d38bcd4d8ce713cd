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

#include <functional>

class Main;
class QGraphicsProxyWidget;

class FitView : public QGraphicsView {
  public:
    // Takes the controller into the view.
    explicit FitView(Main* main);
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
    void resizeEvent(QResizeEvent* event) override;

  private:
    Main* main_;
    QGraphicsProxyWidget* proxy_;
};
