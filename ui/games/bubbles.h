#pragma once
// The number bubbles game in one widget: it owns the game, its frames while
// the game plays, the tap rule and the drawing. Frames come from its own
// timer, which runs only while a game plays and the widget shows.
#include "core/bubbles.h"
#include "ui/kit/painted.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainterPath>
#include <QRegion>
#include <QTimer>

#include <functional>
#include <map>
#include <utility>

class Bubbles : public Painted {
    Q_OBJECT
  public:
    explicit Bubbles(int year = 1, QWidget* parent = nullptr);
    ~Bubbles() override;
    static int STEP(int year) { return BubblesGame::STEP(year); }

    // Begins a game at the widget's present size.
    void start();
    int current() const { return game_.current(); }
    bool tap(int i);
    int find(int number) const { return game_.find(number); }
    int rows() const { return game_.rows; }
    int next() const { return game_.next; }
    bool playing() const { return game_.playing; }
    double time_left() const { return game_.time_left; }
    int step() const { return game_.step; }
    const BubblesGame& game() const { return game_; }
    BubblesGame& game() { return game_; }
    // Where bubble i shows, in the widget; empty for no such bubble.
    QRectF bubble_rect(int i) const;

    // One frame of d seconds: the game moves on and the widget redraws.
    void frame(double d);
    // Whether frames are coming now.
    bool ticking() const { return timer_.isActive(); }
    // What the last change asked to repaint: where the bubbles and bursts
    // were and now are, not the whole play area.
    const QRegion& dirty() const { return dirty_; }

    void paint(QPainter& p, QSizeF size) const override;

  signals:
    void popped(int done, int total);
    void finished(int rows);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void tick();
    void run_timer();
    // Repaints where things were drawn and where they are drawn now.
    void changed();
    QRegion drawn() const;
    // A body (0, radius) or a number (number, -pixel size).
    using SpriteKey = std::pair<int, int>;
    // Draws what draw(painter, centre) draws, centred on c, from an image
    // made once for that key at the painter's scale; reach bounds the drawing.
    void stamp(QPainter& p, QPointF c, SpriteKey key, double reach,
               const std::function<void(QPainter&, QPointF)>& draw) const;

    BubblesGame game_;
    QTimer timer_;
    QElapsedTimer clock_;
    QRegion shown_, dirty_;
    mutable std::map<SpriteKey, QImage> sprites_;
    mutable double sprite_scale_ = 0;
};
