/*
 * Paints the octopus, the wearable items and the chest into images and judges them by chosen
 * pixels, by the bounds of what was drawn and by animation state. Octopus tests name a spot in
 * design space, design_point turns it into a widget pixel and colour_at reads the colour painted
 * there. Bare keeps those figures independent of the global App store, which a plain Octopus reads
 * when it is built. The first-frame, chest-opening and pop tests show a live widget and let events
 * run instead.
 */
#include "core/app.h"
#include "core/wear.h"
#include "tests/ui/painted.h"
#include "ui/figures/chest.h"
#include "ui/figures/octopus.h"
#include "ui/figures/wardrobe.h"
#include "ui/look.h"

#include <QBackingStore>
#include <QPainter>
#include <QtTest>

using namespace Design;

namespace {
// The widget pixel of a design-space point for an octopus painted at size.
QPoint design_point(QSize size, double x, double y) {
    // Takes the smaller of the two ratios, so the whole box fits, and puts the box's centre at the
    // widget's centre; spare room is split evenly on both sides. The tests rely on the octopus
    // being painted with this same fit, so a change to one needs the other.
    QRectF box = Octopus::BOX;
    double s = std::min(size.width() / box.width(), size.height() / box.height());
    return QPoint(int(size.width() / 2.0 + s * (x - box.center().x())),
                  int(size.height() / 2.0 + s * (y - box.center().y())));
}

// The name has the form "#rrggbb" in lower case and leaves alpha out. Checks on transparency read
// the pixel's alpha themselves.
QString colour_at(const QImage& img, QPoint p) {
    return img.pixelColor(p).toRgb().name();
}

// Any alpha above zero counts, so faint antialiased edge pixels widen the result. An image with
// nothing drawn gives an empty rectangle, which callers test with isEmpty().
QRect opaque_bounds(const QImage& img) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y).alpha() > 0) r |= QRect(x, y, 1, 1);
    return r;
}

// An octopus with nothing worn, in the free skin.
struct Bare : Octopus {
    // The base constructor fills wear and skin from App, so both are overwritten after it has run.
    // Only the face is passed through.
    explicit Bare(const std::string& face = "feliz") : Octopus(face) {
        wear.clear();
        skin = "coral";
    }
};

// At this size one design unit is one pixel, so distances in design space can be read as pixel
// distances.
const QSize FIG(480, 510);
} // namespace

// Qt Test runs each private slot as a test, apart from cleanup, which it calls after each one, and
// the slots ending in _data, which supply the rows for the test of the same name.
class FiguresTest : public QObject {
    Q_OBJECT
  private slots:
    // The access settings outlive a test and change how figures are painted. Qt Test calls this
    // even when a check has ended the test early, so the colour-blind setting cannot leak into the
    // next one.
    void cleanup() { apply_access(0, false); }

    void takes_wear_and_skin_from_the_store() {
        App = Store{};
        // Must be set before the octopus below is built, because construction is when it reads the
        // store.
        App.wearing = {{"head", "coroa"}};
        App.skin = "verde";
        Octopus o;
        QCOMPARE(o.face, std::string("feliz"));
        QCOMPARE(o.skin, std::string("verde"));
        QCOMPARE(o.wear.at("head"), std::string("coroa"));
        // Mouse events pass through the figure to whatever lies beneath it.
        QVERIFY(o.testAttribute(Qt::WA_TransparentForMouseEvents));
        App = Store{};
    }

    void skins_colour_the_body() {
        QFETCH(QString, skin);
        QFETCH(QString, body);
        QFETCH(QString, front_tentacle);
        Bare o;
        // Painting looks the skin up by this id, so setting it after construction is enough.
        o.skin = skin.toStdString();
        QImage img = painted(o, FIG);
        QCOMPARE(colour_at(img, design_point(FIG, 90, -200)), body);
        QCOMPARE(colour_at(img, design_point(FIG, -41, -32)), front_tentacle);
    }
    void skins_colour_the_body_data() {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("front_tentacle");
        QTest::newRow("coral") << "coral"
                               << "#ff7d6b"
                               << "#e8604f";
        QTest::newRow("dourado") << "dourado"
                                 << "#f2c230"
                                 << "#d4a316";
        // Expects exactly the pair of colours of the coral row, so an unknown id falls back for
        // both body and tentacle.
        QTest::newRow("unknown skin draws coral") << "xadrez"
                                                  << "#ff7d6b"
                                                  << "#e8604f";
    }

