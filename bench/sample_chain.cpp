/*
 * Makes a data file in memory for the benchmarks: a seeded generator draws the dates and groups
 * into an observation list, which is then written out as bytes. All the draws share one generator,
 * so adding, dropping or reordering one changes everything drawn after it. The large sample is
 * built on first use and handed out by reference from then on.
 */
#include "bench/sample_chain.hpp"

#include <random>

#include "core/data_file.hpp"
#include "tests/core/test_clock.hpp"

namespace macularium::bench {

std::vector<std::uint8_t> generatedFile(int observations, std::string_view observer,
                                        unsigned seed) {
    // The records' entry time, fixed so that the same count gives the same bytes.
    const test::FixedClock clock({2026, 12, 30, 9, 0});
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> groupCount(0, 20);
    std::uniform_int_distribution<int> year(1990, 2026);
    std::uniform_int_distribution<int> month(0, 11);
    // Stops at 28 so that the day exists in every month, February included.
    std::uniform_int_distribution<int> day(1, 28);
    std::uniform_int_distribution<int> hour(0, 23);
    std::uniform_real_distribution<double> angle(-180.0, 180.0);
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    const ObserverName name = ObserverName::fromUtf8(observer).value_or(ObserverName());
    ObservationList list;
    for (int i = 0; i < observations; ++i) {
        Observation obs = Observation::create(clock);
        obs.observer = name;
        // Braces evaluate from left to right, so the day is drawn first, then the year, then the
        // month.
        obs.date = {static_cast<std::uint16_t>(day(random)),
                    static_cast<std::uint16_t>(year(random)),
                    static_cast<std::uint16_t>(month(random))};
        obs.time.hour = static_cast<std::int16_t>(hour(random));
        // The position returned is what ties the groups below to this observation.
        const auto pos = list.append(std::move(obs));
        const int groups = groupCount(random);
        for (int g = 0; g < groups; ++g) {
            list.addGroup(pos, *GroupInput::fromDegrees(angle(random), fraction(random),
                                                        static_cast<std::uint16_t>(g + 1), 5, 2));
        }
    }
    return writeDataFile(list);
}

const std::vector<std::uint8_t>& sampleFile() {
    static const std::vector<std::uint8_t> bytes = generatedFile(100000);
    return bytes;
}

}  // namespace macularium::bench
