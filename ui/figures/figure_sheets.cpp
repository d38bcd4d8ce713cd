/*
 * Paints sample figures into grids and saves each grid as a PNG, choosing states that show limits
 * and special cases. Most cells build a temporary widget and call its paint() directly on the
 * image, without showing it. Figures made of child widgets, and the buttons, go through Qt's
 * widget rendering instead, so a running QApplication is needed. Paths of images that were saved
 * collect in one list, which ends with those returned by the boards' gallery.
 */
#include "ui/figures/figure_sheets.h"

#include "core/wear.h"
#include "ui/boards/board_sheets.h"
#include "ui/figures/chest.h"
#include "ui/figures/islands.h"
#include "ui/figures/medals.h"
#include "ui/figures/octopus.h"
#include "ui/figures/question_widgets.h"
#include "ui/figures/sand.h"
#include "ui/figures/wardrobe.h"
#include "ui/figures/week_bars.h"
#include "ui/look.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

#include <functional>

namespace Figures {

namespace {

using Design::qcolor;

// A sheet of equal cells on a sea background, each cell painted by `cell`.
QImage sheet(int cols, int rows, QSize cell, const std::function<void(QPainter&, int)>& draw,
             const QColor& background = qcolor(Design::MAR)) {
    // Cells fill row by row: with 4 columns of 300 by 330, index 5 lands in column 1, row 1, at
    // (300, 330).
    QImage img(cols * cell.width(), rows * cell.height(), QImage::Format_ARGB32);
    img.fill(background);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < cols * rows; ++i) {
        // Saving and restoring around the call keeps one cell's translation, font or pen from
        // reaching the next. Nothing clips a cell, so the drawing has to stay within its own size.
        p.save();
        p.translate((i % cols) * cell.width(), (i / cols) * cell.height());
        draw(p, i);
        p.restore();
    }
    return img;
}

// The text takes a strip near the cell's bottom, from 302 to 328 in a cell 330 high. It is placed
// from the painter's current origin, so a cell that translated for its figure must move back
// before calling this.
void caption(QPainter& p, QSize cell, const QString& text, const QColor& ink = Qt::white) {
    QFont f = Design::font(false, 700);
    f.setPixelSize(20);
    p.setFont(f);
    p.setPen(ink);
    p.drawText(QRect(0, cell.height() - 28, cell.width(), 26), Qt::AlignCenter, text);
}

} // namespace

