#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "astro/load.hpp"
#include "cli/cli_support.hpp"

namespace macularium::cli {

// A data file held as it was read and walked by its record headers, nothing parsed yet; the
// warning of a damaged file is printed as loadDataFile prints it.
class WalkedFile {
 public:
    explicit WalkedFile(const QString& path);

    std::size_t count() const { return starts_.size(); }
    int exitStatus() const { return walk_.damage ? exitDamaged : exitOk; }
    // The bytes from the start of observation `index` (from 0) to the end of the file.
    std::span<const std::uint8_t> record(std::size_t index) const;

 private:
    QByteArray bytes_;
    std::vector<std::size_t> starts_;
    RecordWalk walk_;
};

// Appends the text of observation `number` (from 1) to text.
using ObservationFormat =
    std::function<void(const Observation& obs, std::size_t number, std::string& text)>;

// Every observation of the file read, computed as the source says and formatted, on all the
// processors the process may use, and printed in file order as the texts are ready: a run of 32
// observations for each processor and two more are held at a time, whatever the size of the file.
// The output is the same bytes as a loop over the observations in turn gives.
void printObservations(const WalkedFile& file, OrientationSource source,
                       const ObservationFormat& format, PrintedOutput& out);

}  // namespace macularium::cli
