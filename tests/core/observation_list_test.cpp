/*
 * Checks how observations are created, linked into a list and edited through it, with fixed clocks
 * in place of the current time. Edits go through the list, not the observation, because the list
 * also keeps the current position and the modified state. Groups are addressed by an index from 1,
 * separate from the number they carry. Several tests clear the modified state just before a call,
 * so that what they see afterwards comes from that call alone.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "core/observation_list.hpp"
#include "tests/core/test_clock.hpp"

namespace macularium {
namespace {

using test::FixedClock;

const FixedClock clock({1999, 5, 3, 13, 5});  // 14:05 CET on 3 May 1999

// Each observation gets its own day in these tests, so the days alone show the order of the chain.
std::vector<std::uint16_t> days(const ObservationList& list) {
    std::vector<std::uint16_t> result;
    for (const Observation& obs : list) {
        result.push_back(obs.date.day);
    }
    return result;
}

// The clock's month counts from 1 and the stored one from 0, so May is 5 in the clock and 4 in the
// date. The time stays in UT with zone offset and summer flag 0.
TEST(Observation, NewObservationHoldsTheDefaultsAndTheUtcDate) {
    const Observation obs = Observation::create(clock);
    EXPECT_EQ(obs.date, (CalendarDate{3, 1999, 4}));
    EXPECT_EQ(obs.time, (TimeRecord{13, 5, 0, 0}));
    EXPECT_EQ(obs.observer.toUtf8(), "unknow");
    EXPECT_EQ(obs.radius.toDouble(), 12.5);
    EXPECT_EQ(obs.sidcConditions, 1);
    EXPECT_EQ(obs.ispConditions, 1);
    for (const std::int16_t count : {obs.gr, obs.grfp, obs.grf, obs.efp, obs.ef, obs.ispIndex}) {
        EXPECT_EQ(count, 255);
    }
    EXPECT_EQ(obs.groupCount(), 0U);
    EXPECT_EQ(obs.rotation, 0);
    EXPECT_EQ(obs.julianDate, 0.0);
    EXPECT_EQ(obs.ephemNow, SolarOrientation{});
    EXPECT_EQ(obs.generation, Generation::Zor5);
}

// Half past midnight on 1 January must not slip to the day or year before.
TEST(Observation, JustAfterMidnightUtIsStillTheNewDay) {
    const Observation obs = Observation::create(FixedClock({2000, 1, 1, 0, 30}));
    EXPECT_EQ(obs.date, (CalendarDate{1, 2000, 0}));
    EXPECT_EQ(obs.time.hour, 0);
}

TEST(ObservationList, NewObservationsGoDirectlyBehindTheGivenOne) {
    ObservationList list;
    const FixedClock day1({2000, 1, 1, 12, 0});
    const FixedClock day2({2000, 1, 2, 12, 0});
    const FixedClock day3({2000, 1, 3, 12, 0});
    const FixedClock day4({2000, 1, 4, 12, 0});
    const auto a = list.createObservation(day1);
    // The position given is the one to insert behind, not before. The list does not sort by date,
    // which is why day 4 later lands between days 1 and 2.
    list.createObservation(day3, a);  // A, C
    list.createObservation(day2, a);  // A, B, C
    EXPECT_EQ(days(list), (std::vector<std::uint16_t>{1, 2, 3}));
    list.createObservation(day4, a);  // A, D, B, C
    EXPECT_EQ(days(list), (std::vector<std::uint16_t>{1, 4, 2, 3}));
    // Creating observations alone does not mark the data as modified; adding a group does.
    EXPECT_FALSE(list.dataModified());
}

TEST(ObservationList, GroupsAreAddedChangedAndDeletedByIndex) {
    ObservationList list;
    const auto obs = list.createObservation(clock);
    for (std::uint16_t n = 1; n <= 4; ++n) {
        ASSERT_EQ(list.addGroup(
                      obs, *GroupInput::fromDegrees(90.0, 0.5, n, static_cast<std::int16_t>(n), 0)),
                  GroupEdit::Done);
    }
    EXPECT_TRUE(list.dataModified());
    // The angle is given in degrees and kept in radians, 90 becoming pi/2. The second value is
    // stored as given, and 0.5 is exact in six bytes.
    EXPECT_NEAR(obs->group(1).q.toDouble(), std::numbers::pi / 2, 1e-11);  // six-byte precision
    EXPECT_EQ(obs->group(1).vz.toDouble(), 0.5);

    // Removing index 2 moves the later groups down by one: numbers 1, 2, 3, 4 become 1, 3, 4.
    ASSERT_EQ(list.deleteGroup(obs, 2), GroupEdit::Done);
    ASSERT_EQ(obs->groupCount(), 3U);
    EXPECT_EQ(obs->group(1).number, 1);
    EXPECT_EQ(obs->group(2).number, 3);  // renumbered index, unchanged number
    EXPECT_EQ(obs->group(3).number, 4);

    ASSERT_EQ(list.setGroup(obs, 2, *GroupInput::fromDegrees(-45.0, 1.0, 7, 3, 2)),
              GroupEdit::Done);
    EXPECT_EQ(obs->group(2).number, 7);
    EXPECT_EQ(obs->group(2).spots, 3);
    EXPECT_EQ(obs->group(2).centralSpots, 2);
    EXPECT_NEAR(obs->group(2).q.toDouble(), -std::numbers::pi / 4, 1e-11);
}

TEST(ObservationList, EditsOutsideTheGroupsChangeNothingButTheModifiedState) {
    ObservationList list;
    const auto obs = list.createObservation(clock);
    list.addGroup(obs, *GroupInput::fromDegrees(10.0, 0.1, 1, 1, 0));
    const Observation before = *obs;
    // With one group, 0 and 2 are the nearest indexes outside the range, and 300 is one that does
    // not fit in a byte.
    for (const std::size_t index : {std::size_t{0}, std::size_t{2}, std::size_t{300}}) {
        list.setDataModified(false);
        EXPECT_EQ(list.setGroup(obs, index, *GroupInput::fromDegrees(1.0, 0.2, 2, 2, 0)),
                  GroupEdit::NoSuchGroup);
        // A refused edit still sets the modified state, so it cannot be used to tell whether
        // anything changed.
        EXPECT_TRUE(list.dataModified());
        list.setDataModified(false);
        EXPECT_EQ(list.deleteGroup(obs, index), GroupEdit::NoSuchGroup);
        EXPECT_TRUE(list.dataModified());
    }
    // Both values exceed the six-byte range, which ends near 1.7e38, so no input is made and the
    // list is not involved.
    EXPECT_FALSE(GroupInput::fromDegrees(1e300, 0.2, 2, 2, 0).has_value());
    EXPECT_FALSE(GroupInput::fromDegrees(1.0, 1e39, 2, 2, 0).has_value());
    EXPECT_EQ(*obs, before);
}

// The limit is 20 groups; a further one is refused with Full and the existing ones stay.
TEST(ObservationList, TheTwentyFirstGroupIsRefused) {
    ObservationList list;
    const auto obs = list.createObservation(clock);
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(list.addGroup(obs, *GroupInput::fromDegrees(0.0, 0.0, 1, 1, 0)), GroupEdit::Done);
    }
    EXPECT_EQ(list.addGroup(obs, *GroupInput::fromDegrees(0.0, 0.0, 1, 1, 0)), GroupEdit::Full);
    EXPECT_EQ(obs->groupCount(), 20U);
}

TEST(ObservationList, DestroyingAnObservationUnlinksItWithItsGroups) {
    ObservationList list;
    const auto a = list.createObservation(FixedClock({2000, 1, 1, 0, 0}));
    const auto b = list.createObservation(FixedClock({2000, 1, 2, 0, 0}), a);
    list.createObservation(FixedClock({2000, 1, 3, 0, 0}), b);
    // Fills the middle observation to the limit, so that it is destroyed with as many groups as it
    // can have.
    for (int i = 0; i < 20; ++i) {
        list.addGroup(b, *GroupInput::fromDegrees(0.0, 0.0, 1, 1, 0));
    }
    list.setCurrent(b);
    // Adding the groups set the modified state, which would hide what the destruction does.
    list.setDataModified(false);
    // Returns the position behind the removed one, here day 3. The current position pointed at the
    // removed observation and becomes the end, not a neighbour.
    const auto after = list.destroyObservation(b);
    EXPECT_EQ(after->date.day, 3);
    EXPECT_EQ(days(list), (std::vector<std::uint16_t>{1, 3}));
    EXPECT_TRUE(list.dataModified());  // it had groups
    EXPECT_EQ(list.current(), list.end());

    list.setDataModified(false);
    list.destroyObservation(list.head());  // no groups: nothing was deleted
    EXPECT_FALSE(list.dataModified());
    EXPECT_EQ(days(list), (std::vector<std::uint16_t>{3}));
}

TEST(ObservationList, SetHeaderCopiesTheRecordsWhole) {
    ObservationList list;
    const auto obs = list.createObservation(clock);
    // An hour of -1 is stored as it is, neither refused nor carried over to the day before; 255
    // for a condition is kept as well.
    list.setHeader(obs, {29, 2000, 1}, {-1, 30, 1, 1}, *Real48::fromDouble(10.0), 3, 255);
    EXPECT_EQ(obs->date, (CalendarDate{29, 2000, 1}));
    EXPECT_EQ(obs->time, (TimeRecord{-1, 30, 1, 1}));
    EXPECT_EQ(obs->radius.toDouble(), 10.0);
    EXPECT_EQ(obs->sidcConditions, 3);
    EXPECT_EQ(obs->ispConditions, 255);
    EXPECT_TRUE(list.dataModified());
}

}  // namespace
}  // namespace macularium
