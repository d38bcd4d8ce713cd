/*
 * Shows one question of the current round and carries it from the first reading to the next
 * screen. The constructor stacks the header, any story or chart, the question and then either
 * answer buttons or a board. A press ends in answer() or board_done(); both let the round decide
 * and meet in answered(), which adds the feedback, speaks it and starts a timed wait that leads to
 * next_question(). Opening the explanation holds the round, which stops that wait and leaves
 * moving on to a button. Spoken text goes through speak(), which keeps it back until it is known
 * whether the device has voices.
 */
#include "ui/screens/question.h"

#include "core/app.h"
#include "core/explain.h"
#include "core/feedback.h"
#include "core/round.h"
#include "core/text.h"
#include "ui/figures/octopus.h"
#include "ui/figures/question_widgets.h"
#include "ui/host/voice.h"
#include "ui/kit/kit.h"
#include "ui/kit/panel.h"
#include "ui/look.h"
#include "ui/pics.h"
#include "ui/screens/question_cards.h"
#include "ui/screens/voices.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

QString qtext(const std::string& s) {
    return QString::fromStdString(s);
}

// Counts code points, not UTF-16 units, so an emoji that QString::size() would count as 2 counts
// as 1 here.
int length_of(const QString& s) {
    return static_cast<int>(s.toUcs4().size());
}

// Hands back two things: the widget to add to the screen and, through line, the layout to fill.
// The layout belongs to the widget, which has no parent until the caller adds it.
QWidget* row_of(QHBoxLayout*& line, int spacing) {
    auto* row = new QWidget;
    line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(spacing);
    return row;
}

// The label that carries an answer button's text, so that it can wrap.
QLabel* text_of(QPushButton* button) {
    // Looks only at direct children with the name option_button() gives the label; the result is
    // null for a button built any other way.
    return button->findChild<QLabel*>("text", Qt::FindDirectChildrenOnly);
}

// Left and right inner margins of an answer's text; the lower edge of the
// button is its shadow.
void place_text(QPushButton* button, int left, int right) {
    // The bottom margin keeps the text centred on the visible face of the button and not on face
    // and shadow together.
    if (auto* layout = button->layout()) layout->setContentsMargins(left, 0, right, Design::SOMBRA);
}

// Wide enough on the left for the 110 pixel picture that option_button() attaches, with space
// around it.
constexpr int PICTURE_MARGIN = 170;
constexpr int PLAIN_MARGIN = 40;
constexpr int MARK_WIDTH = 70;

} // namespace

// Turns a sum shown with its picture into a bare exercise: "Quanto é 3 + 4?" becomes "3 + 4 = ?".
// Without a picture the question stays as written. Only the display changes, since reading aloud
// uses the original text.
QString QuestionScreen::shown_text(const QString& question, bool pictured) {
    if (!pictured) return question;
    QString s = question;
    const QString head = "Quanto é ";
    if (s.startsWith(head)) s = s.mid(head.size());
    if (s.endsWith('?')) s.chop(1);
    return s + " = ?";
}

