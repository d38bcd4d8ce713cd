/*
 * Runs the exercise in which the child writes an answer, on the keys of the board or on a physical
 * keyboard. Both inputs meet in key(), which passes the text to field_, the holder of the typed
 * answer and its rules. What field_ reports goes through after(), which redraws the panel, starts
 * the pause after a wrong answer and announces the end. The widgets hold no answer of their own:
 * refresh() copies it from field_, so it has to follow each change there.
 */
#include "ui/boards/write.h"

#include "core/exercises.h"
#include "core/random.h"
#include "core/text.h"
#include "ui/boards/flow.h"
#include "ui/kit/kit.h"
#include "ui/look.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int WRONG_MS = 700;

} // namespace

// The field's panel: filled, rounded, with a border 4 wide.
class FieldPanel : public Painted {
  public:
    FieldPanel() : Painted(nullptr, true) { setObjectName("Field"); }
    QColor fill = Design::qcolor(Design::PAPEL);
    void set_look(const QColor& c) {
        fill = c;
        update();
    }
    // The paper fill has a fixed pale border; another fill gets a darker shade of itself, so the
    // border follows the right and wrong colours.
    QColor border() const {
        return fill == Design::qcolor(Design::PAPEL) ? QColor(0xc9, 0xdc, 0xeb)
                                                     : Design::darken(fill, 0.2);
    }
    void paint(QPainter& p, QSizeF size) const override {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(border(), 4));
        p.setBrush(fill);
        // The radius is held to half the shorter side, so a small panel still gets a proper
        // outline.
        double r = std::min<double>(Design::RAIO, std::min(size.width(), size.height()) / 2);
        // The pen is 4 wide and centred on the outline, so an inset of 2 keeps the whole border
        // inside the widget.
        p.drawRoundedRect(QRectF(2, 2, size.width() - 4, size.height() - 4), r, r);
    }
};

Write::Write(const Record& q, int year, const std::string& subject, Timers& timers)
    : Board(q, year, subject, timers), field_(Rec::text_at(q, "write"), year) {
    setFocusPolicy(Qt::StrongFocus);
    setProperty("takes_keys", true);
    if (std::string pic = Rec::text_at(q, "pic"); !pic.empty()) {
        QWidget* d = Boards::drawing(pic, 180);
        d->setFixedHeight(180);
        column->addWidget(d);
    }

    panel_ = new FieldPanel;
    auto* inside = new QVBoxLayout(panel_);
    // 18 of space inside the border's 4, since the layout knows nothing of the painted border.
    inside->setContentsMargins(18 + 4, 18 + 4, 18 + 4, 18 + 4);
    QFont f = Design::font(true, 800);
    f.setPixelSize(Design::fs(year <= 2 ? 64 : 56));
    text_ = new TextBox("", f, Design::qcolor(Design::TINTA));
    inside->addWidget(text_);
    column->addWidget(panel_);

    if (field_.number()) {
        auto* pad = new QWidget;
        auto* grid = new QGridLayout(pad);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(14);
        const char* labels[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "Apagar", "0", "OK"};
        for (int k = 0; k < 12; ++k) {
            QString t = labels[k];
            bool big = t == "Apagar" || t == "OK";
            QPushButton* b =
                big ? make_key(t, 0, 96, 30, t == "OK" ? Design::SOL : Design::PAPEL, 24)
                    : make_key(t, 96, 96, 44, Design::PAPEL, 6);
            // Three keys to a row: "Apagar" (k = 9) lands in row 3, column 0, and "OK" (k = 11) in
            // column 2, with the zero between them.
            grid->addWidget(b, k / 3, k % 3);
        }
        column->addWidget(pad);
    } else {
        // From year 3 on the letter keys shrink from 96 by 100 to 58 by 80.
        bool small = year >= 3;
        Flow* letters = flow(10, 10);
        Rng& rng = Random::rng();
        for (const std::string& ch : Boards::WriteRules::letter_set(field_.answer(), year, rng)) {
            QString t = QString::fromStdString(ch);
            letters->addWidget(small ? make_key(t, 58, 80, 34, Design::PAPEL, 6)
                                     : make_key(t, 96, 100, 44, Design::PAPEL, 6));
        }
        column->addWidget(letters->parentWidget());
        auto* line = new QWidget;
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(14);
        int h = small ? 80 : 100;
        row->addWidget(make_key("Apagar", 0, h, 30, Design::PAPEL, 24), 1);
        row->addWidget(make_key("OK", 0, h, 30, Design::SOL, 24), 1);
        column->addWidget(line);
    }
    // Comes last because it writes to text_ and panel_, which must exist by then.
    refresh();
}

