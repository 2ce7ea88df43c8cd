#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>

namespace macularium {

// Lets another thread follow a long open of a data file and stop it. The file is read, its records
// parsed, then its observations computed, and each stage counts what it has done; once cancelled
// is set every stage stops soon, and what was read must be thrown away.
struct LoadProgress {
    std::atomic<std::size_t> bytes{0};  // the file's size, set before reading starts
    std::atomic<std::size_t> bytesRead{0};
    std::atomic<std::size_t> bytesParsed{0};
    std::atomic<std::size_t> total{0};  // the observations to compute, set before computing
    std::atomic<std::size_t> computed{0};
    std::atomic<bool> cancelled{false};

    // Each stage's share of the whole, as the stages of a large file take their time on all cores
    // of a machine with many (docs/performance.md).
    static constexpr double readingShare = 0.25;
    static constexpr double parsingShare = 0.45;
    static constexpr double computingShare = 0.30;

    // How far the open is, from 0 to 1. It never goes back while the stages count on, read in any
    // order from any thread: it is a sum of counters that only grow, each taken against its end.
    double fraction() const {
        const auto part = [](std::size_t done, std::size_t of) {
            return of == 0 ? 0.0
                           : std::min(1.0, static_cast<double>(done) / static_cast<double>(of));
        };
        const std::size_t size = bytes;
        return readingShare * part(bytesRead, size) + parsingShare * part(bytesParsed, size) +
               computingShare * part(computed, total);
    }
};

}  // namespace macularium