// Builds the whole screen once, top to bottom, in the order the rows are added. Nothing is
// refreshed for another question: moving on goes through ctx.nav.
QuestionScreen::QuestionScreen(const Context& context) : Screen(context) {
    q_ = ctx.round.current_question();
    year_ = ctx.app.year;
    subject_ = ctx.round.subject();
    const Design::Look& look = Design::year(year_);
    const std::string kind = Rec::text_at(q_, "kind");
    // A question with a kind is answered on a board; one without is multiple choice.
    const bool is_board = !kind.empty();
    // Remembers whether listen buttons were built, so that voices_known() can tell if the layout
    // has to change once the voices are known.
    listening_ = Voices::available();
    waiting_for_voices_ = !Voices::known();

    // The counting picture of a small sum, in the looks that show one.
    std::unique_ptr<Design::Picture> picture;
    // Of the boards, only "write" may have a counting picture. The pointer can stay null even
    // then, so each later use tests it.
    if (look.pictures && (!is_board || kind == "write"))
        picture = Design::Picture::for_question(qtext(Rec::text_at(q_, "q")));
    const QString shown = shown_text(qtext(Rec::text_at(q_, "q")), picture != nullptr);

    build_header(look, listening_);

    if (Rec::bool_at(q_, "again")) {
        QHBoxLayout* line = nullptr;
        QWidget* row = row_of(line, 0);
        auto* pill = new Panel(Design::qcolor(Design::SOL), 30);
        pill->setObjectName("Again");
        auto* inside = new QHBoxLayout(pill);
        inside->setContentsMargins(28, 6, 28, 6);
        QLabel* label = Kit::_label("Outra vez!", 30, true, Design::qcolor(Design::TINTA));
        label->setWordWrap(false);
        inside->addWidget(label);
        // The equal stretches on both sides keep the pill centred and as narrow as its text.
        line->addStretch(1);
        line->addWidget(pill);
        line->addStretch(1);
        add(row);
    }

    const Record& story = Rec::at(q_, "story");
    // Without voices the card gets an empty function, so it has no reading action to call.
    if (story.is_object() && !story.empty())
        add(QuestionCards::story(story, listening_ ? std::function<void()>([this] { read_story(); })
                                                   : std::function<void()>()));
    const Record& grafico = Rec::at(q_, "grafico");
    if (grafico.is_object() && !grafico.empty()) add(QuestionCards::chart(grafico));

    build_question_row(look, shown, is_board, picture != nullptr);

    if (picture) {
        picture->setObjectName("Picture");
        picture->setFixedHeight(230);
        // On looks whose ink is not the usual dark one, the panel behind the picture is made faint
        // and the signs are no longer dark, to suit that background.
        if (Design::qcolor(look.ink) != Design::qcolor(Design::TINTA)) {
            picture->panel_alpha = 0.16;
            picture->dark_signs = false;
        }
        // The smart pointer gives the picture up here, as the widget tree owns it from now on;
        // keeping both owners would delete it twice.
        add(picture.release());
    }

    options_.clear();
    if (is_board) {
        // The board reports back through two callbacks: one gives the final result, the other asks
        // for a piece of text to be spoken.
        board_ = make_board(
            q_, year_, subject_, ctx.timers, [this](bool ok) { board_done(ok); },
            [this](const QString& text, bool english) { say_piece(text, english); });
        if (board_.widget) add(board_.widget);
    } else {
        build_options(look, listening_);
    }
    // Younger years hear the question without asking. If the voices are still unknown at this
    // point, speak() stores the words for voices_known().
    if (year_ <= AUTO_READ_UP_TO_YEAR) read_question();
    if (waiting_for_voices_) Voices::ask_after_paint(this, [this] { voices_known(); });
}

// ---- building ---------------------------------------------------------------------

void QuestionScreen::build_header(const Design::Look& look, bool listen) {
    // The index starts at 0, so the written counter adds one: index 0 of 10 shows "1 / 10".
    const int index = ctx.round.index();
    const int total = ctx.round.question_count();
    const QColor ink = Design::qcolor(look.ink);

    QHBoxLayout* line = nullptr;
    QWidget* row = row_of(line, 16);
    QPushButton* back = Kit::_icon_button("back");
    back->setObjectName("Back");
    back->setToolTip("Voltar");
    back->setAccessibleName("Voltar");
    connect(back, &QPushButton::clicked, this, [this] { ctx.nav._go_back(); });
    line->addWidget(back);

    // A wide listen button takes the stretch of the header row, so the dots then move to a row of
    // their own, with less height. Otherwise the dots or the counter stretch and the speaker is a
    // small icon at the end.
    const bool wide = look.listen_big && listen;
    if (wide) {
        QPushButton* hear = Kit::_text_icon_button("Ouvir pergunta", "speaker",
                                                   Design::qcolor(Design::PAPEL), 36, 90);
        hear->setObjectName("Listen");
        hear->setAccessibleName("Ouvir pergunta");
        connect(hear, &QPushButton::clicked, this, [this] { read_question(); });
        line->addWidget(hear, 1);
    }
    // Kept outside the block because in the wide layout the dots can only be added after the
    // header row.
    QWidget* dots = nullptr;
    if (look.dots) {
        auto* progress = new Design::Progress(index, total, true, ink);
        progress->setObjectName("Progress");
        progress->setFixedHeight(wide ? 40 : 90);
        dots = progress;
        if (!wide) line->addWidget(progress, 1);
    } else {
        QLabel* count = Kit::_label(QString("%1 / %2").arg(index + 1).arg(total), 36);
        count->setObjectName("Count");
        line->addWidget(count, 1);
    }
    if (listen && !wide) {
        QPushButton* hear = Kit::_icon_button("speaker");
        hear->setObjectName("Listen");
        hear->setToolTip("Ouvir a pergunta");
        hear->setAccessibleName("Ouvir a pergunta");
        connect(hear, &QPushButton::clicked, this, [this] { read_question(); });
        line->addWidget(hear);
    }
    add(row);
    if (dots && wide) add(dots);

    if (look.why) {
        auto* bar = new Design::Progress(index, total, false);
        bar->setObjectName("Bar");
        bar->setFixedHeight(12);
        add(bar);
    }
}

