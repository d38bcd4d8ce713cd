/*
 * Shows a bubble-popping game in a widget, moves it by measured time and offers its bubbles to
 * screen readers. A precise timer drives tick, which measures the elapsed time and hands it to
 * frame; frame advances the game, then settles whether the timer goes on and repaints. Mouse
 * presses and screen reader actions both end in tap. Repaints cover just the area drawn last time
 * and now, and paint stamps cached images of the bubbles and numbers.
 */
#include "ui/games/bubbles.h"

#include "core/design.h"
#include "ui/look.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// About the display's rate; each frame moves the game by the time it took.
constexpr int FRAME_MS = 16;
// A stalled frame (a busy machine, a window dragged) moves no more than this.
constexpr double LONGEST_FRAME = 0.25;

// A screen reader sees the game as a pane holding one button per bubble,
// named by its number, which it can press as a tap would.
class BubbleItem : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    // Holds the bubble's number and looks its index up on each use, so the item stays with its
    // bubble when places in the list shift.
    BubbleItem(Bubbles* game, int number) : game_(game), number_(number) {}
    // Becomes false once the bubble is gone or the widget is destroyed, since the QPointer then
    // reads null.
    bool isValid() const override { return game_ && game_->find(number_) >= 0; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return game_ && game_->window() ? game_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return game_ ? QAccessible::queryAccessibleInterface(game_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? QString::number(number_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!game_) return {};
        // A bubble no longer in the list has index -1, for which bubble_rect gives an empty
        // rectangle.
        QRect r = game_->bubble_rect(game_->find(number_)).toAlignedRect();
        return QRect(game_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !isValid();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // The cast matters: the action interface is the second base, so its address differs from
        // that of the object, and a void pointer carries no type to correct it later.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && game_) game_->tap(game_->find(number_));
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    int number() const { return number_; }

  private:
    QPointer<Bubbles> game_;
    int number_;
};

class BubblesAccessible : public QAccessibleWidget {
  public:
    explicit BubblesAccessible(Bubbles* game) : QAccessibleWidget(game, QAccessible::Pane) {}
    ~BubblesAccessible() override {
        // The items belong to no QObject, so Qt does not drop them by itself; their registrations
        // are removed here.
        for (const auto& [number, id] : items_) QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override { return static_cast<int>(game()->game().bubbles.size()); }
    QAccessibleInterface* child(int i) const override {
        const auto& bubbles = game()->game().bubbles;
        if (i < 0 || i >= static_cast<int>(bubbles.size())) return nullptr;
        int number = bubbles[static_cast<std::size_t>(i)].number;
        auto it = items_.find(number);
        // An item is made at the first request and kept under its number, so repeated calls hand
        // back the same interface.
        if (it == items_.end()) {
            auto* item = new BubbleItem(game(), number);
            it = items_.emplace(number, QAccessible::registerAccessibleInterface(item)).first;
        }
        return QAccessible::accessibleInterface(it->second);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // The map finds the number behind the interface, and find turns it into the present index.
        // An interface that child did not make gives -1.
        for (const auto& [number, id] : items_)
            if (QAccessible::accessibleInterface(id) == child) return game()->find(number);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QPoint at = game()->mapFromGlobal(QPoint(x, y));
        int i = game()->game().hit(at.x(), at.y());
        return i >= 0 ? child(i) : nullptr;
    }

  private:
    Bubbles* game() const { return static_cast<Bubbles*>(widget()); }
    mutable std::map<int, QAccessible::Id> items_;
};

QAccessibleInterface* accessible_for(const QString&, QObject* object) {
    // The factory is asked about other objects too; null leaves them to Qt's other factories.
    if (auto* game = qobject_cast<Bubbles*>(object)) return new BubblesAccessible(game);
    return nullptr;
}

} // namespace

Bubbles::Bubbles(int year, QWidget* parent) : Painted(parent, true), game_(year) {
    setObjectName("Bubbles");
    // The static makes the installation happen once, however many of these widgets are built.
    static const bool factory = (QAccessible::installFactory(accessible_for), true);
    (void)factory;
    setProperty("own_drag", true);
    setAccessibleName(QString("Bolhas para rebentar por ordem, de %1 em %1").arg(game_.step));
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(FRAME_MS);
    connect(&timer_, &QTimer::timeout, this, &Bubbles::tick);
    game_.popped = [this](int done, int total) { emit popped(done, total); };
    game_.finished = [this](int rows) { emit finished(rows); };
}

Bubbles::~Bubbles() {
    // The game's events must not reach a half-destroyed widget.
    game_.popped = nullptr;
    game_.finished = nullptr;
}

void Bubbles::start() {
    // The game starts before run_timer, which reads its playing flag. If the widget is still
    // hidden the timer waits for showEvent. The whole widget is repainted, so the area remembered
    // from an earlier round can be forgotten.
    game_.start(width(), height());
    run_timer();
    shown_ = QRegion();
    update();
}

void Bubbles::run_timer() {
    if (game_.playing && isVisible()) {
        // The clock starts together with the timer, so time spent stopped or hidden is not
        // counted. A running clock is left alone, because frame calls this each time and a restart
        // here would lose the time the frame has taken.
        if (!timer_.isActive()) {
            clock_.start();
            timer_.start();
        }
    } else {
        timer_.stop();
    }
}

void Bubbles::tick() {
    // In seconds: a stall of 2 s moves the game by 0.25 s.
    double d = std::min(LONGEST_FRAME, static_cast<double>(clock_.nsecsElapsed()) / 1e9);
    // Restarted before the frame runs, so the time that work takes counts towards the next step.
    clock_.restart();
    frame(d);
}

void Bubbles::frame(double d) {
    game_.frame(d);
    // Comes after the game has moved, so a frame that ends play also stops the timer; the last
    // state is still repainted below.
    run_timer();
    changed();
}

bool Bubbles::tap(int i) {
    bool popped = game_.tap(i);
    // Repaints whether or not the bubble popped. The timer is not touched here; the next frame
    // stops it if the tap ended play.
    changed();
    return popped;
}

QRegion Bubbles::drawn() const {
    QRegion r;
    // A bubble's shaking ring and its number's outline reach a little past
    // its radius; a burst's droplets fly out to 1.9 radii.
    for (int i = 0; i < static_cast<int>(game_.bubbles.size()); ++i)
        r += bubble_rect(i).adjusted(-12, -12, 12, 12).toAlignedRect();
    for (const BubblesGame::Pop& pop : game_.pops) {
        // A burst of radius 50 gets a reach of 103. The droplets shrink as they fly, so the extra
        // 8 covers them and the ring's pen.
        double reach = 1.9 * pop.r + 8;
        r += QRectF(pop.x - reach, pop.y - reach, 2 * reach, 2 * reach).toAlignedRect();
    }
    return r & rect();
}

void Bubbles::changed() {
    QRegion now = drawn();
    // The old area is needed to wipe what has moved or vanished and the new one to draw it, so
    // shown_ must be replaced after the union is taken.
    dirty_ = now + shown_;
    shown_ = now;
    if (!dirty_.isEmpty()) update(dirty_);
}

QRectF Bubbles::bubble_rect(int i) const {
    if (i < 0 || i >= static_cast<int>(game_.bubbles.size())) return {};
    const BubblesGame::Bubble& b = game_.bubbles[static_cast<std::size_t>(i)];
    // Uses the same shown_x as paint, so the repaint area and the screen reader's rectangle follow
    // the bubble where it is drawn.
    double x = BubblesGame::shown_x(b);
    return QRectF(x - b.r, b.y - b.r, 2 * b.r, 2 * b.r);
}

void Bubbles::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    int i = game_.hit(event->position().x(), event->position().y());
    if (i < 0) {
        // Ignored presses, here and for other buttons, go on to the parent widget.
        event->ignore();
        return;
    }
    event->accept();
    tap(i);
}

void Bubbles::resizeEvent(QResizeEvent*) {
    game_.resize(width(), height());
}

void Bubbles::showEvent(QShowEvent*) {
    run_timer();
}

void Bubbles::hideEvent(QHideEvent*) {
    // showEvent starts the timer again with a fresh clock, so the game does not jump by the time
    // it was hidden.
    timer_.stop();
}

namespace {

const QColor WHITE(Qt::white);

// The bubble itself: a faint disc, a white ring, and the highlight over its
// upper left, from 1.1 pi to 1.45 pi with y downward (Qt counts angles the
// other way round, in 1/16 degrees).
void draw_body(QPainter& p, QPointF c, double r) {
    p.setPen(Qt::NoPen);
    p.setBrush(Design::with_alpha(Design::qcolor(Design::PRAIA), 0.3));
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Design::with_alpha(WHITE, 0.85), 5));
    p.drawEllipse(c, r - 2, r - 2);
    double hr = 0.68 * r;
    p.setPen(QPen(Design::with_alpha(WHITE, 0.9), 7, Qt::SolidLine, Qt::RoundCap));
    // In Qt's terms the arc starts at -198 degrees, the same as 162, and sweeps 63 degrees
    // clockwise to 99, almost the top.
    p.drawArc(QRectF(c.x() - hr, c.y() - hr, 2 * hr, 2 * hr),
              static_cast<int>(std::lround(-1.1 * 180 * 16)),
              static_cast<int>(std::lround(-0.35 * 180 * 16)));
}

