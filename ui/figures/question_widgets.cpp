/*
 * Paints progress as dots or as a bar, and turns a small sum into a picture of shells. For the
 * picture, for_question reads the text into counted groups and a sign, rows lays these out as
 * cells, and paint sizes the grid and draws it. Unsuitable texts give a null pointer, so callers
 * must test the result. Both widgets read their public fields at paint time, so a changed field
 * shows at the next paint.
 */
#include "ui/figures/question_widgets.h"

#include "ui/look.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace Design {

namespace {
// The minus is U+2212 and not the keyboard hyphen, so a question written with "-" or with the
// letter x gets no picture.
const QString MINUS = QString::fromUtf8("\u2212");
const QString TIMES = QString::fromUtf8("\u00d7");

// Digits as a number, capped so that long runs cannot overflow; -1 when the
// run is empty or holds anything but ASCII digits.
long long digits(const QString& s) {
    if (s.isEmpty()) return -1;
    long long v = 0;
    for (QChar c : s) {
        if (c < '0' || c > '9') return -1;
        // Capping at each digit keeps v at a billion or less, so the next step stays near ten
        // billion, far inside a long long.
        v = std::min<long long>(v * 10 + (c.unicode() - '0'), 1'000'000'000LL);
    }
    return v;
}
} // namespace

Progress::Progress(int done_, int total_, bool bubbles_, const QColor& color_, QWidget* parent)
    : Painted(parent), done(done_), total(total_), bubbles(bubbles_), color(color_) {}

void Progress::paint(QPainter& p, QSizeF size) const {
    const double W = size.width(), H = size.height();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    if (bubbles) {
        if (total > 0) {
            // Dots are 2.6 r apart, and r is the smaller of what height and width allow. With 260
            // by 40 and ten dots, r = min(17, 10) = 10, the first centre is at 13 and the last at
            // 247.
            double r = std::min(H / 2 - 3, W / (total * 2.6));
            double first = W / 2 - 2.6 * r * (total - 1) / 2;
            for (int i = 0; i < total; ++i) {
                QPointF c(first + 2.6 * r * i, H / 2);
                if (i < done) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(qcolor(SOL));
                    p.drawEllipse(c, r, r);
                } else if (r > 2) {
                    // The pen is 4 wide on a radius of r - 2, so the ring's outer edge lies at r,
                    // level with a full dot. At r of 2 or less no ring is left to draw.
                    QPolygonF ring;
                    for (int k = 0; k < 24; ++k) {
                        double a = 2 * M_PI * k / 24;
                        ring << c + QPointF(std::cos(a), std::sin(a)) * (r - 2);
                    }
                    p.setBrush(Qt::NoBrush);
                    p.setPen(QPen(with_alpha(color, 0.7), 4));
                    p.drawPolygon(ring);
                }
            }
        }
    } else {
        double bh = std::min(H, 12.0);
        QRectF track(0, (H - bh) / 2, W, bh);
        p.setPen(Qt::NoPen);
        p.setBrush(with_alpha(qcolor(PAPEL), 0.18));
        p.drawRoundedRect(track, bh / 2, bh / 2);
        // The lower bound of 1 avoids dividing by zero when the total is 0.
        double fw = W * done / std::max(total, 1);
        if (fw > 0) {
            // A short fill gets a smaller corner radius so that it keeps round ends: 1 of 50 on a
            // width of 200 is 4 wide, with radius 2.
            double rad = std::min(bh / 2, fw / 2);
            p.setBrush(qcolor(SOL));
            p.drawRoundedRect(QRectF(0, track.top(), fw, bh), rad, rad);
        }
    }
    p.restore();
}

Picture::Picture(std::vector<Group> groups_, const QString& sign_, QWidget* parent)
    : Painted(parent), groups(std::move(groups_)), sign(sign_) {}

std::unique_ptr<Picture> Picture::for_question(const QString& text) {
    const QString head = QString::fromUtf8("Quanto é ");
    if (!text.startsWith(head) || !text.endsWith('?')) return nullptr;
    // Cuts off the opening words and the question mark: "Quanto é 3 + 4?" has 15 characters, of
    // which 9 are the opening, so 5 remain, "3 + 4".
    QString body = text.mid(head.size(), text.size() - head.size() - 1);
    // split keeps empty parts, so a doubled space gives more than three and the text is refused.
    QStringList parts = body.split(' ');
    if (parts.size() != 3) return nullptr;
    long long a = digits(parts[0]), b = digits(parts[2]);
    const QString& op = parts[1];
    if (a < 0 || b < 0) return nullptr;
    QColor pink = qcolor(CONCHA), sun = qcolor(SOL);
    if (op == "+" && a <= 10 && b <= 10)
        return std::make_unique<Picture>(std::vector<Group>{{int(a), pink}, {int(b), sun}}, "+");
    if (op == MINUS && a <= 20) {
        // Only a − b of the a shells stay; b itself matters only as a count.
        int taken = int(std::min<long long>(b, 1000));
        return std::make_unique<Picture>(std::vector<Group>{{int(a), pink}, {taken, pink}}, MINUS);
    }
    // b ≤ 20 follows from a · b ≤ 20 except when a is 0, where b empty groups
    // would only add blank rows.
    if (op == TIMES && a * b <= 20 && a <= 5 && b <= 20) {
        std::vector<Group> g;
        // a × b is shown as b groups of a shells, in alternating colours to tell neighbours apart.
        // When b is 0 there are no groups, and paint shows the bare panel.
        for (int i = 0; i < b; ++i) g.push_back({int(a), i % 2 == 0 ? sun : pink});
        return std::make_unique<Picture>(std::move(g), TIMES);
    }
    return nullptr;
}

