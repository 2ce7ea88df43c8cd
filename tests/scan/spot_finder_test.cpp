/*
 * Checks the search for spots on rendered drawings and the geometry used to gather spots into
 * groups. A DrawingCase is turned into an image, findSpots runs on it, and its result is paired
 * one to one with the spots that trueSpotsOf computes from the same description. The remaining
 * tests need no image: centralAngle and clusterByLinkage work on points of the unit disk,
 * areaCentroid on spots in image pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <vector>

#include "scan/spot_finder.hpp"
#include "tests/scan/synthetic_drawing.hpp"

namespace macularium::scan {
namespace {

constexpr double degree = std::numbers::pi / 180.0;

using Lines = std::vector<std::pair<DiskPoint, DiskPoint>>;

// Spots and line ends are in disk coordinates, with the limb at distance 1, while a group's number
// is placed in image pixels.
struct DrawingCase {
    const char* name;
    std::vector<DrawnGroup> groups;
    Lines lines;
    bool grid;
};

void PrintTo(const DrawingCase& c, std::ostream* out) {
    *out << c.name;
}

// With the default empty number the renderer writes nothing for the group, and numberAt is then
// not used.
DrawnGroup groupOf(std::vector<DrawnSpot> spots, const char* number = "",
                   ImagePoint numberAt = {}) {
    return {std::move(spots), QString::fromLatin1(number), numberAt};
}

class SpotFinderTest : public testing::TestWithParam<DrawingCase> {};

// Every drawn spot found within a quarter of a millimetre, and nothing else.
TEST_P(SpotFinderTest, FindsEachDrawnSpotAndNothingElse) {
    SyntheticDrawing drawing;
    drawing.groups = GetParam().groups;
    drawing.lines = GetParam().lines;
    drawing.grid = GetParam().grid;
    const QImage image = renderSyntheticDrawing(drawing);
    std::vector<FoundSpot> found = findSpots(greyOf(image), drawing.limb);

    std::vector<FoundSpot> truth;
    for (const DrawnGroup& group : drawing.groups) {
        const auto spots = trueSpotsOf(drawing, group);
        truth.insert(truth.end(), spots.begin(), spots.end());
    }
    // Equal counts must hold before the pairing: each round below removes one found spot, so
    // min_element has a non-empty range for every true spot and its result can be dereferenced.
    ASSERT_EQ(found.size(), truth.size());
    for (const FoundSpot& t : truth) {
        const auto nearest = std::min_element(
            found.begin(), found.end(), [&](const FoundSpot& a, const FoundSpot& b) {
                return std::hypot(a.centre.x - t.centre.x, a.centre.y - t.centre.y) <
                       std::hypot(b.centre.x - t.centre.x, b.centre.y - t.centre.y);
            });
        EXPECT_LT(std::hypot(nearest->centre.x - t.centre.x, nearest->centre.y - t.centre.y),
                  0.25 * drawing.pixelsPerMm)
            << "spot at " << t.centre.x << ", " << t.centre.y;
        // The area may be off by 35 percent, far looser than the position, since edge smoothing
        // and grain weigh heavily on a spot a few pixels wide.
        EXPECT_NEAR(nearest->area, t.area, 0.35 * t.area);
        // A matched spot is taken out so that it cannot serve a second true one; otherwise one
        // blob found for two touching spots could satisfy both.
        found.erase(nearest);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, SpotFinderTest,
    testing::Values(
        DrawingCase{"dots_of_any_darkness",
                    {groupOf({{{0.1, 0.2}, 0.8, 0.0, 30},
                              {{0.14, 0.23}, 0.5, 0.0, 120},
                              {{-0.5, -0.3}, 1.2, 0.0, 175},
                              {{0.75, 0.2}, 0.6, 0.0, 90}})},
                    {},
                    false},
        DrawingCase{"ringed_spot_and_empty_ring",
                    {groupOf({{{-0.2, 0.1}, 1.0, 2.6, 60}, {{-0.05, 0.15}, 0.0, 1.4, 100}}),
                     groupOf({{{0.6, -0.5}, 0.0, 1.8, 140}})},
                    {},
                    false},
        DrawingCase{"touching_spots",
                    {groupOf({{{0.3, -0.1}, 1.0, 0.0, 50}, {{0.3 + 0.0475, -0.1}, 0.9, 0.0, 50}})},
                    {},
                    false},
        DrawingCase{"numbers_written_beside_a_group",
                    {groupOf({{{0.0, 0.0}, 0.9, 2.2, 70}, {{0.08, 0.01}, 0.6, 0.0, 70}}, "69",
                             {490.0, 420.0}),
                     groupOf({{{-0.4, 0.4}, 0.7, 0.0, 70}}, "80", {310.0, 240.0}),
                     groupOf({{{0.4, -0.4}, 0.8, 0.0, 70}}, "0", {640.0, 600.0})},
                    {},
                    false},
        DrawingCase{"grid_line_through_a_spot",
                    {groupOf({{{0.2, 0.3}, 0.9, 0.0, 60}, {{-0.3, -0.2}, 0.8, 2.0, 60}})},
                    {{{-0.9, 0.3}, {0.9, 0.3}}, {{-0.3, -0.9}, {-0.3, 0.9}}},
                    true}),
    [](const testing::TestParamInfo<DrawingCase>& param) { return std::string(param.param.name); });

TEST(SpotFinder, FindsNothingOnBlankPaperOrOutsideTheImage) {
    SyntheticDrawing drawing;
    const QImage image = renderSyntheticDrawing(drawing);
    // The renderer draws the limb even on an otherwise empty drawing, so this also shows that the
    // limb line is not taken for a spot.
    EXPECT_TRUE(findSpots(greyOf(image), drawing.limb).empty());
    EXPECT_TRUE(findSpots(greyOf(image), {{-5000.0, -5000.0}, 100.0}).empty());
    // A limb of radius zero offers no scale for disk coordinates, so the answer must be empty.
    EXPECT_TRUE(findSpots(greyOf(image), {{450.0, 450.0}, 0.0}).empty());
}

// A point at heliographic longitude l on the equator, seen from above it (B0 = 0).
DiskPoint onEquator(double lDegrees) {
    return {std::sin(lDegrees * degree), 0.0};
}

// Ten degrees from the centre cover sin 10 = 0.174 of the radius, but from 75 to 85 degrees only
// 0.996 - 0.966 = 0.030. A distance measured on the disk would fail the second check.
TEST(CentralAngle, IsMeasuredOnTheSphereNotOnTheDisk) {
    EXPECT_NEAR(centralAngle(onEquator(0.0), onEquator(10.0)), 10.0 * degree, 1e-9);
    // Near the limb ten degrees are a short way on the disk.
    EXPECT_NEAR(centralAngle(onEquator(75.0), onEquator(85.0)), 10.0 * degree, 1e-9);
    EXPECT_NEAR(centralAngle({0.0, 0.0}, {0.0, std::sin(30.0 * degree)}), 30.0 * degree, 1e-9);
    EXPECT_NEAR(centralAngle({0.3, 0.4}, {0.3, 0.4}), 0.0, 1e-12);
    // Beyond the limb a point is taken on it.
    EXPECT_NEAR(centralAngle({2.0, 0.0}, {1.0, 0.0}), 0.0, 1e-12);
}

// The clusters hold indexes into points and are compared exactly, order included: indexes ascend
// within a cluster, and clusters follow their lowest index.
struct LinkageCase {
    const char* name;
    std::vector<DiskPoint> points;
    double angle;  // degrees
    std::vector<std::vector<std::size_t>> clusters;
};

void PrintTo(const LinkageCase& c, std::ostream* out) {
    *out << c.name;
}

class LinkageTest : public testing::TestWithParam<LinkageCase> {};

TEST_P(LinkageTest, JoinsChainsWithinTheAngle) {
    EXPECT_EQ(clusterByLinkage(GetParam().points, GetParam().angle * degree), GetParam().clusters);
}

// In the case near the limb, 70 and 78 degrees join, while -70 and -81 are 11 degrees apart and
// stay separate, although on the disk they lie only 0.048 of the radius from each other.
INSTANTIATE_TEST_SUITE_P(
    Points, LinkageTest,
    testing::Values(LinkageCase{"none", {}, 10.0, {}},
                    LinkageCase{"one", {{0.1, 0.1}}, 10.0, {{0}}},
                    // 0 and 12 are 12 degrees apart, but 6 lies within 10 of both.
                    LinkageCase{"chain",
                                {onEquator(0.0), onEquator(30.0), onEquator(12.0), onEquator(6.0)},
                                10.0,
                                {{0, 2, 3}, {1}}},
                    LinkageCase{
                        "near_the_limb_by_angle",
                        {onEquator(70.0), onEquator(78.0), onEquator(-70.0), onEquator(-81.0)},
                        10.0,
                        {{0, 1}, {2}, {3}}},
                    LinkageCase{"wider_distance_joins",
                                {onEquator(0.0), onEquator(30.0), onEquator(15.0)},
                                16.0,
                                {{0, 1, 2}}}),
    [](const testing::TestParamInfo<LinkageCase>& param) { return std::string(param.param.name); });

// The weights 3 and 1 give x = (3 * 10 + 20) / 4 = 12.5 and y = (3 * 10 + 30) / 4 = 15, where a
// plain mean would give 15 and 20.
TEST(AreaCentroid, WeighsTheSpotsByTheirAreas) {
    const std::vector<FoundSpot> spots = {{{10.0, 10.0}, 3.0}, {{20.0, 30.0}, 1.0}};
    const ImagePoint c = areaCentroid(spots);
    EXPECT_DOUBLE_EQ(c.x, 12.5);
    EXPECT_DOUBLE_EQ(c.y, 15.0);
}

}  // namespace
}  // namespace macularium::scan
