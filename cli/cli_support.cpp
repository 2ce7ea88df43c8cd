/*
 * Backs the commands of macularium-cli: it turns argument text into checked values, loads data
 * files and writes results. A failure is thrown as a CliError with a finished Czech message, and
 * runGuarded, which wraps the whole command, prints it and turns it into an exit status, so the
 * helpers in between return plain values. Loading goes through loadDataFile, which treats damage
 * as a warning and a status rather than an error; output goes through writeTo, be it a file or
 * standard output. The state kept between calls is the Qt message handler replaced by
 * quietQtNotices and the text a PrintedOutput holds until its flush.
 */
#include "cli/cli_support.hpp"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <new>
#include <system_error>
#include <variant>

#include "astro/ephemeris.hpp"
#include "core/clock.hpp"
#include "evaluation/observation_series.hpp"
#include "evaluation/table_text.hpp"
#include "io/data_file_opening.hpp"
#include "io/file_name.hpp"
#include "render/image_threads.hpp"

namespace macularium::cli {

namespace {

void printLine(const QString& prefix, const QString& message) {
    // The line is put together first and handed over in one fwrite, as UTF-8 whatever the locale.
    // It goes to stderr, so messages do not mix with a table or image on standard output.
    const QByteArray line =
        (QStringLiteral("macularium-cli: ") + prefix + message + u'\n').toUtf8();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
}

}  // namespace

namespace {

// The parser's fault in Czech. Besides an unknown option it has two, a missing value and a value
// given to a switch; the tool loads no translation, so their English texts are fixed.
QString czechParseError(const QCommandLineParser& parser, const QString& command) {
    const QString more = QStringLiteral(" (macularium-cli %1 --help vypíše volby)").arg(command);
    // Unknown options are looked at first because the parser lists them by name, without their
    // dashes. These are put back by length: "x" is shown as "-x", "foo" as "--foo".
    if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty()) {
        const QString dashes =
            unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
        return QStringLiteral("neznámá volba „%1%2“").arg(dashes, unknown.first()) + more;
    }
    // These patterns must match the English wording of QCommandLineParser letter for letter.
    // Should that wording differ, nothing breaks: the general message at the end is used.
    static const QRegularExpression missing(QStringLiteral("^Missing value after '(.*)'\\.$"));
    static const QRegularExpression unexpected(
        QStringLiteral("^Unexpected value after '(.*)'\\.$"));
    if (const auto match = missing.match(parser.errorText()); match.hasMatch()) {
        return QStringLiteral("volbě „%1“ chybí hodnota").arg(match.captured(1)) + more;
    }
    if (const auto match = unexpected.match(parser.errorText()); match.hasMatch()) {
        // The parser quotes the argument with its value, so the part before the first "=" is kept:
        // "--csv=1" is reported as "--csv".
        return QStringLiteral("volba „%1“ nemá hodnotu")
                   .arg(match.captured(1).section(u'=', 0, 0)) +
               more;
    }
    return QStringLiteral("chybné argumenty") + more;
}

}  // namespace

QStringList argumentsOf(int argc, char* argv[], int first) {
    QStringList arguments;
    for (int i = first; i < argc; ++i) {
        arguments << io::argumentText(argv[i]);
    }
    return arguments;
}

// The command's own status is passed on unchanged. The arguments are converted inside the try, so
// memory that runs out there is reported like a failure of the command itself. Exceptions of other
// types are not caught here.
int runGuarded(int argc, char* argv[], int first,
               const std::function<int(const QStringList&)>& command) {
    try {
        return command(argumentsOf(argc, argv, first));
    } catch (const CliError& error) {
        printError(error.message);
    } catch (const std::bad_alloc&) {
        printError(io::czechFileError(ENOMEM));
    } catch (const std::system_error&) {
        printError(io::czechFileError(ENOMEM));  // a thread could not start
    }
    return exitUsage;
}

void requireImageThreads() {
    if (!render::startImageThreads()) {
        printError(io::czechFileError(ENOMEM));
        // stderr is unbuffered, so the message is already out; _Exit then skips destructors and
        // exit handlers, among them the wait for the pool.
        std::_Exit(exitUsage);  // Qt would wait at the end for the pool's thread that never ran
    }
}

QStringList parseCommand(QCommandLineParser& parser, const QString& command,
                         const QStringList& arguments) {
    // The parser takes the first element for the program's name and skips it. The command stands
    // in that place; without it the first real argument would be lost. parse() reports a fault by
    // its result, where process() would print its own text and exit.
    if (!parser.parse(QStringList{command} + arguments)) {
        throw CliError{czechParseError(parser, command)};
    }
    return parser.positionalArguments();
}

void printError(const QString& message) {
    printLine({}, message);
}

void printWarning(const QString& message) {
    printLine(QStringLiteral("varování: "), message);
}

