/*
 * Holds Kit::TextLabel to QLabel's own measurements by giving both the same settings and comparing
 * the sizes they report as one string. The first test builds a new pair of labels for each
 * combination of text, font, alignment and setting. The second keeps one pair alive and changes it
 * step by step, so that a measure kept from before a change would show up as a difference.
 */
#include "platform/platform.h"
#include "ui/kit/text_label.h"
#include "ui/look.h"

#include <QLabel>
#include <QPixmap>
#include <QtTest>

#include <functional>

namespace {

// Every size a layout asks of a label, in one line to compare.
QString sizes(const QLabel& l) {
    QString out = QString("hint %1x%2 min %3x%4 hfw")
                      .arg(l.sizeHint().width())
                      .arg(l.sizeHint().height())
                      .arg(l.minimumSizeHint().width())
                      .arg(l.minimumSizeHint().height());
    // The widths run from zero and one pixel, too narrow for a word, up to 4000, so both heavy
    // wrapping and little or none are compared.
    for (int w : {0, 1, 50, 137, 300, 641, 1000, 4000})
        out += QString(" %1").arg(l.heightForWidth(w));
    return out;
}

} // namespace

class TextLabelTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test calls this once before the first test, so the fonts are loaded before anything is
    // measured.
    void initTestCase() { Platform::load_fonts(); }

    // The kit's label must size itself exactly as a QLabel does, or every
    // screen's layout moves.
    void sizes_are_a_qlabels_to_the_pixel() {
        // Each text brings its own case: a single word, accents, digits, a sentence that wraps, a
        // line break in the text, one word too long for narrow widths, trailing spaces and no text
        // at all.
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
        // Each setting takes a QLabel&, so the very same function can be run on both labels.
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
                            // New labels for each combination, so nothing measured or set in one
                            // case carries over into the next.
                            QLabel plain;
                            Kit::TextLabel ours;
                            // The cast gives both entries one type, which the braced list needs.
                            // It also means the setters are called through QLabel, where they are
                            // not virtual, so TextLabel has to cope with changes made through its
                            // base class.
                            for (QLabel* l : {&plain, static_cast<QLabel*>(&ours)}) {
                                l->setTextFormat(Qt::PlainText);
                                l->setText(text);
                                l->setFont(f);
                                l->setAlignment(align);
                                l->setWordWrap(true);
                                set(*l);
                            }
                            const QString expected = sizes(plain), got = sizes(ours);
                            // Fails by hand so that the message names the text, pixel size, font,
                            // setting and alignment; the first difference ends the test.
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
        // 8 texts, 4 pixel sizes, 2 fonts, 4 alignments and 6 settings make 1536 comparisons.
        // Adding or removing a table entry means changing the matching factor here.
        QCOMPARE(compared, 8 * 4 * 2 * 4 * 6);
    }

    // Whatever changes on the label after it was measured shows in the next
    // measure; what it cannot measure (no wrapping, a picture) is QLabel's.
    void every_change_reaches_the_next_measure() {
        QLabel plain;
        Kit::TextLabel ours;
        // Makes the change on both labels and tells whether they still measure alike. It compares
        // only and leaves the failing to the caller, which knows the name of the step.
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
        // With resizes true, the step must also alter the sizes. The alignment step has it false,
        // and there only agreement with QLabel is asked for.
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
                 // A pixmap replaces the label's text, so the step after this one also covers the
                 // way back from a picture to text.
                 QPixmap p(40, 30);
                 p.fill(Qt::red);
                 l.setPixmap(p);
             },
             true},
            {"text again", [](QLabel& l) { l.setText("Matemática"); }, true},
        };
        // The steps build on each other: the 60 pixel font set early on still holds at the end,
        // and "wrapping again" undoes "no wrapping". Moving a step changes what the later ones
        // start from.
        for (const auto& [name, change, resizes] : changes) {
            // Measuring just before the change gives a label that keeps its results something old
            // to return. The check on resizes then proves that the step really moved the sizes,
            // since two labels that both stayed put would agree as well.
            const QString before = sizes(ours);
            QVERIFY2(both(change), name);
            if (resizes) QVERIFY2(sizes(ours) != before, name);
        }
        QVERIFY(sizes(ours) != first);
    }
};

QTEST_MAIN(TextLabelTest)
#include "text_label_test.moc"
