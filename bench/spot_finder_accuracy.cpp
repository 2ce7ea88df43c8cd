// How well the spot finder and the clustering read synthetic drawings whose truth is known: the
// share of the drawn spots found, the share of the found spots that were not drawn, the drawings
// whose group count came out right and how far the groups' centroids lie from the true ones.
// Usage: spot_finder_accuracy [DRAWINGS [FIRST_SEED [FOLDER]]]; with a folder, every drawing with
// a fault is written there as PNG and its faults are listed.
#include <QImage>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "scan/disk_fit.hpp"
#include "scan/spot_finder.hpp"
#include "tests/scan/synthetic_drawing.hpp"

namespace {

using namespace macularium;
using namespace macularium::scan;

// Sums over the drawings in which a disk was found. The others are skipped before anything is
// added, so they count neither in the shares nor in the mean time.
struct Tally {
    int drawings = 0;
    int drawnSpots = 0;
    int foundSpots = 0;
    // Pairs are one to one, so this never exceeds the spots drawn or the spots found.
    int matched = 0;
    int groupCountRight = 0;
    int groups = 0;
    int centroidsWithin = 0;
    // Becomes 1e9 when a drawn group has none of its spots matched.
    double worstCentroid = 0.0;  // mm
    double seconds = 0.0;
};

// One found spot for each drawn one, the nearest first, within the drawn spot's extent.
std::vector<int> matchSpots(const std::vector<FoundSpot>& drawn, const std::vector<double>& reach,
                            const std::vector<FoundSpot>& found) {
    // A candidate pair: the indices of a drawn and a found spot and their distance in pixels.
    struct Pair {
        double distance;
        std::size_t drawn, found;
    };
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        for (std::size_t j = 0; j < found.size(); ++j) {
            const double distance = std::hypot(drawn[i].centre.x - found[j].centre.x,
                                               drawn[i].centre.y - found[j].centre.y);
            if (distance <= reach[i]) {
                pairs.push_back({distance, i, j});
            }
        }
    }
    std::sort(pairs.begin(), pairs.end(),
              [](const Pair& a, const Pair& b) { return a.distance < b.distance; });
    // For each drawn spot the index of its found spot, or -1 if it was missed.
    std::vector<int> foundFor(drawn.size(), -1);
    std::vector<bool> taken(found.size(), false);
    // Going from the nearest pair up, a pair counts only if both its spots are still free. With
    // one found spot 2 px from drawn spot A and 3 px from B, A gets it and B stays at -1 unless
    // another found spot is in reach.
    for (const Pair& p : pairs) {
        if (foundFor[p.drawn] < 0 && !taken[p.found]) {
            foundFor[p.drawn] = static_cast<int>(p.found);
            taken[p.found] = true;
        }
    }
    return foundFor;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 200;
    const unsigned first = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1U;
    const QString folder = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    // Ten degrees in radians, about 0.1745.
    constexpr double linkage = 10.0 * std::numbers::pi / 180.0;
    Tally t;
    for (unsigned seed = first; seed < first + static_cast<unsigned>(count); ++seed) {
        const SyntheticDrawing drawing = randomDrawing(seed);
        const QImage image = renderSyntheticDrawing(drawing);
        const GreyImage pixels = greyOf(image);
        // The clock starts after the drawing is rendered and stops after the clustering, so only
        // the reading of the scan is timed.
        const auto started = std::chrono::steady_clock::now();
        const auto fit = fitDisk(pixels);
        if (!fit) {
            std::printf("drawing %u: no disk found\n", seed);
            continue;
        }
        const std::vector<FoundSpot> found = findSpots(pixels, fit->limb);
        // The north angle can stay 0, since turning the whole disk does not change the distances
        // between its points.
        const ScanFrame frame{fit->limb, 0.0, false};
        std::vector<DiskPoint> points;
        for (const FoundSpot& s : found) {
            points.push_back(frame.diskPointOf(s.centre));
        }
        const auto clusters = clusterByLinkage(points, linkage);
        t.seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

        // These four run in parallel: index i is the same drawn spot in each, with the groups laid
        // end to end.
        std::vector<FoundSpot> drawn;
        std::vector<double> reach;
        std::vector<std::size_t> groupOf;
        std::vector<const DrawnSpot*> drawnSpot;
        for (std::size_t g = 0; g < drawing.groups.size(); ++g) {
            const auto spots = trueSpotsOf(drawing, drawing.groups[g]);
            for (std::size_t s = 0; s < spots.size(); ++s) {
                // Relies on trueSpotsOf giving the spots in the order of the group's own list.
                const DrawnSpot& d = drawing.groups[g].spots[s];
                drawn.push_back(spots[s]);
                // The larger of the umbra and half the ring, plus 0.3 mm, in pixels. An umbra of
                // 0.5 and a ring of 2.0 at 10 pixels per mm give (1.0 + 0.3) x 10 = 13 px.
                reach.push_back((std::max(d.umbra, 0.5 * d.ring) + 0.3) * drawing.pixelsPerMm);
                groupOf.push_back(g);
                drawnSpot.push_back(&d);
            }
        }
        const std::vector<int> foundFor = matchSpots(drawn, reach, found);
        const int matched = static_cast<int>(
            std::count_if(foundFor.begin(), foundFor.end(), [](int f) { return f >= 0; }));
        // Matched equals both counts only if nothing was missed and nothing false was found. With
        // 12 drawn, 13 found and 12 matched, the second test fails on the one false spot.
        bool faulty = matched != static_cast<int>(drawn.size()) ||
                      matched != static_cast<int>(found.size()) ||
                      clusters.size() != drawing.groups.size();
        t.drawings += 1;
        t.drawnSpots += static_cast<int>(drawn.size());
        t.foundSpots += static_cast<int>(found.size());
        t.matched += matched;
        t.groupCountRight += clusters.size() == drawing.groups.size() ? 1 : 0;

        // Each drawn group against the cluster that holds most of its spots.
        std::vector<int> clusterOf(found.size(), -1);
        // Turns the clusters round, from found spot to cluster. The vote below uses the entry as
        // an index, so each found spot has to be in some cluster.
        for (std::size_t c = 0; c < clusters.size(); ++c) {
            for (const std::size_t i : clusters[c]) {
                clusterOf[i] = static_cast<int>(c);
            }
        }
        for (std::size_t g = 0; g < drawing.groups.size(); ++g) {
            // Each matched spot of the group votes for the cluster its found spot is in. On a tie
            // max_element takes the first, so the cluster with the lower index wins.
            std::vector<int> votes(clusters.size(), 0);
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                if (groupOf[i] == g && foundFor[i] >= 0) {
                    votes[static_cast<std::size_t>(
                        clusterOf[static_cast<std::size_t>(foundFor[i])])] += 1;
                }
            }
            t.groups += 1;
            const auto best = std::max_element(votes.begin(), votes.end());
            // Stays this large when no spot of the group was matched, so the group counts as off.
            double error = 1e9;
            if (best != votes.end() && *best > 0) {
                // All the cluster's spots go in, also false ones and those of other groups, so two
                // groups merged into one cluster show up as a shifted centroid.
                std::vector<FoundSpot> members;
                for (const std::size_t i :
                     clusters[static_cast<std::size_t>(best - votes.begin())]) {
                    members.push_back(found[i]);
                }
                const auto truth = trueSpotsOf(drawing, drawing.groups[g]);
                const ImagePoint a = areaCentroid(members);
                const ImagePoint b = areaCentroid(truth);
                // From pixels to millimetres: 5 px at 20 pixels per mm are 0.25 mm, which is
                // within the limit.
                error = std::hypot(a.x - b.x, a.y - b.y) / drawing.pixelsPerMm;
            }
            t.worstCentroid = std::max(t.worstCentroid, error);
            if (error <= 0.3) {
                t.centroidsWithin += 1;
            } else {
                // Marks the drawing even when every spot was matched and the number of groups is
                // right.
                faulty = true;
            }
            if (error > 0.3 && !folder.isEmpty()) {
                std::printf("drawing %u: group %zu centroid %.2f mm off\n", seed, g + 1, error);
            }
        }
        if (faulty && !folder.isEmpty()) {
            // QImage::save does not create folders, so the folder must already exist.
            image.save(QStringLiteral("%1/drawing-%2.png").arg(folder).arg(seed));
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                if (foundFor[i] < 0) {
                    const DrawnSpot& d = *drawnSpot[i];
                    std::printf("drawing %u: missed at %.0f,%.0f umbra %.2f ring %.2f grey %d\n",
                                seed, drawn[i].centre.x, drawn[i].centre.y, d.umbra, d.ring,
                                d.grey);
                }
            }
            // Found spots that no drawn spot was paired with are the false ones.
            std::vector<bool> used(found.size(), false);
            for (const int f : foundFor) {
                if (f >= 0) {
                    used[static_cast<std::size_t>(f)] = true;
                }
            }
            for (std::size_t j = 0; j < found.size(); ++j) {
                if (!used[j]) {
                    std::printf("drawing %u: false at %.0f,%.0f area %.0f\n", seed,
                                found[j].centre.x, found[j].centre.y, found[j].area);
                }
            }
            std::printf("drawing %u: %zu groups drawn, %zu found\n", seed, drawing.groups.size(),
                        clusters.size());
        }
    }
    std::printf("drawings %d, spots drawn %d, found %d, of them drawn %d\n", t.drawings,
                t.drawnSpots, t.foundSpots, t.matched);
    // The floor of 1 in these divisors keeps them from being zero when no drawing was read or no
    // spot found.
    std::printf("spots found: %.2f %%\n", 100.0 * t.matched / std::max(1, t.drawnSpots));
    // With 50 spots found and 48 of them matched this prints 4.00 %.
    std::printf("found spots false: %.2f %%\n",
                100.0 * (t.foundSpots - t.matched) / std::max(1, t.foundSpots));
    std::printf("group count right: %.1f %% of drawings\n",
                100.0 * t.groupCountRight / std::max(1, t.drawings));
    std::printf("centroids within 0.3 mm: %d of %d groups, worst %.2f mm\n", t.centroidsWithin,
                t.groups, t.worstCentroid);
    std::printf("fit, finding and clustering: %.0f ms a drawing\n",
                1000.0 * t.seconds / std::max(1, t.drawings));
    return 0;
}
