#include "platform/platform.h"
#include "ui/kit/ahead.h"
#include "ui/kit/text_label.h"
#include "ui/look.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

// Every size a layout asks of a label, in one line to compare.
QString sizes(const QLabel& l) {
    QString out = QString("hint %1x%2 min %3x%4 hfw")
                      .arg(l.sizeHint().width())
                      .arg(l.sizeHint().height())
                      .arg(l.minimumSizeHint().width())
                      .arg(l.minimumSizeHint().height());
    for (int w : {0, 1, 50, 137, 300, 641, 1000, 4000})
        out += QString(" %1").arg(l.heightForWidth(w));
    return out;
}

} // namespace

class TextLabelTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { Platform::load_fonts(); }

    // The kit's label must size itself exactly as a QLabel does, or every
    // screen's layout moves.
    void sizes_are_a_qlabels_to_the_pixel() {
        const QString texts[] = {
            "Pais",
            "Olá, Rita! O que vamos estudar hoje?",
            "Hoje ainda tens 20 minutos.",
            "Quantas patas têm, ao todo, três galinhas e dois coelhos que estão no quintal?",
            "Uma linha\nE outra, mais comprida do que a primeira",
            "Paralelepípedo-retângulo-extraordinariamente-comprido",
            "espaços no fim   ",
            "",
        };
        const int pixels[] = {22, 36, 52, 70};
        const Qt::Alignment aligns[] = {Qt::AlignCenter, Qt::AlignLeft | Qt::AlignVCenter,
                                        Qt::AlignRight | Qt::AlignTop,
                                        Qt::AlignLeft | Qt::AlignBottom};
        const std::pair<const char*, std::function<void(QLabel&)>> settings[] = {
            {"plain", [](QLabel&) {}},
            {"minimum width", [](QLabel& l) { l.setMinimumWidth(300); }},
            {"maximum width", [](QLabel& l) { l.setMaximumWidth(420); }},
            {"contents margins", [](QLabel& l) { l.setContentsMargins(10, 4, 20, 6); }},
            {"margin and indent",
             [](QLabel& l) {
                 l.setMargin(5);
                 l.setIndent(12);
             }},
            {"frame", [](QLabel& l) { l.setFrameStyle(QFrame::Box | QFrame::Plain); }},
        };
        int compared = 0;
        for (const QString& text : texts)
            for (int px : pixels)
                for (bool title : {false, true})
                    for (Qt::Alignment align : aligns)
                        for (const auto& [name, set] : settings) {
                            QFont f = Design::font(title, title ? 800 : 700);
                            f.setPixelSize(px);
                            QLabel plain;
                            Kit::TextLabel ours;
                            for (QLabel* l : {&plain, static_cast<QLabel*>(&ours)}) {
                                l->setTextFormat(Qt::PlainText);
                                l->setText(text);
                                l->setFont(f);
                                l->setAlignment(align);
                                l->setWordWrap(true);
                                set(*l);
                            }
                            const QString expected = sizes(plain), got = sizes(ours);
                            if (expected != got)
                                QFAIL(qPrintable(QString("%1 | %2px %3 | %4 | align %5\n  QLabel: "
                                                         "%6\n  ours:   %7")
                                                     .arg(text)
                                                     .arg(px)
                                                     .arg(title ? "title" : "body")
                                                     .arg(name)
                                                     .arg(int(align))
                                                     .arg(expected, got)));
                            ++compared;
                        }
        QCOMPARE(compared, 8 * 4 * 2 * 4 * 6);
    }

    // Whatever changes on the label after it was measured shows in the next
    // measure; what it cannot measure (no wrapping, a picture) is QLabel's.
    void every_change_reaches_the_next_measure() {
        QLabel plain;
        Kit::TextLabel ours;
        auto both = [&](const std::function<void(QLabel&)>& change) {
            change(plain);
            change(ours);
            return sizes(plain) == sizes(ours);
        };
        QVERIFY(both([](QLabel& l) {
            QFont f = Design::font(false, 700);
            f.setPixelSize(36);
            l.setFont(f);
            l.setTextFormat(Qt::PlainText);
            l.setWordWrap(true);
            l.setText("Estudo do Meio");
        }));
        const QString first = sizes(ours);
        struct Change {
            const char* name;
            std::function<void(QLabel&)> change;
            bool resizes;
        } changes[] = {
            {"text", [](QLabel& l) { l.setText("Continuar Português · 4/10, que falta pouco!"); },
             true},
            {"font",
             [](QLabel& l) {
                 QFont f = l.font();
                 f.setPixelSize(60);
                 l.setFont(f);
             },
             true},
            {"alignment", [](QLabel& l) { l.setAlignment(Qt::AlignRight | Qt::AlignBottom); },
             false},
            {"a shortcut mark", [](QLabel& l) { l.setText("Sim & não, e ainda mais texto aqui"); },
             true},
            {"no wrapping", [](QLabel& l) { l.setWordWrap(false); }, true},
            {"wrapping again", [](QLabel& l) { l.setWordWrap(true); }, true},
            {"no text", [](QLabel& l) { l.setText(""); }, true},
            {"a picture",
             [](QLabel& l) {
                 QPixmap p(40, 30);
                 p.fill(Qt::red);
                 l.setPixmap(p);
             },
             true},
            {"text again", [](QLabel& l) { l.setText("Matemática"); }, true},
        };
        for (const auto& [name, change, resizes] : changes) {
            const QString before = sizes(ours);
            QVERIFY2(both(change), name);
            if (resizes) QVERIFY2(sizes(ours) != before, name);
        }
        QVERIFY(sizes(ours) != first);
    }

    // Drawn ahead on the pool and put down, a label's text gives the pixels
    // its own paint gives: at the reference size and scaled into a window,
    // at whole and fractional positions, with margins and indents. A paint
    // that maps the label otherwise than the drawing was made for, and a
    // label whose look is not plain text, draw as usual.
    void drawn_ahead_it_gives_the_pixels_its_own_paint_gives() {
        QWidget box;
        box.resize(620, 320);
        QPalette sea = box.palette();
        sea.setColor(QPalette::Window, QColor("#5cc3e3"));
        box.setPalette(sea);
        box.setAutoFillBackground(true);
        auto* label = new Kit::TextLabel(&box);
        label->setGeometry(23, 17, 540, 260);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        QPalette ink = label->palette();
        ink.setColor(QPalette::WindowText, QColor("#203040"));
        label->setPalette(ink);
        box.show();
        // The box painted through a painter that maps it like the window does
        // (scale, then a shift), with or without the label drawn ahead for it.
        auto paint = [&](double scale, QPointF at, bool ahead, double painted_scale) {
            QImage out(box.size(), QImage::Format_ARGB32_Premultiplied);
            out.fill(Qt::white);
            QPainter p(&out);
            p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            p.translate(at);
            p.scale(scale, scale);
            if (ahead) Kit::Ahead::start_under(&box, p.deviceTransform(), p.renderHints());
            p.scale(painted_scale / scale, painted_scale / scale);
            box.render(&p, QPoint(), QRegion(),
                       QWidget::DrawWindowBackground | QWidget::DrawChildren);
            return out;
        };
        struct Case {
            const char* text;
            Qt::Alignment align;
            int px;
            double scale;
            QPointF at;
            int margin, indent;
        } cases[] = {
            {"Olá, Rita! O que vamos estudar hoje?", Qt::AlignCenter, 52, 1, {0, 0}, 0, 0},
            {"Quantas patas têm, ao todo, três galinhas e dois coelhos?",
             Qt::AlignLeft | Qt::AlignTop,
             36,
             0.4,
             {3.3, 7.8},
             0,
             0},
            {"Uma linha\nE outra, mais comprida do que a primeira",
             Qt::AlignRight | Qt::AlignBottom,
             40,
             0.5625,
             {0.25, 0.5},
             6,
             0},
            {"Estudo do Meio", Qt::AlignLeft | Qt::AlignVCenter, 70, 1, {1.5, 0.75}, 0, 14},
        };
        for (const Case& c : cases) {
            const QByteArray name = c.text;
            QFont f = Design::font(true, 800);
            f.setPixelSize(c.px);
            label->setFont(f);
            label->setText(c.text);
            label->setAlignment(c.align);
            label->setMargin(c.margin);
            label->setIndent(c.indent);
            const QImage direct = paint(c.scale, c.at, false, c.scale);
            const long long before = Kit::Ahead::put_down();
            const QImage ahead = paint(c.scale, c.at, true, c.scale);
            QVERIFY2(Kit::Ahead::put_down() == before + 1, name);
            QCOMPARE(Kit::Ahead::pending(), 0);
            // Glyphs laid on a clear image and then on the background round
            // as laying them on it does, but for a level here and there.
            int worst = 0;
            for (int y = 0; y < direct.height(); ++y)
                for (int x = 0; x < direct.width(); ++x) {
                    const QRgb a = direct.pixel(x, y), b = ahead.pixel(x, y);
                    worst =
                        std::max({worst, std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                }
            QVERIFY2(worst <= (c.scale == 1 ? 0 : 1),
                     name + " differs by " + QByteArray::number(worst));
            QVERIFY2(direct != paint(c.scale, c.at + QPointF(40, 0), false, c.scale), name);
            // Made for one scale and painted at another: drawn as usual.
            const QImage other = paint(c.scale, c.at, false, c.scale * 0.9);
            const long long kept = Kit::Ahead::put_down();
            QVERIFY2(paint(c.scale, c.at, true, c.scale * 0.9) == other, name);
            QVERIFY2(Kit::Ahead::put_down() == kept, name);
        }
        // What the label cannot draw from plain values is never drawn ahead.
        const std::pair<const char*, std::function<void()>> never[] = {
            {"a shortcut mark", [&] { label->setText("Sim & não"); }},
            {"disabled", [&] { label->setEnabled(false); }},
            {"a frame", [&] { label->setFrameStyle(QFrame::Box | QFrame::Plain); }},
            {"hidden", [&] { label->hide(); }},
        };
        for (const auto& [name, change] : never) {
            change();
            Kit::Ahead::start_under(&box, QTransform(), QPainter::RenderHints());
            QVERIFY2(Kit::Ahead::pending() == 0, name);
        }
    }
};

QTEST_MAIN(TextLabelTest)
#include "text_label_test.moc"