QPushButton* Write::make_key(const QString& text, int min_w, int min_h, int size,
                             const std::string& colour, int pad) {
    // A key is a tile of its own text in the body font.
    QFont f = Design::font(false, 800);
    f.setPixelSize(Design::fs(size));
    auto* b = new Tile(Record(text.toStdString()), f, min_h);
    // Replaces the tile's default pads of 40: a key 58 wide with a pad of 6 keeps 46 for its
    // letter, where the defaults would leave nothing.
    b->pad_left = b->pad_right = pad;
    Boards::paint(b, Design::qcolor(colour));
    // Tile::sizeHint takes this minimum into account, so a narrow text such as "1" still asks for
    // the full key width.
    b->setMinimumWidth(std::max(min_w, 0));
    b->setObjectName("Key_" + text);
    b->setAccessibleName(text);
    // The board keeps the keyboard focus, so a physical key always reaches it.
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QPushButton::clicked, this, [this, text] { key(text); });
    keys.push_back(b);
    return b;
}

void Write::key(const QString& text) {
    auto press = field_.key(text.toStdString());
    // An ignored press ends here, with no redraw and no change to the tally.
    if (press.ignored) return;
    if (press.say) touch(Record(text.toStdString()), Rec::bool_at(q, "en"));
    after(press);
}

void Write::after(const Boards::WriteRules::Field::Press& press) {
    refresh();
    if (press.wrong) {
        // The attempt's number is captured now, so that when the timer fires settle is told which
        // attempt it was started for, whatever was typed meanwhile.
        int attempt = field_.attempt();
        later(WRONG_MS, panel_, [this, attempt] {
            field_.settle(attempt);
            refresh();
        });
    }
    if (press.ended) {
        // The whole tally is copied before finished is emitted, so a listener finds the final
        // counts. Until then only the mistakes are carried over.
        tally = field_.tally;
        emit finished(tally.ok());
    } else {
        tally.mistakes = field_.tally.mistakes;
    }
}

void Write::refresh() {
    using Boards::WriteRules::Look;
    text_->set_text(QString::fromStdString(field_.display()));
    const std::string& colour = field_.look() == Look::Right   ? Design::CERTO
                                : field_.look() == Look::Wrong ? Design::ERRADO
                                                               : Design::PAPEL;
    panel_->set_look(Design::qcolor(colour));
    // The accessible name is built from the typed characters, while the panel shows display(); the
    // two come from separate calls.
    QString typed = QString::fromStdString(field_.typed());
    panel_->setAccessibleName(typed.isEmpty() ? QString("Resposta") : "Resposta: " + typed);
}

QString Write::shown() const {
    return text_->text;
}

QString Write::solution() const {
    return QString::fromStdString(field_.answer());
}

bool Write::solve_step() {
    if (complete()) return false;
    std::string k = field_.next_key();
    if (k.empty()) return false;
    // Sends one key per call through the same path as a tap, so the caller repeats until it gets
    // false: the board is complete or no key is left.
    key(QString::fromStdString(k));
    return true;
}

void Write::wrong_step() {
    if (complete()) return;
    // The made-up wrong attempt skips key(), so touch is not called, but the pause and the tally
    // work as for a real one.
    after(field_.wrong_attempt());
}

void Write::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Backspace) return key("Apagar");
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return key("OK");
    QString t = e->text();
    // Keys that carry no text, such as Shift or the arrows, are left to the base class.
    if (t.size() == 0) return Board::keyPressEvent(e);
    // A letter in any case (or a composed accented one) types its key; on the
    // digit pad only digits do. Anything else is not on this keyboard.
    bool taken = false;
    // One event can carry several characters, and each is tried alone. A character is a string
    // because an accented letter takes more than one byte. Letters are checked against KEY_ROWS,
    // not the keys on the board, so a letter without a key here still reaches field_.
    for (const std::string& ch : Text::characters(Text::lower(t.toStdString()))) {
        bool ok = field_.number()
                      ? (ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9')
                      : std::any_of(Exercises::KEY_ROWS.begin(), Exercises::KEY_ROWS.end(),
                                    [&](const std::string& row) {
                                        return row.find(ch) != std::string::npos;
                                    });
        if (!ok) continue;
        key(QString::fromStdString(ch));
        taken = true;
    }
    // One accepted character is enough to keep the event; otherwise Board gets its chance at it.
    if (!taken) Board::keyPressEvent(e);
}

void Write::showEvent(QShowEvent* e) {
    Board::showEvent(e);
    // Takes the focus as soon as the board appears, so typing works without a click first.
    setFocus(Qt::OtherFocusReason);
}

std::vector<Board::Part> Write::parts() const {
    std::vector<Part> out;
    for (QPushButton* b : keys) out.push_back({b, "tile", b->accessibleName(), "ordinary"});
    // The panel comes after the keys and reports the look of field_ as its state, whereas the keys
    // are always ordinary.
    out.push_back({panel_, "target", shown(),
                   field_.look() == Boards::WriteRules::Look::Right   ? "right"
                   : field_.look() == Boards::WriteRules::Look::Wrong ? "wrong"
                                                                      : "paper"});
    return out;
}
