/*
 * Exports a data file as CSV, with one row per spot group or, with --per-observation, one per
 * observation. Each table is a list of columns that pair a name with a function reading the value
 * from a row; header and rows are made from the same list, so they can't drift apart. The columns
 * that identify the observation are shared by both tables. Row objects only refer to the loaded
 * contents, which must therefore outlive the printing.
 */
#include <QCommandLineParser>

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_support.hpp"
#include "cli/commands.hpp"
#include "cli/csv_table.hpp"
#include "cli/observation_text.hpp"
#include "evaluation/drawing_evaluation.hpp"
#include "evaluation/inter_sol.hpp"

namespace macularium::cli {

namespace {

// Ten significant digits: the six-byte reals hold some twelve, the measurements far fewer.
std::string number(double value) {
    // to_chars ignores the locale and writes a decimal point, which csvRow then replaces with the
    // dialect's mark. Ten digits also hide binary noise: 0.1 + 0.2 comes out as 0.3. The buffer is
    // ample for that precision.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, 10);
    return {buffer.data(), result.ptr};
}

// Callers cast their integers to long long to select this overload; a plain int would be ambiguous
// between it and the double one.
std::string number(long long value) {
    return std::to_string(value);
}

// The columns that say which observation a row belongs to.
template <typename Row>
CsvColumns<Row> observationColumns() {
    // Works for a row type that has the members index and obs. Date, time and observer are text
    // columns, so they get the spreadsheet guard and keep their characters when the decimal mark
    // changes.
    return {
        {"observation", [](const Row& r) { return number(static_cast<long long>(r.index)); }},
        textColumn<Row>("date", [](const Row& r) { return isoDate(r.obs); }),
        textColumn<Row>("time_ut", [](const Row& r) { return utTime(r.obs); }),
        textColumn<Row>("observer", [](const Row& r) { return r.obs.observer.shownUtf8(); }),
        {"radius_cm", [](const Row& r) { return number(r.obs.radius.toDouble()); }},
    };
}

// The first list is taken by value and extended, so the caller's own list is left as it was;
// column order is first, then then.
template <typename Row>
CsvColumns<Row> joined(CsvColumns<Row> first, const CsvColumns<Row>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// Made for a single csvRow call. It borrows the observation and the group, so it must not be kept
// beyond the contents it was made from.
struct GroupRow {
    std::size_t index;  // of the observation, from 1
    const Observation& obs;
    const SpotGroup& group;
};

// An observation without groups yields no row but still takes a number: if the second of three has
// none, the rows show 1 and 3. The numbers thus agree with those of the per-observation table. Of
// the angles, q is converted from radians, while b and l are already in degrees.
void printGroupRows(const DataFileContents& contents, CsvDialect dialect, PrintedOutput& out) {
    const CsvColumns<GroupRow> columns = joined<GroupRow>(
        observationColumns<GroupRow>(),
        {
            {"group",
             [](const GroupRow& r) { return number(static_cast<long long>(r.group.number)); }},
            {"q_deg",
             [](const GroupRow& r) { return number(r.group.q.toDouble() * degreesPerRadian); }},
            {"vz_cm",
             [](const GroupRow& r) {
                 // vz is relative to the radius: 0.5 on a drawing of radius 12.5 cm gives 6.25.
                 return number(r.group.vz.toDouble() * r.obs.radius.toDouble());
             }},
            {"b_deg", [](const GroupRow& r) { return number(r.group.b.toDouble()); }},
            {"l_deg", [](const GroupRow& r) { return number(r.group.l.toDouble()); }},
            {"spots",
             [](const GroupRow& r) {
                 return number(static_cast<long long>(shownSpots(r.group.spots)));
             }},
            {"central_spots",
             [](const GroupRow& r) {
                 return number(static_cast<long long>(shownSpots(r.group.centralSpots)));
             }},
        });
    out.print(csvHeader(columns, dialect));
    std::size_t index = 0;
    for (const Observation& obs : contents.list) {
        ++index;
        for (const SpotGroup& g : obs.groups) {
            out.print(csvRow(columns, GroupRow{index, obs, g}, dialect));
        }
    }
}

// The counts are held by value because they are computed for this row and stored nowhere else; the
// observation is borrowed.
struct ObservationLine {
    std::size_t index;  // from 1
    const Observation& obs;
    DrawingCounts counts;
};

// A count of the drawing evaluation.
CsvColumn<ObservationLine> drawingCount(std::string name, std::int16_t DrawingCounts::*count) {
    // The pointer to member is copied into the function, so the column stays usable after this
    // call returns.
    return {std::move(name), [count](const ObservationLine& r) {
                return number(static_cast<long long>(r.counts.*count));
            }};
}

// An Inter-Sol value: an empty field while the counts have not been entered.
CsvColumn<ObservationLine> interSolValue(std::string name, std::int16_t Observation::*value) {
    return {std::move(name), [value](const ObservationLine& r) {
                // One test covers the whole set of Inter-Sol values, so they are all filled or all
                // empty in a row. An entered zero is printed as 0 and stays distinct from an empty
                // field.
                return interSolEntered(r.obs) ? number(static_cast<long long>(r.obs.*value))
                                              : std::string();
            }};
}

// Observing conditions: an empty field where they have not been entered.
CsvColumn<ObservationLine> conditions(std::string name, std::uint8_t Observation::*value) {
    return {std::move(name), [value](const ObservationLine& r) {
                // Unlike the Inter-Sol values, each of these fields carries its own mark for a
                // missing entry, so one may be empty while the other is filled.
                const std::uint8_t c = r.obs.*value;
                return c == notEntered ? std::string() : number(static_cast<long long>(c));
            }};
}

void printObservationRows(const DataFileContents& contents, CsvDialect dialect,
                          PrintedOutput& out) {
    using L = ObservationLine;
    const CsvColumns<L> columns = joined<L>(
        observationColumns<L>(),
        {
            {"jd", [](const L& r) { return fixed(r.obs.julianDate, 6); }},
            {"rotation", [](const L& r) { return number(static_cast<long long>(r.obs.rotation)); }},
            {"p_deg", [](const L& r) { return number(r.obs.ephemNow.p * degreesPerRadian); }},
            {"b0_deg", [](const L& r) { return number(r.obs.ephemNow.b0 * degreesPerRadian); }},
            {"l0_deg", [](const L& r) { return number(r.obs.ephemNow.l0 * degreesPerRadian); }},
            drawingCount("g", &DrawingCounts::g),
            drawingCount("f", &DrawingCounts::f),
            drawingCount("r", &DrawingCounts::r),
            drawingCount("gc", &DrawingCounts::gc),
            drawingCount("fc", &DrawingCounts::fc),
            drawingCount("rc", &DrawingCounts::rc),
            drawingCount("gn", &DrawingCounts::gn),
            drawingCount("fn", &DrawingCounts::fn),
            drawingCount("rn", &DrawingCounts::rn),
            drawingCount("gs", &DrawingCounts::gs),
            drawingCount("fs", &DrawingCounts::fs),
            drawingCount("rs", &DrawingCounts::rs),
            interSolValue("gr", &Observation::gr),
            interSolValue("grfp", &Observation::grfp),
            interSolValue("grf", &Observation::grf),
            interSolValue("efp", &Observation::efp),
            interSolValue("ef", &Observation::ef),
            interSolValue("isp_index", &Observation::ispIndex),
            conditions("sidc_conditions", &Observation::sidcConditions),
            conditions("isp_conditions", &Observation::ispConditions),
        });
    out.print(csvHeader(columns, dialect));
    std::size_t index = 0;
    for (const Observation& obs : contents.list) {
        // The drawing is evaluated once per row and its counts serve all the count columns. Braces
        // evaluate from left to right, and the increment comes first, so numbering starts at 1.
        out.print(csvRow(columns, L{++index, obs, evaluateDrawing(obs)}, dialect));
    }
}

}  // namespace

int runExport(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("datový soubor .zor"));
    const QCommandLineOption csv = csvOption();
    const QCommandLineOption semicolon = semicolonOption();
    const QCommandLineOption perObservation(QStringLiteral("per-observation"),
                                            QStringLiteral("jeden řádek za pozorování"));
    parser.addOptions({csv, semicolon, bomOption(), perObservation});
    const QStringList files = parseCommand(parser, QStringLiteral("export"), arguments);
    // Equal answers mean that both separators were given or neither was; exactly one is required,
    // as there is no default.
    if (files.size() != 1 || parser.isSet(csv) == parser.isSet(semicolon)) {
        throw CliError{
            QStringLiteral("použití: export FILE --csv|--semicolon [--per-observation] [--bom]")};
    }
    const std::string_view bom = byteOrderMark(parser, true);
    const CsvDialect dialect = parser.isSet(semicolon) ? semicolonCsv : commaCsv;
    // Loading comes before the first print, so an exception from it leaves no half-written table.
    const LoadedFile loaded = loadDataFile(files.front());
    PrintedOutput out;
    // A byte order mark counts only as the very first bytes of the output, hence before the
    // header.
    out.print(bom);
    if (parser.isSet(perObservation)) {
        printObservationRows(loaded.contents, dialect, out);
    } else {
        printGroupRows(loaded.contents, dialect, out);
    }
    out.flush();
    return loaded.exitStatus();
}

}  // namespace macularium::cli
