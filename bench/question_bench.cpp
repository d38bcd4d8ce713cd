// Building and painting the question screen for each kind of question at
// 1080 x 1920, and the step from an answer to the next question's first
// paint. Each run reports the median of its repetitions; a frame at 60 Hz
// is 16.7 ms.
#include "core/app.h"
#include "core/exercises.h"
#include "core/storage.h"
#include "platform/platform.h"
#include "tests/support/manual_timers.h"
#include "ui/host/driver.h"
#include "ui/host/main.h"
#include "ui/screens/voices.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

Record choice(const char* q, std::vector<std::string> options) {
    return Record{{"q", q}, {"options", options}, {"answer", 0}, {"topic", "somar"}};
}

Record activity(const std::string& subject, const std::string& kind) {
    for (const auto& e : Rec::list_of(Exercises::activities(subject)))
        if (Rec::text_at(e, "kind") == kind) {
            Record a = e;
            a["topic"] = Rec::text_at(e, "t");
            return a;
        }
    return Record::object();
}

struct Kind {
    const char* name;
    int year;
    std::string subject;
    Record q;
};

std::vector<Kind> kinds() {
    Record pictured =
        choice("Qual destes objetos tem a forma de uma esfera?", {"bola", "caixa", "lata", "dado"});
    pictured["pics"] = {"⚽", "📦", "🥫", "🎲"};
    Record story = choice("O que achou o Tomás na cozinha?",
                          {"Um pote de mel", "Um bolo", "Um copo de leite", "Uma maçã"});
    story["story"] = Rec::at(Exercises::STORIES(), "pote");
    Record chart =
        choice("Que fruta foi a mais escolhida?", {"morango", "maçã", "banana", "laranja"});
    chart["grafico"] = Rec::parse(
        R"({"titulo": "Fruta preferida", "linhas": [["🍎", 4], ["🍌", 2], ["🍓", 6], ["🍊", 3]]})");
    return {
        {"sum_year1", 1, "math", choice("Quanto é 3 + 4?", {"7", "6", "8", "5"})},
        {"pictures_year1", 1, "math", pictured},
        {"story_year2", 2, "portuguese", story},
        {"chart_year2", 2, "math", chart},
        {"choice_year3", 3, "english",
         choice("Como se diz «gato» em inglês?", {"cat", "dog", "bird", "fish"})},
        {"fraction_year4", 4, "math", choice("Quanto é 3/4 de 12?", {"9", "8", "6", "3"})},
        {"typed_year1", 1, "math",
         Record{{"kind", "write"}, {"q", "Quanto é 2 + 5?"}, {"write", "7"}, {"topic", "somar"}}},
        {"pairs", 1, "math", activity("math", "pairs")},
        {"gaps", 1, "portuguese", activity("portuguese", "gaps")},
        {"order", 1, "math", activity("math", "order")},
        {"sort", 1, "science", activity("science", "sort")},
        {"write", 3, "english", activity("english", "write")},
    };
}

struct Fixture {
    QTemporaryDir dir;
    ManualTimers timers;
    std::unique_ptr<Main> main;
    QImage frame{Main::WIDTH, Main::HEIGHT, QImage::Format_ARGB32_Premultiplied};
    Fixture() {
        Storage::set_dir(dir.path().toStdString());
        App = Store{};
        Speech::set_engine(&Driver::recorder());
        Voices::ask_now();
        main = std::make_unique<Main>(timers);
        main->resize(Main::WIDTH, Main::HEIGHT);
        main->show();
    }
    // Ten copies of q in a round of the year, the first one not shown yet.
    void round_of(const Kind& k) {
        App.year = k.year;
        Record list = Record::array();
        for (int i = 0; i < Store::QUESTIONS_PER_ROUND; ++i) list.push_back(k.q);
        main->round.begin(k.subject, "", list);
    }
    // The layout settled and the whole window painted, as the first frame.
    // A layout shows the widgets added to it by a queued call, so every posted
    // event but the old screen's deletion runs before the painting.
    void paint() {
        QCoreApplication::sendPostedEvents();
        main->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    // Everything left over (the old screen's deletion, updates) runs outside the timing.
    void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

std::unique_ptr<Fixture> shared;
Fixture& fixture() {
    if (!shared) shared = std::make_unique<Fixture>();
    return *shared;
}

// The question row on show in the painted frame, or the timing is of nothing.
bool shown(Fixture& f) {
    auto* row = f.main->findChild<QWidget*>("QuestionRow");
    return row && row->isVisible();
}

void BM_BuildAndPaint(benchmark::State& state, Kind k) {
    Fixture& f = fixture();
    f.round_of(k);
    f.main->_show_question();
    f.paint();
    if (!shown(f)) state.SkipWithError("the question did not show");
    f.settle();
    for (auto _ : state) {
        f.main->_show_question();
        f.paint();
        state.PauseTiming();
        f.settle();
        state.ResumeTiming();
    }
}

void BM_BuildOnly(benchmark::State& state, Kind k) {
    Fixture& f = fixture();
    f.round_of(k);
    for (auto _ : state) {
        f.main->_show_question();
        QCoreApplication::sendPostedEvents();
        state.PauseTiming();
        f.paint();
        f.settle();
        state.ResumeTiming();
    }
}

void BM_AnswerToNextPaint(benchmark::State& state, Kind k) {
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.round_of(k);
        f.main->_show_question();
        f.paint();
        f.settle();
        state.ResumeTiming();
        // The answer with its feedback painted, then the move on.
        f.main->play(false);
        f.paint();
        f.main->screen()->swipe_forward();
        f.paint();
    }
}

// The sea and the empty host alone, painted the same way: what every
// screen's first frame costs before its own widgets.
void BM_EmptyScreenPaint(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        f.main->_clear();
        f.paint();
        state.PauseTiming();
        f.settle();
        state.ResumeTiming();
    }
}

void register_all() {
    benchmark::RegisterBenchmark("BM_EmptyScreenPaint", BM_EmptyScreenPaint)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    for (const Kind& k : kinds()) {
        benchmark::RegisterBenchmark((std::string("BM_BuildAndPaint/") + k.name).c_str(),
                                     BM_BuildAndPaint, k)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark((std::string("BM_BuildOnly/") + k.name).c_str(), BM_BuildOnly,
                                     k)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark((std::string("BM_AnswerToNextPaint/") + k.name).c_str(),
                                     BM_AnswerToNextPaint, k)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    Platform::load_fonts();
    register_all();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shared.reset(); // before the application goes
    return 0;
}
