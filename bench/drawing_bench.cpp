// One full paint of an observation with 20 groups into a 480 x 480 image: the cost of every repaint
// of a drawing window, since nothing is kept between paints.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <numbers>

#include "core/observation.hpp"
#include "render/drawing_renderer.hpp"

namespace {

// Spreads the groups by formula, so every run paints the same picture: group i lies at 18 * i
// degrees, once round the disk, at 0.04 to 0.8 of the radius, with b from -9.5 to 9.5 and l from
// 17.25 to 345.
macularium::Observation twentyGroups() {
    macularium::Observation obs;
    obs.julianDate = 2451545.0;
    obs.ephemNow = {-0.05, 0.4, 3.0};
    for (int i = 1; i <= 20; ++i) {
        macularium::SpotGroup group;
        group.number = static_cast<std::uint16_t>(i);
        group.q = *macularium::Real48::fromDouble(i * 18.0 * std::numbers::pi / 180.0);
        group.vz = *macularium::Real48::fromDouble(0.04 * i);
        group.b = *macularium::Real48::fromDouble(i - 10.5);
        group.l = *macularium::Real48::fromDouble(17.25 * i);
        obs.groups.push_back(group);
    }
    return obs;
}

void BM_PaintDrawing(benchmark::State& state) {
    const macularium::Observation obs = twentyGroups();
    const QSize size(480, 480);
    const auto layout =
        macularium::render::DrawingLayout::forClientSize(size.width(), size.height());
    QImage image(size, QImage::Format_RGB32);
    for (auto _ : state) {
        // Opening and ending the painter inside the loop makes its set-up part of the cost. The
        // image is not cleared, so each paint goes over the one before.
        QPainter painter(&image);
        macularium::render::paintDrawing(painter, size, layout, obs, 7);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char* argv[]) {
    // Qt picks its platform when the application object is constructed, so this must come first;
    // it overrides a value set in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt takes its own options out of argv before the benchmark library reads the rest.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
