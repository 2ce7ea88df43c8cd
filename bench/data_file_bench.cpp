/*
 * Times parsing and writing of the sample data file separately, with none of the astronomical
 * computation that readObservations adds. Both report throughput as well as time.
 */
#include <benchmark/benchmark.h>

#include "bench/sample_chain.hpp"
#include "core/clock.hpp"
#include "core/data_file.hpp"

namespace macularium {
namespace {

void BM_ReadDataFile(benchmark::State& state) {
    const auto& bytes = bench::sampleFile();
    const SystemClock clock;
    for (auto _ : state) {
        // Freeing the parsed list at the end of the iteration is timed too.
        auto contents = readDataFile(bytes, clock);
        benchmark::DoNotOptimize(contents.list.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadDataFile)->Unit(benchmark::kMillisecond);

void BM_WriteDataFile(benchmark::State& state) {
    const auto& bytes = bench::sampleFile();
    // Parsed once before the loop, so only the writing is timed.
    const auto contents = readDataFile(bytes, SystemClock{});
    for (auto _ : state) {
        auto written = writeDataFile(contents.list);
        benchmark::DoNotOptimize(written.data());
    }
    // The rate counts the size of the sample file, not of the written bytes.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_WriteDataFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace macularium

BENCHMARK_MAIN();
