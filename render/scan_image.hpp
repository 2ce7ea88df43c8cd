#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <variant>

#include "io/file_store.hpp"
#include "scan/scan_frame.hpp"

class QPainter;

namespace macularium::render {

// The longest side of a scan the program takes: a protocol at 1200 dpi with room to spare.
inline constexpr int largestScanSide = 12000;

// A PNG, JPEG or TIFF scan in eight-bit grey, or why it cannot be read, in Czech. The file is read
// through the store by its name's bytes, so a pipe or a device is refused, never waited on; what
// the image libraries have to say about a file stays out of the standard error, and an image too
// large for the memory left is refused with "nedostatek paměti".
std::variant<QImage, QString> readScanImage(const io::FileStore& files, const QByteArray& path);

// The pixels of an eight-bit grey image, for the fit.
scan::GreyImage greyPixels(const QImage& image);

// The day's grid over a scan on a painter that draws in the scan's pixels, seen at the zoom
// (screen pixels per scan pixel): the protocol's own grid code, thin, blue and half transparent.
void paintScanGrid(QPainter& painter, const scan::ScanFrame& frame,
                   const SolarOrientation& orientation, double zoom);

}  // namespace macularium::render
