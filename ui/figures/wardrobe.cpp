/*
 * Draws the wardrobe items and friends, one function for each, in the octopus's design space,
 * where y grows downwards and the figure stands above 0. rect_of and draw look an id up in one
 * table, which pairs the drawing function with the rectangle that frames its preview. The
 * functions build point lists with the small helpers at the top and paint them mainly through the
 * figure's fill and stroke, so a drawing must be in progress. Later shapes cover earlier ones, and
 * many items hide their seams that way, so the order of calls matters.
 */
#include "ui/figures/wardrobe.h"

#include "ui/figures/octopus.h"
#include "ui/look.h"

#include <QPainter>
#include <QTransform>

#include <cmath>
#include <functional>
#include <map>

namespace Wear {

namespace {

using Design::darken;
using Design::lighten;
using Octopus = Design::OctopusFigure;
using Design::qcolor;
using Design::with_alpha;
using P = QPointF;

QColor white(double a = 1) {
    return with_alpha(qcolor(Design::PAPEL), a);
}

QPolygonF circle(P c, double r) {
    return Octopus::ellipse(c, r, r);
}

// A rounded rectangle as a point list, eight points per corner.
QPolygonF rounded(QRectF r, double rad) {
    // The radius is held to half the shorter side, so a larger one gives a pill and not a crossed
    // outline.
    rad = std::min({rad, r.width() / 2, r.height() / 2});
    QPolygonF pts;
    // The corner centres run top right, bottom right, bottom left, top left, to match the angle
    // below, which starts straight up and turns clockwise on screen because y points down.
    const P corners[] = {{r.right() - rad, r.top() + rad},
                         {r.right() - rad, r.bottom() - rad},
                         {r.left() + rad, r.bottom() - rad},
                         {r.left() + rad, r.top() + rad}};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k <= 8; ++k) {
            // Both k = 0 and k = 8 are included, so an arc ends exactly where the straight side
            // begins. The sides themselves are never listed; they are the jumps from one arc to
            // the next.
            double a = -M_PI / 2 + (c + k / 8.0) * M_PI / 2;
            pts << corners[c] + P(std::cos(a) * rad, std::sin(a) * rad);
        }
    return pts;
}

// Chains curves into one outline and drops the point that two neighbours share. The parts must
// come in order, each starting where the last one ended, or a straight line bridges the gap.
QPolygonF joined(std::initializer_list<QPolygonF> parts) {
    QPolygonF out;
    for (const QPolygonF& part : parts)
        for (P pt : part)
            if (out.isEmpty() || out.last() != pt) out << pt;
    return out;
}

// Repeats the first point so that stroke, which draws an open line, also draws the last side. It
// works on its own copy, and the caller's outline stays open for fill.
QPolygonF closed(QPolygonF poly) {
    if (!poly.isEmpty()) poly << poly.first();
    return poly;
}

// QTransform applies the last step written first: the point moves to the origin, turns, and moves
// back. Positive degrees turn clockwise on screen.
QPolygonF rotated(const QPolygonF& poly, P about, double degrees) {
    QTransform t;
    t.translate(about.x(), about.y());
    t.rotate(degrees);
    t.translate(-about.x(), -about.y());
    return t.map(poly);
}

QPolygonF line(P a, P b) {
    return QPolygonF{a, b};
}

// ---- head ---------------------------------------------------------------

void coroa(const Octopus& o) {
    QPolygonF crown{{-84, -338}, {-96, -428}, {-50, -386}, {0, -448},
                    {50, -386},  {96, -428},  {84, -338}};
    QColor gold = qcolor(GOLD), dark = qcolor(GOLD_DARK);
    o.fill(crown, gold);
    o.stroke(closed(crown), 8, dark);
    // The second line runs from right to left, so the outline goes round the band. With both in
    // the same direction it would cross itself like a bow tie.
    o.fill(joined({line({-82, -362}, {82, -362}), line({84, -340}, {-84, -340})}),
           darken(gold, 0.08));
    for (P tip : {P(-96, -428), P(0, -448), P(96, -428)}) o.fill(circle(tip, 9), gold);
    o.stroke(line({-80, -362}, {80, -362}), 4, dark);
    o.fill(circle({0, -378}, 13), qcolor(PINK));
    o.fill(circle({-4, -382}, 4), white(0.6));
    for (double x : {-52.0, 52.0}) {
        o.fill(circle({x, -372}, 9), qcolor(BLUE));
        o.fill(circle({x - 3, -375}, 3), white(0.6));
    }
}

void pirata(const Octopus& o) {
    QColor dark = qcolor(DARK);
    // Four curves follow each other round the hat and the last ends at the first one's start, so
    // the outline closes without a jump. Between the corners at y = -455 the upper edge dips in
    // the middle.
    QPolygonF hat = joined({Octopus::quad({-104, -318}, {0, -352}, {104, -318}),
                            Octopus::quad({104, -318}, {158, -372}, {145, -455}),
                            Octopus::quad({145, -455}, {0, -370}, {-145, -455}),
                            Octopus::quad({-145, -455}, {-158, -372}, {-104, -318})});
    o.fill(hat, dark);
    // A thin gold trim along the upper edge.
    o.stroke(Octopus::quad({140, -446}, {0, -364}, {-140, -446}), 5, qcolor(GOLD));
    QColor bone = white();
    o.stroke(line({-24, -374}, {24, -346}), 7, bone);
    o.stroke(line({24, -374}, {-24, -346}), 7, bone);
    for (P end : {P(-24, -374), P(24, -346), P(24, -374), P(-24, -346)})
        o.fill(circle(end, 5.5), bone);
    // The skull goes over the crossing of the bones, with a small jaw below it, and the eyes come
    // last in the hat's own colour to look like holes.
    o.fill(circle({0, -384}, 15), bone);
    o.fill(rounded(QRectF(-8, -376, 16, 10), 3), bone);
    o.fill(circle({-5.5, -386}, 4), dark);
    o.fill(circle({5.5, -386}, 4), dark);
}

void cartola(const Octopus& o) {
    QColor dark = qcolor(DARK);
    o.fill(rounded(QRectF(-62, -460, 124, 110), 6), dark);
    o.fill(Octopus::ellipse({0, -460}, 62, 9), lighten(dark, 0.12));
    o.fill(QPolygonF({{-62, -392}, {62, -392}, {62, -366}, {-62, -366}}), qcolor(RED));
    // The brim reaches up to -350 - 17 = -367 and the ribbon down to -366, so they overlap by one
    // unit and no dark gap shows. Drawn after the crown, it also hides the crown's lower corners.
    o.fill(Octopus::ellipse({0, -350}, 110, 17), dark);
    o.fill(rounded(QRectF(-50, -446, 12, 48), 6), white(0.16));
}

void bone(const Octopus& o) {
    QColor blue = qcolor(BLUE);
    // The peak comes out from under the dome: a darker underside under a
    // lit top, so that it does not vanish into the sea behind it.
    o.fill(Octopus::ellipse({120, -333}, 58, 12), darken(blue, 0.22));
    o.fill(Octopus::ellipse({118, -337}, 56, 8), lighten(blue, 0.15));
    // The control points at -446 pull the dome up only to about -415.5 in the middle, which is why
    // the button at -414 sits on its very top.
    QPolygonF dome = joined({Octopus::cubic({-104, -324}, {-108, -446}, {108, -446}, {104, -324}),
                             Octopus::quad({104, -324}, {0, -350}, {-104, -324})});
    o.fill(dome, blue);
    QColor seam = darken(blue, 0.18);
    o.stroke(Octopus::quad({0, -414}, {-34, -388}, {-44, -336}), 4, seam);
    o.stroke(Octopus::quad({0, -414}, {34, -388}, {44, -336}), 4, seam);
    o.fill(circle({0, -414}, 10), qcolor(GOLD));
    o.stroke(Octopus::quad({-82, -348}, {-82, -400}, {-40, -410}), 9, white(0.35));
}

void praia(const Octopus& o) {
    QColor straw = qcolor(STRAW);
    QColor edge = darken(straw, 0.18);
    QPolygonF brim = Octopus::ellipse({0, -340}, 165, 18);
    o.fill(brim, straw);
    o.stroke(closed(brim), 5, edge);
    // The crown comes after the brim's outline, so it hides the part of that line behind it and
    // seems to stand in the brim.
    QColor crown = darken(straw, 0.08);
    o.fill(joined({Octopus::cubic({-84, -346}, {-86, -450}, {86, -450}, {84, -346}),
                   Octopus::quad({84, -346}, {0, -336}, {-84, -346})}),
           crown);
    o.fill(joined({Octopus::quad({-85, -348}, {0, -338}, {85, -348}), line({85, -348}, {80, -374}),
                   Octopus::quad({80, -374}, {0, -364}, {-80, -374})}),
           qcolor(PINK));
    o.stroke(Octopus::quad({-60, -380}, {-58, -398}, {-34, -402}), 6, white(0.3));
}

void gorro(const Octopus& o) {
    QColor red = qcolor(RED);
    o.fill(joined({Octopus::cubic({-98, -324}, {-104, -448}, {104, -448}, {98, -324}),
                   line({98, -324}, {-98, -324})}),
           red);
    // The ribs lean together towards the top: the one for x = 54 runs from 59.4 at y = -336 to
    // 29.7 at y = -410. Their lower ends disappear under the cuff, which is drawn later and starts
    // at -346.
    QColor rib = darken(red, 0.18);
    for (double x : {-54.0, -18.0, 18.0, 54.0})
        o.stroke(Octopus::quad({x * 1.1, -336}, {x * 1.0, -381}, {x * 0.55, -410}), 6, rib);
    // The off-white wool gets a faint edge so that it shows on white cards.
    QColor wool = qcolor("#f4f6fa"), edge = qcolor("#d5dce6");
    // The edge is the same shape made 2 units larger on each side, with the wool laid over it, so
    // just a thin rim remains.
    o.fill(rounded(QRectF(-108, -346, 216, 36), 18), edge);
    o.fill(rounded(QRectF(-106, -344, 212, 32), 16), wool);
    o.fill(circle({0, -434}, 26), edge);
    o.fill(circle({0, -434}, 24), wool);
    o.fill(circle({-7, -441}, 8), white(0.8));
}

void chef(const Octopus& o) {
    QColor grey = qcolor("#e3e7ee");
    // A white hat needs an edge a shade darker than its lines to stand out
    // on the white cards of the collection.
    QColor edge = qcolor("#c9d1dc");
    const P puffs[] = {{-46, -410}, {46, -410}, {0, -432}};
    const double radii[] = {36, 36, 44};
    // All the edge shapes come before all the white ones. If each puff were finished in turn, the
    // rim of the next would cut across the white of the one before.
    for (int i = 0; i < 3; ++i) o.fill(circle(puffs[i], radii[i] + 4), edge);
    o.fill(rounded(QRectF(-76, -379, 152, 48), 10), edge);
    for (int i = 0; i < 3; ++i) o.fill(circle(puffs[i], radii[i]), white());
    // Fills the space between the puffs and the band, so that none of the edge colour shows
    // through inside the hat.
    o.fill(QPolygonF({{-66, -416}, {66, -416}, {66, -372}, {-66, -372}}), white());
    o.fill(rounded(QRectF(-72, -375, 144, 40), 8), white());
    o.stroke(line({-70, -375}, {70, -375}), 4, grey);
    o.stroke(Octopus::quad({-24, -380}, {-30, -398}, {-28, -420}), 4, grey);
    o.stroke(Octopus::quad({24, -380}, {30, -398}, {28, -420}), 4, grey);
}

void festa(const Octopus& o) {
    QColor purple = qcolor(PURPLE);
    P tip(10, -465);
    o.fill(joined({line({-60, -355}, tip), line(tip, {60, -355}),
                   Octopus::quad({60, -355}, {0, -342}, {-60, -355})}),
           purple);
    // left and right give the points on the two sides at a share f of the height: f = 0 is the
    // base at x = -60 and 60, and f = 1 is the tip (10, -465) for both. The stripes therefore
    // follow the leaning cone, and f = 0.22 spans from -44.6 to 49 at y = -379.2.
    auto left = [&](double f) { return P(-60 + 70 * f, -355 - 110 * f); };
    auto right = [&](double f) { return P(60 - 50 * f, -355 - 110 * f); };
    for (double f : {0.22, 0.56})
        o.fill(QPolygonF({left(f), right(f), right(f + 0.11), left(f + 0.11)}), qcolor(GOLD));
    o.stroke(line(left(0.72), left(0.9)), 5, white(0.3));
    o.fill(circle(tip, 15), qcolor(PINK));
    o.fill(circle(tip + P(-5, -5), 5), white(0.55));
}

// The two loops mirror each other about x = 50: corners at 5 and 95, bulges towards -15 and 115.
// fill closes each loop back to the knot, and the oval there is drawn last to cover the point
// where they meet.
void laco(const Octopus& o) {
    QColor pink = qcolor(PINK);
    P knot(50, -350);
    o.fill(joined({line(knot, {5, -392}), Octopus::quad({5, -392}, {-15, -350}, {5, -310})}), pink);
    o.fill(joined({line(knot, {95, -392}), Octopus::quad({95, -392}, {115, -350}, {95, -310})}),
           pink);
    QColor fold = darken(pink, 0.15);
    o.stroke(line(knot + P(-12, -4), {14, -370}), 4, fold);
    o.stroke(line(knot + P(12, -4), {86, -370}), 4, fold);
    o.fill(Octopus::ellipse(knot, 14, 17), darken(pink, 0.22));
    o.fill(circle({14, -374}, 5), white(0.4));
}

void flor(const Octopus& o) {
    P c(-80, -350);
    // The petals are laid twice, first 25.5 wide in pink and then 24 in white. The second pass
    // covers the pink where petals overlap, so a rim of 1.5 stays on the flower's outside alone.
    // The first petal points straight up, and the others follow at 72°.
    for (int k = 0; k < 5; ++k) {
        double a = -M_PI / 2 + k * 2 * M_PI / 5;
        o.fill(circle(c + P(std::cos(a) * 30, std::sin(a) * 30), 25.5), qcolor("#ffd6e0"));
    }
    for (int k = 0; k < 5; ++k) {
        double a = -M_PI / 2 + k * 2 * M_PI / 5;
        o.fill(circle(c + P(std::cos(a) * 30, std::sin(a) * 30), 24), white());
    }
    o.fill(circle(c, 18), qcolor(GOLD));
    o.fill(circle(c + P(-5, -5), 6), white(0.5));
}

void tiara(const Octopus& o) {
    P a(-110, -345), ctl(0, -400), b(110, -345);
    o.stroke(Octopus::quad(a, ctl, b), 9, qcolor(GOLD_DARK));
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        // This is the same curve as the band, worked out at five places so that the stars follow
        // it. At t = 0.5 the point is (0, -372.5), and the middle star, the larger one, is centred
        // 22 above it.
        P pt = (1 - t) * (1 - t) * a + 2 * (1 - t) * t * ctl + t * t * b;
        Design::draw_star(*o.painter(), pt + P(0, -22), t == 0.5 ? 30 : 22, qcolor(GOLD));
    }
}

