#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include "core/data_file.hpp"
#include "tests/cli/cli_runner.hpp"
#include "tests/core/test_clock.hpp"
#include "tests/file_faults.hpp"

namespace macularium {
namespace {

using test::contentsOf;
using test::entriesOf;

const test::FixedClock clock({2004, 7, 14, 8, 30});

// A data file of observations of three groups each.
QByteArray dataFileOf(int observations) {
    ObservationList list;
    for (int i = 0; i < observations; ++i) {
        Observation obs = Observation::create(clock);
        obs.groups.resize(3);
        list.append(obs);
    }
    const std::vector<std::uint8_t> bytes = writeDataFile(list);
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// Some megabytes and a tenth of a second a run; under the sanitizers, whose tool runs some twenty
// times slower, less of both.
#if defined(__SANITIZE_ADDRESS__)
constexpr int observations = 2000;
constexpr int rounds = 24;
#else
constexpr int observations = 20000;
constexpr int rounds = 80;
#endif

// macularium-cli convert IN OUT, started and left running; its output goes nowhere.
pid_t startConvert(const QByteArray& in, const QByteArray& out) {
    QByteArray program(MACULARIUM_CLI);
    QByteArray command("convert");
    QByteArray input = in;
    QByteArray output = out;
    char* argv[] = {program.data(), command.data(), input.data(), output.data(), nullptr};
    const pid_t child = fork();
    if (child == 0) {
        const int nowhere = open("/dev/null", O_RDWR);
        dup2(nowhere, STDIN_FILENO);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        execv(argv[0], argv);
        _exit(127);
    }
    return child;
}

bool holdsTemporary(const QString& folder) {
    return std::ranges::any_of(entriesOf(folder), [](const QString& name) {
        return name.contains(QStringLiteral(".macularium-"));
    });
}

// convert ended at a random moment of its run, or just after its temporary appeared, by SIGKILL
// or by a signal it handles: the output is the old file or the new one, never a part; after a
// handled signal nothing is left beside it, after SIGKILL the next save into the folder removes
// what was left.
TEST(InterruptedSave, TheOutputIsOldOrNewAndNoTemporaryOutlivesTheNextSave) {
    QTemporaryDir folder;
    const QString in = folder.filePath(QStringLiteral("in.zor"));
    const QString out = folder.filePath(QStringLiteral("out.zor"));
    test::writeFile(in, dataFileOf(observations));
    const QByteArray oldBytes = "the old output";
    // The new output, and how long a whole run takes here.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(
        test::runCliBytes({"convert", QFile::encodeName(in), QFile::encodeName(out)}).exitCode, 0);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::steady_clock::now() - started)
                           .count();
    const QByteArray newBytes = contentsOf(out);
    const QString small = folder.filePath(QStringLiteral("maly.zor"));
    test::writeFile(small, dataFileOf(1));

    const int endings[] = {SIGKILL, SIGTERM, SIGINT, SIGHUP};
    std::mt19937 random(22);
    std::uniform_int_distribution<long> moment(0, whole + whole / 4);
    std::uniform_int_distribution<long> soonAfter(0, 500);
    int replaced = 0;
    int leftBehind = 0;  // by SIGKILL
    int handledDuringTheSave = 0;
    for (int round = 0; round < rounds; ++round) {
        const int signal = endings[round % 4];
        const bool atTheTemporary = round % 8 >= 4;
        test::writeFile(out, oldBytes);
        const pid_t child = startConvert(QFile::encodeName(in), QFile::encodeName(out));
        bool sawTemporary = false;
        if (atTheTemporary) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!(sawTemporary = holdsTemporary(folder.path())) &&
                   waitpid(child, nullptr, WNOHANG) == 0 &&
                   std::chrono::steady_clock::now() < until) {
            }
            std::this_thread::sleep_for(std::chrono::microseconds(soonAfter(random)));
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        }
        kill(child, signal);
        int status = 0;
        waitpid(child, &status, 0);

        const QByteArray now = contentsOf(out);
        EXPECT_TRUE(now == oldBytes || now == newBytes) << round << ": " << now.size() << " bytes";
        replaced += now == newBytes ? 1 : 0;
        if (WIFSIGNALED(status) && signal != SIGKILL) {
            EXPECT_EQ(WTERMSIG(status), signal) << round;
            EXPECT_EQ(entriesOf(folder.path()), (QStringList{"in.zor", "maly.zor", "out.zor"}))
                << round;
            handledDuringTheSave += sawTemporary ? 1 : 0;
        }
        if (WIFSIGNALED(status) && signal == SIGKILL) {
            leftBehind += holdsTemporary(folder.path()) ? 1 : 0;
        }
        // A later save into the same folder.
        const QString other = folder.filePath(QStringLiteral("jiny.zor"));
        ASSERT_EQ(test::runCliBytes({"convert", QFile::encodeName(small), QFile::encodeName(other)})
                      .exitCode,
                  0);
        QFile::remove(other);
        EXPECT_EQ(entriesOf(folder.path()), (QStringList{"in.zor", "maly.zor", "out.zor"}))
            << round;
    }
    EXPECT_GT(replaced, 0);
    EXPECT_GT(leftBehind, 0);
    EXPECT_GT(handledDuringTheSave, 0);
}

}  // namespace
}  // namespace macularium
