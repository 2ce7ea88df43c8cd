/*
 * Reads a scan for measuring and draws the heliographic grid over it. readScanImage goes from the
 * header's size through decoding to eight-bit grey, the format greyPixels describes to the fit.
 * paintScanGrid places the grid through the scan's frame on a painter whose units are scan pixels,
 * and restores that painter's state.
 */
#include "ui/drawing/scan_image.hpp"

#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

#include "io/file_name.hpp"
#include "ui/drawing/painter_canvas.hpp"
#include "ui/drawing/protocol_renderer.hpp"

namespace macularium::ui {

namespace {

std::optional<QString> sizeRefusal(const QString& path, QSize size) {
    if (size.width() <= largestScanSide && size.height() <= largestScanSide) {
        return std::nullopt;
    }
    return QStringLiteral("Obrázek %1 má %2 × %3 bodů; sken smí mít nejvýše %4 bodů na stranu.")
        .arg(io::shownName(path))
        .arg(size.width())
        .arg(size.height())
        .arg(largestScanSide);
}

}  // namespace

std::variant<QImage, QString> readScanImage(const QString& path) {
    QImageReader reader(path);
    if (!reader.canRead()) {
        return QStringLiteral("Soubor %1 nelze přečíst jako obrázek PNG, JPEG ani TIFF.")
            .arg(io::shownName(path));
    }
    // The header's size, before any pixel is allocated.
    if (auto refusal = sizeRefusal(path, reader.size())) {
        return *refusal;
    }
    // Qt's default limit, 128 MB, stops far below a 12,000 px square at 32 bits per pixel.
    QImageReader::setAllocationLimit(std::max(QImageReader::allocationLimit(), 600));
    QImage image = reader.read();
    if (image.isNull()) {
        return QStringLiteral("Obrázek %1 nelze načíst: %2")
            .arg(io::shownName(path), reader.errorString());
    }
    // Checked again because a format may not tell its size before decoding: QImageReader then
    // gives an invalid size of -1 × -1, which passes the first check.
    if (auto refusal = sizeRefusal(path, image.size())) {
        return *refusal;
    }
    return image.convertToFormat(QImage::Format_Grayscale8);
}

scan::GreyImage greyPixels(const QImage& image) {
    // QImage pads its lines to four bytes, so the line length goes along: 101 grey pixels take 104
    // bytes.
    return {image.constBits(), image.width(), image.height(),
            static_cast<std::size_t>(image.bytesPerLine())};
}

void paintScanGrid(QPainter& painter, const scan::ScanFrame& frame,
                   const SolarOrientation& orientation, double zoom) {
    // In eighths of a scan pixel: the canvas takes whole units only.
    constexpr double units = 8.0;
    painter.save();
    painter.scale(1.0 / units, 1.0 / units);
    PainterCanvas canvas(painter);
    // Must follow the canvas, whose constructor turns antialiasing off.
    painter.setRenderHint(QPainter::Antialiasing);
    canvas.setPen(QColor(0, 90, 255, 120));
    // About one screen pixel at any zoom: at 0.5 the pen is 16 units, two scan pixels; at 32 the
    // rounded 0 is raised to 1.
    const int thin = std::max(1, static_cast<int>(std::lround(units / zoom)));
    renderGrid(
        canvas, orientation,
        [&frame](DiskPoint point) {
            const scan::ImagePoint at = frame.imagePointOf(point);
            return QPoint(static_cast<int>(std::lround(at.x * units)),
                          static_cast<int>(std::lround(at.y * units)));
        },
        thin, 2 * thin);
    painter.restore();
}

}  // namespace macularium::ui