Picture::Rows Picture::rows() const {
    Rows rows;
    auto shells = [](int n, const QColor& c) {
        return std::vector<Cell>(size_t(std::max(n, 0)), Cell{Cell::Shell, c, false});
    };
    Cell plus{Cell::Plus, {}, false};
    if (sign == MINUS) {
        int a = groups.empty() ? 0 : groups[0].first;
        int b = groups.size() > 1 ? groups[1].first : 0;
        std::vector<Cell> all = shells(a, groups.empty() ? QColor() : groups[0].second);
        // Shells are taken from the end: for 7 − 3 these are indices 4 to 6. When b exceeds a the
        // start is held at 0 and all are taken.
        for (int i = std::max(0, a - b); i < a; ++i) all[size_t(i)].taken = true;
        // Rows of ten make the tens visible: 13 shells become 10 and 3.
        if (all.size() > 10) {
            rows.emplace_back(all.begin(), all.begin() + 10);
            rows.emplace_back(all.begin() + 10, all.end());
        } else {
            rows.push_back(all);
        }
    } else if (sign == "+") {
        std::vector<Cell> A =
            groups.empty() ? std::vector<Cell>{} : shells(groups[0].first, groups[0].second);
        std::vector<Cell> B =
            groups.size() < 2 ? std::vector<Cell>{} : shells(groups[1].first, groups[1].second);
        // With the sign, a single row has at most ten cells: 4 + 5 fills exactly ten, while 5 + 5
        // goes to two rows, the second led by the plus.
        if (A.size() + B.size() < 10) {
            std::vector<Cell> row = A;
            row.push_back(plus);
            row.insert(row.end(), B.begin(), B.end());
            rows.push_back(row);
        } else {
            rows.push_back(A);
            std::vector<Cell> row{plus};
            row.insert(row.end(), B.begin(), B.end());
            rows.push_back(row);
        }
    } else if (sign == TIMES) {
        int per = groups.empty() ? 0 : groups[0].first;
        // Each group needs its shells and one blank, except the last in a row, hence 11 for ten
        // cells. Groups of 3 give 11 / 4 = 2 to a row, seven cells in all; groups of 5 stand
        // alone.
        int fit = std::max(1, 11 / (per + 1));
        for (size_t g = 0; g < groups.size(); ++g) {
            if (g == 0 || g % size_t(fit) == 0) {
                rows.emplace_back();
            } else {
                rows.back().push_back(Cell{});
            }
            std::vector<Cell> s = shells(groups[g].first, groups[g].second);
            rows.back().insert(rows.back().end(), s.begin(), s.end());
        }
    }
    // A row with nothing to see (no shell, no sign) is dropped.
    std::erase_if(rows, [](const std::vector<Cell>& r) {
        // This catches the empty first row of 0 + 10 and the row of blanks that 0 × 3 leaves.
        return std::none_of(r.begin(), r.end(),
                            [](const Cell& c) { return c.kind != Cell::Blank; });
    });
    return rows;
}

void Picture::paint(QPainter& p, QSizeF size) const {
    const double W = size.width(), H = size.height();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(with_alpha(qcolor(PAPEL), panel_alpha));
    p.drawRoundedRect(QRectF(0, 0, W, H), 40, 40);

    Rows all = rows();
    if (!all.empty()) {
        size_t cols = 1;
        for (const auto& r : all) cols = std::max(cols, r.size());
        // The grid keeps 20 free at the sides and 16 above and below. For 5 + 5 on 400 by 200
        // there are six columns and two rows, so the cell is min(60, 84, 90) = 60.
        double cell = std::min({(W - 40) / double(cols), (H - 32) / double(all.size()), 90.0});
        double top = (H - cell * double(all.size())) / 2;
        QColor sign_colour = dark_signs ? qcolor(TINTA) : qcolor(PAPEL);
        for (size_t i = 0; i < all.size(); ++i) {
            // Each row is centred by its own length, so shells of unequal rows need not line up in
            // columns.
            double left = (W - cell * double(all[i].size())) / 2;
            for (size_t k = 0; k < all[i].size(); ++k) {
                const Cell& c = all[i][k];
                QPointF centre(left + (double(k) + 0.5) * cell, top + (double(i) + 0.5) * cell);
                if (c.kind == Cell::Plus) {
                    double len = 0.56 * cell, thick = 0.12 * cell;
                    p.setPen(Qt::NoPen);
                    p.setBrush(sign_colour);
                    p.drawRect(QRectF(centre.x() - len / 2, centre.y() - thick / 2, len, thick));
                    p.drawRect(QRectF(centre.x() - thick / 2, centre.y() - len / 2, thick, len));
                } else if (c.kind == Cell::Shell) {
                    double r = 0.42 * cell;
                    if (!c.taken) {
                        draw_shell(p, centre, r, c.colour);
                    } else {
                        draw_shell(p, centre, r, with_alpha(c.colour, 0.35));
                        p.setPen(QPen(qcolor(ERRADO), 0.16 * r, Qt::SolidLine, Qt::RoundCap));
                        p.drawLine(centre + QPointF(-r, -0.8 * r), centre + QPointF(r, 0.9 * r));
                    }
                }
            }
        }
    }
    p.restore();
}

} // namespace Design