    // The first frame of an octopus on screen, drawn on another thread as it
    // was shown, is the figure as painted here; a figure changed between its
    // showing and its first paint is painted as it is by then.
    void the_first_frame_drawn_ahead_is_the_figure_as_it_is() {
        QFETCH(bool, changed);
        QWidget host;
        host.resize(300, 300);
        // An opaque ground of a known colour lets both frames blend the octopus's soft edges over
        // the same thing.
        host.setAutoFillBackground(true);
        QPalette pal = host.palette();
        pal.setColor(QPalette::Window, QColor("#5cc3e3"));
        host.setPalette(pal);
        auto* o = new Bare;
        o->setParent(&host);
        // Half of FIG in both directions, so the figure keeps its proportions at a scale of 0.5.
        o->setGeometry(20, 30, 240, 255);
        host.show(); // the octopus is shown: its drawing is under way
        // Done straight after show() and before the wait below lets events run, so a drawing begun
        // with the old skin and face must not reach the screen.
        if (changed) {
            o->skin = "dourado";
            o->face = "acertou";
        }
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The window's first frame, as it was painted, against a paint now.
        auto* frame = dynamic_cast<QImage*>(host.backingStore()->paintDevice());
        // The cast gives null where the platform's backing store does not paint into a QImage, and
        // the test then fails here instead of reading through a null pointer.
        QVERIFY(frame);
        // A deep copy, cut to the window's size, so later painting cannot alter it and any surplus
        // in the backing store is left out.
        const QImage first = frame->copy(QRect(QPoint(0, 0), host.size()));
        // Both images need the same pixel format, or conversion alone could make the colours
        // differ.
        const QImage again = host.grab().toImage().convertToFormat(first.format());
        QCOMPARE(first.size(), again.size());
        int differ = 0;
        for (int y = 0; y < first.height(); ++y)
            for (int x = 0; x < first.width(); ++x) {
                const QColor a = first.pixelColor(x, y), b = again.pixelColor(x, y);
                // A pixel counts once if any channel is off by more than 2: red 255 against 253
                // passes, 255 against 252 does not.
                differ += std::abs(a.red() - b.red()) > 2 || std::abs(a.green() - b.green()) > 2 ||
                          std::abs(a.blue() - b.blue()) > 2;
            }
        QCOMPARE(differ, 0);
        // The point is first found inside the octopus's own 240 by 255 area, then shifted by its
        // place in the host. Without this check two frames that both lacked the octopus would
        // still agree.
        const QPoint body = design_point(QSize(240, 255), 90, -200) + QPoint(20, 30);
        QCOMPARE(colour_at(first, body), QString(changed ? "#f2c230" : "#ff7d6b"));
    }
    void the_first_frame_drawn_ahead_is_the_figure_as_it_is_data() {
        QTest::addColumn<bool>("changed");
        QTest::newRow("as shown") << false;
        QTest::newRow("changed before its first paint") << true;
    }

    void wide_widget_fits_by_height_centred() {
        Bare o;
        // As high as FIG but wider, so the scale stays 1 and the figure is at most 480 wide.
        // Centred on 510, it starts near 510 - 240 = 270; one fitted to the width would reach past
        // 250.
        QSize wide(1020, 510);
        QImage img = painted(o, wide);
        QRect drawn = opaque_bounds(img);
        QVERIFY(std::abs(drawn.center().x() - 510) <= 4);
        QVERIFY(drawn.left() > 250);
        QCOMPARE(colour_at(img, design_point(wide, 90, -200)), QString("#ff7d6b"));
    }