void QuestionScreen::build_question_row(const Design::Look& look, const QString& shown,
                                        bool is_board, bool pictured) {
    std::string mode = look.octopus;
    const Record& story = Rec::at(q_, "story");
    // A story already takes up much of the screen, so the bubble gives way to "side", which
    // matches no test below and ends in the last branch.
    if (mode == "bubble" && story.is_object() && !story.empty()) mode = "side";
    int size = look.question;
    // Measured on the text as shown, after any shortening. At 31 characters a size of 60 drops to
    // 52, while at 30 it stays. The "small" layout keeps its size.
    if (length_of(shown) > 30 && mode != "small") size -= 8;

    // Kept as a member because answered() changes its face later.
    octopus_ = new Design::Octopus("pensar");
    octopus_->setObjectName("Octopus");
    QHBoxLayout* line = nullptr;
    QWidget* row = row_of(line, 16);
    row->setObjectName("QuestionRow");

    if (mode == "small") {
        QLabel* text = Kit::_label(shown, size, true);
        text->setObjectName("QuestionText");
        text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The extra height is for multiple choice only; a board needs that space itself.
        if (!is_board) text->setMinimumHeight(200);
        octopus_->setFixedSize(110, 120);
        line->addWidget(text, 1);
        line->addWidget(octopus_, 0, Qt::AlignTop);
    } else if (mode == "bubble") {
        octopus_->setFixedSize(is_board ? QSize(150, 170) : QSize(210, 230));
        auto* bubble = new Panel(Design::qcolor(Design::PAPEL), 40);
        bubble->setObjectName("Bubble");
        auto* inside = new QVBoxLayout(bubble);
        inside->setContentsMargins(28, 28, 28, 28);
        QLabel* text = Kit::_label(shown, size, true, Design::qcolor(Design::TINTA));
        text->setObjectName("QuestionText");
        inside->addWidget(text);
        line->addWidget(octopus_);
        line->addWidget(bubble, 1, Qt::AlignVCenter);
    } else {
        octopus_->setFixedSize(is_board ? QSize(150, 170) : QSize(170, 200));
        QLabel* text = Kit::_label(shown, size, true);
        text->setObjectName("QuestionText");
        if (!is_board) text->setMinimumHeight(pictured ? 220 : 260);
        line->addWidget(octopus_);
        line->addWidget(text, 1, Qt::AlignVCenter);
    }
    add(row);
}

// Builds one answer and connects it to answer(i), but does not place it; build_options() decides
// between grid and list. The button's own text stays empty because a separate label carries the
// words.
QPushButton* QuestionScreen::option_button(int i, const QString& text, const std::string& pic,
                                           int size, int height, bool title_font) {
    QPushButton* button = Kit::_button("", Design::qcolor(Design::PAPEL), size, height);
    button->setObjectName(QString("Answer%1").arg(i));
    // With no text of its own, the button would otherwise have nothing for a screen reader to
    // announce.
    button->setAccessibleName(text);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The text sits in a label of its own: a button's text cannot wrap.
    auto* layout = new QHBoxLayout(button);
    QLabel* label = Kit::_label(text, size, title_font,
                                Design::button_style(Design::qcolor(Design::PAPEL)).normal.text);
    label->setObjectName("text");
    QFont f = Design::font(title_font, 800);
    f.setPixelSize(Design::fs(size));
    label->setFont(f);
    layout->addWidget(label);
    const bool has_pic = !pic.empty();
    // With a picture the text is aligned left beside it; without one the margins are equal on both
    // sides.
    if (has_pic) {
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        place_text(button, PICTURE_MARGIN, PLAIN_MARGIN);
        QWidget* picture = Pics::node(pic, 110);
        Kit::_attach(button, picture, 110, false);
    } else {
        place_text(button, PLAIN_MARGIN, PLAIN_MARGIN);
    }
    Kit::_pass_through(label);
    // Has to grow in step with options_, since mark() uses the same index in both lists.
    pictured_.push_back(has_pic);
    connect(button, &QPushButton::clicked, this, [this, i] { answer(i); });
    return button;
}

