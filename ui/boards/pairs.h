#pragma once
// Two columns of tiles; the child links each tile on the left to its partner
// on the right, and Links draws a line for every link made.
#include "ui/boards/board.h"

#include <utility>
#include <vector>

class QVBoxLayout;

class Links : public QWidget {
    Q_OBJECT
  public:
    explicit Links(QWidget* parent = nullptr);
    QVBoxLayout* left;
    QVBoxLayout* right;
    std::vector<std::pair<QPointer<Tile>, QPointer<Tile>>> links;
    void add(Tile* a, Tile* b);
    // The lines, drawn over the columns in this widget's coordinates.
    void paint_lines(QPainter& p) const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    QWidget* overlay_;
};

class Pairs : public Board {
    Q_OBJECT
  public:
    Pairs(const Record& q, int year, const std::string& subject, Timers& timers);
    QString kind() const override { return "pairs"; }
    bool solve_step() override;
    void wrong_step() override;
    std::vector<Part> parts() const override;

    void tap_left(int i);
    void tap_right(int j);
    Links* links;
    std::vector<Tile*> left_tiles, right_tiles; // right_tiles by position

  private:
    void follow(Boards::PairRules::Move move);
    Boards::PairRules rules_;
};
