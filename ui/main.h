#pragma once
// The screen controller: one window with the sea background and one screen host
// column; every screen is built into it in code.
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class Main : public QWidget {
    Q_OBJECT
  public:
    // The window is laid out for this many reference pixels across.
    static constexpr int WIDTH = 1080;
    static constexpr int HEIGHT = 1920;

    explicit Main(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void frame();

    QTimer frame_timer_;
    QElapsedTimer frame_clock_;
};