void auscultadores(const Octopus& o) {
    QPolygonF band;
    // With y pointing down, angles from π to 2π are the upper half of the circle. Stopping 0.34
    // short at both ends puts them at x = ±132 and y near -282, just inside the tops of the ear
    // cups, which are centred on ±132 and start at -284.
    double a0 = M_PI + 0.34, a1 = 2 * M_PI - 0.34;
    for (int k = 0; k <= 32; ++k) {
        double a = a0 + (a1 - a0) * k / 32;
        band << P(140 * std::cos(a), -235 + 140 * std::sin(a));
    }
    QColor dark = qcolor(DARK), purple = qcolor(PURPLE);
    o.stroke(band, 22, dark);
    o.stroke(band, 6, lighten(dark, 0.2));
    for (double x : {-132.0, 132.0}) {
        o.fill(rounded(QRectF(x - 24, -284, 48, 96), 22), purple);
        o.fill(rounded(QRectF(x - 9, -268, 18, 64), 9), darken(purple, 0.18));
        o.fill(rounded(QRectF(x - 16, -276, 8, 30), 4), white(0.35));
    }
}

// ---- face ---------------------------------------------------------------

void arms(const Octopus& o, double width) {
    // Two short pieces lead outwards from the lenses, for both pairs of glasses. They start at x =
    // ±82, where a lens ends or just inside it, so that no gap shows.
    QColor dark = qcolor(DARK);
    o.stroke(QPolygonF({{-82, -242}, {-90, -248}}), width, dark);
    o.stroke(QPolygonF({{82, -242}, {90, -248}}), width, dark);
}