    // A see-through shape is one even colour up to its edge: its smoothing
    // edge must not lay the colour a second time as a darker rim.
    void see_through_shapes_have_no_rim() {
        Bare o;
        QSize big(4 * FIG.width(), 4 * FIG.height());
        QImage img = painted(o, big);
        // The right cheek ends at x = 96; a quarter unit is one pixel here.
        QColor middle = img.pixelColor(design_point(big, 84, -178));
        // Half a unit inside the cheek's end, which is two pixels at this scale, where a second
        // layer of colour from an edge stroke would show.
        QColor edge = img.pixelColor(design_point(big, 95.5, -178));
        QVERIFY2(std::abs(middle.red() - edge.red()) <= 2 &&
                     std::abs(middle.green() - edge.green()) <= 2 &&
                     std::abs(middle.blue() - edge.blue()) <= 2,
                 qPrintable(middle.name() + " " + edge.name()));
    }

    // The moustache sits between the eyes and the smile, covering neither.
    void moustache_leaves_eyes_and_smile_showing() {
        Bare o;
        o.wear = {{"face", "bigode"}};
        QImage img = painted(o, FIG);
        // Design y grows downwards, so the eye points at -203 lie 39 units above the smile point
        // at -164.
        for (double x : {-42.0, 42.0})
            QCOMPARE(colour_at(img, design_point(FIG, x, -203)), QString("#ffffff"));
        QCOMPARE(colour_at(img, design_point(FIG, 0, -164)), QString::fromStdString(TINTA));
    }

    void unknown_face_is_happy() {
        Bare happy("feliz"), odd("zangado");
        QCOMPARE(painted(odd, FIG), painted(happy, FIG));
        // A known, different face must change the picture; otherwise the equality above would also
        // hold if the face were ignored.
        Bare thinking("pensar");
        QVERIFY(painted(thinking, FIG) != painted(happy, FIG));
    }

    // "acertou" shows three stars, only one when something sits on the head.
    void acertou_stars() {
        QFETCH(QString, head);
        QFETCH(int, stars);
        Bare o("acertou");
        // With an empty name the head slot stays absent, so nothing is stored under it.
        if (!head.isEmpty()) o.wear["head"] = head.toStdString();
        QImage img = painted(o, FIG);
        // Star centres in design space. A star counts as shown when the pixel at its centre has
        // the star colour, and each true comparison adds 1.
        const QPointF centres[] = {{-150, -330}, {150, -350}, {110, -420}};
        int shown = 0;
        for (QPointF c : centres)
            shown += colour_at(img, design_point(FIG, c.x(), c.y())) == QString::fromStdString(SOL);
        QCOMPARE(shown, stars);
    }
    void acertou_stars_data() {
        QTest::addColumn<QString>("head");
        QTest::addColumn<int>("stars");
        QTest::newRow("nothing worn") << "" << 3;
        QTest::newRow("a bow") << "laco" << 1;
        QTest::newRow("a flower") << "flor" << 1;
        // The id fills the head slot, but no item is known by it, so all three stars stay.
        QTest::newRow("an id not in the catalogue") << "nave" << 3;
    }

