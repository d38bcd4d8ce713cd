/*
 * Checks a shared image cache for emoji drawings, the preparation on another thread that feeds it,
 * and the widget that shows a drawing or falls back to the character. The cache carries over from
 * one test to the next, so tests that count entries compare with a count taken at their own start.
 * References from texture() are compared by address, which tells a cache hit from an equal image
 * drawn again. Fonts and theme are set up once, before the first test.
 */
#include "platform/platform.h"
#include "ui/look.h"
#include "ui/pics.h"

#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

namespace {
// Counts pixels with an alpha above 0, so half-transparent edges count too. The comparison binds
// tighter than +=, which adds 0 or 1 for each pixel.
int opaque_pixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += qAlpha(img.pixel(x, y)) > 0;
    return n;
}
} // namespace

class PicsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        Platform::load_fonts();
        Design::theme().install();
    }

    void texture_is_cached_per_picture_and_size() {
        std::size_t before = Pics::cache_size();
        const QImage& cat = Pics::texture("🐱", 110);
        QVERIFY(!cat.isNull());
        QCOMPARE(cat.size(), QSize(110, 110));
        QCOMPARE(Pics::cache_size(), before + 1);
        QVERIFY(&Pics::texture("🐱", 110) == &cat);
        QCOMPARE(Pics::cache_size(), before + 1);
        // Another size of the same picture is an entry of its own, so the count ends two above the
        // start and cat keeps its address.
        const QImage& big = Pics::texture("🐱", 220);
        QCOMPARE(big.size(), QSize(220, 220));
        QVERIFY(&big != &cat);
        QCOMPARE(Pics::cache_size(), before + 2);
    }

    void emoji_sharing_a_drawing_share_the_image() {
        const QImage& sun = Pics::texture("☀", 128);
        QVERIFY(!sun.isNull());
        QVERIFY(&Pics::texture("🌞", 128) == &sun);
        // This string carries the emoji variation selector, an extra code point, so its bytes
        // differ from the plain sun above; both must lead to one image.
        QVERIFY(&Pics::texture("☀️", 128) == &sun);
        QVERIFY(&Pics::texture("✋", 60) == &Pics::texture("👋", 60));
        QVERIFY(&Pics::texture("✏️", 60) == &Pics::texture("✏", 60));
    }

    void the_cache_keeps_the_recent_pictures_within_its_budget() {
        // Every size of one picture, far more than the budget holds: the oldest
        // go, the one in use stays, and a picture shown keeps its pixels.
        const QImage shown = Pics::texture("🐱", 300);
        // A reference into the cache, unlike shown, which is a QImage copy that shares its pixels
        // by reference count and so outlives its entry. Asking for it on each turn keeps it
        // recently used.
        const QImage& often = Pics::texture("☀", 128);
        // A hundred sizes at 4 bytes a pixel would come to about 88 MB if nothing were dropped.
        for (int px = 200; px < 700; px += 5) {
            QVERIFY(!Pics::texture("🐱", px).isNull());
            QVERIFY(&Pics::texture("☀", 128) == &often);
            // The newest image may lie on top of the budget: 160000 bytes at 200 px.
            QVERIFY(Pics::cache_bytes() <= Pics::MAX_CACHE_BYTES + 4ll * px * px);
        }
        QVERIFY(Pics::cache_bytes() > Pics::MAX_CACHE_BYTES / 2);
        QCOMPARE(shown.size(), QSize(300, 300));
        QVERIFY(shown.pixel(150, 150) != 0);
        // The 300 px entry may have been dropped and drawn again by now; its middle pixel must
        // still match the copy taken before.
        QCOMPARE(Pics::texture("🐱", 300).pixel(150, 150), shown.pixel(150, 150));
    }

    void a_prepared_picture_is_the_one_texture_gives() {
        // Rasterised on another thread, then taken by texture() once, with the
        // pixels a plain rasterisation on this thread gives.
        std::size_t before = Pics::cache_size();
        Pics::prepare("🐸", 96);
        // Asking twice must still leave a single entry, as the count below shows.
        Pics::prepare("🐸", 96);
        const QImage& frog = Pics::texture("🐸", 96);
        QCOMPARE(frog.size(), QSize(96, 96));
        QCOMPARE(Pics::cache_size(), before + 1);
        QVERIFY(&Pics::texture("🐸", 96) == &frog);
        const std::string svg = Pics::svg_of(Pics::id_of("🐸"));
        QSvgRenderer renderer(QByteArray(svg.data(), qsizetype(svg.size())));
        // The image comparison is exact, so the format, the transparent fill and both render hints
        // matter here: a difference in one of them could change edge pixels.
        QImage plain(96, 96, QImage::Format_ARGB32_Premultiplied);
        plain.fill(Qt::transparent);
        QPainter p(&plain);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&p, QRectF(0, 0, 96, 96));
        p.end();
        QCOMPARE(frog, plain);
        // Nothing is started for what texture() would refuse.
        for (const auto& [emoji, px] : std::vector<std::pair<std::string, int>>{
                 {"🦄", 96}, {"", 96}, {"🐱", 0}, {"🐱", 100000}})
            Pics::prepare(emoji, px);
        QCOMPARE(Pics::cache_size(), before + 1);
        QVERIFY(Pics::texture("🦄", 96).isNull());
    }

    void nothing_for_an_emoji_without_a_drawing() {
        std::size_t before = Pics::cache_size();
        QVERIFY(Pics::texture("🦄").isNull());
        QVERIFY(Pics::texture("").isNull());
        QVERIFY(Pics::texture("🐱", 0).isNull());
        QVERIFY(Pics::texture("🐱", -5).isNull());
        // At 4 bytes a pixel this square would need 40 GB, so a null image is expected instead of
        // an allocation.
        QVERIFY(Pics::texture("🐱", 100000).isNull());
        QCOMPARE(Pics::cache_size(), before);
    }

    void node_shows_the_drawing_sharp_and_lets_touches_through() {
        std::unique_ptr<QWidget> w(Pics::node("🐱", 110));
        auto* pic = qobject_cast<Pics::Picture*>(w.get());
        QVERIFY(pic);
        QCOMPARE(w->size(), QSize(110, 110));
        QCOMPARE(w->minimumSize(), QSize(110, 110));
        QVERIFY(w->testAttribute(Qt::WA_TransparentForMouseEvents));
        // Rasterised at twice its size for dense screens, from the shared cache.
        QCOMPARE(pic->image().cacheKey(), Pics::texture("🐱", 220).cacheKey());
        QImage shot = w->grab().toImage();
        int seen = opaque_pixels(shot);
        QVERIFY2(seen > 110 * 110 / 4, qPrintable(QString::number(seen)));
        // In a wider box the picture keeps its aspect and stays centred.
        QImage wide(220, 110, QImage::Format_ARGB32_Premultiplied);
        wide.fill(Qt::transparent);
        QPainter p(&wide);
        pic->paint(p, QSizeF(220, 110));
        p.end();
        // A 110 square centred in 220 covers x 55 to 165, so columns 2 and 217 lie in the empty
        // margins; a stretched picture could reach them.
        for (int y = 0; y < 110; ++y) {
            QCOMPARE(qAlpha(wide.pixel(2, y)), 0);
            QCOMPARE(qAlpha(wide.pixel(217, y)), 0);
        }
        QVERIFY(opaque_pixels(wide) > 110 * 110 / 4);
    }

    void node_falls_back_to_the_emoji_character() {
        // The sizes fit 0.73 of the box, rounded down: 52 * 0.73 = 37.96 gives 37.
        struct Row {
            int px, size;
        } rows[] = {{110, 80}, {52, 37}, {160, 116}};
        for (const auto& r : rows) {
            std::unique_ptr<QWidget> w(Pics::node("🦄", r.px));
            auto* label = qobject_cast<QLabel*>(w.get());
            QVERIFY(label);
            QCOMPARE(label->text(), QString("🦄"));
            QCOMPARE(label->font().pixelSize(), r.size);
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QVERIFY(label->alignment() & Qt::AlignHCenter);
            QVERIFY(label->alignment() & Qt::AlignVCenter);
            QCOMPARE(w->size(), QSize(r.px, r.px));
            QVERIFY(w->testAttribute(Qt::WA_TransparentForMouseEvents));
            if (!Platform::emoji_family().isEmpty())
                QVERIFY(label->font().families().contains(Platform::emoji_family()));
        }
        // The text-size setting does not change the fallback's size.
        Design::apply_access(2, false);
        std::unique_ptr<QWidget> w(Pics::node("🦄", 110));
        // Put back before the comparison, because a failing QCOMPARE returns at once and would
        // leave the setting at 2 for later tests.
        Design::apply_access(0, false);
        QCOMPARE(w->font().pixelSize(), 80);
    }

    void fallback_draws_the_character_in_colour() {
        if (Platform::emoji_family().isEmpty()) QSKIP("no emoji font");
        std::unique_ptr<QWidget> w(Pics::node("🦄", 110));
        QImage shot(110, 110, QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::transparent);
        // DrawChildren alone leaves out the window background, which could otherwise be counted as
        // colour.
        w->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        int coloured = 0;
        for (int y = 0; y < 110; ++y)
            for (int x = 0; x < 110; ++x) {
                QColor c = shot.pixelColor(x, y);
                // Greys and black have a saturation near 0, so a glyph drawn in them adds nothing;
                // the alpha limit leaves out faint edges.
                coloured += c.alpha() > 128 && c.hsvSaturation() > 80;
            }
        QVERIFY2(coloured > 200, qPrintable(QString::number(coloured)));
    }
};

QTEST_MAIN(PicsTest)
#include "pics_test.moc"