void oculos(const Octopus& o) {
    QColor dark = qcolor(DARK);
    for (double x : {-42.0, 42.0}) {
        // The glass is nearly clear, because this slot is drawn after the face and the eyes must
        // show through it.
        o.fill(circle({x, -232}, 42), white(0.12));
        o.stroke(closed(circle({x, -232}, 42)), 8, dark);
        o.stroke(Octopus::quad({x - 24, -250}, {x - 20, -262}, {x - 8, -266}), 5, white(0.5));
    }
    o.stroke(Octopus::quad({-8, -252}, {0, -258}, {8, -252}), 7, dark);
    arms(o, 7);
}

void oculos_sol(const Octopus& o) {
    QColor dark = qcolor(DARK);
    for (double x : {-42.0, 42.0}) {
        // These lenses are opaque and, at 40 by 37, larger than the eye whites of 30 by 34, so
        // they hide the eyes behind them.
        o.fill(Octopus::ellipse({x, -232}, 40, 37), dark);
        o.stroke(Octopus::quad({x - 24, -238}, {x - 22, -256}, {x - 6, -260}), 7, white(0.45));
    }
    o.stroke(Octopus::quad({-10, -250}, {0, -256}, {10, -250}), 7, dark);
    arms(o, 7);
}

void bigode(const Octopus& o) {
    QColor brown = qcolor("#5a3a22");
    // From the middle it runs out and down, clear of the eyes above and the
    // smile below, and curls in at the ends.
    for (double m : {1.0, -1.0}) {
        // f mirrors a point by the sign of m, so one set of coordinates serves both halves.
        auto f = [m](P p) { return P(m * p.x(), p.y()); };
        o.stroke(Octopus::cubic(f({0, -196}), f({14, -190}), f({36, -185}), f({54, -185})), 15,
                 brown);
        // The end curls with a thinner line than the first piece, 11 against 15, and starts at
        // that piece's last point, where the round caps hide the step in width.
        o.stroke(joined({Octopus::quad(f({54, -185}), f({72, -184}), f({70, -170})),
                         Octopus::quad(f({70, -170}), f({68, -162}), f({59, -166}))}),
                 11, brown);
    }
    // Covers the place where the two halves meet.
    o.fill(Octopus::ellipse({0, -197}, 13, 10), brown);
}

