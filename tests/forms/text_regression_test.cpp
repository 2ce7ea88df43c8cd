#include <gtest/gtest.h>

#include "fuzz/text_properties.hpp"
#include "tests/regression_fixtures.hpp"

namespace macularium {
namespace {

// Inputs that once crashed or misbehaved, read as dialog texts: each must keep every property the
// text fuzz targets check.
TEST(Regressions, EveryFixtureKeepsTheTextProperties) {
    const auto fixtures = test::regressionFixtures();
    ASSERT_FALSE(fixtures.empty());
    for (const auto& [name, bytes] : fixtures) {
        SCOPED_TRACE(name);
        EXPECT_EQ(fuzz::checkNumberEntry(bytes), "");
        EXPECT_EQ(fuzz::checkDialogRules(bytes), "");
    }
}

}  // namespace
}  // namespace macularium
