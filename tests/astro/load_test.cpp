/*
 * Writes a one-observation list to bytes and reads it back twice, once with the orientation
 * recomputed from date and time and once as stored, to show how the two readings differ.
 */
#include <gtest/gtest.h>

#include "astro/load.hpp"
#include "astro/reduction.hpp"
#include "tests/core/test_clock.hpp"

namespace macularium {
namespace {

const test::FixedClock clock({2026, 12, 30, 10, 0});

TEST(Load, ReadingRecomputesEachObservationFromItsDateAndTime) {
    ObservationList list;
    const auto obs = list.createObservation(clock);
    obs->date = {13, 1992, 9};
    obs->time = {0, 0, 0, 0};
    list.addGroup(obs, *GroupInput::fromDegrees(30.0, 0.4, 1, 2, 1));
    recomputeObservation(*obs);
    const Observation computed = *obs;
    const auto bytes = writeDataFile(list);

    const auto recomputed = readObservations(bytes, clock);
    ASSERT_EQ(recomputed.list.size(), 1U);
    Observation expected = computed;
    EXPECT_EQ(*recomputed.list.head(), expected);

    // As stored, the orientation is the six low bytes of each double, and the groups follow it.
    const auto asStored = readObservations(bytes, clock, OrientationSource::AsStored);
    const Observation& stored = *asStored.list.head();
    // No Julian date or rotation comes back in this mode, so both stay zero.
    EXPECT_EQ(stored.julianDate, 0.0);
    EXPECT_EQ(stored.rotation, 0);
    // A double whose two high bytes are zero has no exponent bits, so its size stays under about
    // 2.2e-308.
    EXPECT_LT(std::abs(stored.ephemNow.l0), 1e-300);
    EXPECT_NE(stored.group(1).l, computed.group(1).l);
    // Reducing again changes nothing, so the groups already match the stored orientation.
    Observation reducedHere = stored;
    reduceAll(reducedHere);
    EXPECT_EQ(reducedHere, stored);
}

}  // namespace
}  // namespace macularium
