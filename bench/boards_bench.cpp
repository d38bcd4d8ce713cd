// Making, laying out at 1080 wide and painting the largest built-in activity
// of each board kind (the one with the longest record), as the question
// screen does when a board comes up: the board goes into a column that is
// already on screen, is laid out, drawn into a frame and freed. The picture
// cache is warm after the first run, as it is for every board after the
// first in a round.
#include "core/exercises.h"
#include "core/random.h"
#include "core/rounds.h"
#include "ui/boards/board.h"
#include "ui/host/timers.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class NoTimers : public Timers {
  public:
    void after(int, const QObject*, std::function<void()>) override {}
};

// The entry and the last year it is played in (the write board's keyboard
// is largest from year 3).
Record largest(const std::string& kind, int& year) {
    Record best;
    std::size_t most = 0;
    for (const std::string& s : Exercises::SUBJECTS)
        for (const Record& e : Exercises::activities(s))
            if (Rec::text_at(e, "kind") == kind && Rec::dump(e).size() > most) {
                most = Rec::dump(e).size();
                best = Exercises::activity(e);
                year = int(Rec::int_of(e["y"][1]));
            }
    return best;
}

constexpr int WIDTH = 1080;

void BM_Board(benchmark::State& state, const std::string& kind) {
    int year = 1;
    Record q = largest(kind, year);
    NoTimers timers;
    Random::seed(5);
    QWidget host;
    host.setAttribute(Qt::WA_DontShowOnScreen);
    auto* column = new QVBoxLayout(&host);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    host.resize(WIDTH, 1920);
    host.show();
    QImage frame(WIDTH, 1920, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        std::unique_ptr<Board> b(Boards::make(q, year, "science", timers));
        column->insertWidget(0, b.get());
        b->show();
        column->activate();
        frame.fill(Qt::transparent);
        b->render(&frame, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(frame.constBits());
        state.counters["height"] = b->height();
    }
    state.SetLabel(std::to_string(year) + ".º ano: " + Rec::text_at(q, "q"));
}

} // namespace

BENCHMARK_CAPTURE(BM_Board, pairs, std::string("pairs"))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();
BENCHMARK_CAPTURE(BM_Board, gaps, std::string("gaps"))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();
BENCHMARK_CAPTURE(BM_Board, order, std::string("order"))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();
BENCHMARK_CAPTURE(BM_Board, sort, std::string("sort"))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();
BENCHMARK_CAPTURE(BM_Board, write, std::string("write"))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
