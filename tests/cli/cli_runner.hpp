#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/resource.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace macularium::test {

struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs macularium-cli with the arguments and the given standard input.
CliRun runCli(const QStringList& arguments, const QByteArray& input = {});

// What the tool meets beyond its arguments, set up in its own process before it starts.
struct CliConditions {
    std::optional<rlim_t> fileSizeLimit;  // RLIMIT_FSIZE, with SIGXFSZ ignored
    std::optional<rlim_t> memoryLimit;    // RLIMIT_AS
    QByteArray standardInput;             // a file that gives standard input; empty: /dev/null
    QByteArray standardOutput;            // a file that takes standard output; empty: captured
    bool standardOutputClosed = false;
};

// Runs macularium-cli with arguments passed byte for byte (a name need not be UTF-8).
CliRun runCliBytes(const std::vector<QByteArray>& arguments, const CliConditions& conditions = {});

void writeBytes(const QString& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> readBytes(const QString& path);

// A copy of the data file in the folder with its last 5 bytes cut off.
QString damagedCopy(const QString& file, const QString& folder);

}  // namespace macularium::test