void mascara(const Octopus& o) {
    QColor dark = qcolor(DARK), orange = qcolor(ORANGE);
    // The strap pieces come before the window, whose frame then covers their inner ends.
    o.stroke(line({-122, -236}, {-92, -236}), 18, dark);
    o.stroke(line({92, -236}, {122, -236}), 18, dark);
    o.stroke(joined({line({140, -290}, {140, -172}),
                     Octopus::quad({140, -172}, {140, -136}, {104, -142})}),
             16, orange);
    o.fill(rounded(QRectF(130, -300, 20, 18), 6), darken(orange, 0.2));
    QRectF window(-88, -280, 176, 92);
    // The glass lets the eyes show through. The same rounded outline is used again for the frame,
    // so the two stay matched if the window changes.
    o.fill(rounded(window, 38), with_alpha(qcolor(Design::PRAIA), 0.55));
    o.stroke(closed(rounded(window, 38)), 12, orange);
    o.stroke(Octopus::quad({-66, -246}, {-64, -266}, {-40, -268}), 7, white(0.6));
}

// ---- neck ---------------------------------------------------------------

void cachecol(const Octopus& o) {
    QColor red = qcolor(RED);
    QPolygonF end{{44, -114}, {84, -118}, {92, -38}, {54, -34}};
    o.fill(end, darken(red, 0.06));
    for (double t : {0.5, 0.7}) {
        // at(s) gives the points on the left and right sides of the hanging end at a share s of
        // its length, so the stripes slant with it: s = 0.5 gives (49, -74) and (88, -78). The
        // stripes cover the shares 0.5 to 0.6 and 0.7 to 0.8.
        auto at = [&](double s) {
            P l = (1 - s) * P(44, -114) + s * P(54, -34);
            P r = (1 - s) * P(84, -118) + s * P(92, -38);
            return std::pair<P, P>(l, r);
        };
        auto [l0, r0] = at(t);
        auto [l1, r1] = at(t + 0.1);
        o.fill(QPolygonF({l0, r0, r1, l1}), white());
    }
    for (int k = 0; k < 4; ++k) {
        // The half step centres the four threads along the lower edge, at shares 0.125, 0.375,
        // 0.625 and 0.875.
        double s = (k + 0.5) / 4;
        P top = (1 - s) * P(54, -34) + s * P(92, -38);
        o.stroke(line(top, top + P(1, 12)), 5, red);
    }
    // The band goes on after the hanging end. It reaches down to -104 and so hides the end's upper
    // edge at -114 to -118, and the end seems to come out from under it.
    QRectF band(-95, -140, 190, 36);
    o.fill(rounded(band, 18), red);
    for (double x : {-57.0, -19.0, 19.0, 57.0})
        o.fill(QPolygonF({{x - 6, -139}, {x + 6, -139}, {x + 6, -105}, {x - 6, -105}}), white());
    o.stroke(line({-80, -130}, {-68, -130}), 5, white(0.3));
}