void QuestionScreen::build_options(const Design::Look& look, bool listen) {
    const Record options = Rec::list_of(Rec::at(q_, "options"));
    const Record pics = Rec::list_of(Rec::at(q_, "pics"));
    // One answer of more than three characters, or any pictures, makes the whole set count as
    // long. "7" and "100" stay short, while a single "1000" turns the grid into a list for all the
    // answers.
    bool long_answers = !pics.empty();
    for (const auto& o : options)
        if (Text::length(Rec::text_of(o)) > 3) long_answers = true;
    const bool grid = look.grid && !long_answers;
    // The size drops by 8 only where a grid look had to fall back to a list, so 44 becomes 36;
    // looks without a grid are already sized for lists.
    const int size = look.answer - (long_answers && look.grid ? 8 : 0);
    const int height = year_ <= 2 ? 150 : 120;
    const bool title_font = year_ <= 2;

    QGridLayout* cells = nullptr;
    if (grid) {
        auto* holder = new QWidget;
        holder->setObjectName("Answers");
        cells = new QGridLayout(holder);
        cells->setContentsMargins(0, 0, 0, 0);
        cells->setSpacing(20);
        add(holder);
    }
    for (std::size_t i = 0; i < options.size(); ++i) {
        // The picture list may be shorter than the answers; those past its end simply get none.
        const std::string pic = i < pics.size() ? Rec::text_of(pics[i]) : "";
        QPushButton* button = option_button(static_cast<int>(i), qtext(Rec::text_of(options[i])),
                                            pic, size, height, title_font);
        options_.push_back(button);
        if (cells) {
            // Fills two columns row by row: answer 3 goes to row 1, column 1.
            cells->addWidget(button, static_cast<int>(i / 2), static_cast<int>(i % 2));
            continue;
        }
        // Long answers get a speaker each, in looks with a big listen button. This is reached only
        // in list form, as the grid case has already moved on.
        if (long_answers && look.listen_big && listen) {
            QHBoxLayout* line = nullptr;
            QWidget* row = row_of(line, 16);
            line->addWidget(button, 1);
            QPushButton* hear = Kit::_icon_button("speaker");
            hear->setObjectName(QString("ListenAnswer%1").arg(i));
            hear->setToolTip("Ouvir esta resposta");
            hear->setAccessibleName("Ouvir esta resposta");
            hear->setMinimumSize(120, 90);
            hear->setMaximumWidth(120);
            // The width is fixed but the height grows, so the speaker stays as tall as an answer
            // that wraps over several lines.
            hear->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
            const int index = static_cast<int>(i);
            connect(hear, &QPushButton::clicked, this, [this, index] { read_option(index); });
            line->addWidget(hear);
            add(row);
        } else {
            add(button);
        }
    }
}

// ---- speaking ----------------------------------------------------------------------

void QuestionScreen::speak(const Speech::Parts& parts) {
    // There is room for one waiting text only: a newer one replaces the older, so what is spoken
    // in the end fits the latest state of the screen.
    if (waiting_for_voices_) {
        pending_ = parts;
        return;
    }
    ctx.voice.say(parts);
}

void QuestionScreen::voices_known() {
    waiting_for_voices_ = false;
    // The reply arrives later, when the child may already have moved on; a screen that was left
    // must neither speak nor rebuild.
    if (left()) return;
    // Built without listen buttons while it was not known whether there are
    // voices: with them, an unanswered question is built again, and reads
    // itself aloud then.
    if (Voices::available() && !listening_ && !ctx.round.locked()) {
        ctx.nav._show_question();
        return;
    }
    // An answered question also ends up here: building it again would lose its marks and feedback,
    // so only the waiting words are spoken.
    if (!pending_.empty()) {
        Speech::Parts parts = std::move(pending_);
        // A moved-from container may still hold something, so clearing it makes sure nothing is
        // spoken twice.
        pending_.clear();
        ctx.voice.say(parts);
    }
}

