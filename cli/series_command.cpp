#include <QCommandLineParser>
#include <QRegularExpression>

#include <string>
#include <utility>
#include <vector>

#include "cli/cli_support.hpp"
#include "cli/commands.hpp"
#include "cli/csv_table.hpp"
#include "cli/observation_text.hpp"
#include "evaluation/monthly_report.hpp"
#include "evaluation/observation_series.hpp"
#include "io/file_name.hpp"

namespace macularium::cli {

namespace {

std::string optionalText(const std::optional<int>& value) {
    return value ? std::to_string(*value) : std::string();
}

CsvColumn<ObservationRow> countColumn(std::string name, Count count) {
    return {std::move(name),
            [count](const ObservationRow& r) { return optionalText(countOf(r, count)); }};
}

// The overview's columns, one row per observation.
std::string seriesCsv(const std::vector<const Observation*>& observations) {
    using R = ObservationRow;
    CsvColumns<R> columns = {
        {"date", [](const R& r) { return isoDate(r.ut.date); }},
        {"time_ut", [](const R& r) { return twoDigits(r.ut.hour) + ":" + twoDigits(r.ut.minute); }},
        {"observer", [](const R& r) { return r.observer; }},
        {"rotation", [](const R& r) { return std::to_string(r.rotation); }},
        {"sidc_conditions", [](const R& r) { return optionalText(r.sidcConditions); }},
        {"isp_conditions", [](const R& r) { return optionalText(r.ispConditions); }},
    };
    // The drawing's counts; of the Inter-Sol columns only the index.
    for (std::size_t i = 0; i < countColumns; ++i) {
        if (const auto count = static_cast<Count>(i); count < Count::Gr) {
            columns.push_back(countColumn(countName(count), count));
        }
    }
    columns.push_back(countColumn("isp_index", Count::IspIndex));
    columns.push_back(
        {"data_check", [](const R& r) { return std::string(r.dataCheckPassed ? "1" : "0"); }});
    std::string text = csvHeader(columns);
    for (const Observation* obs : observations) {
        text += csvRow(columns, observationRow(*obs));
    }
    return text;
}

}  // namespace

int runSeries(const QStringList& arguments) {
    QCommandLineParser parser;
    addFilesArguments(parser);
    const QCommandLineOption csv(QStringLiteral("csv"), QStringLiteral("výstup ve formátu CSV"));
    parser.addOption(csv);
    const QStringList files = parseCommand(parser, QStringLiteral("series"), arguments);
    if (files.isEmpty() || !parser.isSet(csv)) {
        throw CliError{QStringLiteral("použití: series FILE... --csv")};
    }
    const LoadedFiles loaded = loadDataFiles(files);
    writeStdout(seriesCsv(loaded.inDateOrder));
    return loaded.exitStatus();
}

int runMonthly(const QStringList& arguments) {
    QCommandLineParser parser;
    addFilesArguments(parser);
    const QCommandLineOption month(QStringLiteral("month"), QStringLiteral("měsíc (UT)"),
                                   QStringLiteral("RRRR-MM"));
    const QCommandLineOption csv(QStringLiteral("csv"), QStringLiteral("CSV oddělené čárkou"));
    const QCommandLineOption semicolon(
        QStringLiteral("semicolon"),
        QStringLiteral("CSV oddělené středníkem, desetinná čárka (české tabulkové procesory)"));
    const QCommandLineOption text(QStringLiteral("text"),
                                  QStringLiteral("zarovnaná textová tabulka (výchozí)"));
    parser.addOptions({month, csv, semicolon, text});
    const QStringList files = parseCommand(parser, QStringLiteral("monthly"), arguments);
    const int formats =
        int(parser.isSet(csv)) + int(parser.isSet(semicolon)) + int(parser.isSet(text));
    if (files.isEmpty() || !parser.isSet(month) || formats > 1) {
        throw CliError{
            QStringLiteral("použití: monthly FILE... --month RRRR-MM [--csv|--semicolon|--text]")};
    }
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    const QRegularExpressionMatch match = pattern.match(parser.value(month));
    const int year = match.captured(1).toInt();
    const int monthNumber = match.captured(2).toInt();
    if (!match.hasMatch() || monthNumber < 1 || monthNumber > 12) {
        throw CliError{QStringLiteral("--month očekává RRRR-MM, měsíc 01 až 12, ne „%1“")
                           .arg(io::shownName(parser.value(month)))};
    }
    const LoadedFiles loaded = loadDataFiles(files);
    const MonthlyReport report = monthlyReport(loaded.inDateOrder, year, monthNumber);
    writeStdout(parser.isSet(csv)         ? monthlyCsv(report, ',')
                : parser.isSet(semicolon) ? monthlyCsv(report, ';')
                                          : monthlyText(report));
    return loaded.exitStatus();
}

}  // namespace macularium::cli
