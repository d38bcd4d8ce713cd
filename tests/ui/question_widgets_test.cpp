/*
 * Checks the small painted widgets around a question: the shell pictures for sums, the progress
 * dots and bar, and the sand. Counting pictures are first compared as text, with one letter per
 * cell, so a failure shows the layout at a glance. The other tests paint a widget into an image of
 * known size and sample pixels at places worked out from its geometry.
 */
#include "tests/ui/painted.h"
#include "ui/figures/question_widgets.h"
#include "ui/figures/sand.h"

#include <QPainter>
#include <QtTest>

using namespace Design;

namespace {
// Coordinates are cut to whole pixels, so samples are taken well inside a shape and not on its
// edge.
QColor at(const QImage& img, double x, double y) {
    return img.pixelColor(int(x), int(y)).toRgb();
}

// Rows as letters: p pink shell, s yellow shell, x a shell taken away,
// + a plus sign, _ a blank; rows joined by "/".
QString shape(const Picture& pic) {
    QStringList rows;
    for (const auto& row : pic.rows()) {
        QString r;
        for (const auto& c : row) {
            // The order matters: signs and blanks come first, then taken shells whatever their
            // colour. An unexpected colour gives "?", which matches no expected row.
            if (c.kind == Picture::Cell::Plus)
                r += '+';
            else if (c.kind == Picture::Cell::Blank)
                r += '_';
            else if (c.taken)
                r += 'x';
            else if (c.colour == qcolor(CONCHA))
                r += 'p';
            else if (c.colour == qcolor(SOL))
                r += 's';
            else
                r += '?';
        }
        rows << r;
    }
    return rows.join('/');
}
} // namespace

