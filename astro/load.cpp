#include "astro/load.hpp"

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

#include "astro/ephemeris.hpp"
#include "astro/reduction.hpp"

namespace macularium {

void recomputeObservation(Observation& obs) {
    computeEphemeris(obs);
    reduceAll(obs);
}

namespace {

// Observations depend on nothing but themselves, so each core takes a run of them; every result
// is the one the single-threaded walk gives.
template <typename Work>
void forEachOnAllCores(std::vector<Observation*>& observations, LoadProgress* progress, Work work) {
    constexpr std::size_t reportEvery = 64;
    constexpr std::size_t smallestShare = 256;
    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    const std::size_t shares =
        std::clamp<std::size_t>(observations.size() / smallestShare, 1, cores);
    std::vector<std::jthread> helpers;
    helpers.reserve(shares - 1);
    const auto runShare = [&](std::size_t share) {
        const std::size_t first = observations.size() * share / shares;
        const std::size_t last = observations.size() * (share + 1) / shares;
        for (std::size_t i = first; i < last; ++i) {
            work(*observations[i]);
            if (progress != nullptr && (i - first + 1) % reportEvery == 0) {
                if (progress->cancelled.load(std::memory_order_relaxed)) {
                    return;
                }
                progress->computed.fetch_add(reportEvery, std::memory_order_relaxed);
            }
        }
        if (progress != nullptr) {
            progress->computed.fetch_add((last - first) % reportEvery, std::memory_order_relaxed);
        }
    };
    for (std::size_t share = 1; share < shares; ++share) {
        try {
            helpers.emplace_back(runShare, share);
        } catch (const std::system_error&) {
            runShare(share);  // no thread to be had: this one does the share
        }
    }
    runShare(0);
}

}  // namespace

DataFileContents readObservations(std::span<const std::uint8_t> bytes, const Clock& clock,
                                  OrientationSource source, LoadProgress* progress) {
    DataFileContents contents = readDataFile(bytes, clock, progress);
    if (source == OrientationSource::NotComputed || (progress != nullptr && progress->cancelled)) {
        return contents;
    }
    std::vector<Observation*> observations;
    observations.reserve(contents.list.size());
    for (Observation& obs : contents.list) {
        observations.push_back(&obs);
    }
    if (progress != nullptr) {
        progress->total = observations.size();
    }
    if (source == OrientationSource::Recompute) {
        forEachOnAllCores(observations, progress,
                          [](Observation& obs) { recomputeObservation(obs); });
    } else {
        forEachOnAllCores(observations, progress, [](Observation& obs) { reduceAll(obs); });
    }
    return contents;
}

}  // namespace macularium
