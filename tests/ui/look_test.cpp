#include "look.h"

#include <QPainter>
#include <QPushButton>
#include <QtTest>

using namespace Design;

namespace {
QImage paint_widget(const auto& w, QSize size) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    w.paint(p, QSizeF(size));
    return img;
}

int opaque_pixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += qAlpha(img.pixel(x, y)) > 0;
    return n;
}

// Rendered colour of a pixel, without premultiplication.
QColor at(const QImage& img, int x, int y) {
    return img.pixelColor(x, y).toRgb();
}
} // namespace

class LookTest : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { apply_access(0, false); }

    void fonts_are_cached_per_family_and_weight() {
        QVERIFY(&font(true) == &font(true, 800));
        QVERIFY(&font(true, 700) != &font(false, 700));
        QVERIFY(&font(true, 700) != &font(true, 800));
        QCOMPARE(font(false, 700).weight(), QFont::Bold);
        QCOMPARE(font(false).weight(), QFont::ExtraBold);
        // The emoji font sits behind both families for what they lack.
        QVERIFY(font(true).families().size() >= 2);
        QVERIFY(font(true).families().first() != font(false).families().first());
    }

    void theme_scales_its_font_once() {
        QFETCH(int, text_size);
        QFETCH(int, pixels);
        apply_access(text_size, false);
        Theme t = theme();
        QCOMPARE(t.font.pixelSize(), pixels);
        QCOMPARE(t.font.families(), font(false, 800).families());
        QCOMPARE(t.font.weight(), QFont::ExtraBold);
        // Sizing the theme's copy leaves the cached font as it was.
        QCOMPARE(font(false, 800).pixelSize(), -1);
    }
    void theme_scales_its_font_once_data() {
        QTest::addColumn<int>("text_size");
        QTest::addColumn<int>("pixels");
        QTest::newRow("normal") << 0 << 36;
        QTest::newRow("grande") << 1 << 41;
        QTest::newRow("muito grande") << 2 << 47;
        QTest::newRow("above the list clamps") << 7 << 47;
    }

    void button_states() {
        QFETCH(QString, colour);
        QFETCH(QString, edge);
        ButtonStyle s = button_style(QColor(colour));
        QCOMPARE(s.normal.border.name(), edge);
        for (const ButtonFace* f : {&s.normal, &s.hover, &s.pressed, &s.focus, &s.disabled}) {
            QCOMPARE(f->text, qcolor(TINTA));
            QCOMPARE(f->radius, RAIO);
            QCOMPARE(f->padding_x, 40);
        }
        for (const ButtonFace* f : {&s.normal, &s.hover, &s.disabled}) {
            QCOMPARE(f->fill, QColor(colour));
            QCOMPARE(f->bottom_border, SOMBRA);
            QCOMPARE(f->top_border, 0);
        }
        QCOMPARE(s.pressed.top_border, SOMBRA);
        QCOMPARE(s.pressed.bottom_border, 0);
        QCOMPARE(s.focus.fill.alpha(), 0);
        QCOMPARE(s.focus.bottom_border, 0);
    }
    void button_states_data() {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("edge");
        QTest::newRow("papel") << QString::fromStdString(PAPEL) << "#d1d1d1";
        QTest::newRow("sol") << QString::fromStdString(SOL) << "#d1b23f";
    }

    // The lower edge shows on screen; pressed, the face sinks onto it.
    void styled_button_draws_its_edge_and_sinks() {
        QWidget host;
        host.resize(300, 100);
        QPushButton b("Jogar", &host);
        b.setFixedSize(300, 100);
        style_button(&b, PAPEL);
        QImage up = host.grab().toImage();
        QCOMPARE(at(up, 150, 96).name(), QString("#d1d1d1"));
        QCOMPARE(at(up, 60, 30).name(), QString("#ffffff"));
        QCOMPARE(b.palette().color(QPalette::ButtonText), qcolor(TINTA));

        style_button(&b, SOL);
        up = host.grab().toImage();
        QCOMPARE(at(up, 150, 96).name(), QString("#d1b23f"));
        QCOMPARE(at(up, 150, 3).name(), QString::fromStdString(SOL));
        b.setDown(true);
        QImage down = host.grab().toImage();
        QCOMPARE(at(down, 150, 96).name(), QString::fromStdString(SOL));
        QVERIFY(at(down, 150, 3).name() != QString::fromStdString(SOL));
    }

    void colourblind_right_button_is_blue() {
        apply_access(0, true);
        ButtonStyle s = button_style(qcolor(CERTO));
        QCOMPARE(s.normal.fill.name(), QString("#2f86d6"));
        QVERIFY(s.normal.border.blue() > s.normal.border.red());
        QVERIFY(s.normal.border.blue() < s.normal.fill.blue());
    }

    void stars_show_their_count() {
        QFETCH(int, count);
        QFETCH(int, yellow);
        Stars stars(count);
        QImage img = paint_widget(stars, QSize(330, 100));
        // Star centres lie 2.2 r apart with r = 50.
        int shown = 0;
        for (int i = 0; i < 3; ++i) {
            QColor c = at(img, 165 + (i - 1) * 110, 55);
            bool is_sol = c.name() == QString::fromStdString(SOL) && c.alpha() == 255;
            if (is_sol) {
                QCOMPARE(i, shown); // earned stars come first
                ++shown;
            } else {
                QCOMPARE(c.name(), QString::fromStdString(MAR_CLARO));
                QVERIFY(std::abs(c.alphaF() - 0.55) < 0.01);
            }
        }
        QCOMPARE(shown, yellow);
    }
    void stars_show_their_count_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("yellow");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("all") << 3 << 3;
        QTest::newRow("more than three") << 5 << 3;
    }

    void icons() {
        QFETCH(QString, kind);
        QFETCH(bool, drawn);
        Icon icon(kind, qcolor(TINTA));
        QImage img = paint_widget(icon, QSize(100, 100));
        QCOMPARE(opaque_pixels(img) > 200, drawn);
        if (!drawn) QCOMPARE(opaque_pixels(img), 0);
    }
    void icons_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("drawn");
        for (const char* k : {"back", "speaker", "mute", "check", "cross", "star", "shell", "play"})
            QTest::newRow(k) << QString(k) << true;
        QTest::newRow("unknown") << QString("rocket") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void shell_icon_stays_pink() {
        Icon icon("shell", qcolor(TINTA));
        QImage img = paint_widget(icon, QSize(100, 100));
        // Between the ribs, on the shell's face.
        QColor c = at(img, 44, 40);
        QCOMPARE(c.name(), QString::fromStdString(CONCHA));
    }

    void icons_let_touches_through() {
        Icon icon;
        Stars stars;
        QVERIFY(icon.testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(stars.testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(icon.kind, QString("back"));
        QCOMPARE(icon.color, qcolor(TINTA));
    }
};

QTEST_MAIN(LookTest)
#include "look_test.moc"
