/*
 * Prints one line of solar orientation per instant, either for a date and time given as arguments
 * or, with --batch, for each non-empty line of standard input. Both ways end in appendLine, which
 * computes the Julian date first and derives the orientation and rotation number from it. A batch
 * is read whole before the first line is computed, and it stops at the first line that doesn't
 * parse, after the results before it have been flushed.
 */
#include <QCommandLineParser>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "astro/calendar.hpp"
#include "astro/ephemeris.hpp"
#include "cli/cli_support.hpp"
#include "cli/commands.hpp"
#include "cli/instant_text.hpp"
#include "cli/observation_text.hpp"
#include "io/file_name.hpp"

namespace macularium::cli {

namespace {

// JD with 5 decimals, P, B0 and L0 in degrees with 4, the rotation number.
void appendLine(const Instant& at, std::string& out) {
    // The minutes of the day reach at most 23 * 60 + 59 = 1439, so the narrowing cast loses
    // nothing.
    const double jd = julianDate(at.date, static_cast<std::int16_t>(at.hour * 60 + at.minute));
    const SolarOrientation o = orientationAt(jd);
    std::string l0 = fixed(o.l0 * degreesPerRadian, 4);
    // An angle just under the full circle, such as 359.99996, rounds up to 360.0000 at four
    // decimals. The test is on the text because the number itself is still below 360.
    if (l0 == "360.0000") {
        l0 = "0.0000";
    }
    for (const std::string& field :
         {isoDate(at.date), twoDigits(at.hour) + ':' + twoDigits(at.minute), fixed(jd, 5),
          fixed(o.p * degreesPerRadian, 4), fixed(o.b0 * degreesPerRadian, 4), l0}) {
        out += field;
        out += ' ';
    }
    out += std::to_string(rotationNumber(jd));
    out += '\n';
}

// Standard input, up to the store's limit.
std::string readStandardInput() {
    // The store takes "-" as standard input and returns either the bytes or the reason it failed.
    const auto read = io::FileStore{}.read("-");
    if (const auto* reason = std::get_if<QString>(&read)) {
        throw CliError{QStringLiteral("standardní vstup nelze přečíst: %1").arg(*reason)};
    }
    return std::get<io::ReadFile>(read).bytes.toStdString();
}

int runBatch() {
    const std::string input = readStandardInput();
    PrintedOutput out;
    std::string printed;
    std::size_t lineNumber = 0;
    for (std::size_t pos = 0; pos < input.size();) {
        std::size_t end = input.find('\n', pos);
        if (end == std::string::npos) {
            end = input.size();
        }
        std::string_view line(input.data() + pos, end - pos);
        // Steps over the newline. After a last line without one, pos becomes size + 1, which also
        // ends the loop; a final newline adds no extra empty line.
        pos = end + 1;
        ++lineNumber;
        // Input with CR LF line ends would otherwise fail the length test below.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Empty lines are skipped but already counted, so the numbers in error messages match the
        // input.
        if (line.empty()) {
            continue;
        }
        Instant at;
        const std::string_view dateText = line.substr(0, 10);
        const auto digits = dateDigits(dateText);
        // The length, 10 for the date + 1 for the space + 5 for the time, has to be tested first:
        // indexing and substr(11) rely on it. A shorter line only yields a shorter dateText, which
        // dateDigits refuses.
        if (line.size() != 16 || line[10] != ' ' || !digits || !parseTime(line.substr(11), at)) {
            out.flush();
            throw CliError{QStringLiteral("řádek %1: očekáváno „RRRR-MM-DD HH:MM“, ne „%2“")
                               .arg(QString::number(lineNumber),
                                    io::shownName(QByteArray(
                                        line.data(), static_cast<qsizetype>(line.size()))))};
        }
        // The calendar is checked apart from the form, so 2023-02-30 gets a message saying that
        // the day doesn't exist rather than one about the format.
        const auto date = existingDate(*digits);
        if (!date) {
            out.flush();
            throw CliError{QStringLiteral("řádek %1: datum %2 neexistuje")
                               .arg(QString::number(lineNumber),
                                    QString::fromLatin1(dateText.data(),
                                                        static_cast<qsizetype>(dateText.size())))};
        }
        at.date = *date;
        printed.clear();
        appendLine(at, printed);
        out.print(printed);
    }
    out.flush();
    return exitOk;
}

}  // namespace

int runEphemeris(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("DATE"), QStringLiteral("datum RRRR-MM-DD (UT)"));
    parser.addPositionalArgument(QStringLiteral("TIME"),
                                 QStringLiteral("čas HH:MM (UT), jinak 00:00"),
                                 QStringLiteral("[TIME]"));
    const QCommandLineOption batch(
        QStringLiteral("batch"), QStringLiteral("řádky „RRRR-MM-DD HH:MM“ ze standardního vstupu"));
    parser.addOption(batch);
    const QStringList values = parseCommand(parser, QStringLiteral("ephemeris"), arguments);
    if (parser.isSet(batch)) {
        if (!values.isEmpty()) {
            throw CliError{
                QStringLiteral("ephemeris --batch čte okamžiky ze vstupu, ne z argumentů")};
        }
        return runBatch();
    }
    // Reached only without --batch: the date is required and the time optional.
    if (values.isEmpty() || values.size() > 2) {
        throw CliError{
            QStringLiteral("použití: ephemeris RRRR-MM-DD [HH:MM] nebo ephemeris --batch")};
    }
    const Instant at = instantArgument(
        values[0], values.size() == 2 ? std::optional<QString>(values[1]) : std::nullopt);
    std::string out;
    appendLine(at, out);
    writeStdout(out);
    return exitOk;
}

}  // namespace macularium::cli
