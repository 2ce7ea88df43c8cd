/*
 * Finds the disk on one scanned image and prints its centre, radius, quality, axes and angle as
 * JSON. The image is read and turned to grey pixels, the fit runs inside runOpenCvWork, and the
 * output is written only when a disk was found.
 */
#include <QCommandLineParser>

#include <numbers>
#include <optional>
#include <variant>

#include "cli/cli_support.hpp"
#include "cli/commands.hpp"
#include "cli/json_writer.hpp"
#include "io/file_name.hpp"
#include "render/scan_image.hpp"
#include "scan/disk_fit.hpp"
#include "scan/opencv_work.hpp"

namespace macularium::cli {

int runFit(const QStringList& arguments) {
    QCommandLineParser parser;
    const QStringList files = parseCommand(parser, QStringLiteral("fit"), arguments);
    if (files.size() != 1) {
        throw CliError{QStringLiteral("fit: zadejte jeden obrázek")};
    }
    requireImageThreads();  // Qt converts a large scan to grey on them
    // The result holds either the image or a message ready to be shown.
    const auto image = render::readScanImage(io::FileStore{}, io::nameBytes(files.front()));
    if (const auto* message = std::get_if<QString>(&image)) {
        throw CliError{*message};
    }
    // Filled by reference from inside the work function and read only after runOpenCvWork returns.
    // It stays empty when no disk is found, which has an exit status of its own, apart from an
    // unreadable image.
    std::optional<scan::DiskFit> fit;
    scan::runOpenCvWork([&] { fit = scan::fitDisk(render::greyPixels(std::get<QImage>(image))); });
    if (!fit) {
        printError(QStringLiteral("na obrázku %1 není kotouč protokolu")
                       .arg(io::shownName(files.front())));
        return exitNoDisk;
    }
    JsonWriter json;
    json.beginObject();
    json.key("centre");
    json.beginArray();
    json.value(fit->limb.centre.x);
    json.value(fit->limb.centre.y);
    json.endArray();
    json.member("radius", fit->limb.radius());
    json.member("quality", fit->quality);
    json.key("axes");
    json.beginArray();
    json.value(fit->limb.semiMajor);
    json.value(fit->limb.semiMinor);
    json.endArray();
    // The fit holds the angle in radians; the output is in degrees.
    json.member("angle", fit->limb.angle * 180.0 / std::numbers::pi);
    json.endObject();
    writeStdout(json.text());
    return exitOk;
}

}  // namespace macularium::cli
