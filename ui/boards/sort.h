#pragma once
// Items and two or three group boxes; the child puts each item into its
// group by tapping the item and then the box, or by dragging the item onto
// the box. The drag is the tile's own (a preview follows the finger inside
// the window), so it behaves alike for a mouse, a touch and the driver.
#include "ui/boards/board.h"

#include <QPushButton>

class Flow;
#include <QLabel>

// A group box: a button whose inside (header and placed items) lets every
// touch through to it.
class SortBox : public QPushButton {
    Q_OBJECT
  public:
    explicit SortBox(QWidget* parent = nullptr);
    Flow* placed = nullptr;
    QColor colour;
    void set_colour(const QColor& c);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* e) override;
};

class Sort;

// An item tile that drags itself.
class SortItem : public Tile {
    Q_OBJECT
  public:
    SortItem(Sort* board, int index, const Record& piece, const QFont& font, int height);
    // A preview lives in the window, outside the board: it goes with the item.
    ~SortItem() override;
    const int index;
    int group = 0;
    // The preview while a drag runs, else none.
    QWidget* preview() const { return preview_.data(); }

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    void follow(QPoint in_window);
    void finish_drag();
    Sort* board_;
    QPoint press_at_;
    bool pressing_ = false;
    QPointer<QLabel> preview_;
    int hover_ = -1;
};

class Sort : public Board {
    Q_OBJECT
  public:
    // Travel before a press on an item becomes a drag.
    static constexpr int DRAG_START = 12;

    Sort(const Record& q, int year, const std::string& subject, Timers& timers);
    QString kind() const override { return "sort"; }
    bool solve_step() override;
    void wrong_step() override;
    std::vector<Part> parts() const override;

    void tap_item(int i);
    void tap_box(int g);
    // A drag starting on item i: false when it is refused.
    bool start_drag(int i);
    // A drop on box g: false when its data is refused.
    bool drop(int g, const Record& data);
    void put(int i, int g);
    // The box under a point of the board's window, or -1.
    int box_at(QPoint in_window) const;
    // Shows a box as the place a drag would land (or none with -1).
    void hover(int g);

    int picked() const { return picked_; }
    int placed_count() const { return placed_; }
    std::vector<SortItem*> items;
    std::vector<SortBox*> boxes;

  private:
    static void set_box(SortBox* box, const QColor& colour);
    QWidget* small_copy(const Record& piece);
    int picked_ = -1;
    int placed_ = 0;
    int hover_ = -1;
};
