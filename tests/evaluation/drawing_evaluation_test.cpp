/*
 * Checks how groups are summed into g, f and r for the whole disc, the central zone and the two
 * hemispheres, and how the result is printed. In each triple r is ten times the groups plus the
 * spots.
 */
#include <gtest/gtest.h>

#include "evaluation/drawing_evaluation.hpp"
#include "tests/evaluation/group_fixture.hpp"

namespace macularium {
namespace {

using test::group;

TEST(DrawingEvaluation, CountsEachRegion) {
    Observation obs;
    obs.groups = {group(3, 2, 12.0), group(5, 0, -8.0)};
    const DrawingCounts c = evaluateDrawing(obs);
    // The triples run total, central, north, south. Central takes only the 2 central spots of the
    // first group, so rc = 10 + 2 = 12, while the north takes all 3, so rn = 13.
    EXPECT_EQ(c, (DrawingCounts{2, 8, 28, 1, 2, 12, 1, 3, 13, 1, 5, 15}));
    EXPECT_EQ(evaluationReport(c),
              "g=2       f=8       r=28\r"
              "gc=1       fc=2       rc=12\r"
              "gn=1       fn=3       rn=13\r"
              "gs=1       fs=5       rs=15\r");
}

TEST(DrawingEvaluation, NoGroupsGiveZeros) {
    EXPECT_EQ(evaluationReport(evaluateDrawing(Observation{})),
              "g=0       f=0       r=0\r"
              "gc=0       fc=0       rc=0\r"
              "gn=0       fn=0       rn=0\r"
              "gs=0       fs=0       rs=0\r");
}

TEST(DrawingEvaluation, TheEquatorCountsAsNorthAndHemispheresAddUp) {
    Observation obs;
    obs.groups = {group(4, 0, 0.0), group(1, 1, -0.1), group(7, 3, 30.0), group(2, 0, -20.0)};
    const DrawingCounts c = evaluateDrawing(obs);
    EXPECT_EQ(c.gn, 2);
    // The groups at 0.0 and 30.0 degrees give 4 + 7.
    EXPECT_EQ(c.fn, 11);
    EXPECT_EQ(c.gc, 2);  // groups without central spots are not central
    EXPECT_EQ(c.fc, 4);
    EXPECT_EQ(c.gn + c.gs, c.g);
    EXPECT_EQ(c.fn + c.fs, c.f);
    EXPECT_EQ(c.r, 10 * 4 + 14);
}

TEST(DrawingEvaluation, NegativeCountsPrintWithASign) {
    Observation obs;
    obs.groups = {group(-3, 0, 1.0)};
    // The 21 characters end just before r.
    EXPECT_EQ(evaluationReport(evaluateDrawing(obs)).substr(0, 21), "g=1       f=-3       ");
}

}  // namespace
}  // namespace macularium