    // Face items are drawn after the eyes, friend and neck items before.
    void items_layer_over_and_under_the_face() {
        QPoint eye_white = design_point(FIG, -62, -232);
        Bare o;
        // The bare eye is white here, which makes any other colour in the checks below the work of
        // the worn item.
        QCOMPARE(colour_at(painted(o, FIG), eye_white), QString("#ffffff"));
        o.wear = {{"face", "oculos_sol"}};
        QCOMPARE(colour_at(painted(o, FIG), eye_white), QString::fromStdString(Wear::DARK));
        o.wear = {{"face", "mascara"}};
        QColor through = painted(o, FIG).pixelColor(eye_white);
        // The white must be dimmed and tinted blue but need not match an exact colour, since the
        // item is see-through at this point.
        QVERIFY(through.red() < 240 && through.blue() > through.red());
        // Two slots are filled at once, so an item in one must not stop the other from being
        // drawn.
        o.wear = {{"face", "oculos"}, {"head", "auscultadores"}};
        QImage both = painted(o, FIG);
        QCOMPARE(colour_at(both, design_point(FIG, 0, -367)), QString::fromStdString(Wear::DARK));
        QCOMPARE(colour_at(both, design_point(FIG, -42 - 42, -232)),
                 QString::fromStdString(Wear::DARK));
        // The flexed arm of "forca" is part of the face: it lies over the fish.
        Bare strong("forca");
        strong.wear = {{"friend", "peixe"}};
        QCOMPARE(colour_at(painted(strong, FIG), design_point(FIG, 170, -160)), QString("#ff7d6b"));
        Bare calm;
        calm.wear = {{"friend", "peixe"}};
        // With the default face the same point is not body-coloured, so the coral found above
        // comes from the arm and not from the body.
        QVERIFY(colour_at(painted(calm, FIG), design_point(FIG, 170, -160)) != "#ff7d6b");
    }

    void red_items_stay_red_for_colour_blind_eyes() {
        // Set before painting, since the colours are chosen while the figure is drawn.
        apply_access(0, true);
        Bare o;
        o.wear = {{"neck", "cachecol"}, {"friend", "caranguejo"}};
        QImage img = painted(o, FIG);
        QCOMPARE(colour_at(img, design_point(FIG, -38, -122)), QString::fromStdString(Wear::RED));
        QCOMPARE(colour_at(img, design_point(FIG, 190, -75)), QString::fromStdString(Wear::RED));
    }

