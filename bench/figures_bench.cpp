// Painting the octopus in a full outfit at 300 x 300 and the chest at 420
// high, each beside an empty widget of the same size rendered the same way,
// so the figure's own cost reads as the difference.
#include "ui/figures/chest.h"
#include "ui/figures/octopus.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// The image takes its size from the widget, so callers must resize before calling.
void render_into(QWidget& w, benchmark::State& state) {
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Without clearing, translucent edges would build up over the previous iteration's
        // picture. The fill is timed too, in the empty widgets as well, so it cancels out.
        image.fill(Qt::transparent);
        w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_OctopusFullOutfit300(benchmark::State& state) {
    Design::Octopus o("acertou");
    o.skin = "dourado";
    o.wear = {
        {"friend", "tartaruga"}, {"neck", "cachecol"}, {"face", "mascara"}, {"head", "pirata"}};
    o.resize(300, 300);
    render_into(o, state);
}
BENCHMARK(BM_OctopusFullOutfit300)->Unit(benchmark::kMicrosecond);

void BM_EmptyWidget300(benchmark::State& state) {
    QWidget w;
    w.resize(300, 300);
    render_into(w, state);
}
BENCHMARK(BM_EmptyWidget300)->Unit(benchmark::kMicrosecond);

// No set_lid call here: this measures the chest as constructed, against the lid set to 1 in the
// next benchmark.
void BM_ChestClosed420(benchmark::State& state) {
    Wear::Chest c;
    c.resize(440, 420);
    render_into(c, state);
}
BENCHMARK(BM_ChestClosed420)->Unit(benchmark::kMicrosecond);

void BM_ChestOpen420(benchmark::State& state) {
    Wear::Chest c;
    c.resize(440, 420);
    c.set_lid(1);
    render_into(c, state);
}
BENCHMARK(BM_ChestOpen420)->Unit(benchmark::kMicrosecond);

// A baseline of its own, since clearing grows with area: 440 x 420 is 184800 pixels, against 90000
// at 300 x 300.
void BM_EmptyWidget420(benchmark::State& state) {
    QWidget w;
    w.resize(440, 420);
    render_into(w, state);
}
BENCHMARK(BM_EmptyWidget420)->Unit(benchmark::kMicrosecond);

} // namespace

// A main of its own because the benchmarks create widgets, which need a QApplication to exist
// first. The platform is set before that, as the constructor reads it; a value already in the
// environment is kept.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
