// Rasterising every drawing of the picture catalogue at 220 px (the largest
// size the screens ask for): Qt SVG, which the app uses, beside librsvg's C
// library rendering the same documents in-process.
// glib's headers use "signals" as a name, which Qt defines as a keyword: they come first.
#ifdef HAVE_RSVG
#include <cairo.h>
#include <librsvg/rsvg.h>
#endif

#include "core/emoji.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int PX = 220;

const std::vector<std::string>& documents() {
    static const std::vector<std::string> docs = [] {
        std::vector<std::string> out;
        for (const auto& id : Pics::picture_ids()) out.push_back(Pics::svg_of(id));
        return out;
    }();
    return docs;
}

void BM_QtSvgAllDrawings(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& svg : documents()) {
            QSvgRenderer renderer(QByteArray(svg.data(), qsizetype(svg.size())));
            QImage image(PX, PX, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            renderer.render(&p, QRectF(0, 0, PX, PX));
            p.end();
            benchmark::DoNotOptimize(image.constBits());
        }
    }
    state.counters["drawings"] = double(documents().size());
}
BENCHMARK(BM_QtSvgAllDrawings)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

#ifdef HAVE_RSVG
void BM_LibrsvgAllDrawings(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& svg : documents()) {
            GError* error = nullptr;
            RsvgHandle* handle = rsvg_handle_new_from_data(
                reinterpret_cast<const guint8*>(svg.data()), gsize(svg.size()), &error);
            if (!handle) {
                if (error) g_error_free(error);
                state.SkipWithError("librsvg refused a drawing");
                return;
            }
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, PX, PX);
            cairo_t* cr = cairo_create(surface);
            RsvgRectangle viewport{0, 0, double(PX), double(PX)};
            rsvg_handle_render_document(handle, cr, &viewport, &error);
            if (error) g_error_free(error);
            cairo_surface_flush(surface);
            benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
            g_object_unref(handle);
        }
    }
    state.counters["drawings"] = double(documents().size());
}
BENCHMARK(BM_LibrsvgAllDrawings)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();
#endif

} // namespace

int main(int argc, char** argv) {
    // Qt SVG needs a GUI application for its fonts and image formats.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