QStringList write_gallery(const QString& dir) {
    QStringList written;
    if (!QDir().mkpath(dir)) return written;
    // An image that fails to save is left out of the list, and the remaining sheets are still
    // attempted.
    auto save = [&](const QImage& img, const QString& name) {
        QString path = dir + "/" + name;
        if (img.save(path)) written << path;
    };

    const char* faces[] = {"feliz", "pensar", "acertou", "forca"};
    QSize cell(300, 330);
    // There is one row for each skin and one column for each face: index 6 gives the third face,
    // "acertou", on the second skin.
    save(sheet(4, int(Design::SKINS.size()), cell,
               [&](QPainter& p, int i) {
                   Design::Octopus o(faces[i % 4]);
                   o.wear.clear();
                   o.skin = Design::SKINS[size_t(i / 4)].id;
                   o.paint(p, QSizeF(300, 300));
                   caption(p, cell, QString::fromStdString(o.skin + " · " + o.face));
               }),
         "octopus_faces_skins.png");

    const auto& items = Wear::ITEMS;
    int n = int(items.size());
    // Adding 5 before dividing rounds the row count up: 13 items need 3 rows of 6. The 5 cells
    // left over return early and keep the plain background.
    save(sheet(6, (n + 5) / 6, cell,
               [&](QPainter& p, int i) {
                   if (i >= n) return;
                   Design::Octopus o("feliz");
                   o.wear = {{items[size_t(i)].slot, items[size_t(i)].id}};
                   o.skin = "coral";
                   o.paint(p, QSizeF(300, 300));
                   caption(p, cell, QString::fromStdString(items[size_t(i)].id));
               }),
         "wardrobe_worn.png");

    QSize small(200, 200);
    save(sheet(6, (n + 5) / 6, small,
               [&](QPainter& p, int i) {
                   // This sheet has the same rounded-up grid, so indexes past the last item must
                   // leave before the table is read.
                   if (i >= n) return;
                   p.fillRect(QRect(8, 8, 184, 160), qcolor(Design::PAPEL));
                   Design::Octopus o("feliz");
                   o.only = items[size_t(i)].id;
                   p.translate(8, 8);
                   o.paint(p, QSizeF(184, 160));
                   // Undoes the shift into the panel, so that the caption is measured from the
                   // cell's corner again.
                   p.translate(-8, -8);
                   caption(p, small, QString::fromStdString(o.only));
               }),
         "wardrobe_alone.png");

    // Outfits: every head item with a face, neck and friend item, cycling.
    std::vector<std::string> head, face, neck, friends;
    // The slot decides the list; an item with a slot other than these four joins none of them and
    // does not appear in the outfits.
    for (const auto& it : items) {
        if (it.slot == "head") head.push_back(it.id);
        if (it.slot == "face") face.push_back(it.id);
        if (it.slot == "neck") neck.push_back(it.id);
        if (it.slot == "friend") friends.push_back(it.id);
    }
    // One cell for each pair of head and face. If either list is empty the count is 0 and no cell
    // is drawn.
    int outfits = int(head.size() * face.size());
    save(sheet(8, (outfits + 7) / 8, cell,
               [&](QPainter& p, int i) {
                   if (i >= outfits) return;
                   Design::Octopus o(faces[i % 4]);
                   // The remainder picks the head and the quotient the face, so each pair comes up
                   // once: with 5 heads and 3 faces, index 7 gives head 2 and face 1. Neck and
                   // friend just cycle; their lists must hold at least one item, since their sizes
                   // are divisors here.
                   o.wear = {{"head", head[size_t(i) % head.size()]},
                             {"face", face[size_t(i) / head.size()]},
                             {"neck", neck[size_t(i) % neck.size()]},
                             {"friend", friends[size_t(i) % friends.size()]}};
                   o.skin = Design::SKINS[size_t(i) % Design::SKINS.size()].id;
                   o.paint(p, QSizeF(300, 300));
               }),
         "outfits.png");

    // The figure at small and large sizes, and in a wide rectangle.
    save(sheet(1, 1, QSize(1000, 520),
               [&](QPainter& p, int) {
                   int x = 0;
                   // With gaps of 10 the figures start at x = 0, 58, 148, 278 and 488; the last
                   // ends at 968, inside the sheet's width of 1000.
                   for (int s : {48, 80, 120, 200, 480}) {
                       Design::Octopus o("feliz");
                       o.wear = {{"head", "coroa"}, {"neck", "cachecol"}};
                       o.skin = "azul";
                       p.save();
                       p.translate(x, 0);
                       o.paint(p, QSizeF(s, s));
                       p.restore();
                       x += s + 10;
                   }
               }),
         "octopus_sizes.png");
    QSize chest_cell(440, 460);
    // These values show the lock at exactly 0, the light lid below 0.5, the dark one from 0.5 on,
    // and the fully open chest.
    const double lids[] = {0, 0.25, 0.5, 1.0};
    save(sheet(4, 1, chest_cell,
               [&](QPainter& p, int i) {
                   Wear::Chest c;
                   c.set_lid(lids[i]);
                   c.paint(p, QSizeF(440, 420));
                   caption(p, chest_cell, QString("lid %1").arg(lids[i]));
               }),
         "chest.png");

    // The opening as it plays, with the rising preview.
    {
        Wear::Chest c;
        // The size is set before open(), which places the preview from the chest's current width
        // and height.
        c.resize(440, 420);
        c.show();
        c.open("coroa");
        QImage frames(440 * 4, 420, QImage::Format_ARGB32);
        frames.fill(qcolor(Design::MAR));
        QPainter p(&frames);
        QElapsedTimer t;
        t.start();
        // Frames are taken at about 100, 350, 600 and 850 ms. The first falls within the pause of
        // 150 ms before the preview appears, the last after the 750 ms the whole opening takes.
        // Processing events while waiting is what lets the animations advance.
        for (int f = 0; f < 4; ++f) {
            while (t.elapsed() < 100 + f * 250) QCoreApplication::processEvents();
            // render() also draws the preview, which is a child widget. Passing DrawChildren alone
            // leaves out the window background, so the sea colour stays behind the chest.
            c.render(&p, QPoint(440 * f, 0), QRegion(), QWidget::DrawChildren);
        }
        // Painting on the image is finished before it is written out.
        p.end();
        save(frames, "chest_opening.png");
    }

    QSize icon_cell(140, 160);
    const char* kinds[] = {"back", "speaker", "mute", "check", "cross",
                           "star", "shell",   "play", "rocket"};
    // The second row repeats the nine kinds with light ink on the sea colour: index 11 is "mute"
    // again, now light.
    save(sheet(9, 2, icon_cell,
               [&](QPainter& p, int i) {
                   bool light = i >= 9;
                   p.fillRect(QRect(10, 10, 120, 120),
                              light ? qcolor(Design::MAR) : qcolor(Design::PAPEL));
                   Design::Icon icon(kinds[i % 9],
                                     light ? qcolor(Design::PAPEL) : qcolor(Design::TINTA));
                   p.translate(10, 10);
                   icon.paint(p, QSizeF(120, 120));
                   p.translate(-10, -10);
                   caption(p, icon_cell, kinds[i % 9]);
               }),
         "icons.png");

    QSize stars_cell(260, 110);
    save(sheet(5, 1, stars_cell,
               [&](QPainter& p, int i) {
                   // The cell index is itself the count, so the sheet runs from 0 to 4.
                   Design::Stars stars(i);
                   stars.paint(p, QSizeF(260, 80));
                   caption(p, stars_cell, QString("count %1").arg(i));
               }),
         "stars.png");

    {
        // The buttons are children of the host, which deletes them when this block ends. Being
        // children, they are also included when the host is grabbed.
        QWidget host;
        host.resize(1000, 300);
        const std::string colours[] = {Design::PAPEL, Design::SOL, Design::CERTO, Design::ERRADO};
        for (int i = 0; i < 4; ++i)
            for (int row = 0; row < 2; ++row) {
                auto* b = new QPushButton(row ? "Premido" : "Jogar", &host);
                QFont f = Design::theme().font;
                b->setFont(f);
                // The fourth column ends at 970 and the second row at 270, within the host's 1000
                // by 300.
                b->setGeometry(10 + i * 245, 20 + row * 140, 225, 110);
                Design::style_button(b, colours[i]);
                // Puts the second row in the pressed look without a click, so no signal handler is
                // involved.
                b->setDown(row == 1);
            }
        host.setAutoFillBackground(true);
        QPalette pal = host.palette();
        pal.setColor(QPalette::Window, qcolor(Design::MAR));
        host.setPalette(pal);
        host.show();
        save(host.grab().toImage(), "buttons.png");
    }
    const char* sums[] = {"Quanto é 3 + 4?",  "Quanto é 6 + 5?",   "Quanto é 5 + 4?",
                          "Quanto é 15 − 4?", "Quanto é 2 × 3?",   "Quanto é 4 × 5?",
                          "Quanto é 5 × 4?",  "Quanto é 10 + 10?", "Quanto é 20 − 20?"};
    QSize pic_cell(720, 290);
    save(sheet(3, 3, pic_cell,
               [&](QPainter& p, int i) {
                   auto pic = Design::Picture::for_question(QString::fromUtf8(sums[i]));
                   // A question that yields no picture leaves its cell bare, without even a
                   // caption.
                   if (!pic) return;
                   // Just the last sum is drawn with these two settings, to compare with the
                   // defaults in the other cells.
                   if (i == 8) {
                       pic->panel_alpha = 0.16;
                       pic->dark_signs = false;
                   }
                   p.translate(10, 10);
                   pic->paint(p, QSizeF(700, 230));
                   p.translate(-10, -10);
                   caption(p, pic_cell, QString::fromUtf8(sums[i]));
               }),
         "counting_pictures.png");

    QSize prog_cell(900, 110);
    save(sheet(1, 6, prog_cell,
               [&](QPainter& p, int i) {
                   // The first three bars are 90 high and the last three 20, with the
                   // constructor's flag switched between the groups. Index 3 has a total of 0, to
                   // show how a bar with nothing to count is drawn.
                   const int done[] = {0, 4, 10, 0, 3, 7};
                   Design::Progress pr(done[i], i == 3 ? 0 : 10, i < 3,
                                       i == 1 ? qcolor(Design::TINTA) : qcolor(Design::PAPEL));
                   if (i == 1) p.fillRect(QRect(0, 0, 900, 90), qcolor(Design::PRAIA));
                   pr.paint(p, QSizeF(900, i < 3 ? 90 : 20));
                   caption(p, prog_cell, QString("%1 / %2").arg(pr.done).arg(pr.total));
               }),
         "progress.png");

    save(sheet(1, 1, QSize(1080, 300),
               [&](QPainter& p, int) {
                   QLinearGradient g(0, 0, 0, 300);
                   g.setColorAt(0, qcolor(Design::PRAIA));
                   g.setColorAt(1, qcolor(Design::PRAIA_FUNDO));
                   p.fillRect(QRect(0, 0, 1080, 300), g);
                   Design::Sand sand;
                   // The sand is 110 high, so starting at 190 makes it end exactly at the bottom
                   // of the beach.
                   p.translate(0, 190);
                   sand.paint(p, QSizeF(1080, 110));
               }),
         "beach_sand.png");
    QSize island_cell(360, 260);
    save(sheet(3, 2, island_cell,
               [&](QPainter& p, int i) {
                   if (i == 0) {
                       Design::Sand sand(Design::Sand::ISLAND);
                       sand.paint(p, QSizeF(340, 230));
                       return;
                   }
                   // The first entry just keeps the indexes in step, as cell 0 is the island. Then
                   // come no data, an empty share, and values at the colour limits: 0.59 is wrong,
                   // 0.6 yellow and 0.8 right.
                   const double shares[] = {0, -1, 0, 0.59, 0.6, 0.8};
                   Islands::Meter m(shares[i]);
                   p.translate(20, 100);
                   m.paint(p, QSizeF(150, 24));
                   p.translate(-20, -100);
                   caption(p, island_cell, QString("share %1").arg(shares[i]));
               }),
         "islands.png");

    // The photo is wider than tall on purpose of the crop: the goal path cuts the middle 200 by
    // 200 out of it, which keeps the white disc centred in the prize.
    QImage photo(300, 200, QImage::Format_ARGB32);
    {
        QPainter pp(&photo);
        QLinearGradient g(0, 0, 300, 200);
        g.setColorAt(0, QColor("#f99a33"));
        g.setColorAt(1, QColor("#7373e6"));
        pp.fillRect(photo.rect(), g);
        pp.setBrush(Qt::white);
        pp.drawEllipse(QPointF(150, 100), 50, 50);
    }
    QSize goal_cell(900, 170);
    // 1.7 is clamped to 1, so the last two rows should look the same.
    const double goal_shares[] = {0, 0.35, 1, 1.7};
    for (int withphoto = 0; withphoto < 2; ++withphoto) {
        QImage img(goal_cell.width(), goal_cell.height() * 4, QImage::Format_ARGB32);
        img.fill(qcolor(Design::PAPEL));
        QPainter p(&img);
        for (int i = 0; i < 4; ++i) {
            // A null image makes the path draw a star as its prize.
            Islands::GoalPath path(goal_shares[i], withphoto ? photo : QImage());
            path.resize(880, 130);
            // The swimmer is a child widget, so calling paint() as the other sheets do would leave
            // it out.
            path.render(&p, QPoint(10, 20 + i * goal_cell.height()), QRegion(),
                        QWidget::DrawChildren);
        }
        p.end();
        save(img, withphoto ? "goal_path_photo.png" : "goal_path.png");
    }

    QSize medal_cell(200, 220);
    const char* medal_pics[] = {"🐙", "🌊", "📖", "🦄", "⭐"};
    save(sheet(5, 2, medal_cell,
               [&](QPainter& p, int i) {
                   p.fillRect(QRect(0, 0, 200, 220), qcolor(Design::PAPEL));
                   // The first row holds the medals won, the second the same five pictures not yet
                   // won.
                   Medals::Medal m(medal_pics[i % 5], i < 5);
                   p.translate(25, 10);
                   m.paint(p, QSizeF(150, 150));
                   p.translate(-25, -10);
                   caption(p, medal_cell, i < 5 ? "ganha" : "por ganhar", qcolor(Design::TINTA));
               }),
         "medals.png");

    QSize badge_cell(170, 170);
    // 9 and 10 lie on either side of the change in digit size: at a radius of 75 the number is 60
    // pixels for 9 and 46 for 10.
    const int levels[] = {1, 7, 9, 10, 12, 99};
    save(sheet(6, 1, badge_cell,
               [&](QPainter& p, int i) {
                   Medals::Badge b(levels[i]);
                   p.translate(10, 10);
                   b.paint(p, QSizeF(150, 150));
               }),
         "badges.png");

    save(sheet(1, 2, QSize(900, 150),
               [&](QPainter& p, int i) {
                   p.fillRect(QRect(0, 0, 900, 150), qcolor(Design::PAPEL));
                   // The second row gives three names for seven days, which shows that days
                   // without a name keep their disc and just lack a label.
                   Medals::Week w(
                       {true, false, true, true, false, false, true},
                       i == 0 ? QStringList{"2.ª", "3.ª", "4.ª", "5.ª", "6.ª", "Sáb", "Hoje"}
                              : QStringList{"Dom", "2.ª", "3.ª"});
                   p.translate(10, 10);
                   w.paint(p, QSizeF(880, 120));
               }),
         "week.png");

    save(sheet(1, 2, QSize(900, 250),
               [&](QPainter& p, int i) {
                   p.fillRect(QRect(0, 0, 900, 250), qcolor(Design::PAPEL));
                   // The first row has a day at 0 and two equal highest days; the second has
                   // nothing but zeros.
                   std::vector<double> secs =
                       i == 0 ? std::vector<double>{600, 0, 1500, 3720, 200, 3720, 900}
                              : std::vector<double>{0, 0, 0, 0, 0, 0, 0};
                   Parents::WeekBars bars(secs, {"2.ª", "3.ª", "4.ª", "5.ª", "6.ª", "Sáb", "Hoje"});
                   p.translate(10, 10);
                   bars.paint(p, QSizeF(880, 230));
               }),
         "week_bars.png");
    // Appends each path of the returned list, so the caller gets one flat list.
    written << Boards::write_gallery(dir);
    return written;
}

} // namespace Figures
