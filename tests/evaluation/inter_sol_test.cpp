/*
 * Checks the path of the Inter-Sol counts: six texts are parsed into counts or into the id of the
 * field to correct, and the counts are then stored in an observation together with their sum as
 * the index. It also fixes when an entry counts as made.
 */
#include <gtest/gtest.h>

#include "evaluation/inter_sol.hpp"

namespace macularium {
namespace {

using Texts = std::array<std::string_view, 6>;

TEST(InterSol, ReadsTheCountsAndStoresTheIndex) {
    // The blank before the last text is accepted.
    const auto result = readInterSolFields({"2", "3", "2", "1", "1", " 1"});
    ASSERT_TRUE(std::holds_alternative<InterSolCounts>(result));
    const auto counts = std::get<InterSolCounts>(result);
    EXPECT_EQ(counts, (InterSolCounts{2, 3, 2, 1, 1, 1}));
    Observation obs;
    storeInterSol(obs, counts);
    // 2 + 3 + 2 + 1 + 1 = 9; the conditions, the sixth number, stay out of the index.
    EXPECT_EQ(obs.ispIndex, 9);
    EXPECT_EQ(obs.gr, 2);
    EXPECT_EQ(obs.grfp, 3);
    EXPECT_EQ(obs.ispConditions, 1);
    EXPECT_EQ(ispIndexMessage(obs.ispIndex), "Index ISP má hodnotu: 9");
    EXPECT_EQ(interSolCountsOf(obs), counts);
}

TEST(InterSol, NotEnteredOnlyWhileAllFiveCountsHold255) {
    Observation obs;
    EXPECT_FALSE(interSolEntered(obs));
    for (std::int16_t Observation::*count :
         {&Observation::gr, &Observation::grfp, &Observation::grf, &Observation::efp,
          &Observation::ef}) {
        // A fresh observation for each count shows that any single one of the five is enough.
        Observation entered;
        entered.*count = 0;
        EXPECT_TRUE(interSolEntered(entered));
    }
    obs.ispIndex = 0;  // the index alone does not count
    EXPECT_FALSE(interSolEntered(obs));
    // A sum of 255 is an ordinary result, since the mark for no entry lies in the five counts and
    // not in their sum.
    EXPECT_EQ(interSolSum({100, 100, 55, 0, 0, 1}), 255);
    EXPECT_EQ(interSolSum({32767, 1, 0, 0, 0, 1}), -32768);  // a 16-bit word
}

TEST(InterSol, ZeroCountsAreAccepted) {
    const auto result = readInterSolFields({"0", "0", "0", "0", "0", "1"});
    ASSERT_TRUE(std::holds_alternative<InterSolCounts>(result));
    Observation obs;
    storeInterSol(obs, std::get<InterSolCounts>(result));
    EXPECT_EQ(obs.ispIndex, 0);
}

TEST(InterSol, TheFirstInvalidFieldInCheckingOrderGetsTheFocus) {
    struct Case {
        Texts texts;
        int field;
    };
    // Ids 103 to 107 are the five counts in the order of the texts and 108 is the conditions,
    // where 0, 6 and 9 are refused. The cases with several bad fields fix the order: 103 comes
    // before 108, and both 108 and 105 come before 104.
    const Case cases[] = {
        {{"1", "1", "1", "1", "1", "0"}, 108},
        {{"1", "1", "1", "1", "1", "6"}, 108},
        {{"-1", "1", "1", "1", "1", "1"}, 103},
        {{"1", "", "1", "1", "1", "1"}, 104},
        {{"1", "-1", "-1", "1", "1", "1"}, 105},  // 105 is checked before 104
        {{"1", "x", "1", "1", "1", "0"}, 108},    // and 108 before 104
        {{"1", "1", "1", "1.5", "1", "1"}, 106},
        {{"1", "1", "1", "1", "40000", "1"}, 107},  // 16-bit word 40000 is negative
        {{"-5", "-1", "-1", "-1", "-1", "9"}, 103},
    };
    for (const auto& c : cases) {
        const auto result = readInterSolFields(c.texts);
        ASSERT_TRUE(std::holds_alternative<InvalidField>(result)) << c.field;
        EXPECT_EQ(std::get<InvalidField>(result).id, c.field);
    }
}

TEST(InterSol, HexadecimalCountsAndConditionsInTheLowByte) {
    // A leading dollar sign marks hexadecimal, so $10 is 16.
    const auto result = readInterSolFields({"$10", "0", "0", "0", "0", "$5"});
    ASSERT_TRUE(std::holds_alternative<InterSolCounts>(result));
    EXPECT_EQ(std::get<InterSolCounts>(result).gr, 16);
    EXPECT_EQ(std::get<InterSolCounts>(result).conditions, 5);
}

}  // namespace
}  // namespace macularium