// Speaks the question and, if there is one, its sentence with a gap. The sentence carries its own
// language, so an English one can follow a Portuguese question.
void QuestionScreen::read_question() {
    Speech::Parts parts = Speech::question_parts(Rec::text_at(q_, "q"), subject_);
    const Record& sentence = Rec::at(q_, "text");
    if (sentence.is_string()) {
        const bool english = Rec::bool_at(q_, "en");
        // The written gap is changed for speech, in English to a pause: "I ___ a cat" is sent as
        // "I ... a cat".
        parts.push_back(
            {Text::replace_all(sentence.get<std::string>(), "___", english ? "..." : "_"),
             english ? "en" : "pt"});
    }
    speak(parts);
}

void QuestionScreen::read_story() {
    const Record& story = Rec::at(q_, "story");
    // The title gets a full stop of its own, so it is read as a sentence before the story begins.
    speak({{Rec::text_at(story, "title") + ".", "pt"}, {Rec::text_at(story, "text"), "pt"}});
}

void QuestionScreen::read_option(int i) {
    const Record options = Rec::list_of(Rec::at(q_, "options"));
    if (i < 0 || i >= static_cast<int>(options.size())) return;
    // Answers are in English only when the question asks how something is said, so "Como se diz
    // gato?" has them read by the English voice. Calling rfind with position 0 tests just the
    // start of the text.
    const bool english =
        subject_ == "english" && Rec::text_at(q_, "q").rfind("Como se diz", 0) == 0;
    speak({{Rec::text_of(options[static_cast<std::size_t>(i)]), english ? "en" : "pt"}});
}

void QuestionScreen::say_piece(const QString& text, bool english) {
    // Portuguese pieces are spoken only in the years that have questions read to them; English
    // ones in every year, as hearing them is part of learning.
    if (text.isEmpty() || (!english && year_ > AUTO_READ_UP_TO_YEAR)) return;
    speak({{text.toStdString(), english ? "en" : "pt"}});
}

// ---- answering -----------------------------------------------------------------------

void QuestionScreen::answer(int i) {
    // On a board question the result has to come through board_done(), so a stray option index is
    // ignored.
    if (board_.widget) return;
    // Read before the round takes the answer, so that it surely belongs to this question.
    const QString right = qtext(ctx.round.right_option());
    const std::optional<bool> ok = ctx.round.answer(i);
    // An empty result means the round did not accept the answer. Stopping here keeps a second
    // press from adding more marks and feedback.
    if (!ok) return;
    const int right_index = static_cast<int>(Rec::int_at(q_, "answer", -1));
    if (i >= 0 && i < static_cast<int>(options_.size())) {
        mark(options_[static_cast<std::size_t>(i)], *ok);
        // After a wrong press the right answer is marked as well: with 2 pressed and 0 right,
        // button 2 gets the cross and button 0 the check. The bounds test covers a question with
        // no usable answer index.
        if (!*ok && right_index >= 0 && right_index < static_cast<int>(options_.size()))
            mark(options_[static_cast<std::size_t>(right_index)], true);
    }
    answered(*ok, right);
}

void QuestionScreen::board_done(bool ok) {
    if (!board_.widget) return;
    const std::optional<bool> taken = ctx.round.board_done(ok);
    if (!taken) return;
    // The solution function is optional; without it the feedback is built with an empty right
    // answer.
    answered(*taken, board_.solution ? board_.solution() : QString());
}

