/*
 * Runs the command-line program as a child process and returns its exit code and both output
 * streams, with small helpers to prepare and read test files. One runner goes through QProcess;
 * the other forks by itself, so that arguments are passed as raw bytes and descriptors and
 * resource limits can be set before the program starts.
 */
#include "tests/cli/cli_runner.hpp"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace macularium::test {

CliRun runCli(const QStringList& arguments, const QByteArray& input) {
    QProcess process;
    process.start(QStringLiteral(MACULARIUM_CLI), arguments);
    EXPECT_TRUE(process.waitForStarted());
    if (!input.isEmpty()) {
        process.write(input);
    }
    // The child sees the end of its input here; without this, a program reading to the end would
    // wait until the timeout.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    CliRun run;
    // A child that crashed has no exit code of its own, so -1 stands for it.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

CliRun runCliBytes(const std::vector<QByteArray>& arguments, const CliConditions& conditions) {
    std::vector<QByteArray> words{QByteArray(MACULARIUM_CLI)};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers lead into the arrays held by words, which must therefore be complete before
    // this loop and stay unchanged until execv. The list ends with a null pointer, as execv
    // requires.
    std::vector<char*> argv;
    for (QByteArray& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    int out[2];
    int err[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);

    const pid_t child = fork();
    if (child == 0) {
        // Only calls that are safe between fork and exec.
        const int input = open(
            conditions.standardInput.isEmpty() ? "/dev/null" : conditions.standardInput.constData(),
            O_RDONLY);
        dup2(input, STDIN_FILENO);
        if (conditions.standardOutputClosed) {
            close(STDOUT_FILENO);
        } else if (!conditions.standardOutput.isEmpty()) {
            // An existing file is not truncated, so older bytes beyond what the child writes
            // remain.
            const int file = open(conditions.standardOutput.constData(), O_WRONLY | O_CREAT, 0644);
            dup2(file, STDOUT_FILENO);
        } else {
            dup2(out[1], STDOUT_FILENO);
        }
        dup2(err[1], STDERR_FILENO);
        if (conditions.fileSizeLimit) {
            // An ignored signal stays ignored across execv, so a write past the limit fails with
            // an error the program can handle instead of killing it.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{*conditions.fileSizeLimit, *conditions.fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (conditions.memoryLimit) {
            const rlimit limit{*conditions.memoryLimit, *conditions.memoryLimit};
            setrlimit(RLIMIT_AS, &limit);
        }
        execv(argv[0], argv.data());
        // Reached when execv fails. _exit skips the exit handlers and buffered output copied from
        // the test process.
        _exit(127);
    }
    // While the parent holds the write ends open, read would never report the end of either
    // stream.
    close(out[1]);
    close(err[1]);
    CliRun run;
    pollfd streams[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    QByteArray* targets[2] = {&run.out, &run.err};
    int streamsOpen = 2;
    // Both pipes are drained together and before waitpid, since a child blocked on a full pipe
    // would never exit. A finished stream gets descriptor -1, which poll ignores.
    while (streamsOpen > 0 && poll(streams, 2, 60000) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (streams[i].fd >= 0 && streams[i].revents != 0) {
                char buffer[4096];
                const ssize_t count = read(streams[i].fd, buffer, sizeof buffer);
                if (count <= 0) {
                    close(streams[i].fd);
                    streams[i].fd = -1;
                    --streamsOpen;
                } else {
                    targets[i]->append(buffer, count);
                }
            }
        }
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A failed open is recorded as a fatal failure but returns from this function alone; the caller
// carries on.
void writeBytes(const QString& path, const std::vector<std::uint8_t>& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// A file that can't be opened gives the same empty result as an empty file.
std::vector<std::uint8_t> readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray data = file.readAll();
    return {data.begin(), data.end()};
}

// The file must hold at least five bytes, as the size is unsigned. The source is left as it was,
// and a second call for the same folder overwrites the first copy.
QString damagedCopy(const QString& file, const QString& folder) {
    std::vector<std::uint8_t> bytes = readBytes(file);
    bytes.resize(bytes.size() - 5);
    const QString damaged = folder + QStringLiteral("/poskozeny.zor");
    writeBytes(damaged, bytes);
    return damaged;
}

}  // namespace macularium::test
