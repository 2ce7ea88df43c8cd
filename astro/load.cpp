/*
 * Turns the bytes of a data file into observations with their computed values. readObservations
 * parses on the calling thread, then forEachOnAllCores cuts the observations into contiguous
 * shares and computeAsRead is applied to each one. The shares touch disjoint observations, so only
 * the atomic counters of LoadProgress pass between threads: counts go out, the cancel request
 * comes in.
 */
#include "astro/load.hpp"

#include <sched.h>

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

#include "astro/ephemeris.hpp"
#include "astro/reduction.hpp"

namespace macularium {

void recomputeObservation(Observation& obs, DayOrientations* days) {
    // The reduction reads obs.ephemNow, so the ephemeris has to be filled in first.
    computeEphemeris(obs, days);
    reduceAll(obs);
}

void computeAsRead(Observation& obs, OrientationSource source, DayOrientations* days) {
    if (source == OrientationSource::Recompute) {
        recomputeObservation(obs, days);
    } else if (source == OrientationSource::AsStored) {
        // The groups are reduced against the orientation the file held, so no ephemeris is
        // computed here.
        reduceAll(obs);
    } else if (source == OrientationSource::StoredFields) {
        // Without reduceAll the groups' rho, b and l stay as the reading left them.
        computeOrientations(obs, days);
    }
}

std::size_t usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return static_cast<std::size_t>(std::max(1, CPU_COUNT(&set)));
    }
    // hardware_concurrency may return 0 when the number is unknown, hence the lower bound of 1.
    return std::max(1U, std::thread::hardware_concurrency());
}

namespace {

// Observations depend on nothing but themselves, so each core takes a run of them; every result
// is the one the single-threaded walk gives.
template <typename Work>
void forEachOnAllCores(std::vector<Observation*>& observations, LoadProgress* progress, Work work) {
    constexpr std::size_t reportEvery = 64;
    constexpr std::size_t smallestShare = 256;
    const std::size_t cores = usableCores();
    // With 8 cores, 1000 observations make 1000 / 256 = 3 shares and 100,000 make 8; below 512 the
    // calling thread does everything.
    const std::size_t shares =
        std::clamp<std::size_t>(observations.size() / smallestShare, 1, cores);
    std::vector<std::jthread> helpers;
    helpers.reserve(shares - 1);
    const auto runShare = [&](std::size_t share) {
        // One share's last is the next one's first, so nothing is skipped or done twice: 1000 in 3
        // shares gives 0-333, 333-666 and 666-1000.
        const std::size_t first = observations.size() * share / shares;
        const std::size_t last = observations.size() * (share + 1) / shares;
        // Each share has its own, so the day's orientations need no lock.
        DayOrientations days;
        for (std::size_t i = first; i < last; ++i) {
            work(*observations[i], days);
            if (progress != nullptr && (i - first + 1) % reportEvery == 0) {
                if (progress->cancelled.load(std::memory_order_relaxed)) {
                    return;
                }
                progress->computed.fetch_add(reportEvery, std::memory_order_relaxed);
            }
        }
        if (progress != nullptr) {
            // Adds what the steps of 64 left over: a share of 333 has reported 320 and adds 13.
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
    // The calling thread takes share 0; the jthread destructors then join the helpers before the
    // function returns.
    runShare(0);
}

}  // namespace

DataFileContents readObservations(std::span<const std::uint8_t> bytes, const Clock& clock,
                                  OrientationSource source, LoadProgress* progress) {
    DataFileContents contents = readDataFile(bytes, clock, progress);
    if (progress != nullptr && progress->cancelled) {
        return contents;
    }
    std::vector<Observation*> observations;
    observations.reserve(contents.list.size());
    for (Observation& obs : contents.list) {
        // Pointers allow splitting by index; they hold because the list is not changed until the
        // work is done.
        observations.push_back(&obs);
    }
    if (progress != nullptr) {
        progress->total = observations.size();
    }
    forEachOnAllCores(observations, progress, [source](Observation& obs, DayOrientations& days) {
        computeAsRead(obs, source, &days);
    });
    return contents;
}

}  // namespace macularium
