// Building the home screen and painting it once, from the largest progress
// file the store can hold (a goal, a round to continue, every card showing):
// it should fit in one frame of 60 Hz, 16.7 ms.
#include "bench/maximal_store.h"
#include "core/round.h"
#include "core/speech.h"
#include "core/storage.h"
#include "ui/host/driver.h"
#include "ui/host/main.h"
#include "ui/screens/home.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void fill_store() {
    Bench::make_maximal(App);
    App.set_goal("right", 500, "Ida ao aquário", 30);
    App.time_limit = 60;
    Record questions = Record::array();
    for (int i = 0; i < Store::QUESTIONS_PER_ROUND; ++i)
        questions.push_back(Bench::choice_record(i));
    Round half(App);
    half.begin("math", "", questions);
    for (int i = 0; i < 4; ++i) {
        half.answer(2);
        half.next_question();
    }
}

// One frame of the shown window: the posted work of a new screen (showing,
// polishing, laying out) and the window painted into its backing store.
void frame() {
    QApplication::processEvents();
}

// build: a fresh home screen, then its frame; otherwise the frame of the
// same screen repainted whole.
void home(benchmark::State& state, bool build) {
    QTemporaryDir dir;
    Storage::set_dir(dir.path().toStdString());
    Speech::set_engine(&Driver::recorder());
    fill_store();
    {
        Main main;
        main.resize(Main::WIDTH, Main::HEIGHT);
        main.show();
        frame();
        for (auto _ : state) {
            if (build)
                main.show_home();
            else
                main.repaint();
            frame();
            state.PauseTiming();
            // The screen left behind goes, as the event loop would free it.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            state.ResumeTiming();
        }
    }
    Speech::set_engine(nullptr);
    state.counters["frame_ms"] = 1000.0 / 60.0;
}

void BM_HomeBuildAndPaint(benchmark::State& state) {
    home(state, true);
}
void BM_HomePaint(benchmark::State& state) {
    home(state, false);
}

} // namespace

BENCHMARK(BM_HomeBuildAndPaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HomePaint)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