// Colours one answer and adds its check or cross, so the result does not depend on colour alone.
// The position in options_ tells whether the button has a picture, and thus where the mark can go.
void QuestionScreen::mark(QPushButton* button, bool right) {
    const std::size_t i = static_cast<std::size_t>(
        std::find(options_.begin(), options_.end(), button) - options_.begin());
    // A button that is not in the list gives an index equal to the size of options_, which the
    // bounds test turns into "no picture".
    const bool has_pic = i < pictured_.size() && pictured_[i];
    const QColor colour = Design::qcolor(right ? Design::CERTO : Design::ERRADO);
    Design::style_button(button, colour);
    if (QLabel* label = text_of(button)) {
        QPalette pal = label->palette();
        // The label does not follow the button's style, so its text colour is set separately to
        // stay readable on the new background.
        pal.setColor(QPalette::WindowText, Design::button_style(colour).normal.text);
        label->setPalette(pal);
    }
    auto* icon = new Design::Icon(right ? "check" : "cross", Design::qcolor(Design::PAPEL));
    icon->setObjectName(right ? "Check" : "Cross");
    if (has_pic) {
        // The picture keeps the left side and the mark goes on the right, where the text now stops
        // 32 + 70 + 8 = 110 pixels from the edge.
        place_text(button, PICTURE_MARGIN, 32 + MARK_WIDTH + 8);
        Kit::_attach(button, icon, MARK_WIDTH, true);
    } else {
        // Centred text keeps clear of the mark on either side.
        place_text(button, 32 + MARK_WIDTH + 8, 32 + MARK_WIDTH + 8);
        Kit::_attach(button, icon, MARK_WIDTH, false);
    }
}

// The common end of both answering paths, run after the round has accepted the result: face,
// feedback, an explanation button if there is something to explain, speech, and the timer that
// moves on.
void QuestionScreen::answered(bool ok, const QString& right_option) {
    if (octopus_) octopus_->set_face(ok ? "acertou" : "forca");

    const std::string line = Feedback::text(q_, ok, right_option.toStdString(), year_);
    feedback_ = Kit::_label(qtext(line), 36);
    feedback_->setObjectName("Feedback");
    add(feedback_);

    QString explanation;
    // Looked for only after a wrong answer. An empty text means there is nothing to explain, and
    // then no button is added.
    if (!ok) explanation = qtext(Explain::for_question(q_, right_option.toStdString(), year_));
    if (!explanation.isEmpty()) {
        explain_button_ =
            Kit::_text_icon_button("O maralume", "speaker", Design::qcolor(Design::SOL), 32, 96);
        explain_button_->setObjectName("Explain");
        explain_button_->setAccessibleName("O maralume");
        connect(explain_button_, &QPushButton::clicked, this,
                [this, explanation] { explain(explanation); });
        add(explain_button_);
    }
    scroll_to(feedback_);

    const std::string kind = Rec::text_at(q_, "kind");
    if (ok) {
        speak({{"Muito bem!", "pt"}});
    } else if (kind == "write" && Rec::bool_at(q_, "en")) {
        speak({{"A resposta certa é", "pt"}, {right_option.toStdString(), "en"}});
    } else if (!kind.empty()) {
        // Boards have only the first line of the feedback read: "Quase!\nEra 7" is spoken as
        // "Quase!". With no line break, find() returns npos and the whole text is read.
        speak({{line.substr(0, line.find('\n')), "pt"}});
    } else {
        speak(Speech::right_answer_parts(Rec::text_at(q_, "q"), right_option.toStdString(),
                                         subject_));
    }

    // The pause takes into account whether an explanation is offered, as the child needs time to
    // press the button.
    later(Feedback::pause_ms(year_, ok, !explanation.isEmpty()), [this] { wait_for_speech(0); });
}

void QuestionScreen::wait_for_speech(int waited) {
    // The explanation was opened in the meantime. The chain of timers ends here, and the button
    // added by explain() moves on instead.
    if (ctx.round.held()) return;
    // Checks again at each step while speech goes on, but not for ever. With a step of 250 and a
    // limit of 1000 it would wait at 0, 250, 500 and 750, then move on even in the middle of a
    // sentence.
    if (waited < Feedback::SPEECH_WAIT_MS && Speech::is_speaking()) {
        later(Feedback::SPEECH_STEP_MS,
              [this, waited] { wait_for_speech(waited + Feedback::SPEECH_STEP_MS); });
        return;
    }
    next_question();
}

