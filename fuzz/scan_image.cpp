// Any bytes as a scan, read as the scan window and `fit` read one (through the file store, a
// regular file in memory, decoded as PNG, JPEG or TIFF by Qt's readers) and the protocol's limb
// fitted on it: no crash, no undefined behaviour; a scan read is eight-bit grey within the largest
// side, a refusal says why, and a limb found has a finite centre, semi-axes major over minor over 0
// and a quality between 0 and 1.

#include <QImage>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>

#include "fuzz/memory_file.hpp"
#include "render/scan_image.hpp"
#include "scan/disk_fit.hpp"
#include "scan/opencv_work.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace macularium;
    const auto read = render::readScanImage(io::FileStore{}, fuzz::memoryFileOf(data, size));
    if (const auto* reason = std::get_if<QString>(&read)) {
        if (reason->isEmpty()) {
            fuzz::require("a scan was refused without a reason");
        }
        return 0;
    }
    const QImage& image = std::get<QImage>(read);
    if (image.format() != QImage::Format_Grayscale8 || image.width() > render::largestScanSide ||
        image.height() > render::largestScanSide) {
        fuzz::require("a scan read is no grey image within the largest side");
    }
    std::optional<scan::DiskFit> fit;
    scan::runOpenCvWork([&] { fit = scan::fitDisk(render::greyPixels(image)); });
    if (fit) {
        const scan::Ellipse& limb = fit->limb;
        if (!std::isfinite(limb.centre.x) || !std::isfinite(limb.centre.y) ||
            !(limb.semiMinor > 0.0) || !(limb.semiMajor >= limb.semiMinor) ||
            !(fit->quality >= 0.0 && fit->quality <= 1.0)) {
            fuzz::require("the limb found is no ellipse of the image");
        }
    }
    return 0;
}