void gravata(const Octopus& o) {
    QColor purple = qcolor(PURPLE);
    for (double m : {1.0, -1.0}) {
        QPolygonF wing{{0, -115}, {-56 * m, -138}, {-60 * m, -92}};
        o.fill(wing, purple);
        // The wide line in the fill's own colour rounds the wing's sharp corners and makes it 6
        // units larger all round.
        o.stroke(closed(wing), 12, purple);
    }
    o.fill(Octopus::ellipse({0, -115}, 14, 16), darken(purple, 0.22));
    o.stroke(line({-44, -126}, {-26, -120}), 4, white(0.3));
}

void medalha(const Octopus& o) {
    // The two ribbons cross over the middle, red above blue, and their lower ends vanish behind
    // the disc, whose top is at -55 - 34 = -89.
    o.fill(QPolygonF({{-56, -128}, {-30, -128}, {10, -72}, {-12, -64}}), qcolor(BLUE));
    o.fill(QPolygonF({{56, -128}, {30, -128}, {-10, -72}, {12, -64}}), qcolor(RED));
    o.fill(circle({0, -55}, 34), qcolor(GOLD_DARK));
    o.fill(circle({0, -55}, 27), qcolor(GOLD));
    Design::draw_star(*o.painter(), {0, -55}, 17, white());
}

