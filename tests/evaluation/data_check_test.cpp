/*
 * Checks the consistency test on an observer's five counts, both its verdict and the exact text of
 * its report. One helper fixes the groups, so g is 3 and f is 7 wherever it is used, and the tests
 * vary only the entered counts. Report lines end in a bare carriage return.
 */
#include <gtest/gtest.h>

#include "evaluation/data_check.hpp"
#include "tests/evaluation/group_fixture.hpp"

namespace macularium {
namespace {

using test::group;

Observation withCounts(std::int16_t gr, std::int16_t grfp, std::int16_t grf, std::int16_t efp,
                       std::int16_t ef) {
    Observation obs;
    // Spots 4 + 2 + 1 give f = 7 over g = 3 groups; changing this list shifts the expected results
    // of the tests that use it.
    obs.groups = {group(4, 0, 1.0), group(2, 0, 1.0), group(1, 0, -1.0)};
    obs.gr = gr;
    obs.grfp = grfp;
    obs.grf = grf;
    obs.efp = efp;
    obs.ef = ef;
    return obs;
}

TEST(DataCheck, ANewObservationFailsBothEquations) {
    const DataCheck check = checkData(Observation{});
    EXPECT_FALSE(check.passed);
    EXPECT_EQ(check.report,
              "g = 0   f = 0   gr = 255   grfp = 255\r"
              "grf = 255   efp = 255   ef = 255\r"
              "\r"
              "Něco je špatně, mělo by platit: g = gr+efp+ef\r"
              "Něco je špatně, mělo by platit: f = grfp+grf+efp+ef\r");
}

TEST(DataCheck, CountsThatAddUpPass) {
    // Three groups of 4, 2 and 1 spots: 3 = 1 + 1 + 1 and 7 = 3 + 2 + 1 + 1.
    const DataCheck check = checkData(withCounts(1, 3, 2, 1, 1));
    EXPECT_TRUE(check.passed);
    EXPECT_EQ(check.report,
              "g = 3   f = 7   gr = 1   grfp = 3\r"
              "grf = 2   efp = 1   ef = 1\r"
              "\r"
              "Kontrola OK!");
}

TEST(DataCheck, EachFailingEquationIsNamed) {
    // The spots equation still holds here, 3 + 2 + 1 + 1 = 7. The expected ending starts with the
    // blank line, so a message about f before this one would fail the match.
    const DataCheck groupsOff = checkData(withCounts(2, 3, 2, 1, 1));  // 2 + 1 + 1 is not 3
    EXPECT_FALSE(groupsOff.passed);
    EXPECT_TRUE(groupsOff.report.ends_with("\r\rNěco je špatně, mělo by platit: g = gr+efp+ef\r"));
    // Now 1 + 1 + 1 = 3 holds and 3 + 3 + 1 + 1 = 8 misses 7.
    const DataCheck spotsOff = checkData(withCounts(1, 3, 3, 1, 1));
    EXPECT_FALSE(spotsOff.passed);
    EXPECT_TRUE(
        spotsOff.report.ends_with("\r\rNěco je špatně, mělo by platit: f = grfp+grf+efp+ef\r"));
}

TEST(DataCheck, CountsNotEnteredCanBeWrittenAsAWord) {
    // Only while all five hold 255 is the entry not made; the outcome is the same.
    EXPECT_EQ(checkData(Observation{}, "nezadáno").report,
              "g = 0   f = 0   gr = nezadáno   grfp = nezadáno\r"
              "grf = nezadáno   efp = nezadáno   ef = nezadáno\r"
              "\r"
              "Něco je špatně, mělo by platit: g = gr+efp+ef\r"
              "Něco je špatně, mělo by platit: f = grfp+grf+efp+ef\r");
    // One count of 0 makes the whole entry count as made, so the four 255s print as numbers and
    // the word goes unused.
    EXPECT_EQ(checkData(withCounts(255, 255, 255, 255, 0), "nezadáno").report,
              checkData(withCounts(255, 255, 255, 255, 0)).report);
}

}  // namespace
}  // namespace macularium