// The number in the title font at a whole pixel size, centred by its
// measured width, its baseline 0.36 of the size below the centre: a deep
// sea outline 10 wide, filled in paper.
void draw_number(QPainter& p, QPointF c, int number, int pixels) {
    QFont f = Design::font(true, 800);
    f.setPixelSize(std::max(1, pixels));
    QString text = QString::number(number);
    QPainterPath path;
    path.addText(c.x() - QFontMetricsF(f).horizontalAdvance(text) / 2, c.y() + 0.36 * pixels, f,
                 text);
    p.setBrush(Qt::NoBrush);
    p.setPen(
        QPen(Design::qcolor(Design::MAR_FUNDO), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The fill goes on after the outline and covers the inner half of the stroke, leaving about 5
    // visible around the digits.
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(Design::qcolor(Design::PAPEL));
    p.drawPath(path);
}

} // namespace

// Draws a shape through a cached image: the first call for a key renders it, later ones copy it.
// The key must settle everything the callback draws except the scale, and reach must cover the
// shape's extent from its centre, or the image cuts it off.
void Bubbles::stamp(QPainter& p, QPointF c, SpriteKey key, double reach,
                    const std::function<void(QPainter&, QPointF)>& draw) const {
    // Sprites are made for the painter's scale, in device pixels, so they
    // stay sharp however the window scales the game; a painter that turns
    // or shears draws the shapes themselves.
    const QTransform& t = p.worldTransform();
    // Mirrored or unequal scaling also takes the direct way, since one scale factor could not
    // describe it.
    if (t.type() > QTransform::TxScale || t.m11() <= 0 || t.m11() != t.m22()) {
        draw(p, c);
        return;
    }
    double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    double scale = t.m11() * dpr;
    // The cache serves one scale at a time; a change of scale empties it, and the images are
    // rebuilt as they are asked for.
    if (scale != sprite_scale_) {
        sprites_.clear();
        sprite_scale_ = scale;
    }
    auto it = sprites_.find(key);
    if (it == sprites_.end()) {
        // A reach of 54 at scale 1.5 gives 164 pixels: 162 for the shape and one spare on each
        // side for soft edges.
        int side = static_cast<int>(std::ceil(2 * reach * scale)) + 2;
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter sp(&image);
        sp.setRenderHint(QPainter::Antialiasing);
        sp.scale(scale, scale);
        draw(sp, QPointF(side / 2.0, side / 2.0) / scale);
        sp.end();
        // Set after drawing, because the scale above already includes the ratio and a painter
        // opened on the image later would apply it a second time.
        image.setDevicePixelRatio(dpr);
        it = sprites_.emplace(key, std::move(image)).first;
    }
    const QImage& image = it->second;
    // The centre on a whole device pixel, the image's corner half its side away.
    QPointF at = t.map(c) * dpr;
    at = QPointF(std::round(at.x()), std::round(at.y()));
    QPointF corner = (at - QPointF(image.width() / 2.0, image.height() / 2.0)) / dpr;
    p.save();
    // The image already has its final size in device pixels, so the painter's transform must not
    // scale it again. The corner is rounded as well, since an odd side such as 165 puts it on a
    // half pixel.
    p.resetTransform();
    p.drawImage(QPointF(std::round(corner.x() * dpr) / dpr, std::round(corner.y() * dpr) / dpr),
                image);
    p.restore();
}

void Bubbles::paint(QPainter& p, QSizeF size) const {
    p.save();
    p.setClipRect(QRectF(QPointF(0, 0), size));
    p.setRenderHint(QPainter::Antialiasing);
    const QColor wrong = Design::qcolor(Design::ERRADO);
    const double pi = std::numbers::pi;
    for (const BubblesGame::Bubble& b : game_.bubbles) {
        QPointF c(BubblesGame::shown_x(b), b.y);
        // Each body and number is drawn once per size and then stamped:
        // antialiased see-through discs and rings are the dear part of a frame.
        int r = static_cast<int>(std::lround(b.r));
        // Rounding the radius lets bubbles of nearly equal size share an image.
        stamp(p, c, {0, r}, r + 4, [r](QPainter& q, QPointF at) { draw_body(q, at, r); });
        if (b.shake > 0) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(wrong, 6));
            p.drawEllipse(c, b.r + 4, b.r + 4);
        }
        int pixels = static_cast<int>(0.85 * b.r);
        int number = b.number;
        // The negative size keeps number images apart from body images, whose second key part is
        // the positive radius. A radius of 50 gives 42 pixels and a reach of 58.4.
        stamp(p, c, {number, -pixels}, pixels * 1.2 + 8,
              [number, pixels](QPainter& q, QPointF at) { draw_number(q, at, number, pixels); });
    }
    // Bursts come after the bubbles, so they lie on top of them.
    for (const BubblesGame::Pop& pop : game_.pops) {
        // k runs from 0 to 1 over the burst's life; the clamp keeps the opacity and the droplet
        // size from going below zero. Halfway, a burst of radius 40 has a ring of 52 and droplets
        // of radius 3 at a distance of 56.
        double k = std::clamp(pop.age / BubblesGame::POP_LIFE, 0.0, 1.0);
        QColor c = Design::with_alpha(WHITE, 1 - k);
        QPointF at(pop.x, pop.y);
        double ring = pop.r * (1 + 0.6 * k);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(c, 6));
        p.drawEllipse(at, ring, ring);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        double drop = 6 * (1 - k), far = pop.r * (0.9 + k);
        for (int a = 0; a < 8; ++a) {
            double angle = 2 * pi * a / 8;
            p.drawEllipse(at + QPointF(std::cos(angle), std::sin(angle)) * far, drop, drop);
        }
    }
    p.restore();
}
