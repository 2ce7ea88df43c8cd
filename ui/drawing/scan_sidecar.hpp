#pragma once

#include <QByteArray>
#include <QString>

#include <map>

#include "core/observation.hpp"

namespace macularium::ui {

// The scans measured for the observations of a data file, kept beside it in NAME.zor.scans: one
// line per observation, its UT date and time and its observer, a tab, the scan's path relative to
// the data file's folder. UTF-8; the data file itself never changes format.
using ScanPaths = std::map<QString, QString>;  // observation key -> relative path

// "2003-01-05 09:07 Novák": what tells an observation of a file from the others.
QString scanKeyOf(const Observation& obs);

QByteArray sidecarPathOf(const QByteArray& dataFile);
QByteArray sidecarBytes(const ScanPaths& scans);
// The lines that hold a key and a path; the others (damaged or from elsewhere) are left out.
ScanPaths readSidecar(const QByteArray& bytes);

}  // namespace macularium::ui