// ---- friends --------------------------------------------------------------

void peixe(const Octopus& o) {
    QColor purple = qcolor(PURPLE), fin = darken(purple, 0.2), dark = qcolor(DARK);
    o.fill(joined({Octopus::quad({148, -148}, {170, -182}, {192, -146})}), fin);
    // The fins are drawn before the body, which covers their inner ends: the tail starts at x =
    // 198, inside the body's right end at 207.
    o.fill(QPolygonF({{198, -125}, {232, -152}, {224, -125}, {232, -98}}), fin);
    o.fill(Octopus::ellipse({165, -125}, 42, 28), purple);
    o.stroke(Octopus::quad({136, -140}, {146, -150}, {160, -150}), 5, white(0.35));
    o.fill(circle({145, -130}, 9), white());
    o.fill(circle({143, -130}, 4.5), dark);
    o.stroke(Octopus::quad({132, -114}, {138, -110}, {144, -114}), 3.5, dark);
}

void caranguejo(const Octopus& o) {
    QColor red = qcolor(RED), leg = darken(red, 0.18), dark = qcolor(DARK);
    for (int k = 0; k < 3; ++k) {
        // The legs spread out as they go down: they start 8 apart at the body and end 9 apart.
        // Their inner ends are covered by the body, drawn further below.
        o.stroke(line({146, -72.0 + 8 * k}, {124, -62.0 + 9 * k}), 7, leg);
        o.stroke(line({204, -72.0 + 8 * k}, {226, -62.0 + 9 * k}), 7, leg);
    }
    for (double m : {-1.0, 1.0}) {
        o.stroke(line({175 + m * 30, -86}, {175 + m * 48, -106}), 8, leg);
        // The claw sits 10 above the end of its arm. All its offsets and angles below carry m, so
        // the left claw is the mirror image of the right one.
        P claw(175 + m * 48, -116);
        // Two jaws opening upwards and outwards.
        o.fill(rotated(Octopus::ellipse(claw + P(m * 2, -7), 13, 7), claw, -m * 35), red);
        o.fill(rotated(Octopus::ellipse(claw + P(m * 6, 4), 11, 6), claw, m * 10), red);
        o.fill(circle(claw + P(-m * 3, 0), 8), red);
    }
    // The eye stalks come before the body so that it hides their feet; the eyes themselves follow
    // after it.
    for (double m : {-1.0, 1.0}) o.stroke(line({175 + m * 12, -98}, {175 + m * 15, -122}), 5, leg);
    o.fill(Octopus::ellipse({175, -75}, 40, 26), red);
    o.stroke(Octopus::quad({150, -86}, {160, -96}, {176, -98}), 5, white(0.3));
    for (double m : {-1.0, 1.0}) {
        // The larger disc behind the white leaves a rim of 1.5, so that the eye stands out on a
        // white card.
        o.fill(circle({175 + m * 15, -126}, 9.5), leg);
        o.fill(circle({175 + m * 15, -126}, 8), white());
        o.fill(circle({175 + m * 15, -126}, 4), dark);
    }
    o.stroke(Octopus::quad({167, -68}, {175, -61}, {183, -68}), 4, dark);
}

