#include <benchmark/benchmark.h>

#include <random>

#include "core/clock.hpp"
#include "core/data_file.hpp"

namespace macularium {
namespace {

// A chain of 100,000 observations with 0 to 20 groups each, as a file.
const std::vector<std::uint8_t>& sampleFile() {
    static const std::vector<std::uint8_t> bytes = [] {
        const SystemClock clock;
        std::mt19937 random(1998);
        std::uniform_int_distribution<int> groupCount(0, 20);
        std::uniform_real_distribution<double> angle(-180.0, 180.0);
        std::uniform_real_distribution<double> fraction(0.0, 1.0);
        ObservationList list;
        for (int i = 0; i < 100000; ++i) {
            const auto obs = list.createObservation(
                clock, list.empty() ? std::nullopt : std::optional(std::prev(list.end())));
            obs->observer = *ObserverName::fromUtf8("Novák/Ondřejov");
            const int groups = groupCount(random);
            for (int g = 0; g < groups; ++g) {
                list.addGroup(obs,
                              *GroupInput::fromDegrees(angle(random), fraction(random),
                                                       static_cast<std::uint16_t>(g + 1), 5, 2));
            }
        }
        return writeDataFile(list);
    }();
    return bytes;
}

void BM_ReadDataFile(benchmark::State& state) {
    const auto& bytes = sampleFile();
    const SystemClock clock;
    for (auto _ : state) {
        auto contents = readDataFile(bytes, clock);
        benchmark::DoNotOptimize(contents.list.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadDataFile)->Unit(benchmark::kMillisecond);

void BM_WriteDataFile(benchmark::State& state) {
    const auto& bytes = sampleFile();
    const auto contents = readDataFile(bytes, SystemClock{});
    for (auto _ : state) {
        auto written = writeDataFile(contents.list);
        benchmark::DoNotOptimize(written.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_WriteDataFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace macularium

BENCHMARK_MAIN();
