/*
 * Draws the map's figures, and the parents' week bars, into plain images and checks single pixels,
 * pixel counts and sizes against geometry worked out by hand. Most tests build a figure, hand it
 * to painted with a fixed size, then sample the image through colour_at or count_colour. The
 * expected places follow from that size, so a changed size or proportion moves the sample points
 * too. Colours come from the Design palette, which is shared by the whole process and which
 * apply_access switches, so it is put back after each run.
 */
#include "tests/ui/painted.h"
#include "ui/figures/islands.h"
#include "ui/figures/medals.h"
#include "ui/figures/octopus.h"
#include "ui/figures/sand.h"
#include "ui/figures/week_bars.h"
#include "ui/look.h"

#include <QPainter>
#include <QtTest>

using namespace Design;

namespace {
// Coordinates are cut down to whole pixels, so 34.5 reads column 34. The name is #rrggbb without
// the alpha, so a fully transparent pixel reads as black; tests of empty places look at the alpha
// instead.
QString colour_at(const QImage& img, double x, double y) {
    return img.pixelColor(int(x), int(y)).toRgb().name();
}

// QRect's bottom and right are its last row and column, hence the <=: a 60 by 60 area gives
// exactly 3600 pixels. A match must be exact and fully opaque, so blended edge pixels are left out
// of the count.
int count_colour(const QImage& img, QRect area, const QString& colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += img.pixelColor(x, y).toRgb().name() == colour &&
                 img.pixelColor(x, y).alpha() == 255;
    return n;
}

// The palette holds std::string colours, while QCOMPARE needs the same type on both sides.
const QString S(const std::string& s) {
    return QString::fromStdString(s);
}
} // namespace

class MapWidgetsTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test runs this after each test and each data row. Without it a colour-blind row would
    // leave its palette to whatever runs next.
    void cleanup() { apply_access(0, false); }

    void meter_colours() {
        QFETCH(double, share);
        QFETCH(bool, colorblind);
        QFETCH(QString, left_end);
        // The palette is switched before the meter is built and painted, so the row's colours are
        // the ones in force throughout.
        apply_access(0, colorblind);
        Islands::Meter m(share);
        QImage img = painted(m, QSize(150, 24));
        // Column 10 at half height lies in the fill when there is one. The right end is sampled at
        // column 142 of 150, which a share of 0.95 would reach (142.5), so that row is left out of
        // the second check.
        QCOMPARE(colour_at(img, 10, 12), left_end);
        // Only the share of the track is filled.
        if (share >= 0 && share < 0.9) QCOMPARE(colour_at(img, 142, 12), QString("#e6edf3"));
    }
    // Rows sit on both sides of each limit: 0.8 and 0.6 belong to the better band, 0.79 and 0.59
    // to the one below. A share of 0 still shows a mark, unlike -1, which stands for no data.
    void meter_colours_data() {
        QTest::addColumn<double>("share");
        QTest::addColumn<bool>("colorblind");
        QTest::addColumn<QString>("left_end");
        QTest::newRow("0.8 is right") << 0.8 << false << S(CERTO_NORMAL);
        QTest::newRow("0.79 is yellow") << 0.79 << false << S(SOL);
        QTest::newRow("0.6 is yellow") << 0.6 << false << S(SOL);
        QTest::newRow("0.59 is wrong") << 0.59 << false << S(ERRADO_NORMAL);
        QTest::newRow("0 shows a wrong dot") << 0.0 << false << S(ERRADO_NORMAL);
        QTest::newRow("no data: the track alone") << -1.0 << false << QString("#e6edf3");
        QTest::newRow("colour-blind right") << 0.95 << true << S(CERTO_DALTONICO);
        QTest::newRow("colour-blind wrong") << 0.2 << true << S(ERRADO_DALTONICO);
    }

    // 340 x 230: the island about (170, 142.6), 156.4 by 69; the lit top
    // 12.4 higher and smaller; the shadow 24 lower and a little wider, so it
    // shows below the island and beyond its sides.
    void island_sand_layers() {
        Design::Sand sand(Design::Sand::ISLAND);
        QImage img = painted(sand, QSize(340, 230));
        // Three spots, two shades: (170, 100) is on the lit top, (170, 190) on the body below it,
        // and (20, 142) just inside the left tip, which is at 170 - 156.4 = 13.6.
        QCOMPARE(colour_at(img, 170, 100), lighten(qcolor(AREIA), 0.25).name());
        QCOMPARE(colour_at(img, 170, 190), S(AREIA));
        QCOMPARE(colour_at(img, 20, 142), S(AREIA));
        QCOMPARE(img.pixelColor(170, 100).alpha(), 255);
        for (QPoint shadow : {QPoint(170, 229), QPoint(10, 166)}) {
            QColor c = img.pixelColor(shadow);
            // The shadow is see-through, about 18% of 255. At such a low alpha premultiplied
            // storage rounds the channels coarsely, so the tint is only checked as bluer than red.
            QVERIFY(std::abs(c.alpha() - 46) <= 2);
            QVERIFY(c.blue() > c.red());
        }
        // Above the island, left of the shadow, and left of the island but higher than the shadow
        // reaches: nothing may be painted there.
        for (QPoint clear : {QPoint(170, 60), QPoint(4, 166), QPoint(10, 110)})
            QCOMPARE(img.pixelColor(clear).alpha(), 0);
        // Clicks must pass through the sand to whatever lies under it.
        QVERIFY(sand.testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void goal_path_progress() {
        QFETCH(double, share);
        QFETCH(int, shells);
        QFETCH(double, kept);
        Islands::GoalPath path(share);
        QSize size(880, 130);
        // Qt holds back the resize event of a hidden widget until it is shown, so both calls come
        // before the swimmer's geometry is read.
        path.resize(size);
        path.show();
        QCOMPARE(path.share(), kept);
        QImage img = painted(path, size);
        // For 880 by 130 this gives end = 763, y = 80.6 and h = 28.6: the track's right end, its
        // middle line and its thickness.
        const double end = 880 - 0.9 * 130, y = 65 + 0.12 * 130, h = 0.22 * 130;
        // A shell shows as shell-pink pixels around its mark.
        int seen = 0;
        // Shells can lie at each tenth of the track, 76.3 pixels apart. Those already passed are
        // gone: at 0.35 the marks 1 to 3 are behind, which leaves 4 to 9, six shells.
        for (int i = 1; i <= 9; ++i) {
            int pink = 0;
            for (int dy = -8; dy <= 4; ++dy)
                for (int dx = -8; dx <= 8; ++dx) {
                    QColor c = img.pixelColor(int(end * i / 10) + dx, int(y - 0.1 * h) + dy);
                    pink += c.red() - c.green() > 20 && c.blue() > 120;
                }
            // The window holds 17 x 13 = 221 pixels; more than 20 pink ones count as a shell, so a
            // few blended pixels do not.
            seen += pink > 20;
        }
        QCOMPARE(seen, shells);
        // The left end is sun-coloured as soon as there is some progress, the right end only when
        // the goal is reached.
        QCOMPARE(colour_at(img, 2 + h / 2, y) == S(SOL), kept > 0);
        QCOMPARE(colour_at(img, end - 20, y) == S(SOL), kept == 1);
        // The swimmer swims from the start to the prize.
        double s = 0.9 * 130;
        QCOMPARE(path.swimmer()->objectName(), QString("Swimmer"));
        QCOMPARE(path.swimmer()->face, std::string("feliz"));
        // With s = 117 the place is 691.5 x kept - 11.7: about 230 at 0.35 and 679.8 at the prize.
        // At the start it would be -11.7, so it is held at 0 to stay inside the widget.
        QVERIFY(std::abs(path.swimmer()->x() -
                         std::max(0.0, (880 - 130 - 0.5 * s) * kept - 0.1 * s)) <= 1);
        QVERIFY(std::abs(path.swimmer()->width() - s) <= 1);
        // Nothing of it is cut off by the widget's edges, tentacles or hat.
        QVERIFY(path.rect().contains(path.swimmer()->geometry()));
    }
    void goal_path_progress_data() {
        QTest::addColumn<double>("share");
        QTest::addColumn<int>("shells");
        QTest::addColumn<double>("kept");
        QTest::newRow("at the start") << 0.0 << 9 << 0.0;
        QTest::newRow("a third of the way") << 0.35 << 6 << 0.35;
        QTest::newRow("at the prize") << 1.0 << 0 << 1.0;
        // Shares outside 0 to 1 are clamped, so 1.7 must look like 1 and -0.5 like 0.
        QTest::newRow("beyond the prize") << 1.7 << 0 << 1.0;
        QTest::newRow("below the start") << -0.5 << 9 << 0.0;
    }

    void goal_prize_shows_a_star_or_the_photo() {
        Islands::GoalPath path(0.5);
        QSize size(600, 110);
        QPointF prize(600 - 55, 55);
        QCOMPARE(colour_at(painted(path, size), prize.x(), prize.y()), S(PAPEL));
        // Of 40 by 20 the centred square is columns 10 to 29. Squeezing the whole photo into the
        // prize would bring the red columns in at the sides.
        QImage photo(40, 20, QImage::Format_ARGB32);
        photo.fill(QColor("#00ff00"));
        // The largest centred square is used: the red edges stay out.
        for (int y = 0; y < 20; ++y)
            for (int x : {0, 1, 2, 3, 4, 35, 36, 37, 38, 39})
                photo.setPixelColor(x, y, QColor("#ff0000"));
        path.set_photo(photo);
        QImage img = painted(path, size);
        QCOMPARE(colour_at(img, prize.x(), prize.y()), QString("#00ff00"));
        // At 45 pixels from the centre the photo still shows; at 53 the sun-coloured rim has
        // begun.
        QCOMPARE(colour_at(img, prize.x() - 45, prize.y()), QString("#00ff00"));
        QCOMPARE(colour_at(img, prize.x() - 53, prize.y()), S(SOL));
    }

    void medal_won_and_not() {
        QSize size(150, 150);
        // c = (75, 87), r = 54; ribbons run from the top edge.
        Medals::Medal won("🦄", true), not_won("🦄", false);
        QImage a = painted(won, size), b = painted(not_won, size);
        // The ribbons are sampled at 75 - 40.5 and 75 + 40.5 in row 2, well above the disc, whose
        // top is at 87 - 54 = 33. A medal not won has no ribbons, so the same spot stays
        // transparent.
        QCOMPARE(colour_at(a, 75 - 0.75 * 54, 2), S(POLVO));
        QCOMPARE(colour_at(a, 75 + 0.75 * 54, 2), QString("#7373e6"));
        QCOMPARE(b.pixelColor(int(75 - 0.75 * 54), 2).alpha(), 0);
        // 50 pixels from the centre is inside the radius of 54 but outside the inner disc, so this
        // reads the rim.
        QCOMPARE(colour_at(a, 75 + 50, 87), S(SOL));
        QCOMPARE(colour_at(b, 75 + 50, 87), QString("#e6edf3"));
        // An emoji without a picture leaves the discs empty.
        QCOMPARE(colour_at(a, 75, 87), lighten(qcolor(SOL), 0.35).name());
        QCOMPARE(colour_at(b, 75, 87), QString("#f4f7fa"));
    }

    void medal_picture_fades_until_won() {
        Medals::Medal won("🐙", true), not_won("🐙", false);
        QSize size(150, 150);
        QImage a = painted(won, size), b = painted(not_won, size);
        QRect face(75 - 30, 87 - 30, 60, 60);
        QString inner_won = lighten(qcolor(SOL), 0.35).name();
        // Most of the face is covered by the picture when won, and the faded
        // picture differs from both the won one and the empty disc.
        QVERIFY(count_colour(a, face, inner_won) < 0.8 * 3600);
        QVERIFY(count_colour(b, face, "#f4f7fa") < 0.8 * 3600);
        QVERIFY(a != b);
    }

    void badge_number_size() {
        // The step is between 9 and 10: a second digit brings the size from 60 down to 46.
        QCOMPARE(Medals::Badge::number_size(1, 75), 60);
        QCOMPARE(Medals::Badge::number_size(9, 75), 60);
        QCOMPARE(Medals::Badge::number_size(10, 75), 46);
        QCOMPARE(Medals::Badge::number_size(12, 75), 46);
        Medals::Badge b(12);
        QImage img = painted(b, QSize(150, 150));
        QVERIFY(count_colour(img, QRect(40, 40, 70, 70), S(TINTA)) > 100);
    }

    void week_days_and_names() {
        std::vector<bool> played = {true, false, true, false, false, false, true};
        Medals::Week week(played, {"Dom", "2.ª", "3.ª"});
        QSize size(700, 120);
        QImage img = painted(week, size);
        // w = 100, r = 36: discs centred at (100 i + 50, 40).
        // A played day is a pale-sun disc with the sun over its middle.
        QCOMPARE(colour_at(img, 50, 75), QString("#fff4c2"));
        QVERIFY(colour_at(img, 50, 40) != "#fff4c2");
        QCOMPARE(colour_at(img, 150, 75), QString("#e6edf3"));
        QCOMPARE(colour_at(img, 150, 40), QString("#e6edf3"));
        // Reads the strip under disc i where its name goes. Seven days with only three names must
        // leave the later strips blank.
        auto has_text = [&](int i) {
            return count_colour(img, QRect(100 * i + 10, 90, 80, 25), "#3d4a63") > 0;
        };
        QVERIFY(has_text(0) && has_text(1) && has_text(2));
        QVERIFY(!has_text(3) && !has_text(6));
        Medals::Week empty;
        QImage none = painted(empty, size);
        // A week without days paints nothing. Images are equal only in the same format, so the
        // blank one is made just as painted makes its own.
        QCOMPARE(none, [&] {
            QImage blank(size, QImage::Format_ARGB32_Premultiplied);
            blank.fill(Qt::transparent);
            return blank;
        }());
    }

    void week_bar_heights() {
        Parents::WeekBars bars({600, 0, 1500, 3000, 10, 3000, 900},
                               {"2.ª", "3.ª", "4.ª", "5.ª", "6.ª", "Sáb", "Hoje"});
        QSize size(700, 230);
        // base at 190, the tallest 150 high.
        QCOMPARE(bars.bar_rect(3, size), QRectF(100 * 3.5 - 28, 40, 56, 150));
        // Heights are a share of the longest day: 600 / 3000 x 150 = 30. Day 4 would be 10 / 3000
        // x 150 = 0.5, too thin to see, so it is raised to 8. A day of 0 and an index past the end
        // both give an empty rectangle.
        QCOMPARE(bars.bar_rect(0, size).height(), 30.0);
        QVERIFY(bars.bar_rect(1, size).isEmpty());
        QCOMPARE(bars.bar_rect(4, size).height(), 8.0);
        QVERIFY(bars.bar_rect(7, size).isEmpty());
        QImage img = painted(bars, size);
        QCOMPARE(colour_at(img, 350, 150), S(MAR));
        // The last bar has its own colour. It is 900 / 3000 x 150 = 45 high, so row 180 is inside
        // it.
        QCOMPARE(colour_at(img, 650, 180), S(POLVO));
        // The longest days carry their time above the bar, the others none.
        auto time_ink = [&](int i) {
            return count_colour(img, QRect(100 * i - 10, 0, 120, 30), S(TINTA));
        };
        // Days 3 and 5 tie at 3000, and both carry their time.
        QVERIFY(time_ink(3) > 0 && time_ink(5) > 0);
        QCOMPARE(time_ink(0) + time_ink(2) + time_ink(6), 0);
        QVERIFY(count_colour(img, QRect(600, 200, 100, 30), S(TINTA)) > 0);

        // With nothing but zeros there is no longest day to scale by; all bars must be empty, and
        // no bar colour may appear above the base.
        Parents::WeekBars idle({0, 0, 0}, {"a", "b", "c"});
        for (int i = 0; i < 3; ++i) QVERIFY(idle.bar_rect(i, size).isEmpty());
        QCOMPARE(count_colour(painted(idle, size), QRect(0, 0, 700, 190), S(MAR)), 0);
    }
};

QTEST_MAIN(MapWidgetsTest)
#include "map_widgets_test.moc"
