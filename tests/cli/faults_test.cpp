#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "core/data_file.hpp"
#include "tests/cli/cli_runner.hpp"
#include "tests/core/test_clock.hpp"
#include "tests/file_faults.hpp"

namespace macularium {
namespace {

using test::CliConditions;
using test::contentsOf;
using test::entriesOf;
using test::runCliBytes;

const test::FixedClock clock({1999, 5, 3, 13, 5});
const QByteArray oldBytes = "the old contents, byte for byte";

QByteArray bytesOf(const std::vector<std::uint8_t>& data) {
    return {reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size())};
}

// A data file of at least the given size: observations of one group each.
QByteArray dataFileOf(std::size_t size) {
    ObservationList list;
    while (writeDataFile(list).size() < size) {
        Observation obs = Observation::create(clock);
        SpotGroup group;
        group.number = 7;
        obs.groups.push_back(group);
        list.append(obs);
    }
    return bytesOf(writeDataFile(list));
}

// A file's bytes by its name's bytes.
QByteArray bytesAt(const QByteArray& name) {
    std::ifstream in(name.constData(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return QByteArray::fromStdString(bytes);
}

mode_t modeOf(const QString& path) {
    struct stat status {};
    lstat(QFile::encodeName(path).constData(), &status);
    return status.st_mode;
}

class CliFaultsTest : public testing::Test {
 protected:
    QString path(const QString& name) const { return folder.filePath(name); }
    QByteArray name(const QString& file) const { return QFile::encodeName(path(file)); }

    // in.zor intact, damaged.zor cut inside its last record (two complete ones before it).
    void SetUp() override {
        test::writeFile(path("in.zor"), dataFileOf(400));
        QByteArray damaged = dataFileOf(400);
        damaged.chop(20);
        test::writeFile(path("damaged.zor"), damaged);
    }

    QTemporaryDir folder;
};

// `ulimit -f` below the output's size: Qt's buffered saving renamed a short file over the old
// output and exited 0.
TEST_F(CliFaultsTest, ConvertBeyondTheFileSizeLimitKeepsTheOldOutput) {
    for (const test::SizeLimitCase& c : test::sizeLimitCases) {
        QTemporaryDir scratch;
        const QString in = scratch.filePath("in.zor");
        const QString out = scratch.filePath("out.zor");
        test::writeFile(in, dataFileOf(c.fileSize));
        test::writeFile(out, oldBytes);
        CliConditions limited;
        limited.fileSizeLimit = c.limit;
        const auto run =
            runCliBytes({"convert", QFile::encodeName(in), QFile::encodeName(out)}, limited);
        EXPECT_EQ(run.exitCode, 2) << c.fileSize;
        EXPECT_EQ(run.err, "macularium-cli: soubor " + out.toUtf8() +
                               " nelze zapsat: soubor by byl větší, než systém dovoluje\n");
        EXPECT_EQ(contentsOf(out), oldBytes) << c.fileSize;
        EXPECT_EQ(entriesOf(scratch.path()), (QStringList{"in.zor", "out.zor"})) << c.fileSize;
    }
}

TEST_F(CliFaultsTest, ConvertOntoAFullDiskKeepsTheOldOutput) {
    const test::SmallDisk disk(64 * 1024);
    if (!disk.mounted()) {
        GTEST_SKIP() << "a small tmpfs needs the superuser";
    }
    const QString out = disk.filePath("out.zor");
    test::writeFile(out, oldBytes);
    disk.fill();
    test::writeFile(path("big.zor"), dataFileOf(8 * 1024));
    const auto run = runCliBytes({"convert", name("big.zor"), QFile::encodeName(out)});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "macularium-cli: soubor " + out.toUtf8() +
                           " nelze zapsat: na disku není volné místo\n");
    EXPECT_EQ(contentsOf(out), oldBytes);
    EXPECT_EQ(disk.entries(), QStringList{"out.zor"});
}

// convert and render -o refuse them all and leave each as it was: a pipe or a device stays one
// (as the superuser /dev/null once became a regular file), a read-only file keeps bytes and mode.
TEST_F(CliFaultsTest, OutputsThatAreNoRegularWritableFileAreLeftAsTheyWere) {
    for (const test::RefusedTarget& target : test::refusedTargets(".png", oldBytes)) {
        if (target.needsSuperuser && geteuid() != 0) {
            continue;
        }
        QTemporaryDir scratch;
        const QString out = target.make(scratch.path());
        const mode_t mode = modeOf(out);
        const QStringList entries = entriesOf(scratch.path());
        for (const std::vector<QByteArray>& command :
             {std::vector<QByteArray>{"convert", name("in.zor"), QFile::encodeName(out)},
              std::vector<QByteArray>{"render", name("in.zor"), "-o", QFile::encodeName(out)}}) {
            const auto run = runCliBytes(command);
            EXPECT_EQ(run.exitCode, 2) << target.what << " " << command[0].constData();
            EXPECT_EQ(QString::fromUtf8(run.err), QStringLiteral("macularium-cli: soubor ") + out +
                                                      QStringLiteral(" nelze zapsat: ") +
                                                      target.reason + u'\n');
            EXPECT_EQ(modeOf(out), mode) << target.what;
            EXPECT_EQ(contentsOf(out), QFileInfo(out).isFile() ? oldBytes : QByteArray());
            EXPECT_EQ(entriesOf(scratch.path()), entries) << target.what;
        }
    }
}

// What is read of a damaged file goes to another file only: over the input itself (by any name)
// the records after the damage would be lost, and a file of no observation rescues nothing.
TEST_F(CliFaultsTest, ConvertNeverWritesOverADamagedInput) {
    const QByteArray damaged = contentsOf(path("damaged.zor"));
    ASSERT_TRUE(QFile::link(path("damaged.zor"), path("odkaz.zor")));
    ASSERT_EQ(link(name("damaged.zor").constData(), name("pevny.zor").constData()), 0);
    QDir(folder.path()).mkdir("sub");
    const QByteArray spellings[] = {name("damaged.zor"), name("odkaz.zor"), name("pevny.zor"),
                                    name("sub") + "/../damaged.zor"};
    for (const QByteArray& output : spellings) {
        const auto run = runCliBytes({"convert", name("damaged.zor"), output});
        EXPECT_EQ(run.exitCode, 3) << output.constData();
        EXPECT_EQ(run.err.count('\n'), 2) << run.err.constData();  // the warning, the refusal
        EXPECT_TRUE(run.err.contains("je týž soubor jako poškozený vstup")) << output.constData();
        EXPECT_EQ(contentsOf(path("damaged.zor")), damaged) << output.constData();
    }
    // The reverse: a link as the input, the file itself as the output.
    EXPECT_EQ(runCliBytes({"convert", name("odkaz.zor"), name("damaged.zor")}).exitCode, 3);
    EXPECT_EQ(contentsOf(path("damaged.zor")), damaged);

    const auto rescued = runCliBytes({"convert", name("damaged.zor"), name("zachrana.zor")});
    EXPECT_EQ(rescued.exitCode, 3);
    const auto back = readDataFile(test::readBytes(path("zachrana.zor")), clock);
    EXPECT_EQ(back.list.size(), 3u);  // the two complete records and the part of the third
    EXPECT_FALSE(back.damage);

    test::writeFile(path("smeti.zor"), QByteArray(100, '\xFF'));
    test::writeFile(path("existujici.zor"), oldBytes);
    const auto garbage = runCliBytes({"convert", name("smeti.zor"), name("existujici.zor")});
    EXPECT_EQ(garbage.exitCode, 3);
    EXPECT_TRUE(garbage.err.endsWith("macularium-cli: ze souboru " + name("smeti.zor") +
                                     " nešlo přečíst žádné pozorování; " + name("existujici.zor") +
                                     " se nezapisuje\n"))
        << garbage.err.constData();
    EXPECT_EQ(contentsOf(path("existujici.zor")), oldBytes);
    EXPECT_FALSE(QFile::exists(path("nove.zor")));
    EXPECT_EQ(runCliBytes({"convert", name("smeti.zor"), name("nove.zor")}).exitCode, 3);
    EXPECT_FALSE(QFile::exists(path("nove.zor")));
}

// Standard input redirected from the damaged file is that file, as its name is: standard input
// was once stamped with zeros, and `convert - X < X` wrote the part read over X. Only a pipe
// cannot be told from a file.
TEST_F(CliFaultsTest, ConvertKnowsADamagedInputOnStandardInputByTheFileItself) {
    const QByteArray damaged = contentsOf(path("damaged.zor"));
    ASSERT_TRUE(QFile::link(path("damaged.zor"), path("odkaz.zor")));
    ASSERT_EQ(link(name("damaged.zor").constData(), name("pevny.zor").constData()), 0);
    const struct {
        const char* what;
        QByteArray input;  // redirected from
        QByteArray output;
        int exitCode;
        bool refused;
    } cases[] = {
        {"convert - X < X", name("damaged.zor"), name("damaged.zor"), 3, true},
        {"convert - link < X", name("damaged.zor"), name("odkaz.zor"), 3, true},
        {"convert - X < link", name("odkaz.zor"), name("damaged.zor"), 3, true},
        {"convert - X < hard link", name("pevny.zor"), name("damaged.zor"), 3, true},
        {"convert - other < X", name("damaged.zor"), name("jiny.zor"), 3, false},
        {"convert - X < intact file", name("in.zor"), name("out.zor"), 0, false},
    };
    for (const auto& c : cases) {
        CliConditions redirected;
        redirected.standardInput = c.input;
        const auto run = runCliBytes({"convert", "-", c.output}, redirected);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
        EXPECT_EQ(run.err.contains("je týž soubor jako poškozený vstup, nepřepisuje se"), c.refused)
            << c.what << ": " << run.err.constData();
        EXPECT_EQ(contentsOf(path("damaged.zor")), damaged) << c.what;
        if (!c.refused) {
            // What the same input gives by its name.
            runCliBytes({"convert", c.input, name("nazev.zor")});
            EXPECT_EQ(contentsOf(QFile::decodeName(c.output)), contentsOf(path("nazev.zor")))
                << c.what;
        }
    }
}

// An input of no observation, damaged or not, writes nothing: a 0-byte input once emptied an
// existing output with exit 0.
TEST_F(CliFaultsTest, ConvertOfAnInputWithNoObservationWritesNothing) {
    test::writeFile(path("prazdny.zor"), QByteArray());
    test::writeFile(path("smeti.zor"), QByteArray(100, '\xFF'));
    const struct {
        const char* what;
        QByteArray input;  // "-": standard input from the file named next
        QByteArray redirected;
        QString source;  // in the message
    } inputs[] = {
        {"an empty file", name("prazdny.zor"), {}, "ze souboru " + path("prazdny.zor")},
        {"an empty standard input", "-", name("prazdny.zor"), "ze standardního vstupu"},
        {"an empty pipe", "-", {}, "ze standardního vstupu"},
        {"garbage", name("smeti.zor"), {}, "ze souboru " + path("smeti.zor")},
        {"garbage on standard input", "-", name("smeti.zor"), "ze standardního vstupu"},
    };
    for (const auto& in : inputs) {
        for (const QString& out : {path("existujici.zor"), path("nove.zor"), QStringLiteral("-")}) {
            test::writeFile(path("existujici.zor"), oldBytes);
            CliConditions conditions;
            conditions.standardInput = in.redirected;
            const auto run = runCliBytes({"convert", in.input, QFile::encodeName(out)}, conditions);
            EXPECT_EQ(run.exitCode, 3) << in.what;
            EXPECT_TRUE(run.err.endsWith((QStringLiteral("macularium-cli: ") + in.source +
                                          QStringLiteral(" nešlo přečíst žádné pozorování; ") +
                                          out + QStringLiteral(" se nezapisuje\n"))
                                             .toUtf8()))
                << in.what << ": " << run.err.constData();
            EXPECT_TRUE(run.out.isEmpty()) << in.what;
            EXPECT_EQ(contentsOf(path("existujici.zor")), oldBytes) << in.what;
            EXPECT_FALSE(QFile::exists(path("nove.zor"))) << in.what;
        }
    }
}

// A link to no file as the output: refused with its own message by convert and render, the link
// left as it was and nothing made where it leads.
TEST_F(CliFaultsTest, ADanglingLinkAsTheOutputIsRefused) {
    ASSERT_EQ(symlink("chybi.zor", name("odkaz.zor").constData()), 0);
    ASSERT_EQ(symlink("chybi.png", name("odkaz.png").constData()), 0);
    for (const std::vector<QByteArray>& command :
         {std::vector<QByteArray>{"convert", name("in.zor"), name("odkaz.zor")},
          std::vector<QByteArray>{"render", name("in.zor"), "-o", name("odkaz.png")}}) {
        const auto run = runCliBytes(command);
        const QByteArray link = command.back();
        EXPECT_EQ(run.exitCode, 2) << command[0].constData();
        EXPECT_EQ(run.err, "macularium-cli: soubor " + link + " nelze zapsat: odkaz " + link +
                               " vede na neexistující soubor\n");
        EXPECT_TRUE(S_ISLNK(modeOf(QFile::decodeName(link))));
        EXPECT_EQ(entriesOf(folder.path()),
                  (QStringList{"damaged.zor", "in.zor", "odkaz.png", "odkaz.zor"}));
    }
}

// Every command that writes to standard output: a full device or a closed stream is exit 2 with
// one line, never 0.
TEST_F(CliFaultsTest, FailedWritesToStandardOutputExitWith2) {
    const std::vector<std::vector<QByteArray>> commands = {
        {"dump", name("in.zor")},
        {"report", name("in.zor")},
        {"export", name("in.zor"), "--csv"},
        {"ephemeris", "2003-01-05", "09:07"},
        {"protocol", name("in.zor"), "-o", "-"},
    };
    CliConditions full;
    full.standardOutput = "/dev/full";
    CliConditions closed;
    closed.standardOutputClosed = true;
    for (const auto& command : commands) {
        const auto onFull = runCliBytes(command, full);
        EXPECT_EQ(onFull.exitCode, 2) << command[0].constData();
        EXPECT_EQ(onFull.err,
                  "macularium-cli: standardní výstup nelze zapsat: na disku není volné místo\n");
        const auto onClosed = runCliBytes(command, closed);
        EXPECT_EQ(onClosed.exitCode, 2) << command[0].constData();
        EXPECT_EQ(onClosed.err, "macularium-cli: standardní výstup nelze zapsat: je zavřený\n");
    }
}

// Names given on the command line are used by their bytes; messages show the bytes that are not
// UTF-8 escaped, and "%3" in a name stays as it is.
TEST_F(CliFaultsTest, FileNamesAreUsedByTheirBytes) {
    const QByteArray in = QFile::encodeName(folder.path()) + "/vstup\xFF%3.zor";
    const QByteArray out = QFile::encodeName(folder.path()) + "/v\xFDstup%3.zor";
    const test::RemovedAtEnd removed({in, out});
    ASSERT_EQ(link(name("damaged.zor").constData(), in.constData()), 0);
    const auto run = runCliBytes({"convert", in, out});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err.left(run.err.indexOf(':', 30)), "macularium-cli: varování: soubor " +
                                                          QFile::encodeName(folder.path()) +
                                                          "/vstup\\xFF%3.zor je poškozený");
    ASSERT_EQ(runCliBytes({"convert", name("damaged.zor"), name("plain.zor")}).exitCode, 3);
    EXPECT_EQ(bytesAt(out), contentsOf(path("plain.zor")));

    const auto missing = runCliBytes({"dump", "chyb\xED.zor"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(
        missing.err,
        "macularium-cli: soubor chyb\\xED.zor nelze přečíst: soubor nebo složka neexistuje\n");
}

// "-" names the standard streams: read up to the store's limit, written whole.
TEST_F(CliFaultsTest, ADashIsStandardInputOrOutput) {
    const QByteArray in = contentsOf(path("in.zor"));
    const auto fromFile = test::runCli({"dump", path("in.zor")});
    const auto fromInput = test::runCli({"dump", "-"}, in);
    EXPECT_EQ(fromInput.exitCode, 0);
    EXPECT_EQ(fromInput.out, fromFile.out);
    const auto toOutput = test::runCli({"convert", path("in.zor"), "-"});
    EXPECT_EQ(toOutput.exitCode, 0);
    EXPECT_EQ(entriesOf(folder.path()), (QStringList{"damaged.zor", "in.zor"}));
    ASSERT_EQ(test::runCli({"convert", path("in.zor"), path("out.zor")}).exitCode, 0);
    EXPECT_EQ(toOutput.out, contentsOf(path("out.zor")));
}

// A name may carry a terminal's escapes: every text output shows them, none sends them.
TEST_F(CliFaultsTest, EveryTextOutputShowsControlCharactersOfTheObserverEscaped) {
    ObservationList list;
    Observation obs = Observation::create(clock);
    const std::uint8_t observer[] = {'A', 0x1B, '[', '2', 'J', 'B'};
    obs.observer = *ObserverName::fromCp1250(observer);
    obs.groups.emplace_back();  // a row for the per-group export
    list.append(obs);
    test::writeFile(path("escape.zor"), bytesOf(writeDataFile(list)));
    const std::string month = QStringLiteral("%1-%2")
                                  .arg(QString::number(obs.date.year),
                                       QString::number(obs.date.month + 1).rightJustified(2, u'0'))
                                  .toStdString();
    const std::vector<std::vector<std::string>> commands = {
        {"report"},
        {"export", "--csv"},
        {"export", "--csv", "--per-observation"},
        {"series", "--csv"},
        {"monthly", "--month", month},
        {"monthly", "--month", month, "--csv"},
        {"monthly", "--month", month, "--best-of-day", "--semicolon"},
        {"export", "--semicolon"},
        {"observers"},
        {"observers", "--csv"},
    };
    for (const std::vector<std::string>& command : commands) {
        std::vector<QByteArray> arguments = {QByteArray::fromStdString(command[0]),
                                             name("escape.zor")};
        for (std::size_t i = 1; i < command.size(); ++i) {
            arguments.push_back(QByteArray::fromStdString(command[i]));
        }
        const auto run = runCliBytes(arguments);
        EXPECT_EQ(run.exitCode, 0) << command[0];
        EXPECT_TRUE(run.out.contains("A\\x1B[2JB")) << command[0] << ": " << run.out.constData();
        EXPECT_FALSE(run.out.contains('\x1B')) << command[0];
    }
}

TEST_F(CliFaultsTest, AFileAboveTheLimitOrBeyondTheMemoryIsRefusedWithAMessage) {
    QFile huge(path("obrovsky.zor"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize((std::int64_t{512} << 20) + 1));  // sparse
    huge.close();
    const auto tooLarge = runCliBytes({"dump", name("obrovsky.zor")});
    EXPECT_EQ(tooLarge.exitCode, 2);
    EXPECT_EQ(tooLarge.err, "macularium-cli: soubor " + name("obrovsky.zor") +
                                " nelze přečíst: soubor má 536870913 bajtů, otevřít lze nejvýše "
                                "536870912 bajtů (512 MiB)\n");
    EXPECT_TRUE(tooLarge.out.isEmpty());

#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#else
    // 64 MiB of zeros read as some 770,000 observations: more than 300 MB of memory allows to
    // hold, which convert and series need; the printing commands hold only the file and a few
    // observations at a time, and print it whole.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(64 << 20));
    huge.close();
    CliConditions little;
    little.memoryLimit = rlim_t{300} << 20;
    const std::vector<std::vector<QByteArray>> holding = {
        {"convert", name("obrovsky.zor"), name("vystup.zor")},
        {"series", name("obrovsky.zor"), "--csv"}};
    for (const auto& command : holding) {
        const auto run = runCliBytes(command, little);
        EXPECT_EQ(run.exitCode, 2) << command[0].constData();
        EXPECT_TRUE(run.err.endsWith("nedostatek paměti\n")) << run.err.constData();
    }
    for (const char* command : {"dump", "report"}) {
        const auto run = runCliBytes({command, name("obrovsky.zor")}, little);
        EXPECT_EQ(run.exitCode, 3) << command;
        EXPECT_GT(run.out.size(), 64 << 20) << command;
        EXPECT_TRUE(
            run.out.endsWith(std::string_view(command) == "dump" ? "  ]\n}\n" : "nezadáno\n"))
            << command;
    }
    // With little more than the file's size, even those refuse it with a message.
    little.memoryLimit = rlim_t{150} << 20;
    for (const char* command : {"dump", "report"}) {
        const auto run = runCliBytes({command, name("obrovsky.zor")}, little);
        EXPECT_EQ(run.exitCode, 2) << command;
        EXPECT_TRUE(run.err.endsWith("nedostatek paměti\n")) << run.err.constData();
    }
#endif
}

}  // namespace
}  // namespace macularium
