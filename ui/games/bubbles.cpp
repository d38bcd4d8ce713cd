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
    BubbleItem(Bubbles* game, int number) : game_(game), number_(number) {}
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
        for (const auto& [number, id] : items_) QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override { return static_cast<int>(game()->game().bubbles.size()); }
    QAccessibleInterface* child(int i) const override {
        const auto& bubbles = game()->game().bubbles;
        if (i < 0 || i >= static_cast<int>(bubbles.size())) return nullptr;
        int number = bubbles[static_cast<std::size_t>(i)].number;
        auto it = items_.find(number);
        if (it == items_.end()) {
            auto* item = new BubbleItem(game(), number);
            it = items_.emplace(number, QAccessible::registerAccessibleInterface(item)).first;
        }
        return QAccessible::accessibleInterface(it->second);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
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
    if (auto* game = qobject_cast<Bubbles*>(object)) return new BubblesAccessible(game);
    return nullptr;
}

} // namespace

Bubbles::Bubbles(int year, QWidget* parent) : Painted(parent, true), game_(year) {
    setObjectName("Bubbles");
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
    game_.start(width(), height());
    run_timer();
    update();
}

void Bubbles::run_timer() {
    if (game_.playing && isVisible()) {
        if (!timer_.isActive()) {
            clock_.start();
            timer_.start();
        }
    } else {
        timer_.stop();
    }
}

void Bubbles::tick() {
    double d = std::min(LONGEST_FRAME, static_cast<double>(clock_.nsecsElapsed()) / 1e9);
    clock_.restart();
    frame(d);
}

void Bubbles::frame(double d) {
    game_.frame(d);
    run_timer();
    update();
}

bool Bubbles::tap(int i) {
    bool popped = game_.tap(i);
    update();
    return popped;
}

QRectF Bubbles::bubble_rect(int i) const {
    if (i < 0 || i >= static_cast<int>(game_.bubbles.size())) return {};
    const BubblesGame::Bubble& b = game_.bubbles[static_cast<std::size_t>(i)];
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
    timer_.stop();
}

const QPainterPath& Bubbles::number_path(int number, int pixels) const {
    auto key = std::make_pair(number, pixels);
    auto it = numbers_.find(key);
    if (it != numbers_.end()) return it->second;
    QFont f = Design::font(true, 800);
    f.setPixelSize(std::max(1, pixels));
    QPainterPath path;
    path.addText(0, 0, f, QString::number(number));
    // Centred by its measured width, the baseline at the origin.
    QFontMetricsF m(f);
    path.translate(-m.horizontalAdvance(QString::number(number)) / 2, 0);
    return numbers_.emplace(key, path).first->second;
}

void Bubbles::paint(QPainter& p, QSizeF size) const {
    p.save();
    p.setClipRect(QRectF(QPointF(0, 0), size));
    p.setRenderHint(QPainter::Antialiasing);
    const QColor white(Qt::white);
    const QColor fill = Design::with_alpha(Design::qcolor(Design::PRAIA), 0.3);
    const QColor wrong = Design::qcolor(Design::ERRADO);
    const QColor deep = Design::qcolor(Design::MAR_FUNDO);
    const QColor paper = Design::qcolor(Design::PAPEL);
    const double pi = std::numbers::pi;
    for (const BubblesGame::Bubble& b : game_.bubbles) {
        QPointF c(BubblesGame::shown_x(b), b.y);
        double r = b.r;
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(c, r, r);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Design::with_alpha(white, 0.85), 5));
        p.drawEllipse(c, r - 2, r - 2);
        // The highlight runs over the upper left, from 1.1 pi to 1.45 pi with
        // y downward; Qt counts angles the other way round, in 1/16 degrees.
        double hr = 0.68 * r;
        p.setPen(QPen(Design::with_alpha(white, 0.9), 7, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(c.x() - hr, c.y() - hr, 2 * hr, 2 * hr),
                  static_cast<int>(std::lround(-1.1 * 180 * 16)),
                  static_cast<int>(std::lround(-0.35 * 180 * 16)));
        if (b.shake > 0) {
            p.setPen(QPen(wrong, 6));
            p.drawEllipse(c, r + 4, r + 4);
        }
        int pixels = static_cast<int>(0.85 * r);
        QPainterPath number =
            number_path(b.number, pixels).translated(c.x(), c.y() + 0.36 * pixels);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(deep, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(number);
        p.setPen(Qt::NoPen);
        p.setBrush(paper);
        p.drawPath(number);
    }
    for (const BubblesGame::Pop& pop : game_.pops) {
        double k = std::clamp(pop.age / BubblesGame::POP_LIFE, 0.0, 1.0);
        QColor c = Design::with_alpha(white, 1 - k);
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
