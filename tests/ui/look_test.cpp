#include "ui/kit/kit.h"
#include "ui/look.h"

#include <QBackingStore>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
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

    // The area is every point within half the width of the shape, whichever
    // way its points run: round about an outer corner, square in an inner one.
    void an_edged_shape_covers_half_its_width_around_it() {
        const QPolygonF ell{{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
        QPolygonF reversed;
        for (auto it = ell.rbegin(); it != ell.rend(); ++it) reversed << *it;
        struct Probe {
            QPointF at;
            bool inside;
        };
        const Probe probes[] = {
            {{5, 5}, true},        // within the shape
            {{-0.9, 5}, true},     // within the edge beside a side
            {{-1.1, 5}, false},    // beyond it
            {{-0.6, -0.6}, true},  // 0.85 from an outer corner
            {{-0.8, -0.8}, false}, // 1.13 from it: the corner is round
            {{10.9, 10.9}, true},  // the inner corner is filled square
            {{11.1, 11.1}, false}, // and no further
            {{20.9, 10.9}, false}, // 1.27 from the corner at (20, 10)
        };
        for (const QPolygonF& poly : {ell, reversed}) {
            const QPainterPath area = with_edge(poly, 2);
            for (const Probe& p : probes)
                QVERIFY2(area.contains(p.at) == p.inside,
                         qPrintable(QString("(%1, %2)").arg(p.at.x()).arg(p.at.y())));
        }
    }

    // A sheet given before the widget is polished waits for that polish, with
    // the rules added to it, and is then the widget's own; once polished, a
    // widget takes a new sheet at once.
    void a_sheet_waits_for_the_first_polish() {
        QWidget host;
        host.resize(300, 200);
        auto* box = new QLineEdit;
        set_sheet(box, "QLineEdit { background: #3cb371; border: none; }\n");
        add_to_sheet(box, "QLineEdit { padding-left: 60px; }\n");
        QVERIFY(box->styleSheet().isEmpty());
        const QString waiting = sheet_of(box);
        QVERIFY(waiting.contains("#3cb371") && waiting.endsWith("padding-left: 60px; }\n"));
        box->setParent(&host);
        box->ensurePolished();
        QCOMPARE(box->styleSheet(), waiting);
        QCOMPARE(sheet_of(box), waiting);
        box->setGeometry(0, 0, 200, 100);
        QImage face = box->grab().toImage();
        QCOMPARE(face.pixelColor(12, 50), QColor("#3cb371"));

        set_sheet(box, "QLineEdit { background: #ff0000; border: none; }");
        QCOMPARE(box->styleSheet(), sheet_of(box));
        face = box->grab().toImage();
        QCOMPARE(face.pixelColor(12, 50), QColor("#ff0000"));
    }

    // A styled button is as big as its text, its inner margins and the
    // normal face's edges; an empty one measures a text of four letters, as
    // any push button does.
    void a_styled_button_measures_its_text_margins_and_edges() {
        QFETCH(QString, text);
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(bool, outlined);
        QPushButton b(text);
        QFont f = Design::font(false, 800);
        f.setPixelSize(30);
        b.setFont(f);
        style_button(&b, PAPEL);
        if (left >= 0) Kit::_padding(&b, left, right);
        if (outlined) Kit::_outlined(&b, qcolor(PAPEL));
        const QSize words =
            QFontMetrics(f).size(Qt::TextShowMnemonic, text.isEmpty() ? "XXXX" : text);
        const int pads = left >= 0 ? left + right : 80, line = outlined ? 3 : 0;
        QCOMPARE(b.sizeHint(), words + QSize(pads + 2 * line, SOMBRA + line));
    }
    void a_styled_button_measures_its_text_margins_and_edges_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<bool>("outlined");
        QTest::newRow("plain") << "Jogar" << -1 << -1 << false;
        QTest::newRow("own margins") << "Coleção" << 160 << 28 << false;
        QTest::newRow("outlined") << "Sair" << -1 << -1 << true;
        QTest::newRow("a doubled & is one") << "Pais && filhos" << 40 << 40 << false;
        QTest::newRow("empty") << "" << 20 << 20 << false;
    }

    // The text keeps to its side, within its margin, and sinks with the face
    // while pressed.
    void the_text_keeps_to_its_side_and_sinks_when_pressed() {
        QFETCH(int, align);
        QWidget host;
        host.resize(400, 100);
        QPushButton b("Jogar", &host);
        b.setGeometry(0, 0, 400, 100);
        style_button(&b, PAPEL);
        Kit::_padding(&b, 60, 30);
        align_button(&b, Qt::Alignment(align));
        // The columns and rows where the ink of the text lies.
        auto ink = [&] {
            const QImage img = host.grab().toImage();
            QRect r;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (qGray(img.pixel(x, y)) < 128) r |= QRect(x, y, 1, 1);
            return r;
        };
        const QRect up = ink();
        QVERIFY(!up.isEmpty());
        if (align == Qt::AlignLeft)
            QVERIFY2(up.left() >= 58 && up.left() <= 64, qPrintable(QString::number(up.left())));
        if (align == Qt::AlignRight) QVERIFY(up.right() <= 400 - 30 && up.right() >= 400 - 34);
        if (align == Qt::AlignHCenter) QVERIFY(std::abs(up.center().x() - (60 + 370) / 2) <= 2);
        // Centred on the face's height, above the lower edge.
        QVERIFY(std::abs(up.center().y() - (100 - SOMBRA) / 2) <= 3);
        b.setDown(true);
        const QRect down = ink();
        QCOMPARE(down, up.translated(0, SOMBRA));
    }
    void the_text_keeps_to_its_side_and_sinks_when_pressed_data() {
        QTest::addColumn<int>("align");
        QTest::newRow("left") << int(Qt::AlignLeft);
        QTest::newRow("centre") << int(Qt::AlignHCenter);
        QTest::newRow("right") << int(Qt::AlignRight);
    }

    // A face's edge colour shows along its lower side alone: its upper
    // corners meet what lies under them without a rim of it, at whole and at
    // scaled positions. The ground is pure blue under a white face, so any
    // pixel of the edge's grey shows as less blue.
    void a_face_shows_its_edge_colour_only_below() {
        QFETCH(QRectF, rect);
        QImage img(200, 100, QImage::Format_ARGB32_Premultiplied);
        img.fill(QColor(0, 0, 255));
        const ButtonStyle s = button_style(Qt::white);
        {
            QPainter p(&img);
            draw_face(p, rect, s.normal);
        }
        const int edge_top = int(rect.bottom()) - SOMBRA - RAIO;
        int rim = 0;
        for (int y = 0; y < edge_top; ++y)
            for (int x = 0; x < img.width(); ++x) rim += qBlue(img.pixel(x, y)) < 253;
        QCOMPARE(rim, 0);
        QVERIFY(qBlue(img.pixel(100, int(rect.bottom()) - SOMBRA / 2)) < 230);
    }
    void a_face_shows_its_edge_colour_only_below_data() {
        QTest::addColumn<QRectF>("rect");
        QTest::newRow("whole") << QRectF(0, 0, 200, 100);
        QTest::newRow("scaled") << QRectF(0.4, 0.3, 199.1, 99.2);
    }

    // A see-through face shows its fill alone, and its lower edge over the
    // fill, as a box's border lies over its background: the edge is not laid
    // under the whole face.
    void a_see_through_face_lays_its_edge_over_its_fill() {
        QImage img(200, 100, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        const QColor glass(255, 0, 0, 128);
        const ButtonStyle s = button_style(glass);
        {
            QPainter p(&img);
            draw_face(p, QRectF(0, 0, 200, 100), s.normal);
        }
        auto over = [](QColor top, QColor under) {
            const double a = top.alphaF();
            return QColor::fromRgbF(float(top.redF() * a + under.redF() * (1 - a)),
                                    float(top.greenF() * a + under.greenF() * (1 - a)),
                                    float(top.blueF() * a + under.blueF() * (1 - a)));
        };
        auto near = [](QColor x, QColor y) {
            return std::abs(x.red() - y.red()) <= 2 && std::abs(x.green() - y.green()) <= 2 &&
                   std::abs(x.blue() - y.blue()) <= 2;
        };
        const QColor face = over(glass, Qt::white);
        QVERIFY2(near(at(img, 100, 40), face), qPrintable(at(img, 100, 40).name()));
        QVERIFY2(near(at(img, 100, 96), over(s.normal.border, face)),
                 qPrintable(at(img, 100, 96).name()));
    }

    // A bare button draws no face: what it holds is all it shows.
    void a_bare_button_draws_nothing_of_its_own() {
        QWidget host;
        host.resize(200, 100);
        QPushButton b(&host);
        b.setGeometry(0, 0, 200, 100);
        style_button(&b, SOL);
        bare_button(&b);
        const QImage img = host.grab().toImage();
        QCOMPARE(at(img, 100, 50), host.palette().color(QPalette::Window));
        QCOMPARE(at(img, 100, 96), host.palette().color(QPalette::Window));
        QCOMPARE(b.sizeHint(), b.fontMetrics().size(Qt::TextShowMnemonic, "XXXX"));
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

    // The outline shows in the normal state only: hovered, pressed and
    // disabled, the button keeps its plain face.
    void outline_keeps_to_the_normal_state() {
        QWidget host;
        host.resize(320, 140);
        QPushButton b("Jogar", &host);
        b.setGeometry(0, 0, 300, 100);
        style_button(&b, PAPEL);
        Kit::_outlined(&b, qcolor(PAPEL));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        auto left_edge = [&] { return at(host.grab().toImage(), 1, 50).name(); };
        // In and out again first: where the pointer was before the window
        // showed is not known.
        QTest::mouseMove(&b, QPoint(150, 50));
        QTRY_VERIFY(b.underMouse());
        QTest::mouseMove(&host, QPoint(310, 130));
        QTRY_VERIFY(!b.underMouse());
        QCOMPARE(left_edge(), QString("#c9dceb"));
        QTest::mouseMove(&b, QPoint(150, 50));
        QTRY_VERIFY(b.underMouse());
        QCOMPARE(left_edge(), QString("#ffffff"));
        QTest::mouseMove(&host, QPoint(310, 130));
        QTRY_VERIFY(!b.underMouse());
        QCOMPARE(left_edge(), QString("#c9dceb"));
        b.setDown(true);
        QCOMPARE(left_edge(), QString("#ffffff"));
        b.setDown(false);
        b.setEnabled(false);
        QCOMPARE(left_edge(), QString("#ffffff"));
        QCOMPARE(at(host.grab().toImage(), 150, 96).name(), QString("#d1d1d1"));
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
    // Stars on screen are drawn ahead as they are shown; a count or ground
    // changed before their first paint is what that paint shows.
    void stars_changed_before_their_first_paint_show_the_change() {
        QFETCH(bool, changed);
        QWidget host;
        host.resize(330, 100);
        auto* stars = new Stars(1, &host);
        stars->setGeometry(0, 0, 330, 100);
        stars->ground = QColor("#ffffff");
        host.show(); // drawing under way
        if (changed) {
            stars->count = 3;
            stars->ground = QColor("#3cb371");
        }
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        auto* frame = dynamic_cast<QImage*>(host.backingStore()->paintDevice());
        QVERIFY(frame);
        const QImage first = frame->copy(QRect(QPoint(0, 0), host.size()));
        // The third star, earned or pale over its ground.
        const QColor third = at(first, 165 + 110, 55);
        QCOMPARE(third.name(),
                 changed ? QString::fromStdString(SOL) : Stars::pale(QColor("#ffffff")).name());
    }
    void stars_changed_before_their_first_paint_show_the_change_data() {
        QTest::addColumn<bool>("changed");
        QTest::newRow("as shown") << false;
        QTest::newRow("changed") << true;
    }
    void stars_show_their_count_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("yellow");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("all") << 3 << 3;
        QTest::newRow("more than three") << 5 << 3;
    }

    // Stars told the opaque colour they sit on paint, over that colour, the
    // pixels the see-through pale stars make over it, edges included.
    void stars_on_a_known_ground_paint_what_their_tint_makes_over_it() {
        QFETCH(QString, ground);
        for (int count : {0, 1, 3}) {
            auto over_ground = [&](bool told) {
                Stars stars(count);
                if (told) stars.ground = QColor(ground);
                QImage img(QSize(150, 74), QImage::Format_ARGB32_Premultiplied);
                img.fill(QColor(ground));
                QPainter p(&img);
                p.translate(0.4, 0.3); // edges off the pixel grid
                stars.paint(p, QSizeF(150, 74));
                return img;
            };
            const QImage told = over_ground(true), tinted = over_ground(false);
            int worst = 0;
            for (int y = 0; y < told.height(); ++y)
                for (int x = 0; x < told.width(); ++x) {
                    const QRgb a = told.pixel(x, y), b = tinted.pixel(x, y);
                    worst =
                        std::max({worst, std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                }
            QVERIFY2(worst <= 2,
                     qPrintable(QString("%1 stars: %2 levels apart").arg(count).arg(worst)));
            if (count < 3)
                QCOMPARE(at(told, 75 + 50 - 1, 37).name(), Stars::pale(QColor(ground)).name());
        }
        // Told its ground, a pale star is painted opaque: on nothing it shows.
        Stars told(0);
        told.ground = QColor(ground);
        QCOMPARE(at(paint_widget(told, QSize(150, 74)), 124, 37), Stars::pale(QColor(ground)));
        // A see-through ground keeps the tint.
        QCOMPARE(Stars::pale(QColor(0, 0, 0, 100)), Stars::pale());
    }
    void stars_on_a_known_ground_paint_what_their_tint_makes_over_it_data() {
        QTest::addColumn<QString>("ground");
        for (const char* c : {"#f99b35", "#e84c6f", "#4db35e", "#35b5a6", "#ffffff", "#000000"})
            QTest::newRow(c) << QString(c);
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

    // Probe points of each drawing at 200 x 200 (u = 20, centre (100, 100)):
    // inked ones lie well inside a shape, blank ones just outside it where a
    // misplaced coordinate, radius or angle would put ink.
    void icon_shapes() {
        QFETCH(QString, kind);
        QFETCH(QList<QPoint>, inked);
        QFETCH(QList<QPoint>, blank);
        Icon icon(kind, qcolor(TINTA));
        QImage img = paint_widget(icon, QSize(200, 200));
        for (QPoint pt : inked) {
            QVERIFY2(qAlpha(img.pixel(pt)) == 255,
                     qPrintable(QString("blank at %1,%2").arg(pt.x()).arg(pt.y())));
            if (kind != "shell") QCOMPARE(at(img, pt.x(), pt.y()), qcolor(TINTA));
        }
        for (QPoint pt : blank)
            QVERIFY2(qAlpha(img.pixel(pt)) == 0,
                     qPrintable(QString("ink at %1,%2").arg(pt.x()).arg(pt.y())));
    }
    void icon_shapes_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<QPoint>>("inked");
        QTest::addColumn<QList<QPoint>>("blank");
        // Tip at (56, 100), base from (136, 48) to (136, 152).
        QTest::newRow("back") << QString("back") << QList<QPoint>{{60, 100}, {132, 55}, {100, 80}}
                              << QList<QPoint>{{50, 100}, {141, 100}, {100, 65}};
        // Tip at (160, 100), base from (60, 40) to (60, 160).
        QTest::newRow("play") << QString("play") << QList<QPoint>{{155, 100}, {64, 45}, {100, 115}}
                              << QList<QPoint>{{166, 100}, {55, 100}, {100, 140}};
        // Box x 36..68, y 76..124; cone to x 104, y 40..160; arcs about
        // (108, 100) of radius 32 and 58, 10 wide, to angle 0.9.
        QTest::newRow("speaker") << QString("speaker")
                                 << QList<QPoint>{{40, 80},   {40, 120}, {100, 48}, {140, 100},
                                                  {166, 100}, {134, 82}, {132, 121}}
                                 << QList<QPoint>{{40, 72},   {110, 48},  {130, 100}, {153, 100},
                                                  {172, 100}, {129, 155}, {120, 131}};
        // Same box and cone; an X from (124, 68) to (184, 132), 12 wide.
        QTest::newRow("mute") << QString("mute")
                              << QList<QPoint>{{40, 80},  {100, 48},  {154, 100}, {128, 72},
                                               {180, 72}, {180, 128}, {127, 128}}
                              << QList<QPoint>{{140, 100}, {166, 100}, {154, 80}, {190, 100}};
        // (40, 104), (84, 148), (164, 52), 22 wide with discs of 11.
        QTest::newRow("check") << QString("check")
                               << QList<QPoint>{{32, 104}, {84, 156}, {124, 100}, {171, 50}}
                               << QList<QPoint>{{100, 100}, {60, 150}, {180, 52}, {30, 125}};
        // Diagonals from 52 to 148, 22 wide with discs of 11.
        QTest::newRow("cross")
            << QString("cross")
            << QList<QPoint>{{100, 100}, {48, 48}, {152, 152}, {152, 48}, {48, 152}}
            << QList<QPoint>{{100, 60}, {60, 100}, {35, 35}, {165, 165}};
        // Radius 92, tip up at (100, 8); inner points at 44, straight down at i = 5.
        QTest::newRow("star") << QString("star")
                              << QList<QPoint>{{100, 14}, {100, 140}, {150, 168}, {186, 72}}
                              << QList<QPoint>{{100, 4}, {100, 150}, {100, 186}, {60, 40}};
        // Centre (100, 88), radius 84: top at y 29, ends at (16, 117) and
        // (184, 117), hinge at y 151 from x 54 to 146.
        QTest::newRow("shell")
            << QString("shell")
            << QList<QPoint>{{100, 34}, {22, 112}, {178, 112}, {60, 146}, {140, 146}}
            << QList<QPoint>{{100, 24}, {10, 117}, {190, 117}, {100, 157}, {30, 150}};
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