    void every_item_sits_in_its_rectangle() {
        QStringList outside;
        for (const auto& item : Wear::ITEMS) {
            QRectF rect = Wear::rect_of(item.id);
            // An item without a rectangle would make the scale below divide by zero.
            QVERIFY2(!rect.isEmpty(), item.id.c_str());
            Bare alone;
            // Restricts the painting to this one item, so the bounds measured below are the item's
            // own.
            alone.only = item.id;
            QSize size(400, 400);
            QImage img = painted(alone, size);
            QRect drawn = opaque_bounds(img);
            QVERIFY2(!drawn.isEmpty(), item.id.c_str());
            // Scaled to 0.9 of the fitting scale and centred, with a little
            // slack for antialiased edges.
            double k = 0.9 * std::min(400 / rect.width(), 400 / rect.height());
            // For a rectangle of 200 by 100, k is 0.9 * min(2, 4) = 1.8, which gives 360 by 180
            // placed at (20, 110).
            QRectF expected(200 - k * rect.width() / 2, 200 - k * rect.height() / 2,
                            k * rect.width(), k * rect.height());
            bool inside = expected.adjusted(-4, -4, 4, 4).contains(QRectF(drawn));
            // It fills its rectangle, centred.
            double wr = drawn.width() / expected.width(), hr = drawn.height() / expected.height();
            // The item must reach over 80% of the rectangle along one side and over 55% along the
            // other, so a rectangle much too large for its item fails as well.
            bool fills = std::max(wr, hr) > 0.8 && std::min(wr, hr) > 0.55;
            QPointF off = QRectF(drawn).center() - expected.center();
            bool centred = std::abs(off.x()) < 0.1 * expected.width() &&
                           std::abs(off.y()) < 0.1 * expected.height();
            // Misplaced items are gathered and reported together after the loop, so one run names
            // them all.
            if (!inside || !fills || !centred)
                outside << QString("%1 drawn %2,%3 %4x%5 in %6,%7 %8x%9")
                               .arg(QString::fromStdString(item.id))
                               .arg(drawn.x())
                               .arg(drawn.y())
                               .arg(drawn.width())
                               .arg(drawn.height())
                               .arg(expected.x())
                               .arg(expected.y())
                               .arg(expected.width())
                               .arg(expected.height());
        }
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join("; ")));
    }

    void preview_shows_the_item_alone() {
        Wear::ItemPreview turtle("tartaruga");
        QImage img = painted(turtle, QSize(280, 220));
        QRect drawn = opaque_bounds(img);
        QVERIFY(std::abs(drawn.center().x() - 140) <= 6);
        QVERIFY(std::abs(drawn.center().y() - 110) <= 6);
        // No pixel may have the coral body colour, so no octopus is drawn behind the item.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                QVERIFY(img.pixelColor(x, y).toRgb().name() != "#ff7d6b");
        // An id outside the catalogue is harmless: nothing is painted, its rectangle is empty and
        // its name is a question mark.
        Wear::ItemPreview nothing("disco");
        QVERIFY(opaque_bounds(painted(nothing, QSize(100, 100))).isEmpty());
        QVERIFY(Wear::rect_of("disco").isEmpty());
        QCOMPARE(Wear::item_name("disco"), std::string("?"));
    }

    void closed_chest_has_lock_and_sparkles_but_no_glow() {
        Wear::Chest chest;
        QSize size(440, 420);
        // w = 308, h = 129.36; base top at 420 - 20 - 129.36.
        double top = 420 - 20 - 0.42 * 308;
        // With top = 270.64 the lock point is (220, 294), the sparkle (90, 154) and the glow (220,
        // 140).
        QPoint lock(220, int(top + 24)),
            sparkle(int(220 - 0.42 * 308), int(top - 0.9 * 0.42 * 308));
        QPoint glow(220, int(top - 130));
        QImage closed = painted(chest, size);
        QCOMPARE(colour_at(closed, lock), QString::fromStdString(Wear::GOLD));
        QCOMPARE(colour_at(closed, sparkle), QString::fromStdString(Wear::GOLD));
        QCOMPARE(closed.pixelColor(glow).alpha(), 0);

        chest.set_lid(0.5);
        QImage opening = painted(chest, size);
        QVERIFY(colour_at(opening, lock) != QString::fromStdString(Wear::GOLD));
        // At half open the sparkle has faded but need not be gone, while the glow has begun and is
        // still weak.
        QVERIFY(opening.pixelColor(sparkle).alpha() < 100);
        QColor g = opening.pixelColor(glow);
        QVERIFY(g.alpha() > 0 && g.alpha() < 80);
        chest.set_lid(1);
        QVERIFY(painted(chest, size).pixelColor(glow).alpha() > g.alpha());
    }

    void opening_lifts_the_lid_and_raises_the_item() {
        Wear::Chest chest;
        chest.resize(440, 420);
        chest.show();
        chest.open("coroa");
        // Checked first because the lines below read through the pointer.
        QVERIFY(chest.preview());
        QCOMPARE(chest.preview()->only, std::string("coroa"));
        QCOMPARE(chest.preview()->width(), 210);
        // Both conditions must hold at the same moment, so the lid has finished opening and the
        // item has come to rest. The macro runs events while it waits, which is what moves the
        // animation.
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(chest.lid() - 1) < 1e-9 &&
                                     std::abs(chest.preview()->geometry().center().y() - 105) <= 2,
                                 2000);
    }

    void set_face_pops_on_screen() {
        Bare o;
        o.resize(200, 200);
        o.set_face("acertou");
        QCOMPARE(o.pop_scale(), 1.0); // not on screen: no pop
        o.show();
        // The face is already "acertou" from the call above, so setting the same face again still
        // pops.
        o.set_face("acertou");
        // The scale has to be caught in mid-pop first; checking only for 1.0 would pass even if
        // nothing had moved.
        QTRY_VERIFY_WITH_TIMEOUT(o.pop_scale() > 1.05, 500);
        QTRY_COMPARE_WITH_TIMEOUT(o.pop_scale(), 1.0, 1000);
        QCOMPARE(o.face, std::string("acertou"));
    }
};

QTEST_MAIN(FiguresTest)
#include "figures_test.moc"
