// Every drawing rasterises with Qt SVG, and librsvg draws the same documents
// the same way: proof that the drawings stay within what both agree on.
#include "ui/pics.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const int PX = 110;

QString emoji_of(const std::string& id) {
    for (const auto& [emoji, pic] : Pics::EMOJI())
        if (pic == id) return QString::fromStdString(emoji);
    return {};
}

// Mean absolute difference per channel, premultiplied, over the whole image (0..255).
double mean_difference(const QImage& a0, const QImage& b0) {
    QImage a = a0.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage b = b0.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (a.size() != b.size()) return 255;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            sum += std::abs(qRed(pa[x]) - qRed(pb[x])) + std::abs(qGreen(pa[x]) - qGreen(pb[x])) +
                   std::abs(qBlue(pa[x]) - qBlue(pb[x])) + std::abs(qAlpha(pa[x]) - qAlpha(pb[x]));
        }
    }
    return sum / (4.0 * a.width() * a.height());
}

} // namespace

class DrawingsRenderTest : public QObject {
    Q_OBJECT
  private slots:
    void every_drawing_rasterises_to_a_visible_picture() {
        for (const std::string& id : Pics::picture_ids()) {
            const QImage& img = Pics::texture(emoji_of(id).toStdString(), PX);
            QVERIFY2(!img.isNull(), id.c_str());
            int opaque = 0;
            for (int y = 0; y < PX; ++y)
                for (int x = 0; x < PX; ++x) opaque += qAlpha(img.pixel(x, y)) > 32;
            // Every drawing covers a fair part of its canvas, so it reads at 52 px.
            QVERIFY2(opaque > PX * PX / 8, (id + " covers only " + std::to_string(opaque)).c_str());
        }
    }

    void librsvg_draws_the_same_pictures() {
        QString rsvg = QStandardPaths::findExecutable("rsvg-convert");
        if (rsvg.isEmpty()) QSKIP("rsvg-convert is not installed");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QStringList script;
        for (const std::string& id : Pics::picture_ids()) {
            QString name = QString::fromStdString(id);
            QFile f(dir.filePath(name + ".svg"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            std::string svg = Pics::svg_of(id);
            f.write(svg.data(), qint64(svg.size()));
        }
        // One shell for all files: starting 166 processes from here would be slower.
        QProcess sh;
        sh.setWorkingDirectory(dir.path());
        sh.start("sh", {"-c", QString("for f in *.svg; do '%1' -w %2 -h %2 -o \"${f%.svg}.png\" "
                                      "\"$f\" || exit 1; done")
                                  .arg(rsvg)
                                  .arg(PX)});
        QVERIFY(sh.waitForFinished(120000));
        QCOMPARE(sh.exitCode(), 0);
        double worst = 0;
        std::string worst_id;
        for (const std::string& id : Pics::picture_ids()) {
            QImage theirs(dir.filePath(QString::fromStdString(id) + ".png"));
            QVERIFY2(!theirs.isNull(), id.c_str());
            const QImage& ours = Pics::texture(emoji_of(id).toStdString(), PX);
            double d = mean_difference(ours, theirs);
            if (d > worst) worst = d, worst_id = id;
            QVERIFY2(d < 2.0, (id + " differs by " + std::to_string(d)).c_str());
        }
        qInfo("largest mean difference %.2f (%s)", worst, worst_id.c_str());
    }

    void the_comparison_sees_a_real_difference() {
        // A drawing against a neighbour's must differ far beyond the tolerance.
        const QImage& cat = Pics::texture("🐱", PX);
        const QImage& dog = Pics::texture("🐶", PX);
        QVERIFY(mean_difference(cat, dog) > 10);
        QCOMPARE(mean_difference(cat, cat), 0.0);
    }
};

QTEST_MAIN(DrawingsRenderTest)
#include "drawings_render_test.moc"
