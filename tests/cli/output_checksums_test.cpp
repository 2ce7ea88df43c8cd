// Every output of the commands on the regression files, the sample and a generated archive,
// compared by checksum with the outputs of the program before it was made faster: speed-ups may
// change no stored byte and no printed value.

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/data_file.hpp"
#include "tests/cli/cli_runner.hpp"
#include "tests/core/test_clock.hpp"
#include "tests/regression_fixtures.hpp"

namespace macularium {
namespace {

// 2,000 observations over years 1 to 9999, 0 to 20 groups each, with groups at the centre, at the
// limb and in between, so that every branch of the reduction and the arc sine near +-1 occur.
std::vector<std::uint8_t> generatedArchive() {
    const test::FixedClock clock({2026, 12, 30, 9, 0});
    std::mt19937 random(14);
    std::uniform_int_distribution<int> groupCount(0, 20);
    std::uniform_int_distribution<int> year(1, 9999);
    std::uniform_int_distribution<int> month(0, 11);
    std::uniform_int_distribution<int> day(1, 28);
    std::uniform_int_distribution<int> hour(0, 23);
    std::uniform_int_distribution<int> minute(0, 59);
    std::uniform_real_distribution<double> angle(0.0, 360.0);
    const double fractions[] = {0.0, 1.0, 0.999999, 1e-9, 0.5};
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    ObservationList list;
    for (int i = 0; i < 2000; ++i) {
        Observation obs = Observation::create(clock);
        obs.observer = *ObserverName::fromUtf8("Nováková/Úpice");
        obs.date = {static_cast<std::uint16_t>(day(random)),
                    static_cast<std::uint16_t>(year(random)),
                    static_cast<std::uint16_t>(month(random))};
        obs.time.hour = static_cast<std::int16_t>(hour(random));
        obs.time.minute = static_cast<std::uint16_t>(minute(random));
        const auto pos = list.append(std::move(obs));
        const int groups = groupCount(random);
        for (int g = 0; g < groups; ++g) {
            const double vz = g < 5 ? fractions[(i + g) % 5] : fraction(random);
            list.addGroup(pos, *GroupInput::fromDegrees(angle(random), vz,
                                                        static_cast<std::uint16_t>(g + 1), 3, 1));
        }
    }
    return writeDataFile(list);
}

struct Command {
    const char* name;
    QStringList arguments;  // FILE stands for the data file, OUT for a file the command writes
};

const Command commands[] = {
    {"dump", {"dump", "FILE"}},
    {"dump-as-stored", {"dump", "--as-stored", "FILE"}},
    {"report", {"report", "FILE"}},
    {"export", {"export", "FILE", "--csv"}},
    {"export-per-observation", {"export", "FILE", "--csv", "--per-observation"}},
    {"convert", {"convert", "FILE", "OUT.zor"}},
    {"render-first-svg", {"render", "FILE", "--index", "1", "-o", "OUT.svg"}},
    {"render-last-png", {"render", "FILE", "--size", "300x200", "-o", "OUT.png"}},
};

QString checksum(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// One line per file and command: the exit code, then the checksum of standard output and of the
// file written.
QString outputLine(const QString& name, const QString& file, const Command& command,
                   const QTemporaryDir& folder) {
    QStringList arguments;
    QString written;
    for (const QString& argument : command.arguments) {
        if (argument == QStringLiteral("FILE")) {
            arguments << file;
        } else if (argument.startsWith(QStringLiteral("OUT"))) {
            written = folder.filePath(argument);
            QFile::remove(written);
            arguments << written;
        } else {
            arguments << argument;
        }
    }
    const test::CliRun run = test::runCli(arguments);
    QFile out(written);
    const QString writtenSum =
        !written.isEmpty() && out.open(QIODevice::ReadOnly) ? checksum(out.readAll()) : "-";
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(name, QString::fromLatin1(command.name))
        .arg(run.exitCode)
        .arg(checksum(run.out), writtenSum);
}

QStringList recordedLines() {
    QFile table(QStringLiteral(MACULARIUM_TEST_DATA_DIR "/output_checksums.txt"));
    EXPECT_TRUE(table.open(QIODevice::ReadOnly | QIODevice::Text));
    return QString::fromUtf8(table.readAll()).split('\n', Qt::SkipEmptyParts);
}

TEST(OutputChecksums, EveryCommandOnEveryFileGivesTheRecordedBytes) {
    QTemporaryDir folder;
    std::vector<std::pair<QString, std::vector<std::uint8_t>>> files;
    files.emplace_back(QStringLiteral("archive.zor"), generatedArchive());
    files.emplace_back(QStringLiteral("sample.zor"),
                       test::readBytes(QStringLiteral(MACULARIUM_TEST_DATA_DIR "/sample.zor")));
    for (auto& [name, bytes] : test::regressionFixtures()) {
        files.emplace_back(QString::fromStdString(name), std::move(bytes));
    }
    QStringList lines;
    for (const auto& [name, bytes] : files) {
        const QString path = folder.filePath(name);
        test::writeBytes(path, bytes);
        for (const Command& command : commands) {
            lines << outputLine(name, path, command, folder);
        }
    }
    const QStringList recorded = recordedLines();
    QStringList differing;
    for (qsizetype i = 0; i < std::max(lines.size(), recorded.size()); ++i) {
        const QString before = i < recorded.size() ? recorded[i] : QStringLiteral("(none)");
        const QString now = i < lines.size() ? lines[i] : QStringLiteral("(none)");
        if (before != now) {
            differing << QStringLiteral("recorded: %1\n     now: %2").arg(before, now);
        }
    }
    // When an output was changed on purpose, the table below replaces output_checksums.txt.
    EXPECT_TRUE(differing.isEmpty())
        << differing.join('\n').toStdString() << "\nthe whole table now:\n"
        << lines.join('\n').toStdString();
}

// The printing commands format on every processor they may use and print in file order: on one
// processor they print the same bytes, on a damaged file, into a full disk and into a pipe that
// is closed halfway (the signal ends them), and they stop as a single thread stops.
TEST(OutputChecksums, OneProcessorPrintsWhatAllOfThemPrint) {
    QTemporaryDir folder;
    const std::vector<std::uint8_t> archive = generatedArchive();
    const QByteArray whole = QFile::encodeName(folder.filePath(QStringLiteral("archive.zor")));
    const QByteArray damaged = QFile::encodeName(folder.filePath(QStringLiteral("cut.zor")));
    test::writeBytes(QFile::decodeName(whole), archive);
    test::writeBytes(
        QFile::decodeName(damaged),
        {archive.begin(), archive.begin() + static_cast<std::ptrdiff_t>(archive.size() / 2)});
    const std::vector<std::vector<QByteArray>> printing = {
        {"dump"},
        {"dump", "--as-stored"},
        {"report"},
        {"export", "--csv"},
        {"export", "--csv", "--per-observation"}};
    test::CliConditions full;
    full.standardOutput = "/dev/full";
    test::CliConditions closing;
    closing.outputReadUpTo = 100000;
    for (const auto& command : printing) {
        for (const QByteArray& file : {whole, damaged}) {
            std::vector<QByteArray> arguments = {command.front(), file};
            arguments.insert(arguments.end(), command.begin() + 1, command.end());
            SCOPED_TRACE(
                QByteArrayList(arguments.begin(), arguments.end()).join(' ').toStdString());
            // A pipe closed while pieces of a mebibyte are still to come, whatever the timing.
            const bool longOutput = test::runCliBytes(arguments).out.size() > (qsizetype{3} << 20);
            for (test::CliConditions conditions : {test::CliConditions{}, full, closing}) {
                if (conditions.outputReadUpTo && !longOutput) {
                    continue;
                }
                const test::CliRun all = test::runCliBytes(arguments, conditions);
                conditions.oneProcessor = true;
                const test::CliRun one = test::runCliBytes(arguments, conditions);
                EXPECT_EQ(one.exitCode, all.exitCode);
                EXPECT_EQ(one.signal, all.signal);
                EXPECT_EQ(one.err, all.err);
                if (!conditions.outputReadUpTo) {
                    EXPECT_EQ(one.out, all.out);
                } else {
                    EXPECT_EQ(one.signal, SIGPIPE);
                    EXPECT_EQ(one.out.left(100000), all.out.left(100000));
                }
            }
        }
    }
    EXPECT_EQ(test::runCliBytes({"dump", whole}, full).exitCode, 2);
}

}  // namespace
}  // namespace macularium
