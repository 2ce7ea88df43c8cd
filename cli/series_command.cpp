/*
 * Holds three commands over sets of data files: series, observers and monthly. series either lists
 * the observations one per row or, with a period option, prints daily, monthly or yearly values of
 * the whole network. Network output goes through loadNetwork, which gathers the observers' daily
 * values and an optional reference, taken from a file or from one pilot observer; with a
 * reference, the values are scaled before they are averaged or printed. Each command checks its
 * options before it loads the data files, and returns the exit status of the loaded files.
 */
#include <QCommandLineParser>
#include <QRegularExpression>

#include <limits>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "cli/cli_support.hpp"
#include "cli/commands.hpp"
#include "cli/csv_table.hpp"
#include "cli/observation_text.hpp"
#include "core/decimal_text.hpp"
#include "evaluation/monthly_report.hpp"
#include "evaluation/network_series.hpp"
#include "evaluation/network_tables.hpp"
#include "evaluation/observation_series.hpp"
#include "evaluation/reference_series.hpp"
#include "io/file_name.hpp"
#include "io/file_store.hpp"

namespace macularium::cli {

namespace {

// A missing value becomes an empty field, which keeps it apart from a count of 0.
std::string optionalText(const std::optional<int>& value) {
    return value ? std::to_string(*value) : std::string();
}

CsvColumn<ObservationRow> countColumn(std::string name, Count count) {
    // The count is captured by value because the column outlives this call.
    return {std::move(name),
            [count](const ObservationRow& r) { return optionalText(countOf(r, count)); }};
}

// The overview's columns, one row per observation.
void printSeriesCsv(const std::vector<const Observation*>& observations, CsvDialect dialect,
                    PrintedOutput& out) {
    using R = ObservationRow;
    // The order here is the order of the fields. The header and the rows are both made from this
    // one vector, so they cannot disagree.
    CsvColumns<R> columns = {
        textColumn<R>("date", [](const R& r) { return isoDate(r.ut.date); }),
        textColumn<R>(
            "time_ut",
            [](const R& r) { return twoDigits(r.ut.hour) + ":" + twoDigits(r.ut.minute); }),
        textColumn<R>("observer", [](const R& r) { return r.observer; }),
        {"rotation", [](const R& r) { return std::to_string(r.rotation); }},
        {"sidc_conditions", [](const R& r) { return optionalText(r.sidcConditions); }},
        {"isp_conditions", [](const R& r) { return optionalText(r.ispConditions); }},
    };
    // The drawing's counts; of the Inter-Sol columns only the index.
    for (std::size_t i = 0; i < countColumns; ++i) {
        // The test relies on the order of the Count enumerators: whatever stands before Gr becomes
        // a column. A new enumerator placed there adds a column to the CSV output.
        if (const auto count = static_cast<Count>(i); count < Count::Gr) {
            columns.push_back(countColumn(countName(count), count));
        }
    }
    columns.push_back(countColumn("isp_index", Count::IspIndex));
    columns.push_back(
        {"data_check", [](const R& r) { return std::string(r.dataCheckPassed ? "1" : "0"); }});
    out.print(csvHeader(columns, dialect));
    // Rows are computed and printed one at a time, so the table is not held in memory.
    for (const Observation* obs : observations) {
        out.print(csvRow(columns, observationRow(*obs), dialect));
    }
}

// A month argument, RRRR-MM, as monthOfDay counts months.
int monthArgument(const QString& option, const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    // Without a match the captures are empty and toInt gives 0, so reading them before the test
    // below does no harm. "2024-13" matches the pattern and is refused by the range of the month.
    const int year = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    if (!match.hasMatch() || month < 1 || month > 12) {
        throw CliError{QStringLiteral("--%1 očekává RRRR-MM, měsíc 01 až 12, ne „%2“")
                           .arg(option, io::shownName(text))};
    }
    // Months are numbered in one unbroken count: "2024-03" gives 2024 * 12 + 2 = 24290, and the
    // month after December is the next number.
    return year * 12 + month - 1;
}

// The published daily series holds some 75,000 lines, about 3 MB.
constexpr std::int64_t maxReferenceSize = std::int64_t{64} << 20;

std::vector<DailyValue> readReference(const QString& path) {
    const auto read = io::FileStore{maxReferenceSize}.read(io::nameBytes(path));
    if (const auto* reason = std::get_if<QString>(&read)) {
        throw CliError{QStringLiteral("referenční řadu %1 nelze přečíst: %2")
                           .arg(io::shownName(path), *reason)};
    }
    // A reference into the result of the read, and the parser gets a view of the same bytes, so
    // that result has to stay alive until parsing is done.
    const QByteArray& bytes = std::get<io::ReadFile>(read).bytes;
    auto parsed = parseReferenceSeries(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // The parser answers with either a reason or the values. A reason is passed on with the name
    // of the file, so a malformed series stops the command instead of being used in part.
    if (const auto* reason = std::get_if<std::string>(&parsed)) {
        throw CliError{QStringLiteral("referenční řada %1: %2")
                           .arg(io::shownName(path), QString::fromStdString(*reason))};
    }
    return std::move(std::get<std::vector<DailyValue>>(parsed));
}

// loadNetwork and printNetworkSeries look this option and the next two up by name, not by object.
// A renamed option has to be renamed there too, and a command that calls loadNetwork must register
// both pilot and reference.
QCommandLineOption pilotOption() {
    return {QStringLiteral("pilot"), QStringLiteral("pilotní pozorovatel souborů jako reference"),
            QStringLiteral("JMÉNO")};
}

QCommandLineOption referenceOption() {
    return {QStringLiteral("reference"),
            QStringLiteral("denní řada relativních čísel ve formátu mezinárodní řady"),
            QStringLiteral("SOUBOR")};
}

QCommandLineOption bestOfDayOption() {
    return {QStringLiteral("best-of-day"),
            QStringLiteral("jedno pozorování za pozorovatele a den (nejlepší podmínky SIDC)")};
}

// The files of a network command, the observers' daily values and the reference, if any.
struct Network {
    // The loaded files are kept with the results because the commands take their exit status from
    // them at the end.
    LoadedFiles loaded;
    NetworkDays days;
    std::optional<std::vector<DailyValue>> reference;
};

// The loaded files as the network statistics take them, named by their last component.
std::vector<NetworkFile> networkFilesOf(const LoadedFiles& loaded, const QStringList& files) {
    // The entries point into loaded, which must outlive them. Both lists are read by the same
    // index, so files must be the list that loaded was made from, in the same order.
    std::vector<NetworkFile> networkFiles;
    for (qsizetype i = 0; i < files.size(); ++i) {
        // "data/2024/a.zor" is named "a.zor"; a name without a slash is taken whole.
        networkFiles.push_back({io::shownName(files[i].section(u'/', -1)).toStdString(),
                                &loaded.files[static_cast<std::size_t>(i)].contents.list});
    }
    return networkFiles;
}

Network loadNetwork(const QCommandLineParser& parser, const QStringList& files,
                    bool onePerObserverAndDay) {
    // Both options fill the same reference, so with both given one would silently replace the
    // other.
    if (parser.isSet(QStringLiteral("pilot")) && parser.isSet(QStringLiteral("reference"))) {
        throw CliError{QStringLiteral("--pilot a --reference nelze zadat zároveň")};
    }
    Network network;
    // The reference file is read before the data files, so an unreadable or malformed one is
    // reported without loading them first.
    if (parser.isSet(QStringLiteral("reference"))) {
        network.reference = readReference(parser.value(QStringLiteral("reference")));
    }
    network.loaded = loadDataFiles(files);
    // The files are stored in network before pointers to their lists are taken, so the pointers
    // refer to the member and not to a temporary.
    network.days = networkDays(networkFilesOf(network.loaded, files), onePerObserverAndDay);
    if (parser.isSet(QStringLiteral("pilot"))) {
        const QString name = parser.value(QStringLiteral("pilot"));
        // The pilot is searched for among the observers of the loaded files, so this has to follow
        // networkDays. An unknown name is an error; going on without a reference would print
        // unscaled values as if they were scaled.
        const auto pilot = findObserver(network.days, name.toStdString());
        if (!pilot) {
            throw CliError{QStringLiteral("pilotní pozorovatel „%1“ v souborech není")
                               .arg(io::shownName(name))};
        }
        network.reference = pilotSeries(network.days, *pilot);
    }
    return network;
}

// The daily values a series is made of: the network's r, or r_k with a reference.
std::vector<DaySummary> seriesDays(const Network& network) {
    if (!network.reference) {
        return networkDaily(network.days);
    }
    // The widest range of int leaves no month out, so the scaling rests on every month of the
    // data, whichever period is printed later.
    const std::vector<ObserverMonth> months =
        observerMonths(network.days, &*network.reference, std::numeric_limits<int>::min(),
                       std::numeric_limits<int>::max());
    return scaledDaily(network.days, months);
}

// "2024;03" of a month as monthOfDay counts them.
std::string silsoMonth(int month) {
    std::string text = monthLabel(month);
    // Counting from the end finds the separator whatever the length of the year: in "2024-03" the
    // index is 7 - 3 = 4. The label has to end in a separator and two digits.
    text[text.size() - 3] = ';';
    return text;
}

// Every calendar day from the first value to the last in the daily layout of the international
// series: year;month;day;decimal year;value;sigma;N;marker.
void printSilsoDays(std::span<const DaySummary> daily, PrintedOutput& out) {
    // front() and back() below need at least one value; an empty series prints nothing.
    if (daily.empty()) {
        return;
    }
    // Walks the values in step with the calendar. They must be in ascending order with one entry a
    // day. Values for days 10 and 12 give a value, a gap line for 11, and a value. With day 10
    // twice, next would stay on the second entry and all later days would come out as gaps.
    std::size_t next = 0;
    for (std::int64_t day = daily.front().day; day <= daily.back().day; ++day) {
        const CalendarDate date = dateOfDay(day);
        std::string line = silsoMonth(monthOfDay(day)) + ";" + twoDigits(date.day) + ";" +
                           roundedDecimals(decimalYearOfDay(day), 3) + ";";
        if (next < daily.size() && daily[next].day == day) {
            const DaySummary& value = daily[next++];
            line += oneDecimal(value.mean) + ";" + oneDecimal(value.sigma) + ";" +
                    std::to_string(value.observers);
        } else {
            // A day without a value keeps its line, with -1 for the value and for sigma and 0
            // observers, so the calendar has no holes.
            line += "-1;-1.0;0";
        }
        out.print(line + ";0\n");
    }
}

// Every month in the monthly layout: year;month;decimal year;value;sigma;N;marker.
void printSilsoMonths(std::span<const PeriodMean> months, PrintedOutput& out) {
    for (const PeriodMean& month : months) {
        std::string line = silsoMonth(month.period) + ";" +
                           roundedDecimals(decimalYearOfMonth(month.period), 3) + ";";
        // The third number counts days here, not observers as in the daily layout. A month without
        // a mean has -1 in all three places, unlike a missing day, whose count is 0.
        line += month.mean ? oneDecimal(*month.mean) + ";" + oneDecimal(month.sigma) + ";" +
                                 std::to_string(month.days)
                           : std::string("-1.0;-1.0;-1");
        out.print(line + ";0\n");
    }
}

// Prints the network's series for one period. The options are checked first, then the network is
// loaded and reduced to daily values, from which the monthly and yearly means are made.
int printNetworkSeries(const QCommandLineParser& parser, const QStringList& files) {
    const bool daily = parser.isSet(QStringLiteral("daily"));
    const bool monthly = parser.isSet(QStringLiteral("monthly"));
    const bool silso = parser.isSet(QStringLiteral("silso"));
    const bool semicolon = parser.isSet(QStringLiteral("semicolon"));
    // Counting the set options asks for exactly one period and at most one format: --daily
    // --yearly counts 2 and is refused. No format at all is allowed and gives CSV with commas.
    if (int(daily) + int(monthly) + int(parser.isSet(QStringLiteral("yearly"))) != 1 ||
        int(silso) + int(semicolon) + int(parser.isSet(QStringLiteral("csv"))) > 1) {
        throw CliError{
            QStringLiteral("použití: series FILE... --daily|--monthly|--yearly [--best-of-day] "
                           "[--pilot JMÉNO|--reference SOUBOR] [--csv|--semicolon|--silso] "
                           "[--bom]")};
    }
    if (silso && !daily && !monthly) {
        throw CliError{QStringLiteral("--silso má jen denní a měsíční řadu (--daily, --monthly)")};
    }
    // Whether a mark is allowed depends on the format, so --silso is passed on as not being CSV.
    // The mark is printed in the table branch alone.
    const std::string_view bom = byteOrderMark(parser, !silso);
    // k is defined on the observers' daily values, so a reference takes one per observer and day.
    const bool onePerDay = parser.isSet(QStringLiteral("best-of-day")) ||
                           parser.isSet(QStringLiteral("pilot")) ||
                           parser.isSet(QStringLiteral("reference"));
    const Network network = loadNetwork(parser, files, onePerDay);
    const CsvDialect dialect = semicolon ? semicolonCsv : commaCsv;
    const std::vector<DaySummary> days = seriesDays(network);
    PrintedOutput out;
    if (silso && daily) {
        printSilsoDays(days, out);
    } else if (silso) {
        printSilsoMonths(monthlyMeans(days), out);
    } else {
        const char mark = dialect.decimalMark;
        const TableCells table =
            daily     ? dailyTable(network.days, network.reference ? &days : nullptr, mark)
            : monthly ? monthlyMeansTable(monthlyMeans(days), mark)
                      : yearlyMeansTable(yearlyMeans(days), mark);
        out.print(bom);
        out.print(csvTable(table, {0}, dialect.separator));
    }
    out.flush();
    return network.loaded.exitStatus();
}

}  // namespace

// Serves two kinds of output. A period option hands the work to printNetworkSeries; without one,
// the observations themselves are listed and a CSV format must be chosen.
int runSeries(const QStringList& arguments) {
    const QString usage = QStringLiteral("použití: series FILE... --csv|--semicolon [--bom]");
    QCommandLineParser parser;
    addFilesArguments(parser);
    const QCommandLineOption csv = csvOption();
    const QCommandLineOption semicolon = semicolonOption();
    parser.addOptions(
        {csv, semicolon, bomOption(), pilotOption(), referenceOption(), bestOfDayOption(),
         QCommandLineOption(QStringLiteral("daily"), QStringLiteral("denní řada sítě")),
         QCommandLineOption(QStringLiteral("monthly"),
                            QStringLiteral("měsíční průměry a 13měsíční vyhlazený průměr")),
         QCommandLineOption(QStringLiteral("yearly"), QStringLiteral("roční průměry")),
         QCommandLineOption(QStringLiteral("silso"),
                            QStringLiteral("řádky ve formátu mezinárodní řady"))});
    const QStringList files = parseCommand(parser, QStringLiteral("series"), arguments);
    if (files.isEmpty()) {
        throw CliError{usage};
    }
    // One period option is enough to switch over. Conflicts such as --daily with --monthly are
    // left to the count in printNetworkSeries.
    for (const QString& mode :
         {QStringLiteral("daily"), QStringLiteral("monthly"), QStringLiteral("yearly")}) {
        if (parser.isSet(mode)) {
            return printNetworkSeries(parser, files);
        }
    }
    // These options have no effect on the list of observations, so they are refused here instead
    // of being ignored.
    for (const QString& option : {QStringLiteral("pilot"), QStringLiteral("reference"),
                                  QStringLiteral("best-of-day"), QStringLiteral("silso")}) {
        if (parser.isSet(option)) {
            throw CliError{
                QStringLiteral("--%1 patří k řadě --daily, --monthly nebo --yearly").arg(option)};
        }
    }
    // Equal means neither or both are set, so exactly one of the two formats gets past.
    if (parser.isSet(csv) == parser.isSet(semicolon)) {
        throw CliError{usage};
    }
    const std::string_view bom = byteOrderMark(parser, true);
    const LoadedFiles loaded = loadDataFiles(files);
    PrintedOutput out;
    out.print(bom);
    printSeriesCsv(loaded.inDateOrder, parser.isSet(semicolon) ? semicolonCsv : commaCsv, out);
    out.flush();
    return loaded.exitStatus();
}

// Prints a table of the observers by month. The range comes from --from and --to, and an end that
// is not given is taken from the data.
int runObservers(const QStringList& arguments) {
    QCommandLineParser parser;
    addFilesArguments(parser);
    const QCommandLineOption from(QStringLiteral("from"), QStringLiteral("první měsíc (UT)"),
                                  QStringLiteral("RRRR-MM"));
    const QCommandLineOption to(QStringLiteral("to"), QStringLiteral("poslední měsíc (UT)"),
                                QStringLiteral("RRRR-MM"));
    const QCommandLineOption csv = csvOption();
    const QCommandLineOption semicolon = semicolonOption();
    const QCommandLineOption text = textOption();
    parser.addOptions(
        {from, to, pilotOption(), referenceOption(), csv, semicolon, text, bomOption()});
    const QStringList files = parseCommand(parser, QStringLiteral("observers"), arguments);
    if (files.isEmpty() ||
        int(parser.isSet(csv)) + int(parser.isSet(semicolon)) + int(parser.isSet(text)) > 1) {
        throw CliError{QStringLiteral(
            "použití: observers FILE... [--from RRRR-MM] [--to RRRR-MM] [--pilot JMÉNO | "
            "--reference SOUBOR] [--csv|--semicolon|--text] [--bom]")};
    }
    // Without a format option the table is printed as aligned text, so --text merely states the
    // default.
    const bool csvOutput = parser.isSet(csv) || parser.isSet(semicolon);
    const std::string_view bom = byteOrderMark(parser, csvOutput);
    std::optional<int> first;
    std::optional<int> last;
    if (parser.isSet(from)) {
        first = monthArgument(QStringLiteral("from"), parser.value(from));
    }
    if (parser.isSet(to)) {
        last = monthArgument(QStringLiteral("to"), parser.value(to));
    }
    // One observation per observer and day is fixed here, as for a series with a reference; this
    // command has no --best-of-day option.
    const Network network = loadNetwork(parser, files, true);
    // A month given by the user wins over the one from the data. Taking the first and last entries
    // as the limits relies on the values being in order of day. Without values, front() and back()
    // must not be called, and a limit that was not given stays unset.
    if (!network.days.values.empty()) {
        first = first.value_or(monthOfDay(network.days.values.front().day));
        last = last.value_or(monthOfDay(network.days.values.back().day));
    }
    std::vector<ObserverMonth> rows;
    // With no data and at most one limit given there is no range, so rows stays empty and the
    // table is made without any.
    if (first && last) {
        rows = observerMonths(network.days, network.reference ? &*network.reference : nullptr,
                              *first, *last);
    }
    // Text output uses the comma dialect too, and so its decimal mark.
    const CsvDialect dialect = parser.isSet(semicolon) ? semicolonCsv : commaCsv;
    const TableCells table =
        observersTable(network.days, rows, network.reference.has_value(), dialect.decimalMark);
    if (csvOutput) {
        // The last column is found from the width of the first row, so the table must have one
        // even if there are no observers to list.
        writeStdout(std::string(bom) +
                    csvTable(table, {0, 1, table.front().size() - 1}, dialect.separator));
    } else {
        std::string title = "Pozorovatelé";
        // The range is left out of the title when it is unknown.
        if (first && last) {
            title += " " + monthLabel(*first) + " až " + monthLabel(*last);
        }
        writeStdout(title + "\n\n" + alignedText(table, 2));
    }
    return network.loaded.exitStatus();
}

// Prints the report for one month, which has to be named: there is no default taken from the data.
int runMonthly(const QStringList& arguments) {
    QCommandLineParser parser;
    addFilesArguments(parser);
    const QCommandLineOption month(QStringLiteral("month"), QStringLiteral("měsíc (UT)"),
                                   QStringLiteral("RRRR-MM"));
    const QCommandLineOption csv = csvOption();
    const QCommandLineOption semicolon = semicolonOption();
    const QCommandLineOption text = textOption();
    parser.addOptions({month, csv, semicolon, text, bomOption(), bestOfDayOption()});
    const QStringList files = parseCommand(parser, QStringLiteral("monthly"), arguments);
    const int formats =
        int(parser.isSet(csv)) + int(parser.isSet(semicolon)) + int(parser.isSet(text));
    if (files.isEmpty() || !parser.isSet(month) || formats > 1) {
        throw CliError{
            QStringLiteral("použití: monthly FILE... --month RRRR-MM [--best-of-day] "
                           "[--csv|--semicolon|--text] [--bom]")};
    }
    const int wanted = monthArgument(QStringLiteral("month"), parser.value(month));
    // Copied into a string because a string_view cannot be joined to a string with + below.
    const std::string bom(byteOrderMark(parser, parser.isSet(csv) || parser.isSet(semicolon)));
    const LoadedFiles loaded = loadDataFiles(files);
    const int year = yearOfMonth(wanted);
    const int monthNumber = monthInYear(wanted);
    // With --best-of-day the report is built from the daily values per observer, which networkDays
    // derives from the files. Otherwise it is built directly from the observations in order of
    // date.
    const MonthlyReport report =
        parser.isSet(QStringLiteral("best-of-day"))
            ? bestOfDayMonthlyReport(networkDays(networkFilesOf(loaded, files)), year, monthNumber)
            : monthlyReport(loaded.inDateOrder, year, monthNumber);
    // At most one format is set by now, so the order of the tests does not matter. The byte order
    // mark is put before the CSV forms and not before the text.
    writeStdout(parser.isSet(csv)         ? bom + monthlyCsv(report, ',')
                : parser.isSet(semicolon) ? bom + monthlyCsv(report, ';')
                                          : monthlyText(report));
    return loaded.exitStatus();
}

}  // namespace macularium::cli
