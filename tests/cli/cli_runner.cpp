#include "tests/cli/cli_runner.hpp"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace macularium::test {

CliRun runCli(const QStringList& arguments, const QByteArray& input) {
    QProcess process;
    process.start(QStringLiteral(MACULARIUM_CLI), arguments);
    EXPECT_TRUE(process.waitForStarted());
    if (!input.isEmpty()) {
        process.write(input);
    }
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    CliRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

void writeBytes(const QString& path, const std::vector<std::uint8_t>& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

std::vector<std::uint8_t> readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray data = file.readAll();
    return {data.begin(), data.end()};
}

QString damagedCopy(const QString& file, const QString& folder) {
    std::vector<std::uint8_t> bytes = readBytes(file);
    bytes.resize(bytes.size() - 5);
    const QString damaged = folder + QStringLiteral("/poskozeny.zor");
    writeBytes(damaged, bytes);
    return damaged;
}

}  // namespace macularium::test
