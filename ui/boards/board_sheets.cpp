/*
 * Builds boards off screen, plays them into chosen states and saves their pictures as PNG sheets.
 * write_gallery is the way in: for each kind it takes the longest activity, has states draw it
 * once per year, and hands the rows of pictures to sheet, which paints them into one image. A last
 * sheet is made the same way from the awkward records, without playing them. Drawing needs a
 * running QApplication, because layout work passes through its event loop. The board constructors
 * draw on the shared random generator, so states seeds it before it makes a board.
 */
#include "ui/boards/board_sheets.h"

#include "core/exercises.h"
#include "core/random.h"
#include "core/rounds.h"
#include "core/text.h"
#include "ui/boards/board.h"
#include "ui/boards/pairs.h"
#include "ui/boards/sort.h"
#include "ui/boards/write.h"
#include "ui/host/timers.h"
#include "ui/look.h"

#include <QApplication>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>

#include <functional>
#include <memory>

namespace Boards {

namespace {

// The sheets show a wrong flash as it looks before it fades: nothing runs later.
class Frozen : public Timers {
  public:
    void after(int, const QObject*, std::function<void()>) override {}
};

// The board's column inside the window's margins.
constexpr int BOARD_WIDTH = 1080 - 2 * 32;
// Space left on each side of a board in its cell, so a cell is 1016 + 2 * 24 = 1064 wide.
constexpr int GAP = 24;

// Looks under the keys of all the kinds at once, so one function serves any activity; a key the
// activity lacks adds nothing to the result.
std::size_t longest_text(const Record& a) {
    std::size_t most = 0;
    auto see = [&](const Record& piece) {
        most = std::max(most, Text::length(Boards::text_of(piece)));
    };
    for (const Record& p : Rec::list_of(Rec::at(a, "pairs")))
        for (const Record& x : Rec::list_of(p)) see(x);
    for (const char* key : {"pieces", "groups", "fills", "extra"})
        for (const Record& x : Rec::list_of(Rec::at(a, key))) see(x);
    // An item is a list whose first entry is the piece and whose second is its group, so just the
    // first is measured.
    for (const Record& it : Rec::list_of(Rec::at(a, "items"))) see(Rec::list_of(it)[0]);
    see(Rec::at(a, "write"));
    return most;
}

void settle() {
    // Handling a layout request can post further ones for nested widgets, so one pass may leave
    // sizes half updated; three give the nested layouts time to come to rest.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

} // namespace

Record longest(const std::string& kind) {
    Record best;
    // Starting at 0 and comparing with >= lets an activity without piece text still be chosen, and
    // gives a tie to the later one. An unknown kind returns an empty Record.
    std::size_t most = 0;
    for (const std::string& s : Exercises::SUBJECTS)
        for (const Record& e : Exercises::activities(s))
            if (Rec::text_at(e, "kind") == kind && longest_text(e) >= most) {
                most = longest_text(e);
                best = Exercises::activity(e);
            }
    return best;
}

QImage render(Board& board, int width) {
    // The widget has to count as shown for its layouts to run and its children to be drawn; this
    // attribute keeps it from appearing on the screen.
    board.setAttribute(Qt::WA_DontShowOnScreen);
    board.show();
    // The width must be settled first, since the height asked for below depends on how texts wrap
    // at that width. The 100 is just a starting height.
    board.resize(width, 100);
    settle();
    board.resize(width, board.heightForWidth(width));
    settle();
    QImage img(board.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    // Without DrawWindowBackground the area around the tiles stays transparent, so the colours
    // painted by sheet show through.
    board.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

namespace {

// One row of a sheet: the record in a year, in its four states.
std::vector<QImage> states(const Record& q, int year, Timers& timers) {
    std::vector<QImage> out;
    for (int state = 0; state < 4; ++state) {
        // Seeding again for each state gives the four boards of a row the same shuffle, so they
        // differ just by what was played. Year 3 seeds with 3 * 31 + 7 = 100.
        Random::seed(std::uint64_t(year) * 31 + 7);
        std::unique_ptr<Board> b(make(q, year, "portuguese", timers));
        // A record no board can be made from gives an empty row.
        if (!b) return out;
        // Lays the board out before it is touched, so the play below works on a board with real
        // sizes, as it would for a child; this first picture is thrown away.
        render(*b, BOARD_WIDTH);
        // State 0 is left as built. Pairs and Sort have a picked look that one tap brings out,
        // while Write is taken two steps on.
        if (state == 1) {
            if (auto* p = dynamic_cast<Pairs*>(b.get()))
                p->tap_left(0);
            else if (auto* s = dynamic_cast<Sort*>(b.get()))
                s->tap_item(0);
            else if (auto* w = dynamic_cast<Write*>(b.get())) {
                for (int k = 0; k < 2; ++k) w->solve_step();
            } else
                b->solve_step(); // gaps and order place a tile at once
        } else if (state == 2) {
            b->wrong_step();
        } else if (state == 3) {
            b->solve();
        }
        out.push_back(render(*b, BOARD_WIDTH));
    }
    return out;
}

// Rows of board pictures; label(row, column) names each cell.
QImage sheet(const std::vector<std::vector<QImage>>& rows, const QString& title,
             const std::function<QString(int, int)>& label) {
    // Sum of the row heights, needed before the image can be created.
    int row_h = 0;
    std::vector<int> heights;
    for (const auto& r : rows) {
        int h = 0;
        for (const QImage& i : r) h = std::max(h, i.height());
        // The tallest board sets the row: a board of 300 gives 300 + 2 * 24 + 40 = 388, where the
        // 40 is the strip for the label.
        heights.push_back(h + 2 * GAP + 40);
        row_h += heights.back();
    }
    // Starts at 1 so that rows without pictures still give an image with a width.
    std::size_t columns = 1;
    for (const auto& r : rows) columns = std::max(columns, r.size());
    // Four columns make 4 * 1064 = 4256 across; the 60 on top holds the title.
    QImage img(int(columns) * (BOARD_WIDTH + 2 * GAP), row_h + 60, QImage::Format_ARGB32);
    img.fill(Design::qcolor(Design::MAR_FUNDO));
    QPainter p(&img);
    QFont f = Design::font(false, 700);
    f.setPixelSize(28);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(GAP, 10, img.width(), 40), Qt::AlignLeft | Qt::AlignVCenter, title);
    int y = 60;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        int year = int(r) + 1;
        const Design::Look& look = Design::year(year);
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            // Cells in a row share its height, so a shorter board has more of the background under
            // it.
            QRect cell(int(c) * (BOARD_WIDTH + 2 * GAP), y, BOARD_WIDTH + 2 * GAP, heights[r]);
            QLinearGradient sea(cell.topLeft(), cell.bottomLeft());
            sea.setColorAt(0, Design::qcolor(look.top));
            sea.setColorAt(1, Design::qcolor(look.bottom));
            // The 2 pixels left off each side let the sheet's own colour show as a thin line
            // between cells.
            p.fillRect(cell.adjusted(2, 2, -2, -2), sea);
            p.setPen(Design::qcolor(look.ink));
            // drawText with a point takes the baseline, which lies 34 below the cell's top here,
            // inside the 40 kept for the label.
            p.drawText(cell.adjusted(GAP, 4, 0, 0).topLeft() + QPoint(0, 30),
                       label(int(r), int(c)));
            p.drawImage(cell.topLeft() + QPoint(GAP, 40 + GAP), rows[r][c]);
        }
        y += heights[r];
    }
    return img;
}

// Downloaded activities that pass the checks and are awkward to lay out.
std::vector<Record> awkward() {
    // Sixty letters without a space offer no place to break a line, unlike the phrase below, which
    // is long but can wrap between words.
    std::string long_text(60, 'm');
    std::string words = "uma frase muito comprida que nunca mais acaba e tem de caber no ecrã";
    return {
        Record{{"kind", "write"},
               {"q", "Escreve."},
               {"write", "paralelepipe"},
               {"pic", "🍎*100000000"}},
        Record{{"kind", "write"}, {"q", "Escreve."}, {"write", "123456789012"}},
        Record{{"kind", "pairs"},
               {"q", "Liga."},
               {"pairs",
                Record::array({Record::array({Record::array({"", "🍎*100000000", "maçãs"}), words}),
                               Record::array({long_text, Record::array({"três", "🍎*3"})}),
                               Record::array({"a", "b"})})}},
        Record{{"kind", "order"},
               {"q", "Ordena."},
               {"pieces", Record::array({long_text, words, "c"})},
               {"pic", "🍎*100000000"}},
        Record{{"kind", "gaps"},
               {"q", "Completa."},
               {"text", words + " ___ " + long_text + " ___"},
               {"fills", Record::array({long_text, "sol"})},
               {"extra", Record::array({words})}},
        Record{{"kind", "sort"},
               {"q", "Separa."},
               {"groups", Record::array({words, Record::array({long_text, "🍎*100000000"}), "c"})},
               {"items",
                Record::array({Record::array({words, 0}), Record::array({long_text, 1}),
                               Record::array({Record::array({"", "🍎*100000000", "maçãs"}), 2}),
                               Record::array({Record::array({words, "🍎*7"}), 0}),
                               Record::array({"x", 1}), Record::array({"y", 2})})}},
    };
}

} // namespace

QStringList write_gallery(const QString& dir) {
    QStringList written;
    // mkpath also succeeds when the folder is already there, so a second run writes over the
    // earlier sheets.
    if (!QDir().mkpath(dir)) return written;
    Frozen timers;
    for (const std::string& kind : Exercises::KINDS) {
        Record q = longest(kind);
        std::vector<std::vector<QImage>> rows;
        for (int year = 1; year <= 4; ++year) rows.push_back(states(q, year, timers));
        QString path = QDir(dir).filePath(QString("board_%1.png").arg(kind.c_str()));
        QString title = QString::fromStdString(kind + " · " + Rec::text_at(q, "q"));
        auto label = [](int row, int column) {
            // The names stand in the order of the state numbers in states, because the column is
            // used as the index.
            const char* names[] = {"normal", "um escolhido", "erro", "completo"};
            return QString("%1.º ano · %2").arg(row + 1).arg(names[column]);
        };
        // save takes the format from the .png ending; a sheet that can't be saved is left out of
        // the list and the others still go on.
        if (sheet(rows, title, label).save(path)) written << path;
    }
    std::vector<std::vector<QImage>> rows;
    std::vector<Record> odd = awkward();
    // Two boards to a row: the six records make rows from k = 0, 2 and 4. The second test in the
    // inner loop allows for an odd number of records.
    for (std::size_t k = 0; k < odd.size(); k += 2) {
        std::vector<QImage> row;
        for (std::size_t j = k; j < k + 2 && j < odd.size(); ++j) {
            std::unique_ptr<Board> b(make(odd[j], 1 + int(j % 4), "portuguese", timers));
            if (b) row.push_back(render(*b, BOARD_WIDTH));
        }
        rows.push_back(row);
    }
    QString path = QDir(dir).filePath("board_awkward.png");
    auto label = [&](int row, int column) {
        // Turns the cell back into the record's index: row 2, column 1 is record 5, shown in year
        // 1 + 5 % 4 = 2, the same sum as used when its board was made.
        std::size_t k = std::size_t(row * 2 + column);
        return QString("%1.º ano · %2")
            .arg(1 + int(k % 4))
            .arg(QString::fromStdString(Rec::text_at(odd[k], "kind")));
    };
    if (sheet(rows, "atividades descarregadas difíceis", label).save(path)) written << path;
    return written;
}

} // namespace Boards