void estrela(const Octopus& o) {
    QColor orange = qcolor(ORANGE), dark = qcolor(DARK);
    Design::draw_star(*o.painter(), {175, -110}, 58, orange);
    for (int k = 0; k < 5; ++k) {
        // The spots lie on a circle of radius 34 about the star's centre, 72° apart, the first
        // straight above it at (175, -144).
        double a = -M_PI / 2 + k * 2 * M_PI / 5;
        o.fill(circle(P(175, -110) + P(std::cos(a) * 34, std::sin(a) * 34), 3.5),
               lighten(orange, 0.4));
    }
    o.fill(circle({166, -116}, 5), dark);
    o.fill(circle({184, -116}, 5), dark);
    o.stroke(Octopus::quad({167, -101}, {175, -94}, {183, -101}), 4, dark);
}

void cavalo(const Octopus& o) {
    QColor gold = qcolor(GOLD_DARK), spot = qcolor(GOLD), dark = qcolor(DARK);
    // Fin on the back, then the body, its curled tail and the head.
    o.fill(joined({Octopus::quad({204, -148}, {226, -128}, {210, -104})}), darken(gold, 0.15));
    o.stroke(Octopus::cubic({186, -160}, {214, -132}, {206, -96}, {186, -80}), 30, gold);
    // The tail narrows as it curls forward under the belly.
    o.stroke(Octopus::cubic({190, -92}, {194, -66}, {178, -57}, {162, -58}), 16, gold);
    // Each piece of the tail begins at the last point of the one before, and the widths fall from
    // 16 to 11 to 7. The round ends fill the joints, so moving one end point means moving the next
    // start as well.
    o.stroke(Octopus::quad({162, -58}, {142, -60}, {146, -76}), 11, gold);
    o.stroke(Octopus::quad({146, -76}, {150, -88}, {162, -82}), 7, gold);
    o.stroke(line({176, -176}, {148, -170}), 13, gold);
    o.fill(circle({180, -178}, 22), gold);
    for (double x : {170.0, 184.0, 198.0}) o.fill(circle({x, -199}, 5), darken(gold, 0.15));
    o.fill(circle({181, -182}, 4.5), dark);
    o.fill(circle({182.5, -183.5}, 1.5), white());
    const P spots[] = {{200, -150}, {210, -130}, {210, -110}, {202, -92}};
    for (P s : spots) o.fill(circle(s, 5), spot);
    // A ridge along the belly, just inside its edge.
    o.stroke(Octopus::quad({193, -140}, {198, -118}, {191, -98}), 4, darken(gold, 0.12));
}

