#pragma once

#include <QImage>
#include <QString>

#include <variant>

#include "scan/disk_fit.hpp"

namespace macularium::ui {

// The longest side of a scan the program takes: a protocol at 1200 dpi with room to spare.
inline constexpr int largestScanSide = 12000;

// A PNG, JPEG or TIFF scan in eight-bit grey, or why it cannot be read, in Czech.
std::variant<QImage, QString> readScanImage(const QString& path);

// The pixels of an eight-bit grey image, for the fit.
scan::GreyImage greyPixels(const QImage& image);

}  // namespace macularium::ui
