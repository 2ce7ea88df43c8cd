#include "render/scan_image.hpp"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <new>
#include <optional>
#include <system_error>

#include "io/file_name.hpp"
#include "render/painter_canvas.hpp"
#include "render/protocol_renderer.hpp"

namespace macularium::render {

namespace {

std::optional<QString> sizeRefusal(const QString& shown, QSize size) {
    if (size.width() <= largestScanSide && size.height() <= largestScanSide) {
        return std::nullopt;
    }
    return QStringLiteral("Obrázek %1 má %2 × %3 bodů; sken smí mít nejvýše %4 bodů na stranu.")
        .arg(shown)
        .arg(size.width())
        .arg(size.height())
        .arg(largestScanSide);
}

QString outOfMemory(const QString& shown) {
    return QStringLiteral("Obrázek %1 nelze načíst: %2").arg(shown, io::czechFileError(ENOMEM));
}

// libpng and libtiff write their warnings and errors straight to the standard error, and libpng's
// warnings come through Qt's messages too: a scan's odd chunk or unknown tag is no business of the
// user's, who is told what matters in Czech. While a scan is decoded, the standard error leads
// nowhere.
class QuietImageLibraries {
 public:
    QuietImageLibraries() : saved_(::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)) {
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && nowhere >= 0) {
            ::dup2(nowhere, STDERR_FILENO);
        }
        if (nowhere >= 0) {
            ::close(nowhere);
        }
    }
    ~QuietImageLibraries() {
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    QuietImageLibraries(const QuietImageLibraries&) = delete;
    QuietImageLibraries& operator=(const QuietImageLibraries&) = delete;

 private:
    int saved_;
};

std::variant<QImage, QString> decodeScan(const QByteArray& bytes, const QString& shown) {
    const QuietImageLibraries quiet;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead()) {
        return QStringLiteral("Soubor %1 nelze přečíst jako obrázek PNG, JPEG ani TIFF.")
            .arg(shown);
    }
    // The header's size, before any pixel is allocated.
    if (auto refusal = sizeRefusal(shown, reader.size())) {
        return *refusal;
    }
    // Qt's default limit, 128 MB, stops far below a 12,000 px square at 32 bits per pixel.
    QImageReader::setAllocationLimit(std::max(QImageReader::allocationLimit(), 600));
    const QSize announced = reader.size();
    QImage image = reader.read();
    if (image.isNull()) {
        // Qt says the same of pixels it could not allocate as of a damaged file: the memory is
        // tried once more.
        if (announced.isValid() && QImage(announced, QImage::Format_ARGB32).isNull()) {
            return outOfMemory(shown);
        }
        return QStringLiteral("Obrázek %1 nelze načíst: %2").arg(shown, reader.errorString());
    }
    if (auto refusal = sizeRefusal(shown, image.size())) {
        return *refusal;
    }
    QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    if (grey.isNull()) {
        return outOfMemory(shown);
    }
    return grey;
}

}  // namespace

std::variant<QImage, QString> readScanImage(const io::FileStore& files, const QByteArray& path) {
    const QString shown = io::shownName(path);
    try {
        auto read = files.read(path);
        if (const auto* reason = std::get_if<QString>(&read)) {
            return QStringLiteral("Soubor %1 nelze přečíst: %2").arg(shown, *reason);
        }
        return decodeScan(std::get<io::ReadFile>(read).bytes, shown);
    } catch (const std::bad_alloc&) {
        return outOfMemory(shown);
    } catch (const std::system_error&) {
        return outOfMemory(shown);  // a thread of Qt's image conversion could not start
    }
}

scan::GreyImage greyPixels(const QImage& image) {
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
    painter.setRenderHint(QPainter::Antialiasing);
    canvas.setPen(QColor(0, 90, 255, 120));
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

}  // namespace macularium::render
