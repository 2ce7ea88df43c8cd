#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/properties.hpp"

namespace macularium {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Inputs that once crashed or misbehaved. Each is read both as a data file and as an observers
// list and must keep every property the fuzz targets check.
TEST(Regressions, EveryFixtureKeepsTheFuzzProperties) {
    const fs::path folder = fs::path(MACULARIUM_TEST_DATA_DIR) / "regressions";
    std::vector<fs::path> fixtures;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().filename() != "README.md") {
            fixtures.push_back(entry.path());
        }
    }
    std::ranges::sort(fixtures);
    ASSERT_FALSE(fixtures.empty()) << "no fixtures in " << folder;
    for (const fs::path& fixture : fixtures) {
        SCOPED_TRACE(fixture.filename().string());
        const auto bytes = readBytes(fixture);
        EXPECT_EQ(fuzz::checkDataFileReading(bytes), "");
        EXPECT_EQ(fuzz::checkDataFileRoundTrip(bytes), "");
        EXPECT_EQ(fuzz::checkObserverTable(bytes), "");
    }
}

}  // namespace
}  // namespace macularium
