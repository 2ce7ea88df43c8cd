/*
 * Implements the spots command: it takes one image, locates the disk, finds the spots on it,
 * gathers them into groups and prints the result as JSON. The disk fit and the spot search work on
 * the same grey pixels. The fit has to come first, because its limb feeds both the spot search and
 * the frame that turns image positions into disk positions. Bad arguments and unreadable images
 * leave as a CliError.
 */
#include <QCommandLineParser>

#include <cmath>
#include <numbers>
#include <optional>
#include <variant>
#include <vector>

#include "cli/cli_support.hpp"
#include "cli/commands.hpp"
#include "cli/disk_json.hpp"
#include "cli/json_writer.hpp"
#include "io/file_name.hpp"
#include "io/file_store.hpp"
#include "render/scan_image.hpp"
#include "scan/disk_fit.hpp"
#include "scan/opencv_work.hpp"
#include "scan/spot_finder.hpp"

namespace macularium::cli {

namespace {

constexpr double degree = std::numbers::pi / 180.0;

// An angle option in degrees within a range, or a CliError naming it.
double degreesOption(const QString& text, const QString& name, double least, double most,
                     bool leastIncluded) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value > most || value < least ||
        (!leastIncluded && value == least)) {
        throw CliError{QStringLiteral("spots: neplatná hodnota %1 „%2“ (stupně, %3 až %4)")
                           .arg(name, io::shownName(text))
                           .arg(least)
                           .arg(most)};
    }
    return value;
}

}  // namespace

int runSpots(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption distance(QStringLiteral("distance"), QString(), QStringLiteral("DEG"),
                                      QStringLiteral("10"));
    const QCommandLineOption north(QStringLiteral("north"), QString(), QStringLiteral("DEG"),
                                   QStringLiteral("0"));
    const QCommandLineOption mirror(QStringLiteral("mirror"), QString());
    parser.addOptions({distance, north, mirror});
    const QStringList files = parseCommand(parser, QStringLiteral("spots"), arguments);
    if (files.size() != 1) {
        throw CliError{QStringLiteral("spots: zadejte jeden obrázek")};
    }
    // A linkage of 0 is refused while 180 is allowed; north accepts both ends of its range.
    const double linkage =
        degreesOption(parser.value(distance), QStringLiteral("--distance"), 0.0, 180.0, false);
    const double northAngle =
        degreesOption(parser.value(north), QStringLiteral("--north"), -360.0, 360.0, true);
    requireImageThreads();  // Qt converts a large scan to grey on them
    const auto image = render::readScanImage(io::FileStore{}, io::nameBytes(files.front()));
    if (const auto* message = std::get_if<QString>(&image)) {
        throw CliError{*message};
    }
    const scan::GreyImage pixels = render::greyPixels(std::get<QImage>(image));
    std::optional<scan::DiskFit> fit;
    scan::runOpenCvWork([&] { fit = scan::fitDisk(pixels); });
    if (!fit) {
        // A missing disk gets its own exit code instead of a CliError, and no JSON is written.
        printError(QStringLiteral("na obrázku %1 není kotouč protokolu")
                       .arg(io::shownName(files.front())));
        return exitNoDisk;
    }
    // The option is in degrees, the frame takes radians: 90 becomes about 1.571.
    const scan::ScanFrame frame{fit->limb, northAngle * degree, parser.isSet(mirror)};
    std::vector<scan::FoundSpot> spots;
    scan::runOpenCvWork([&] { spots = scan::findSpots(pixels, fit->limb); });
    // points[i] belongs to spots[i]. The clusters hold indices into points that are used below to
    // look up spots, so no spot may be skipped or reordered here.
    std::vector<DiskPoint> points;
    points.reserve(spots.size());
    for (const scan::FoundSpot& spot : spots) {
        points.push_back(frame.diskPointOf(spot.centre));
    }

    JsonWriter json;
    json.beginObject();
    json.key("disk");
    writeDisk(json, *fit);
    json.key("groups");
    json.beginArray();
    for (const auto& cluster : scan::clusterByLinkage(points, linkage * degree)) {
        std::vector<scan::FoundSpot> members;
        members.reserve(cluster.size());
        for (const std::size_t i : cluster) {
            members.push_back(spots[i]);
        }
        // The centroid is taken in image coordinates first and converted to a disk position
        // afterwards.
        const DrawingPosition position = frame.positionOf(scan::areaCentroid(members));
        json.beginObject();
        json.member("q_deg", position.positionAngle / degree);
        json.member("vz", position.distance);
        json.member("spots", static_cast<std::int64_t>(members.size()));
        json.key("members");
        json.beginArray();
        for (const scan::FoundSpot& spot : members) {
            // A member is written as x, y and area, its centre still in image coordinates, unlike
            // the group's position.
            json.beginArray();
            json.value(spot.centre.x);
            json.value(spot.centre.y);
            json.value(spot.area);
            json.endArray();
        }
        json.endArray();
        json.endObject();
    }
    json.endArray();
    json.endObject();
    // Written in one piece at the end, so an exception on the way leaves no half-finished JSON.
    writeStdout(json.text());
    return exitOk;
}

}  // namespace macularium::cli
