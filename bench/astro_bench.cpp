/*
 * Times the astronomy at growing scale: single ephemeris calls, one observation recomputed with
 * its groups, and a whole file opened. Inputs are prepared before each timing loop, and
 * DoNotOptimize keeps the compiler from dropping results nobody reads.
 */
#include <benchmark/benchmark.h>

#include <random>

#include "astro/ephemeris.hpp"
#include "astro/load.hpp"
#include "bench/sample_chain.hpp"
#include "core/clock.hpp"

namespace macularium {
namespace {

void BM_OrientationAt(benchmark::State& state) {
    double j = 2461404.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(orientationAt(j));
        // Moves the date on, so that no two neighbouring iterations ask for the same instant.
        j += 0.37;
    }
}
BENCHMARK(BM_OrientationAt);

void BM_RotationNumber2026(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(rotationNumber(2461404.7));
    }
}
BENCHMARK(BM_RotationNumber2026);

// 31 December 65535, the farthest date a file can hold: some 23 million days from the reference.
void BM_RotationNumber65535(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(rotationNumber(25657591.5));
    }
}
BENCHMARK(BM_RotationNumber65535)->Unit(benchmark::kMicrosecond);

// An observation of 30 December 2026 with 20 groups.
void BM_RecomputeObservation(benchmark::State& state) {
    // The fixed seed gives the same groups on every run of a build, so times can be compared.
    std::mt19937 random(2026);
    std::uniform_real_distribution<double> angle(-180.0, 180.0);
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    ObservationList list;
    const auto obs = list.createObservation(SystemClock{});
    // The month counts from 0, so 11 is December.
    obs->date = {30, 2026, 11};
    obs->time = {10, 15, 0, 0};
    for (std::uint16_t g = 1; g <= 20; ++g) {
        list.addGroup(obs, *GroupInput::fromDegrees(angle(random), fraction(random), g, 3, 1));
    }
    for (auto _ : state) {
        // No DayOrientations is passed here, whereas readObservations hands one to each share.
        recomputeObservation(*obs);
        benchmark::DoNotOptimize(obs->groups.data());
    }
}
BENCHMARK(BM_RecomputeObservation)->Unit(benchmark::kMicrosecond);

void BM_OpenAndRecompute100000(benchmark::State& state) {
    const auto& bytes = bench::sampleFile();
    const SystemClock clock;
    for (auto _ : state) {
        // Uses the default source, Recompute, on all usable cores. The contents are destroyed at
        // the end of each iteration, so freeing them is part of the time.
        auto contents = readObservations(bytes, clock);
        benchmark::DoNotOptimize(contents.list.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_OpenAndRecompute100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace macularium

BENCHMARK_MAIN();