namespace {

// "-" is the standard stream, any other name a file.
void writeTo(const QString& path, QByteArrayView bytes) {
    const auto saved = io::FileStore{}.save(io::nameBytes(path), bytes);
    // A QString in the result is the reason for a failure. The comparison with "-" below chooses
    // the wording of the message; the name itself is passed to save() unchanged.
    if (const auto* reason = std::get_if<QString>(&saved)) {
        throw CliError{
            path == u'-'
                ? QStringLiteral("standardní výstup nelze zapsat: %1").arg(*reason)
                : QStringLiteral("soubor %1 nelze zapsat: %2").arg(io::shownName(path), *reason)};
    }
}

}  // namespace

void writeFileAtomically(const QString& path, const std::vector<std::uint8_t>& bytes) {
    writeTo(path, QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

LoadedFile loadDataFile(const QString& path, OrientationSource source) {
    auto opened = io::openDataFile(io::FileStore{}, io::nameBytes(path), SystemClock{}, source);
    if (const auto* reason = std::get_if<QString>(&opened)) {
        throw CliError{
            path == u'-'
                ? QStringLiteral("standardní vstup nelze přečíst: %1").arg(*reason)
                : QStringLiteral("soubor %1 nelze přečíst: %2").arg(io::shownName(path), *reason)};
    }
    auto& file = std::get<io::OpenedDataFile>(opened);
    // The contents are moved out of the opened file, so from here on the damage has to be read
    // from loaded, not from file.
    LoadedFile loaded{std::move(file.contents), file.stamp};
    // Damage does not stop the command: the records read so far are returned with a warning, and
    // LoadedFile::exitStatus() later yields exitDamaged.
    if (loaded.contents.damage) {
        printWarning(QStringLiteral("soubor %1 je poškozený: %2; úplných záznamů: %3")
                         .arg(io::shownName(path),
                              QString::fromStdString(describeDamage(*loaded.contents.damage)),
                              QString::number(loaded.contents.completeRecords)));
    }
    return loaded;
}

OneObservation loadOneObservation(const QString& path, const std::optional<QString>& index) {
    const LoadedFile loaded = loadDataFile(path, OrientationSource::NotComputed);
    // The observation is copied, because chosenObservation returns a reference into loaded, which
    // ends with this function.
    OneObservation one{chosenObservation(loaded.contents.list, path, index), loaded.exitStatus()};
    // The file was loaded with NotComputed, so the chosen observation has to be computed here;
    // this spares the work for the others.
    recomputeObservation(one.obs);
    return one;
}

void PrintedOutput::print(std::string_view text) {
    pending_ += text;
    // The size is tested after the text is added, so a text is not split and a piece can exceed
    // the mebibyte: 1048570 bytes waiting and 100 more are written as 1048670.
    if (pending_.size() >= pieceSize) {
        flush();
    }
}

void PrintedOutput::flush() {
    writeStdout(pending_);
    pending_.clear();
}

void addFilesArguments(QCommandLineParser& parser) {
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("datové soubory .zor"),
                                 QStringLiteral("FILE..."));
}

QCommandLineOption imageOutputOption() {
    return {{QStringLiteral("o"), QStringLiteral("output")},
            QStringLiteral("výsledný obrázek .png nebo .svg"),
            QStringLiteral("OUT")};
}

QCommandLineOption imageFormatOption() {
    return {QStringLiteral("format"), QStringLiteral("png nebo svg (jinak podle přípony OUT)"),
            QStringLiteral("FORMÁT")};
}

bool isPngOutput(const QString& path, const std::optional<QString>& format) {
    // --format takes precedence over the name: "out.svg" with --format PNG gives a PNG. Case does
    // not matter in either.
    if (format) {
        if (format->compare(QStringLiteral("png"), Qt::CaseInsensitive) != 0 &&
            format->compare(QStringLiteral("svg"), Qt::CaseInsensitive) != 0) {
            throw CliError{QStringLiteral("--format očekává png nebo svg, ne „%1“")
                               .arg(io::shownName(*format))};
        }
        return format->compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0;
    }
    if (path == u'-') {
        throw CliError{
            QStringLiteral("výstup - (standardní výstup) potřebuje --format png nebo "
                           "--format svg")};
    }
    const bool png = path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive);
    if (!png && !path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        throw CliError{QStringLiteral("výstup %1 musí končit .png nebo .svg (nebo zadejte "
                                      "--format)")
                           .arg(io::shownName(path))};
    }
    return png;
}

QSize sizeOption(const QString& text, QSize smallest) {
    constexpr int largest = 10000;
    // Five digits at most keep toInt() from overflowing; 99999 still passes the pattern and is
    // then refused by the upper limit.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    // Text that does not match becomes QSize(), which is -1x-1, so it falls below the smallest
    // size and ends in the same error as a size out of range.
    const QSize size =
        match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
    if (size.width() < smallest.width() || size.height() < smallest.height() ||
        size.width() > largest || size.height() > largest) {
        throw CliError{QStringLiteral("--size očekává ŠÍŘKAxVÝŠKA v pixelech, od %1x%2 do %3x%3, "
                                      "ne „%4“")
                           .arg(QString::number(smallest.width()),
                                QString::number(smallest.height()), QString::number(largest),
                                io::shownName(text))};
    }
    return size;
}

