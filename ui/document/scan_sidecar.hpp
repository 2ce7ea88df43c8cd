#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "core/observation.hpp"
#include "scan/disk_fit.hpp"

namespace macularium::ui {

// The scan file as it was when its limb was set: one that changed since is fitted again.
struct ScanFileStamp {
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    long modifiedNanoseconds = 0;

    friend bool operator==(const ScanFileStamp&, const ScanFileStamp&) = default;
};

// What is set on the scan of an observation, so that it reopens as it was left: the limb (fitted
// or set by hand), the north as an angle (radians, clockwise from the image's up, as in
// scan::ScanFrame) with the mark or the drift line it was set by, and the mirroring.
struct ScanSettings {
    QString path;
    std::optional<ScanFileStamp> file;
    std::optional<scan::Ellipse> limb;
    bool limbByHand = false;
    double northAngle = 0.0;
    std::optional<scan::ImagePoint> northMark;
    std::optional<std::pair<scan::ImagePoint, scan::ImagePoint>> driftLine;
    bool mirrored = false;

    friend bool operator==(const ScanSettings&, const ScanSettings&) = default;
};

// The scans measured for the observations of a data file, kept beside it in NAME.zor.scans: one
// line per observation, its UT date and time and its observer, a tab, the scan's path relative to
// the data file's folder, then tab-separated NAME=VALUE fields of what was set on it. An older
// list holds the first two fields only and reads as scans with nothing set. UTF-8; the data file
// itself never changes format.
using ScanList = std::map<QString, ScanSettings>;  // observation key -> settings

// "2003-01-05 09:07 Novák": what tells an observation of a file from the others.
QString scanKeyOf(const Observation& obs);

QByteArray sidecarPathOf(const QByteArray& dataFile);
QByteArray sidecarBytes(const ScanList& scans);
// The lines that hold a key and a path; the others (damaged or from elsewhere) are left out, and
// of a line's further fields those that do not read whole, or that this program does not know.
ScanList readSidecar(const QByteArray& bytes);

}  // namespace macularium::ui
