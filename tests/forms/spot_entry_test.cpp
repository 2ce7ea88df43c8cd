/*
 * Checks the dialog for one spot group, from stored values to texts and back to a GroupInput or
 * the first invalid field. The position angle is stored in radians but typed in degrees, and VZ is
 * stored as a fraction of the radius but typed in the radius's own unit. Both conversions lose
 * digits on display, so unchanged texts must bring back the stored values.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "forms/spot_entry.hpp"

namespace macularium {
namespace {

constexpr double rad = std::numbers::pi / 180.0;

SpotDialogValues sample(double radius = 12.5) {
    SpotGroup group;
    group.q = *Real48::fromDouble(45.03 * rad);
    group.vz = *Real48::fromDouble(0.5);
    group.number = 7;
    group.spots = 5;
    group.centralSpots = 2;
    return spotDialogValuesOf(group, *Real48::fromDouble(radius));
}

// A new group gets the number after the given count: 3 groups make it number 4.
TEST(SpotEntry, SetUpShowsOneDecimal) {
    const SpotFieldTexts texts = spotFieldTexts(sample());
    EXPECT_EQ(texts, (SpotFieldTexts{"45.0", "6.2", "7", "5", "2"}));  // 6.25 rounds to even
    EXPECT_EQ(spotFieldTexts(newSpotDialogValues(3, *Real48::fromDouble(12.5))),
              (SpotFieldTexts{"0.0", "0.0", "4", "0", "0"}));
}

// Rereading the shown "45.0" and "6.2" would shift both values, so exact equality proves that they
// were not converted again.
TEST(SpotEntry, UnchangedFieldsKeepTheStoredValues) {
    const SpotDialogValues initial = sample();
    const SpotFieldTexts shown = spotFieldTexts(initial);
    const auto result = readSpotFields(shown, shown, initial);
    ASSERT_TRUE(std::holds_alternative<GroupInput>(result));
    const auto& input = std::get<GroupInput>(result);
    EXPECT_EQ(input.q, initial.q);
    EXPECT_EQ(input.vz, initial.vz);
    EXPECT_EQ(input.number, 7);
    EXPECT_EQ(input.spots, 5);
    EXPECT_EQ(input.centralSpots, 2);
}

// VZ is divided by the radius, 12.5 / 12.5 = 1. The number keeps one byte, 300 - 256 = 44. The
// angle has a tolerance because the six-byte format rounds it.
TEST(SpotEntry, TypedValuesAreConverted) {
    const SpotDialogValues initial = sample();
    SpotFieldTexts typed = spotFieldTexts(initial);
    const SpotFieldTexts shown = typed;
    typed.q = "12,5";
    typed.vz = "12.5";  // VZ = R is on the limb
    typed.number = "300";
    const auto result = readSpotFields(typed, shown, initial);
    ASSERT_TRUE(std::holds_alternative<GroupInput>(result));
    const auto& input = std::get<GroupInput>(result);
    EXPECT_NEAR(input.q.toDouble(), 12.5 * rad, 1e-12);
    EXPECT_EQ(input.vz.toDouble(), 1.0);
    EXPECT_EQ(input.number, 44);  // the low byte of 300
}

// The checking order isn't the order on screen: VZ (104) comes after the number (105) and the spot
// count (106), so a bad VZ beside a bad number reports 105. The angle is checked first. Its limit
// of 360 is inclusive and -360 passes; central spots may not exceed the spots, and VZ may not
// exceed the radius of 12.5.
TEST(SpotEntry, TheFirstInvalidFieldInCheckingOrder) {
    struct Case {
        SpotFieldTexts typed;
        int field;
    };
    const Case cases[] = {
        {{"12.5 ", "1", "1", "1", "0"}, 103}, {{"360.1", "1", "1", "1", "0"}, 103},
        {{"-360", "1", "1", "1", "0"}, 0},    {{"1e400", "1", "1", "1", "0"}, 103},
        {{"nan", "1", "1", "1", "0"}, 103},   {{"inf", "1", "1", "1", "0"}, 103},
        {{"1", "1", "x", "1", "0"}, 105},     {{"1", "1", "1", "0", "0"}, 106},
        {{"1", "1", "1", "3", "4"}, 107},     {{"1", "1", "1", "3", "-1"}, 107},
        {{"1", "12.6", "1", "3", "1"}, 104},  {{"1", "-0.1", "1", "3", "1"}, 104},
        {{"1", "1e39", "1", "3", "1"}, 104},  {{"1", "", "1", "3", "1"}, 104},
        {{"x", "x", "x", "x", "x"}, 103},     {{"1", "x", "x", "0", "9"}, 105},
        {{"1", "x", "1", "0", "9"}, 106},
    };
    const SpotDialogValues initial = sample();
    const SpotFieldTexts shown = spotFieldTexts(initial);
    for (const auto& c : cases) {
        const auto result = readSpotFields(c.typed, shown, initial);
        if (c.field == 0) {
            EXPECT_TRUE(std::holds_alternative<GroupInput>(result)) << c.typed.q;
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<InvalidField>(result)) << c.field;
        EXPECT_EQ(std::get<InvalidField>(result).id, c.field) << c.typed.q << " " << c.typed.vz;
        EXPECT_TRUE(std::get<InvalidField>(result).message.empty());
    }
}

// VZ can't be made a fraction of a radius that is zero or negative. The typed "0" is fine in
// itself, so a message has to tell the user why it was refused.
TEST(SpotEntry, WithoutAPositiveRadiusVzIsRefusedWithAMessage) {
    for (const double radius : {0.0, -3.0}) {
        const SpotDialogValues initial = sample(radius);
        SpotFieldTexts typed = spotFieldTexts(initial);
        // It must differ from the shown text, which has one decimal, or the field would count as
        // unchanged.
        typed.vz = "0";
        const auto result = readSpotFields(typed, spotFieldTexts(initial), initial);
        ASSERT_TRUE(std::holds_alternative<InvalidField>(result));
        EXPECT_EQ(std::get<InvalidField>(result).id, 104);
        EXPECT_FALSE(std::get<InvalidField>(result).message.empty());
    }
}

}  // namespace
}  // namespace macularium
