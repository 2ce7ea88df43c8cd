#pragma once

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace macularium {

// Calls work(first, last) for runs of [0, count) that together cover it once, each run on a thread
// of its own and one of them on this thread, as many runs as there are cores and none shorter than
// smallestRun (but one). Returns when all are done. work must not throw.
template <typename Work>
void forEachRun(std::size_t count, std::size_t smallestRun, const Work& work) {
    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    const std::size_t runs =
        std::clamp<std::size_t>(count / std::max<std::size_t>(smallestRun, 1), 1, cores);
    std::vector<std::jthread> helpers;
    helpers.reserve(runs - 1);
    for (std::size_t run = 1; run < runs; ++run) {
        const std::size_t first = count * run / runs;
        const std::size_t last = count * (run + 1) / runs;
        try {
            helpers.emplace_back(work, first, last);
        } catch (const std::system_error&) {
            work(first, last);  // no thread to be had: this one does the run
        }
    }
    work(std::size_t{0}, count / runs);
}

}  // namespace macularium
