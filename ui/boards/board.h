#pragma once
// The activity boards: a column under the question text on which the child
// plays an activity. Board holds what every board shares (the record, the
// mistakes and the one verdict, the tiles and their colours, the automatic
// play); Pairs, Gaps, Order, Sort and Write are the five kinds. Boards makes
// the right one for a record.
#include "core/boards.h"
#include "core/record.h"
#include "ui/boards/tile.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class Flow;
class QVBoxLayout;
class Timers;

class Board : public QWidget {
    Q_OBJECT
  public:
    Board(const Record& q, int year, const std::string& subject, Timers& timers);

    const Record q;
    const int year;
    const std::string subject;
    int mistakes() const { return tally.mistakes; }
    bool complete() const { return tally.complete; }
    int font_size() const { return font_size_; }
    int tile_height() const { return tile_height_; }

    virtual QString kind() const = 0;
    // The right answer as one line, for the feedback; empty when there is none.
    virtual QString solution() const { return {}; }
    // One right move made as the child would; false when none was made.
    virtual bool solve_step() { return false; }
    // One wrong move made as the child would.
    virtual void wrong_step() {}
    // Right moves until the board ends (at most 50).
    void solve();

    // What a board shows, for the driver and tests: every tile and target.
    struct Part {
        QWidget* widget;
        QString role; // "tile" or "target"
        QString text;
        QString state;
    };
    virtual std::vector<Part> parts() const = 0;
    // kind, complete, mistakes, tiles and targets with rects in `in`'s coordinates.
    Record describe(const QWidget* in) const;

    // ---- what the five boards build with -------------------------------------------
    Tile* tile(const Record& piece, int height = -1);
    // A new tile's margins, colour and minimum width.
    Tile* dress(Tile* t);
    void fit_font(const std::vector<std::string>& texts);
    void touch(const Record& piece, bool english = false);
    void wrong(Tile* t);
    void done(Tile* t);
    void pick_look(Tile* t, bool on);
    void end();
    QWidget* card(QWidget* inner);
    TextBox* label(const QString& text, int size, bool wrap = true);
    // A flowing row filling the width; its widget is flow->parentWidget().
    Flow* flow(int h_space = 16, int v_space = 16);
    QFont tile_font() const;
    QFont body_font(int size) const;

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

  signals:
    void finished(bool ok);
    void said(const QString& text, bool english);

  protected:
    // fn after ms, unless context has gone by then.
    void later(int ms, QObject* context, std::function<void()> fn);
    QVBoxLayout* column;
    Boards::Tally tally;
    Timers& timers;

  private:
    int font_size_;
    int tile_height_;
    bool fitted_ = false;
};

namespace Boards {

// The pale grey-blue of empty slots and idle boxes.
inline const std::string EMPTY = "#eef2f7";

// The board for a record's kind, or none for another kind or a record that
// the activity checks refuse.
Board* make(const Record& q, int year, const std::string& subject, Timers& timers);
Board* make(const Record& q, int year, const std::string& subject);
// A picture reference drawn at px.
QWidget* drawing(const std::string& ref, int px);
// Restyles a tile in a colour, keeping its own inner margins.
void paint(Tile* tile, const QColor& colour);
void paint(Tile* tile, const std::string& hex);

} // namespace Boards