void tartaruga(const Octopus& o) {
    QColor green = qcolor(GREEN), skin = darken(green, 0.1), shell = darken(green, 0.3);
    // Flippers, legs, neck and head come before the shell, which covers the ends that lie under
    // it. Opposite limbs turn by opposite angles, -25 and 25, then 20 and -20.
    o.fill(rotated(Octopus::ellipse({124, -50}, 22, 10), {124, -50}, -25), skin);
    o.fill(rotated(Octopus::ellipse({206, -48}, 22, 10), {206, -48}, 25), skin);
    o.fill(rotated(Octopus::ellipse({144, -44}, 17, 9), {144, -44}, 20), darken(skin, 0.1));
    o.fill(rotated(Octopus::ellipse({188, -42}, 17, 9), {188, -42}, -20), darken(skin, 0.1));
    o.stroke(line({206, -76}, {218, -86}), 18, skin);
    o.fill(circle({222, -90}, 17), skin);
    o.fill(circle({227, -95}, 4), qcolor(DARK));
    o.fill(circle({228.5, -96.5}, 1.3), white());
    o.stroke(Octopus::quad({221, -82}, {228, -78}, {235, -83}), 2.5, qcolor(DARK));
    // The shell's dome rises to y = -133 in the middle, although its control points lie at -158,
    // and so stays below the top of the preview rectangle at -140.
    o.fill(joined({Octopus::cubic({108, -58}, {110, -158}, {218, -158}, {220, -58}),
                   Octopus::quad({220, -58}, {164, -50}, {108, -58})}),
           shell);
    o.fill(Octopus::ellipse({136, -80}, 15, 12), green);
    o.fill(Octopus::ellipse({164, -100}, 18, 14), green);
    o.fill(Octopus::ellipse({192, -80}, 15, 12), green);
    o.stroke(Octopus::quad({120, -86}, {124, -118}, {148, -128}), 5, white(0.25));
}

struct Entry {
    // Position and size in design space. It sets the scale and centre when an item is drawn alone
    // and does not clip, so an item that grows needs a larger rectangle here to keep its preview
    // from spilling over.
    QRectF rect;
    void (*draw)(const Octopus&);
};

const std::map<std::string, Entry>& table() {
    // Built at the first call and constant from then on. C++ guards the building of a local
    // static, so lookups from several threads can share it.
    static const std::map<std::string, Entry> t = {
        {"coroa", {{-110, -460, 220, 130}, coroa}},
        {"pirata", {{-150, -470, 300, 150}, pirata}},
        {"cartola", {{-120, -470, 240, 140}, cartola}},
        {"bone", {{-120, -440, 300, 120}, bone}},
        {"praia", {{-170, -440, 340, 120}, praia}},
        {"gorro", {{-120, -460, 240, 150}, gorro}},
        {"chef", {{-110, -480, 220, 150}, chef}},
        {"festa", {{-80, -480, 160, 150}, festa}},
        {"laco", {{-20, -400, 140, 100}, laco}},
        {"flor", {{-140, -410, 120, 120}, flor}},
        {"tiara", {{-140, -450, 280, 120}, tiara}},
        {"auscultadores", {{-170, -390, 340, 200}, auscultadores}},
        {"oculos", {{-95, -285, 190, 110}, oculos}},
        {"oculos_sol", {{-95, -285, 190, 110}, oculos_sol}},
        {"bigode", {{-80, -230, 160, 80}, bigode}},
        {"mascara", {{-130, -300, 290, 200}, mascara}},
        {"cachecol", {{-110, -150, 220, 130}, cachecol}},
        {"gravata", {{-70, -145, 140, 70}, gravata}},
        {"medalha", {{-70, -140, 140, 120}, medalha}},
        {"peixe", {{105, -175, 130, 100}, peixe}},
        {"caranguejo", {{110, -150, 130, 110}, caranguejo}},
        {"estrela", {{115, -170, 120, 120}, estrela}},
        {"cavalo", {{130, -210, 100, 160}, cavalo}},
        {"tartaruga", {{100, -140, 140, 110}, tartaruga}},
    };
    return t;
}

} // namespace

// An unknown id gives an empty rectangle, which OctopusFigure::draw tests for before it divides by
// the width and height.
QRectF rect_of(const std::string& id) {
    auto it = table().find(id);
    return it == table().end() ? QRectF() : it->second.rect;
}

// Draws nothing for an unknown id or when the figure has no drawing in progress. The second test
// matters because some items use the painter directly, without the check inside fill and stroke.
void draw(const Octopus& o, const std::string& id) {
    auto it = table().find(id);
    if (it == table().end() || !o.painter()) return;
    // Items change pen and brush freely; saving the painter around them keeps that from reaching
    // the layers drawn afterwards.
    o.painter()->save();
    it->second.draw(o);
    o.painter()->restore();
}

} // namespace Wear