void QuestionScreen::scroll_to(QWidget* widget) {
    // The pointer becomes null if the widget is deleted before the timers fire, which the inner
    // step tests before using it.
    QPointer<QWidget> target(widget);
    // After this frame and one more, once the new widget has its place.
    later(0, [this, target] {
        later(16, [this, target] {
            if (!target) return;
            // The scroll area is outside this screen, so the search climbs through the parents and
            // stops at the nearest one. If there is none, nothing scrolls.
            for (QWidget* p = parentWidget(); p; p = p->parentWidget())
                if (auto* area = qobject_cast<QScrollArea*>(p)) {
                    area->ensureWidgetVisible(target, 0, Design::MARGEM);
                    return;
                }
        });
    });
}

void QuestionScreen::next_question() {
    // The timer, a swipe and the button can all lead here. The round decides whether there is a
    // move to make, and if it refuses, no screen is shown.
    if (!ctx.round.next_question()) return;
    if (ctx.round.finished())
        ctx.nav._show_result();
    else
        ctx.nav._show_question();
}

void QuestionScreen::explain(const QString& text) {
    // The order counts: a screen that was left must not hold the round. If the hold is refused, no
    // explanation is added.
    if (left() || !ctx.round.hold()) return;
    if (explain_button_) {
        // Hidden at once but deleted later, because this runs inside the button's own click
        // handler, and destroying it there would pull it away from under Qt.
        explain_button_->hide();
        explain_button_->deleteLater();
    }
    QVBoxLayout* card = Kit::_card();
    // The kit returns the card's layout; the widget to name and add to the screen is the layout's
    // parent.
    QWidget* panel = card->parentWidget();
    panel->setObjectName("Explanation");
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    auto* octopus = new Design::Octopus("feliz");
    octopus->setFixedSize(120, 130);
    row->addWidget(octopus, 0, Qt::AlignTop);
    QLabel* words = Kit::_label(text, 32, false, Design::qcolor(Design::TINTA));
    words->setObjectName("ExplanationText");
    words->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(words, 1);
    card->addLayout(row);
    if (Voices::available()) {
        QPushButton* again = Kit::_text_icon_button("Ouvir outra vez", "speaker",
                                                    Design::qcolor(Design::PAPEL), 28, 84);
        Kit::_outlined(again, Design::qcolor(Design::PAPEL));
        again->setObjectName("ListenAgain");
        again->setAccessibleName("Ouvir outra vez");
        connect(again, &QPushButton::clicked, this, [this, text] {
            speak({{text.toStdString(), "pt"}});
        });
        card->addWidget(again);
    }
    add(panel);

    QPushButton* next = Kit::_button("Continuar", Design::qcolor(Design::SOL));
    next->setObjectName("Next");
    next->setAccessibleName("Continuar");
    next->setProperty("nav_forward", true);
    // With the round held, the timed wait no longer moves on, so the child reads at their own pace
    // and presses this when ready.
    connect(next, &QPushButton::clicked, this, [this] { next_question(); });
    add(next);
    scroll_to(next);
    speak({{text.toStdString(), "pt"}});
}

// ---- from outside ----------------------------------------------------------------------

bool QuestionScreen::play(bool right) {
    // Answers the question from code, rightly or wrongly, along the same paths as a real press.
    // The return value tells whether the round ended up locked, so false means that no answer was
    // taken.
    if (ctx.round.locked() || ctx.round.finished()) return false;
    if (board_.widget) {
        // A board is made to go wrong by one wrong step before it is solved. Both functions are
        // optional and are tested before the call.
        if (!right && board_.wrong_step) board_.wrong_step();
        if (board_.solve) board_.solve();
        return ctx.round.locked();
    }
    const int n = static_cast<int>(options_.size());
    if (n == 0) return false;
    const int right_index = static_cast<int>(Rec::int_at(q_, "answer", -1));
    // Without a valid right answer there is no way to choose a right or a wrong one on purpose.
    if (right_index < 0 || right_index >= n) return false;
    // The wrong choice is the one after the right one, wrapping round at the end: with four
    // answers and the last one right, 3 becomes 0.
    answer(right ? right_index : (right_index + 1) % n);
    return ctx.round.locked();
}

bool QuestionScreen::swipe_forward() {
    // A swipe counts only once the feedback is showing and the round is locked. While an
    // explanation holds the round it is refused, so a careless swipe cannot skip the text. The
    // result tells the caller whether the swipe was used.
    if (!feedback_ || ctx.round.held() || !ctx.round.locked()) return false;
    next_question();
    return true;
}
