#include <gtest/gtest.h>

#include "fuzz/properties.hpp"
#include "tests/regression_fixtures.hpp"

namespace macularium {
namespace {

// Inputs that once crashed or misbehaved. Each is read both as a data file and as an observers
// list and must keep every property the fuzz targets check.
TEST(Regressions, EveryFixtureKeepsTheFuzzProperties) {
    const auto fixtures = test::regressionFixtures();
    ASSERT_FALSE(fixtures.empty());
    for (const auto& [name, bytes] : fixtures) {
        SCOPED_TRACE(name);
        EXPECT_EQ(fuzz::checkDataFileReading(bytes), "");
        EXPECT_EQ(fuzz::checkDataFileRoundTrip(bytes), "");
        EXPECT_EQ(fuzz::checkObserverTable(bytes), "");
    }
}

}  // namespace
}  // namespace macularium
