/*
 * Loads whole files from the regressions directory into memory as pairs of name and bytes, passing
 * over README.md and subdirectories.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace macularium::test {

// The inputs under tests/data/regressions that once crashed or misbehaved, by file name, in name
// order.
inline std::vector<std::pair<std::string, std::vector<std::uint8_t>>> regressionFixtures() {
    namespace fs = std::filesystem;
    std::vector<fs::path> paths;
    for (const auto& entry :
         fs::directory_iterator(fs::path(MACULARIUM_TEST_DATA_DIR) / "regressions")) {
        if (entry.is_regular_file() && entry.path().filename() != "README.md") {
            paths.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order; the paths share one parent, so sorting them
    // sorts by file name.
    std::ranges::sort(paths);
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> fixtures;
    for (const fs::path& path : paths) {
        std::ifstream in(path, std::ios::binary);
        // Stream buffer iterators keep whitespace bytes and do not convert to uint8_t, so the
        // braces pick the range constructor; an empty file gives an empty vector.
        fixtures.emplace_back(path.filename().string(),
                              std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in),
                                                        std::istreambuf_iterator<char>()});
    }
    return fixtures;
}

}  // namespace macularium::test
