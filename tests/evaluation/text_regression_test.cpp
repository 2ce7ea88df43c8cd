/*
 * Feeds each regular file in the regressions folder, README.md excepted, as raw bytes to two
 * property checks. Each check returns a text, and the empty one means that all its properties
 * hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/text_properties.hpp"

namespace macularium {
namespace {

namespace fs = std::filesystem;

// Inputs that once crashed or misbehaved, read as dialog texts: each must keep every property the
// text fuzz targets check.
TEST(Regressions, EveryFixtureKeepsTheTextProperties) {
    const fs::path folder = fs::path(MACULARIUM_TEST_DATA_DIR) / "regressions";
    std::vector<fs::path> fixtures;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().filename() != "README.md") {
            fixtures.push_back(entry.path());
        }
    }
    // Directory iteration has no defined order; sorting makes failures come out alike on each run.
    std::ranges::sort(fixtures);
    // An empty folder would otherwise pass with nothing checked.
    ASSERT_FALSE(fixtures.empty()) << "no fixtures in " << folder;
    for (const fs::path& fixture : fixtures) {
        SCOPED_TRACE(fixture.filename().string());
        std::ifstream in(fixture, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        EXPECT_EQ(fuzz::checkNumberEntry(bytes), "");
        EXPECT_EQ(fuzz::checkDialogRules(bytes), "");
    }
}

}  // namespace
}  // namespace macularium