namespace {

// The handler in force before quietQtNotices; dropQtNotices passes critical and fatal messages on
// to it.
QtMessageHandler qtMessages = nullptr;

void dropQtNotices(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        qtMessages(type, context, text);
    }
}

}  // namespace

Instant instantArgument(const QString& date, const std::optional<QString>& time) {
    // The form and the calendar are checked apart so that each has its own message: "15.6.2003"
    // fails here, while 2003-02-30 has the right form but is no day.
    const auto digits = dateDigits(date.toStdString());
    if (!digits) {
        throw CliError{
            QStringLiteral("neplatné datum „%1“ (očekáváno RRRR-MM-DD)").arg(io::shownName(date))};
    }
    const auto day = existingDate(*digits);
    if (!day) {
        throw CliError{QStringLiteral("datum %1 neexistuje").arg(date)};
    }
    Instant at;
    at.date = *day;
    if (time && !parseTime(time->toStdString(), at)) {
        throw CliError{
            QStringLiteral("neplatný čas „%1“ (očekáváno HH:MM)").arg(io::shownName(*time))};
    }
    return at;
}

// To be called once: a second call would store dropQtNotices as its own predecessor, and a
// critical message would then recurse without end.
void quietQtNotices() {
    qtMessages = qInstallMessageHandler(dropQtNotices);
}

int LoadedFiles::exitStatus() const {
    for (const LoadedFile& file : files) {
        if (file.damaged()) {
            return exitDamaged;
        }
    }
    return exitOk;
}

LoadedFiles loadDataFiles(const QStringList& paths) {
    LoadedFiles loaded;
    loaded.files.reserve(static_cast<std::size_t>(paths.size()));
    for (const QString& path : paths) {
        loaded.files.push_back(loadDataFile(path));
    }
    // The lists are collected after the last file is loaded, when the vector no longer grows and
    // the addresses of its elements stay put.
    std::vector<const ObservationList*> lists;
    for (const LoadedFile& file : loaded.files) {
        lists.push_back(&file.contents.list);
    }
    // These pointers lead into the lists held by loaded.files, so the result must outlive their
    // use. Moving it keeps them valid; in a copy they would still point into the original.
    loaded.inDateOrder = inDateOrder(lists);
    return loaded;
}

QCommandLineOption csvOption() {
    return {QStringLiteral("csv"), QStringLiteral("CSV oddělené čárkou")};
}

QCommandLineOption semicolonOption() {
    return {QStringLiteral("semicolon"),
            QStringLiteral("CSV oddělené středníkem, desetinná čárka (české tabulkové procesory)")};
}

QCommandLineOption bomOption() {
    return {QStringLiteral("bom"), QStringLiteral("CSV začne značkou pořadí bajtů UTF-8 (BOM)")};
}

QCommandLineOption textOption() {
    return {QStringLiteral("text"), QStringLiteral("zarovnaná textová tabulka (výchozí)")};
}

std::string_view byteOrderMark(const QCommandLineParser& parser, bool csvOutput) {
    // The option name must stay the one bomOption() declares. Without --bom the mark is empty, so
    // a caller can print the result in either case.
    if (!parser.isSet(QStringLiteral("bom"))) {
        return {};
    }
    if (!csvOutput) {
        throw CliError{QStringLiteral("--bom platí jen pro výstup CSV (--csv nebo --semicolon)")};
    }
    return utf8ByteOrderMark;
}

QCommandLineOption indexOption() {
    return {QStringLiteral("index"),
            QStringLiteral("pořadí pozorování v souboru (od 1; jinak poslední)"),
            QStringLiteral("N")};
}

// The result refers into the list, which the caller must keep alive.
const Observation& chosenObservation(const ObservationList& list, const QString& file,
                                     const std::optional<QString>& index) {
    // An empty list has to be refused first: with a count of 0 the step at the end would go before
    // the beginning.
    if (list.empty()) {
        throw CliError{
            QStringLiteral("soubor %1 neobsahuje žádná pozorování").arg(io::shownName(file))};
    }
    const auto count = static_cast<qsizetype>(list.size());
    // The last observation is the default. With five observations and no index, number is 5 and
    // the iterator moves four places; index "1" moves it none.
    qsizetype number = count;
    if (index) {
        bool valid = false;
        number = index->toLongLong(&valid);
        if (!valid || number < 1 || number > count) {
            throw CliError{QStringLiteral("--index musí být číslo 1 až %1, ne „%2“")
                               .arg(QString::number(count), io::shownName(*index))};
        }
    }
    return *std::next(list.begin(), number - 1);
}

std::string fixed(double value, int decimals) {
    return fixedNumber(value, decimals);
}

// Uses the same path as a file named "-", so a failed write throws a CliError here too.
void writeStdout(std::string_view text) {
    writeTo(QStringLiteral("-"), QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace macularium::cli
