#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace macularium::test {

struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs macularium-cli with the arguments and the given standard input.
CliRun runCli(const QStringList& arguments, const QByteArray& input = {});

void writeBytes(const QString& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> readBytes(const QString& path);

// A copy of the data file in the folder with its last 5 bytes cut off.
QString damagedCopy(const QString& file, const QString& folder);

}  // namespace macularium::test
