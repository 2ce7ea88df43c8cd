#include <QCommandLineParser>
#include <QRegularExpression>

#include <string>
#include <vector>

#include "cli/cli_support.hpp"
#include "cli/commands.hpp"
#include "cli/observation_text.hpp"
#include "evaluation/monthly_report.hpp"
#include "evaluation/observation_series.hpp"
#include "evaluation/table_text.hpp"
#include "io/file_name.hpp"

namespace macularium::cli {

namespace {

std::string optionalText(const std::optional<int>& value) {
    return value ? std::to_string(*value) : std::string();
}

// The overview's columns, one row per observation.
std::string seriesCsv(const std::vector<const Observation*>& observations) {
    std::vector<std::string> header = {"date",     "time_ut",         "observer",
                                       "rotation", "sidc_conditions", "isp_conditions"};
    for (std::size_t i = 0; i < countColumns; ++i) {
        const auto count = static_cast<Count>(i);
        if (count < Count::Gr) {
            header.emplace_back(countName(count));
        }
    }
    header.emplace_back("isp_index");
    header.emplace_back("data_check");
    std::string text = csvRecord(header);
    for (const Observation* obs : observations) {
        const ObservationRow row = observationRow(*obs);
        std::vector<std::string> cells = {isoDate(row.ut.date),
                                          twoDigits(row.ut.hour) + ":" + twoDigits(row.ut.minute),
                                          row.observer,
                                          std::to_string(row.rotation),
                                          optionalText(row.sidcConditions),
                                          optionalText(row.ispConditions)};
        for (std::size_t i = 0; i < countColumns; ++i) {
            const auto count = static_cast<Count>(i);
            if (count < Count::Gr || count == Count::IspIndex) {
                cells.push_back(optionalText(countOf(row, count)));
            }
        }
        cells.emplace_back(row.dataCheckPassed ? "1" : "0");
        text += csvRecord(cells);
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
