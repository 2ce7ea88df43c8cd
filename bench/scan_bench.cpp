// The fit of the protocol's limb on a 4,000 x 4,000 scan (a protocol of R = 12.5 cm at about
// 300 dpi with its margins), which must stay within half a second; and one paint of the measuring
// view over such a scan at the zooms a user pans and zooms through.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "render/scan_image.hpp"
#include "scan/disk_fit.hpp"
#include "scan/opencv_work.hpp"
#include "tests/scan/synthetic_scan.hpp"

namespace {

using namespace macularium;

const QImage& largeScan() {
    static const QImage image = [] {
        scan::SyntheticScan s;
        s.width = 4000;
        s.height = 4000;
        s.frame = {{{2011.3, 1987.8}, 1476.5}, 0.05, false};
        s.orientation = {0.1, -0.3, 2.0};
        s.limbPen = 5.0;
        s.background = 220;
        s.noise = 10.0;
        return scan::renderSyntheticScan(s);
    }();
    return image;
}

// As the scan window and `fit` run it: OpenCV on the calling thread.
void BM_FitDisk(benchmark::State& state) {
    const scan::GreyImage pixels = render::greyPixels(largeScan());
    for (auto _ : state) {
        scan::runOpenCvWork([&pixels] { benchmark::DoNotOptimize(scan::fitDisk(pixels)); });
    }
}
BENCHMARK(BM_FitDisk)->Unit(benchmark::kMillisecond);

// As the view paints a window of 1200 x 800: the part of the scan on screen, scaled, and the
// day's grid over it, antialiased, in eighths of an image pixel.
void BM_PaintScanView(benchmark::State& state) {
    const QImage& image = largeScan();
    const double zoom = static_cast<double>(state.range(0)) / 100.0;
    const scan::ScanFrame frame{{{2011.3, 1987.8}, 1476.5}, 0.05, false};
    const SolarOrientation orientation{0.1, -0.3, 2.0};
    QImage window(1200, 800, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&window);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom < 1.0);
        painter.translate(-1000.0 * zoom, -1000.0 * zoom);
        painter.scale(zoom, zoom);
        const QRectF visible = painter.transform().inverted().mapRect(QRectF(window.rect()));
        painter.drawImage(visible, image, visible);
        render::paintScanGrid(painter, frame, orientation, zoom);
        painter.end();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintScanView)->Arg(20)->Arg(50)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