class QuestionWidgetsTest : public QObject {
    Q_OBJECT
  private slots:
    void counting_pictures() {
        QFETCH(QString, question);
        QFETCH(QString, rows);
        auto pic = Picture::for_question(question);
        // "none" means no picture at all, while an empty string means a picture that has nothing
        // to draw.
        if (rows == "none") {
            QVERIFY(!pic);
            return;
        }
        QVERIFY(pic);
        QCOMPARE(shape(*pic), rows);
    }
    void counting_pictures_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("rows");
        QTest::newRow("small sum, one row") << "Quanto é 3 + 4?"
                                            << "ppp+ssss";
        QTest::newRow("ten cells stay on one row") << "Quanto é 5 + 4?"
                                                   << "ppppp+ssss";
        // 6 + 5 needs 12 cells with the plus sign, over the ten that fit, so the second term moves
        // down and takes the sign along.
        QTest::newRow("eleven shells split") << "Quanto é 6 + 5?"
                                             << "pppppp/+sssss";
        QTest::newRow("biggest sum") << "Quanto é 10 + 10?"
                                     << "pppppppppp/+ssssssssss";
        // The first number is laid out ten a row and the last four shells are struck, which leaves
        // 11 of 15.
        QTest::newRow("difference over two rows") << "Quanto é 15 − 4?"
                                                  << "pppppppppp/pxxxx";
        QTest::newRow("difference to zero") << "Quanto é 3 − 3?"
                                            << "xxx";
        // The second factor is the number of groups: three groups of two, in alternating colours
        // with a blank between them.
        QTest::newRow("product in one row") << "Quanto é 2 × 3?"
                                            << "ss_pp_ss";
        // Two groups of four and a blank take 9 cells; a third group would pass ten, so it starts
        // a new row.
        QTest::newRow("two groups a row") << "Quanto é 4 × 5?"
                                          << "ssss_pppp/ssss_pppp/ssss";
        // Two groups of five and a blank would take 11 cells, so each group gets its own row.
        QTest::newRow("one group a row") << "Quanto é 5 × 4?"
                                         << "sssss/ppppp/sssss/ppppp";
        QTest::newRow("times zero shows nothing") << "Quanto é 3 × 0?"
                                                  << "";
        // The second number is too big for a 64-bit integer; it must be refused and not wrap round
        // to a small count.
        QTest::newRow("zero groups of many") << "Quanto é 0 × 99999999999999999999?"
                                             << "none";
        QTest::newRow("term above ten") << "Quanto é 11 + 2?"
                                        << "none";
        QTest::newRow("difference from above twenty") << "Quanto é 21 − 1?"
                                                      << "none";
        QTest::newRow("product above twenty") << "Quanto é 7 × 3?"
                                              << "none";
        // The product is only 12, so this is refused for its first factor and not for its total.
        QTest::newRow("first factor above five") << "Quanto é 6 × 2?"
                                                 << "none";
        QTest::newRow("division") << "Quanto é 12 ÷ 3?"
                                  << "none";
        QTest::newRow("space before the mark") << "Quanto é 3 + 4 ?"
                                               << "none";
        QTest::newRow("no spaces") << "Quanto é 3+4?"
                                   << "none";
        QTest::newRow("hyphen for minus") << "Quanto é 5 - 2?"
                                          << "none";
        QTest::newRow("letter x for times") << "Quanto é 2 x 3?"
                                            << "none";
        QTest::newRow("text after the mark") << "Quanto é 3 + 4? Conta."
                                             << "none";
        QTest::newRow("not a number") << "Quanto é três + 4?"
                                      << "none";
        // Unicode counts this character as a digit, so the row proves that only 0 to 9 are
        // accepted.
        QTest::newRow("arabic-indic digits") << "Quanto é ٣ + 4?"
                                             << "none";
    }

    void taken_shells_are_faded_and_struck() {
        auto pic = Picture::for_question("Quanto é 2 − 1?");
        QVERIFY(pic);
        // Without the panel behind them, the alpha read below belongs to the shells alone.
        pic->panel_alpha = 0;
        QImage img = painted(*pic, QSize(300, 200));
        // Two cells of 90 centred at x 105 and 195: kept, then taken away.
        QColor kept = at(img, 97, 90), gone = at(img, 190, 84);
        // name() leaves out the alpha, so colour and opacity are checked apart.
        QCOMPARE(kept.name(), QString::fromStdString(CONCHA));
        QCOMPARE(kept.alpha(), 255);
        // Faded to less than half but still visible. The sample lies away from the strike, which
        // is read separately near the middle of the cell.
        QVERIFY(gone.alpha() < 128 && gone.alpha() > 40);
        QColor strike = at(img, 195, 102);
        QCOMPARE(strike.name(), QString::fromStdString(ERRADO));
    }

    // On a dark background the panel turns faint and the plus sign white.
    void plus_sign_and_panel() {
        QFETCH(double, panel_alpha);
        QFETCH(bool, dark_signs);
        QFETCH(QString, sign);
        auto pic = Picture::for_question("Quanto é 1 + 1?");
        QVERIFY(pic);
        pic->panel_alpha = panel_alpha;
        pic->dark_signs = dark_signs;
        QImage img = painted(*pic, QSize(300, 200));
        // Three cells of 86.7 from x 20: the sign is centred at (150, 100),
        // its bars 48.5 long and 10.4 thick.
        for (QPointF on : {QPointF(150, 100), QPointF(170, 100), QPointF(150, 80)}) {
            // With half a length of 24.25 and half a thickness of 5.2, points 20 from the centre
            // along a bar lie inside it.
            QCOMPARE(at(img, on.x(), on.y()).name(), sign);
            QCOMPARE(at(img, on.x(), on.y()).alpha(), 255);
        }
        for (QPointF off : {QPointF(170, 107), QPointF(178, 100), QPointF(150, 128)}) {
            // These points just miss the sign: 7 below a bar, or 28 out along one, so the panel
            // shows there.
            QCOMPARE(at(img, off.x(), off.y()).name(), QString::fromStdString(PAPEL));
            // Alpha is stored in steps of 1/255, about 0.004, so 0.55 comes back as 0.549 and an
            // exact comparison would fail.
            QVERIFY(std::abs(at(img, off.x(), off.y()).alphaF() - panel_alpha) < 0.01);
        }
        // The panel's corners are rounded with radius 40.
        QCOMPARE(at(img, 3, 3).alpha(), 0);
        // The corner's circle is centred at (40, 40): (12, 12) is 39.6 away and just inside, (3,
        // 3) is 52.3 away and outside.
        QVERIFY(at(img, 12, 12).alpha() > 0);
    }
    void plus_sign_and_panel_data() {
        QTest::addColumn<double>("panel_alpha");
        QTest::addColumn<bool>("dark_signs");
        QTest::addColumn<QString>("sign");
        QTest::newRow("light background") << 0.55 << true << QString::fromStdString(TINTA);
        QTest::newRow("dark background") << 0.16 << false << QString::fromStdString(PAPEL);
    }

    void dots_show_progress() {
        QFETCH(int, done);
        // The third argument picks dots when true and the bar when false.
        Progress pr(done, 5, true, qcolor(PAPEL));
        QImage img = painted(pr, QSize(260, 40));
        // r = min(17, 260 / 13) = 17; centres 44.2 apart around the middle.
        for (int i = 0; i < 5; ++i) {
            double x = 130 + (i - 2) * 2.6 * 17;
            QColor centre = at(img, x, 20);
            // 15 out from the centre, within the radius of 17, where the outline of an open dot
            // runs.
            QColor ring = at(img, x + 15, 20);
            if (i < done) {
                QCOMPARE(centre.name(), QString::fromStdString(SOL));
            } else {
                QCOMPARE(centre.alpha(), 0);
                QVERIFY(ring.alpha() > 100);
                QCOMPARE(ring.red(), 255);
            }
        }
    }
    void dots_show_progress_data() {
        QTest::addColumn<int>("done");
        QTest::newRow("none done") << 0;
        QTest::newRow("some done") << 2;
        QTest::newRow("all done") << 5;
    }

    void bar_shows_its_share() {
        QFETCH(int, done);
        QFETCH(int, total);
        QFETCH(int, filled_to);
        Progress pr(done, total, false);
        QImage img = painted(pr, QSize(400, 30));
        auto is_sol = [&](int x) { return at(img, x, 15).name() == QString::fromStdString(SOL); };
        // Samples lie 10 either side of the expected end: for 1 of 4 in 400 px that is 90 filled
        // and 110 not. A side that would fall off the image is skipped.
        if (filled_to > 10) {
            QVERIFY(is_sol(filled_to - 10));
        }
        if (filled_to < 400) QVERIFY(!is_sol(filled_to + 10));
        // The track spans the width in faint paper, 12 high.
        QVERIFY(at(img, 395, 15).alpha() > 0);
        // A 12 high track around y 15 runs from 9 to 21, so y 5 is clear of it.
        QCOMPARE(at(img, 200, 5).alpha(), 0);
    }
    void bar_shows_its_share_data() {
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("filled_to");
        // A total of 0 must give an empty bar, not a division by zero.
        QTest::newRow("nothing of nothing") << 0 << 0 << 0;
        QTest::newRow("a quarter") << 1 << 4 << 100;
        QTest::newRow("all") << 4 << 4 << 400;
    }

    void sand_is_a_low_mound() {
        Sand sand;
        QImage img = painted(sand, QSize(320, 100));
        QCOMPARE(at(img, 160, 2).name(), QString::fromStdString(AREIA));
        // At the side the sand begins between y 30 and 40, while in the middle it already covers y
        // 2; that difference makes the mound.
        QCOMPARE(at(img, 2, 30).alpha(), 0);
        QCOMPARE(at(img, 2, 40).name(), QString::fromStdString(AREIA));
        QVERIFY(sand.testAttribute(Qt::WA_TransparentForMouseEvents));
    }
};

QTEST_MAIN(QuestionWidgetsTest)
#include "question_widgets_test.moc"
