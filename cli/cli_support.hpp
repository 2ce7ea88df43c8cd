#pragma once

#include <QByteArray>
#include <QCommandLineParser>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <string>
#include <string_view>

#include "astro/load.hpp"
#include "cli/instant_text.hpp"
#include "core/data_file.hpp"
#include "io/file_store.hpp"

namespace macularium::cli {

// Exit statuses of macularium-cli.
enum ExitStatus : int {
    exitOk = 0,
    exitUsage = 2,    // a bad argument, or a file that cannot be read or written
    exitDamaged = 3,  // a damaged data file: what could be read is used
    exitNoDisk = 4,   // fit: the image shows no protocol disk
};

// Raised for the one-line errors that end a command with exitUsage.
struct CliError {
    QString message;
};

// The command line from argv[first] on, every byte of a file name kept (io::argumentText).
QStringList argumentsOf(int argc, char* argv[], int first);

// Runs a command on the command line from argv[first] on (argumentsOf): a CliError ends it with
// exitUsage and its message, and so does memory, or a thread, that could not be had ("nedostatek
// paměti"), so that no command ends without a word or leaves a part of its output.
int runGuarded(int argc, char* argv[], int first,
               const std::function<int(const QStringList&)>& command);

// Parses a command's arguments; a parse error becomes a CliError. Returns the positional ones.
// Before a command draws: the threads of Qt's image work started, or the command ends here with
// exitUsage and "nedostatek paměti" (render::startImageThreads).
void requireImageThreads();

QStringList parseCommand(QCommandLineParser& parser, const QString& command,
                         const QStringList& arguments);

void printError(const QString& message);
void printWarning(const QString& message);

// Replaces the file in one step (io::FileStore::save); "-" is standard output.
void writeFileAtomically(const QString& path, const std::vector<std::uint8_t>& bytes);

// A data file read whole and computed; prints the warning of a damaged file.
struct LoadedFile {
    DataFileContents contents;
    io::FileStamp stamp;  // the file as it was read
    bool damaged() const { return contents.damage.has_value(); }
    int exitStatus() const { return damaged() ? exitDamaged : exitOk; }
};
LoadedFile loadDataFile(const QString& path,
                        OrientationSource source = OrientationSource::Recompute);

// Observation N of a data file (as chosenObservation picks it) with its orientations and groups
// computed; the file's other observations are only read.
struct OneObservation {
    Observation obs;
    int exitStatus = exitOk;
};
OneObservation loadOneObservation(const QString& path, const std::optional<QString>& index);

// Data files read whole, their observations merged in UT date order (file order among equals).
struct LoadedFiles {
    std::vector<LoadedFile> files;
    std::vector<const Observation*> inDateOrder;
    int exitStatus() const;
};
LoadedFiles loadDataFiles(const QStringList& paths);

// The output formats of the commands that write tables: --csv (',' and a decimal point),
// --semicolon (';' and a decimal comma), --bom (the UTF-8 byte order mark before a CSV table) and
// --text (an aligned text table).
QCommandLineOption csvOption();
QCommandLineOption semicolonOption();
QCommandLineOption bomOption();
QCommandLineOption textOption();
// The byte order mark when --bom is set; a CliError when it is set for an output that is no CSV.
std::string_view byteOrderMark(const QCommandLineParser& parser, bool csvOutput);

// --index N, the observation's place in its file.
QCommandLineOption indexOption();

// Observation N (from 1) of a file's list, the last one when no N is given; a CliError for an empty
// list or an N out of range.
const Observation& chosenObservation(const ObservationList& list, const QString& file,
                                     const std::optional<QString>& index);

// A command on one or more data files: the FILE... arguments. (Its --help is the tool's, in
// command_help.cpp.)
void addFilesArguments(QCommandLineParser& parser);

// -o/--output OUT.png|OUT.svg and --format png|svg, and whether the image asked for is a PNG (else
// an SVG): as --format says, or by the name's ending. A CliError for any other format or ending,
// and for "-", standard output, without --format.
QCommandLineOption imageOutputOption();
QCommandLineOption imageFormatOption();
bool isPngOutput(const QString& path, const std::optional<QString>& format);

// --size ŠxV: an image size from smallest up to 10000x10000 pixels.
QSize sizeOption(const QString& text, QSize smallest);

// The UT instant of a "YYYY-MM-DD" argument and an optional "HH:MM" one (00:00 without it); a
// CliError that says whether the date is malformed or names no day of the calendar.
Instant instantArgument(const QString& date, const std::optional<QString>& time);

// Keeps Qt's notices about the platform (no runtime folder, no display) out of the tool's
// one-line messages; its critical messages still come through.
void quietQtNotices();

// A value with a fixed number of decimals, whatever the locale.
std::string fixed(double value, int decimals);
// Every byte reaches standard output, or the command ends with exitUsage and says why.
void writeStdout(std::string_view text);

// Standard output in pieces of a mebibyte or so, so that a command's output is never held whole;
// flush() prints the rest and must end the command's output.
class PrintedOutput {
 public:
    void print(std::string_view text);
    void flush();

 private:
    static constexpr std::size_t pieceSize = std::size_t{1} << 20;
    std::string pending_;
};

}  // namespace macularium::cli
