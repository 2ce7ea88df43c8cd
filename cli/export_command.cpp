#include <QCommandLineParser>

#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "cli/cli_support.hpp"
#include "cli/commands.hpp"
#include "cli/observation_text.hpp"
#include "evaluation/drawing_evaluation.hpp"
#include "evaluation/inter_sol.hpp"
#include "evaluation/table_text.hpp"

namespace macularium::cli {

namespace {

// Ten significant digits: the six-byte reals hold some twelve, the measurements far fewer.
std::string number(double value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, 10);
    return {buffer.data(), result.ptr};
}

std::string number(long long value) {
    return std::to_string(value);
}

std::vector<std::string> observationColumns(const Observation& obs, std::size_t index) {
    return {number(static_cast<long long>(index)), isoDate(obs), utTime(obs),
            obs.observer.shownUtf8(), number(obs.radius.toDouble())};
}

void printGroupRows(const DataFileContents& contents, PrintedOutput& out) {
    out.print(csvRecord({"observation", "date", "time_ut", "observer", "radius_cm", "group",
                         "q_deg", "vz_cm", "b_deg", "l_deg", "spots", "central_spots"}));
    std::size_t index = 0;
    for (const Observation& obs : contents.list) {
        ++index;
        for (const SpotGroup& g : obs.groups) {
            std::vector<std::string> row = observationColumns(obs, index);
            for (std::string value :
                 {number(static_cast<long long>(g.number)),
                  number(g.q.toDouble() * degreesPerRadian),
                  number(g.vz.toDouble() * obs.radius.toDouble()), number(g.b.toDouble()),
                  number(g.l.toDouble()), number(static_cast<long long>(shownSpots(g.spots))),
                  number(static_cast<long long>(shownSpots(g.centralSpots)))}) {
                row.push_back(std::move(value));
            }
            out.print(csvRecord(row));
        }
    }
}

void printObservationRows(const DataFileContents& contents, PrintedOutput& out) {
    out.print(csvRecord({"observation",
                         "date",
                         "time_ut",
                         "observer",
                         "radius_cm",
                         "jd",
                         "rotation",
                         "p_deg",
                         "b0_deg",
                         "l0_deg",
                         "g",
                         "f",
                         "r",
                         "gc",
                         "fc",
                         "rc",
                         "gn",
                         "fn",
                         "rn",
                         "gs",
                         "fs",
                         "rs",
                         "gr",
                         "grfp",
                         "grf",
                         "efp",
                         "ef",
                         "isp_index",
                         "sidc_conditions",
                         "isp_conditions"}));
    std::size_t index = 0;
    for (const Observation& obs : contents.list) {
        const DrawingCounts c = evaluateDrawing(obs);
        std::vector<std::string> row = observationColumns(obs, ++index);
        for (std::string value :
             {fixed(obs.julianDate, 6), number(static_cast<long long>(obs.rotation)),
              number(obs.ephemNow.p * degreesPerRadian), number(obs.ephemNow.b0 * degreesPerRadian),
              number(obs.ephemNow.l0 * degreesPerRadian)}) {
            row.push_back(std::move(value));
        }
        for (const std::int16_t count :
             {c.g, c.f, c.r, c.gc, c.fc, c.rc, c.gn, c.fn, c.rn, c.gs, c.fs, c.rs}) {
            row.push_back(number(static_cast<long long>(count)));
        }
        // What has not been entered is an empty field.
        const bool entered = interSolEntered(obs);
        for (const std::int16_t count :
             {obs.gr, obs.grfp, obs.grf, obs.efp, obs.ef, obs.ispIndex}) {
            row.push_back(entered ? number(static_cast<long long>(count)) : std::string());
        }
        for (const std::uint8_t conditions : {obs.sidcConditions, obs.ispConditions}) {
            row.push_back(conditions == notEntered ? std::string()
                                                   : number(static_cast<long long>(conditions)));
        }
        out.print(csvRecord(row));
    }
}

}  // namespace

int runExport(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("datový soubor .zor"));
    const QCommandLineOption csv(QStringLiteral("csv"), QStringLiteral("výstup ve formátu CSV"));
    const QCommandLineOption perObservation(QStringLiteral("per-observation"),
                                            QStringLiteral("jeden řádek za pozorování"));
    parser.addOptions({csv, perObservation});
    const QStringList files = parseCommand(parser, QStringLiteral("export"), arguments);
    if (files.size() != 1 || !parser.isSet(csv)) {
        throw CliError{QStringLiteral("použití: export FILE --csv [--per-observation]")};
    }
    const LoadedFile loaded = loadDataFile(files.front());
    PrintedOutput out;
    if (parser.isSet(perObservation)) {
        printObservationRows(loaded.contents, out);
    } else {
        printGroupRows(loaded.contents, out);
    }
    out.flush();
    return loaded.exitStatus();
}

}  // namespace macularium::cli
