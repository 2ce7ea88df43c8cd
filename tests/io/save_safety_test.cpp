#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <variant>

#include "io/file_store.hpp"
#include "io/save_temporaries.hpp"
#include "tests/file_faults.hpp"

namespace macularium::io {
namespace {

using test::contentsOf;
using test::entriesOf;
using test::writeFile;

const QByteArray oldBytes = "the old contents, byte for byte";

QByteArray bytes(const QString& path) {
    return QFile::encodeName(path);
}

struct stat statusOf(const QByteArray& name) {
    struct stat status {};
    EXPECT_EQ(lstat(name.constData(), &status), 0) << name.constData();
    return status;
}

QByteArray linkContents(const QByteArray& name) {
    QByteArray target(8192, '\0');
    const ssize_t length = readlink(name.constData(), target.data(), 8192);
    return length < 0 ? QByteArray() : target.left(length);
}

// The id of a process that has ended (and been reaped): no process runs under it now.
pid_t endedProcess() {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return child;
}

// A link a case needs; failing to make it fails the test.
void makeLink(const QByteArray& target, const QByteArray& at) {
    EXPECT_EQ(::symlink(target.constData(), at.constData()), 0) << at.constData();
}

class SaveSafetyTest : public testing::Test {
 protected:
    QString path(const QString& name) const { return folder.filePath(name); }
    QByteArray name(const QString& file) const { return bytes(path(file)); }

    QTemporaryDir folder;
    FileStore store;
};

struct LinkCase {
    const char* what;
    std::function<void(const QByteArray& folder)> make;  // makes "odkaz.zor" in the folder
    QString reason;                                      // %1: the link's name
};

// None of them is replaced by a regular file, and nothing appears where they lead.
TEST_F(SaveSafetyTest, LinksThatLeadNowhereOrCannotBeFollowedAreRefused) {
    // A link the system follows, step by step, but whose target spelt after its folder is longer
    // than a name may be.
    const QByteArray step = QByteArray(250, 'd');
    QByteArray longTarget;
    for (int i = 0; i < 16; ++i) {
        longTarget += step + "/../";
    }
    longTarget += QByteArray(4090 - longTarget.size(), 'x');
    const LinkCase cases[] = {
        {"a relative link to a missing file",
         [](const QByteArray& f) { makeLink("chybi.zor", f + "/odkaz.zor"); },
         QStringLiteral("odkaz %1 vede na neexistující soubor")},
        {"an absolute link to a missing file",
         [](const QByteArray& f) { makeLink(f + "/chybi.zor", f + "/odkaz.zor"); },
         QStringLiteral("odkaz %1 vede na neexistující soubor")},
        {"a chain of links whose last one leads nowhere",
         [](const QByteArray& f) {
             makeLink("dalsi.zor", f + "/odkaz.zor");
             makeLink("chybi.zor", f + "/dalsi.zor");
         },
         QStringLiteral("odkaz %1 vede na neexistující soubor")},
        {"a link into a missing folder",
         [](const QByteArray& f) { makeLink("chybi/data.zor", f + "/odkaz.zor"); },
         QStringLiteral("odkaz %1 vede na neexistující soubor")},
        {"two links that lead to each other",
         [](const QByteArray& f) {
             makeLink("druhy.zor", f + "/odkaz.zor");
             makeLink("odkaz.zor", f + "/druhy.zor");
         },
         QStringLiteral("odkazy vedou jeden na druhý bez konce")},
        {"a link that leads through a file",
         [](const QByteArray& f) {
             writeFile(QFile::decodeName(f + "/soubor"), oldBytes);
             makeLink("soubor/data.zor", f + "/odkaz.zor");
         },
         QStringLiteral("část cesty není složka")},
        {"a link whose target is longer than a name may be",
         [&](const QByteArray& f) {
             mkdir(f + "/" + step, 0755);
             writeFile(QFile::decodeName(f + "/" + longTarget.right(4090 - 16 * 254)), oldBytes);
             makeLink(longTarget, f + "/odkaz.zor");
         },
         QStringLiteral("jméno souboru je příliš dlouhé")},
    };
    for (const LinkCase& c : cases) {
        QTemporaryDir scratch;
        const QByteArray where = bytes(scratch.path());
        c.make(where);
        const QByteArray link = where + "/odkaz.zor";
        const QByteArray before = linkContents(link);
        const QStringList entries = entriesOf(scratch.path());

        const auto saved = store.save(link, "new contents");
        ASSERT_TRUE(std::holds_alternative<QString>(saved)) << c.what;
        EXPECT_EQ(std::get<QString>(saved),
                  QString(c.reason).replace(QStringLiteral("%1"), QFile::decodeName(link)))
            << c.what;
        EXPECT_TRUE(S_ISLNK(statusOf(link).st_mode)) << c.what;
        EXPECT_EQ(linkContents(link), before) << c.what;
        EXPECT_EQ(entriesOf(scratch.path()), entries) << c.what;
    }
}

// The bytes of a file and the names in the current folder, by POSIX calls alone: Qt makes a
// relative name absolute, which fails below a folder deeper than PATH_MAX.
QByteArray bytesHere(const char* file) {
    QByteArray contents;
    const int fd = open(file, O_RDONLY);
    char buffer[4096];
    for (ssize_t count = 0; fd >= 0 && (count = read(fd, buffer, sizeof buffer)) > 0;) {
        contents.append(buffer, count);
    }
    close(fd);
    return contents;
}

QStringList entriesHere() {
    QStringList names;
    DIR* folder = opendir(".");
    while (const dirent* entry = folder != nullptr ? readdir(folder) : nullptr) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            names << QFile::decodeName(entry->d_name);
        }
    }
    closedir(folder);
    names.sort();
    return names;
}

// A folder deeper than PATH_MAX, where realpath() fails: the link is followed all the same, and
// its file replaced.
TEST_F(SaveSafetyTest, ALinkInAFolderDeeperThanAPathMayBeIsFollowed) {
    const int start = open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(start, 0);
    ASSERT_EQ(chdir(bytes(folder.path()).constData()), 0);
    const QByteArray level(200, 'h');
    constexpr int depth = 25;  // 25 * 201 bytes: beyond the 4096 of PATH_MAX
    for (int i = 0; i < depth; ++i) {
        ASSERT_EQ(mkdir(level.constData(), 0755), 0);
        ASSERT_EQ(chdir(level.constData()), 0);
    }
    ASSERT_TRUE(std::holds_alternative<FileStamp>(store.save("data.zor", oldBytes)));
    ASSERT_EQ(symlink("data.zor", "odkaz.zor"), 0);
    char* resolved = realpath("odkaz.zor", nullptr);
    EXPECT_EQ(resolved, nullptr);  // what the save once relied on
    std::free(resolved);

    const auto saved = store.save("odkaz.zor", "new contents");
    EXPECT_TRUE(std::holds_alternative<FileStamp>(saved));
    EXPECT_TRUE(S_ISLNK(statusOf("odkaz.zor").st_mode));
    EXPECT_EQ(bytesHere("data.zor"), QByteArray("new contents"));
    EXPECT_EQ(entriesHere(),
              (QStringList{QStringLiteral("data.zor"), QStringLiteral("odkaz.zor")}));

    unlink("odkaz.zor");
    unlink("data.zor");
    for (int i = 0; i < depth; ++i) {
        ASSERT_EQ(chdir(".."), 0);
        rmdir(level.constData());
    }
    EXPECT_EQ(fchdir(start), 0);
    close(start);
}

// As the superuser a save once handed a user's file to root; the set-group bit goes with a new
// group unless it is set again.
TEST_F(SaveSafetyTest, SavingKeepsTheOwnerGroupAndModeOfTheFile) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only the superuser may give a file to another user";
    }
    const QByteArray target = name("data.zor");
    writeFile(path("data.zor"), oldBytes);
    ASSERT_EQ(chown(target.constData(), 4321, 4322), 0);
    ASSERT_EQ(chmod(target.constData(), 02660), 0);
    ASSERT_TRUE(std::holds_alternative<FileStamp>(store.save(target, "new")));
    const struct stat status = statusOf(target);
    EXPECT_EQ(status.st_uid, 4321u);
    EXPECT_EQ(status.st_gid, 4322u);
    EXPECT_EQ(status.st_mode & 07777, 02660u);
    EXPECT_EQ(contentsOf(path("data.zor")), QByteArray("new"));

    // A new file is the saving user's.
    ASSERT_TRUE(std::holds_alternative<FileStamp>(store.save(name("novy.zor"), "x")));
    EXPECT_EQ(statusOf(name("novy.zor")).st_uid, 0u);
}

TEST_F(SaveSafetyTest, AKeptCopyIsTheOldFileUnderTheFirstFreeName) {
    const QByteArray target = name("data.zor");
    writeFile(path("data.zor"), oldBytes);
    ASSERT_EQ(chmod(target.constData(), 0640), 0);
    const timespec old[2] = {{1000000000, 0}, {1000000000, 5000}};
    ASSERT_EQ(utimensat(AT_FDCWD, target.constData(), old, 0), 0);
    writeFile(path("data.stara.zor"), "taken");
    const auto keptName = [](const QByteArray& file, int attempt) {
        return file.chopped(4) +
               (attempt == 0 ? QByteArray(".stara") : ".stara-" + QByteArray::number(attempt + 1)) +
               ".zor";
    };

    const auto saved = store.saveKeepingOld(target, "new contents", keptName);
    ASSERT_TRUE(std::holds_alternative<KeptSave>(saved));
    EXPECT_EQ(std::get<KeptSave>(saved).keptAs, name("data.stara-2.zor"));
    EXPECT_EQ(contentsOf(path("data.zor")), QByteArray("new contents"));
    EXPECT_EQ(contentsOf(path("data.stara.zor")), QByteArray("taken"));
    EXPECT_EQ(contentsOf(path("data.stara-2.zor")), oldBytes);
    const struct stat kept = statusOf(name("data.stara-2.zor"));
    EXPECT_EQ(kept.st_mode & 07777, 0640u);
    EXPECT_EQ(kept.st_mtim.tv_sec, 1000000000);
    EXPECT_EQ(kept.st_mtim.tv_nsec, 5000);
    EXPECT_EQ(entriesOf(folder.path()),
              (QStringList{"data.stara-2.zor", "data.stara.zor", "data.zor"}));

    // A new file replaces nothing and keeps nothing.
    const auto fresh = store.saveKeepingOld(name("novy.zor"), "x", keptName);
    ASSERT_TRUE(std::holds_alternative<KeptSave>(fresh));
    EXPECT_TRUE(std::get<KeptSave>(fresh).keptAs.isEmpty());
    EXPECT_EQ(entriesOf(folder.path()).size(), 4);
}

// The new bytes fit but the copy of the larger old file does not: the save fails before the old
// file is touched, and neither copy nor temporary is left.
TEST_F(SaveSafetyTest, ACopyThatCannotBeKeptFailsTheSaveAndLeavesTheOldFile) {
    const QByteArray big(20000, 'o');
    writeFile(path("data.zor"), big);
    const auto keptName = [](const QByteArray& file, int) { return file + ".stara"; };
    const auto saved = [&] {
        const test::FileSizeLimit limit(10000);
        return store.saveKeepingOld(name("data.zor"), "new", keptName);
    }();
    ASSERT_TRUE(std::holds_alternative<QString>(saved));
    EXPECT_EQ(std::get<QString>(saved), QStringLiteral("soubor by byl větší, než systém dovoluje"));
    EXPECT_EQ(contentsOf(path("data.zor")), big);
    EXPECT_EQ(entriesOf(folder.path()), QStringList{"data.zor"});
}

TEST_F(SaveSafetyTest, TemporariesAreKnownByTheirNames) {
    const QByteArray own = temporaryNameFor("/slozka/data.zor");
    EXPECT_TRUE(
        own.startsWith("/slozka/.data.zor.macularium-" + QByteArray::number(getpid()) + "-"));
    EXPECT_EQ(temporaryOwner(QByteArrayView(own).sliced(8)), getpid());
    EXPECT_EQ(temporaryOwner(QByteArrayView(temporaryNameFor("data.zor"))), getpid());
    // The base is cut so that the name stays within a folder entry's 255 bytes.
    const QByteArray longName = temporaryNameFor(QByteArray(255, 'n'));
    EXPECT_LE(longName.size(), 255);
    EXPECT_EQ(temporaryOwner(QByteArrayView(longName)), getpid());

    const struct {
        const char* entry;
        std::optional<pid_t> owner;
    } names[] = {
        {".data.zor.macularium-123-aB3dE9", 123},
        {".a.macularium-b.macularium-7-zzzzzz", 7},
        {".data.zor.macularium-123-aB3dE", std::nullopt},    // five letters
        {".data.zor.macularium-123-aB3dE9x", std::nullopt},  // seven
        {".data.zor.macularium-12a-aB3dE9", std::nullopt},
        {".data.zor.macularium--aB3dE9", std::nullopt},
        {".data.zor.macularium-0-aB3dE9", std::nullopt},
        {".data.zor.macularium-1234567890-aB3dE9", std::nullopt},  // no such process id
        {".data.zor.macularium-123-aB3d.9", std::nullopt},
        {"data.zor.macularium-123-aB3dE9", std::nullopt},  // not hidden
        {"..macularium-123-aB3dE9", std::nullopt},         // no base
        {".data.zor.Ab12Cd", std::nullopt},                // as the older saves named them
        {".data.zor", std::nullopt},
    };
    for (const auto& n : names) {
        EXPECT_EQ(temporaryOwner(n.entry), n.owner) << n.entry;
    }
}

// Only regular files of processes that are gone go; a running process's, this one's, a link and
// a folder of that name, and files of other names stay.
TEST_F(SaveSafetyTest, ASaveRemovesTheTemporariesOfProcessesThatNoLongerRun) {
    const QByteArray gone = QByteArray::number(endedProcess());
    const QByteArray mine = QByteArray::number(getpid());
    const QString stale[] = {".data.zor.macularium-" + gone + "-abcdef",
                             ".jiny.zor.macularium-" + gone + "-XYZ123"};
    const QStringList kept = {
        ".data.zor.Ab12Cd",
        ".data.zor.macularium-1-abcdef",  // init runs
        ".data.zor.macularium-" + mine + "-abcdef",
        ".odkaz.macularium-" + gone + "-abcdef",
        ".slozka.macularium-" + gone + "-abcdef",
        "data.zor",
    };
    for (const QString& file : stale) {
        writeFile(path(file), "left over");
    }
    for (const QString& file : kept) {
        if (file.startsWith(QStringLiteral(".odkaz"))) {
            ASSERT_EQ(symlink("data.zor", name(file).constData()), 0);
        } else if (file.startsWith(QStringLiteral(".slozka"))) {
            ASSERT_EQ(mkdir(name(file).constData(), 0755), 0);
        } else {
            writeFile(path(file), "kept");
        }
    }
    ASSERT_TRUE(std::holds_alternative<FileStamp>(store.save(name("data.zor"), "new")));
    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(entriesOf(folder.path()), expected);
}

// A child process saving a file of some megabytes, ended at a random moment: the target holds the
// old bytes or the new ones, never a part. A temporary a killed save leaves goes with the next
// save into the folder; on SIGTERM with the handler the save removes its own before it ends.
TEST_F(SaveSafetyTest, ASaveEndedAtAnyMomentLeavesTheOldFileOrTheNewAndNoTemporary) {
    const QByteArray target = name("data.zor");
    const QByteArray newBytes(6 << 20, 'n');
    std::mt19937 random(20261230);
    // How long one whole save takes here: the signals come anywhere from its start to a little
    // after its end.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(std::holds_alternative<FileStamp>(store.save(name("timed.zor"), newBytes)));
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::steady_clock::now() - started)
                           .count();
    QFile::remove(path("timed.zor"));
    std::uniform_int_distribution<long> moment(0, whole + whole / 4);
    const struct {
        int signal;
        bool handler;
    } ways[] = {
        {SIGKILL, false}, {SIGTERM, false}, {SIGTERM, true}, {SIGINT, true}, {SIGHUP, true}};
    int replaced = 0;
    int interrupted = 0;
    int leftBehind = 0;  // temporaries found after a save without the handler was ended
    for (int round = 0; round < 60; ++round) {
        const auto& way = ways[static_cast<std::size_t>(round) % std::size(ways)];
        writeFile(path("data.zor"), oldBytes);
        const pid_t child = fork();
        if (child == 0) {
            if (way.handler) {
                removeTemporariesOnSignals();
            }
            const auto saved = FileStore{}.save(target, newBytes);
            _exit(std::holds_alternative<FileStamp>(saved) ? 0 : 1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        kill(child, way.signal);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const QByteArray now = contentsOf(path("data.zor"));
        EXPECT_TRUE(now == oldBytes || now == newBytes) << round << ": " << now.size() << " bytes";
        replaced += now == newBytes ? 1 : 0;
        if (WIFSIGNALED(status)) {
            ++interrupted;
            EXPECT_EQ(WTERMSIG(status), way.signal);
            if (way.handler) {
                EXPECT_EQ(entriesOf(folder.path()), QStringList{"data.zor"}) << round;
            } else {
                leftBehind += entriesOf(folder.path()).size() > 1 ? 1 : 0;
            }
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
        ASSERT_TRUE(std::holds_alternative<FileStamp>(store.save(name("other.zor"), "x")));
        EXPECT_EQ(entriesOf(folder.path()), (QStringList{"data.zor", "other.zor"})) << round;
        QFile::remove(path("other.zor"));
    }
    // Both outcomes happened, so the signals came before and after the new file took the name.
    EXPECT_GT(interrupted, 0);
    EXPECT_GT(replaced, 0);
    EXPECT_GT(leftBehind, 0);  // and in the middle of writing
}

// Standard input redirected from a file carries that file's stamp, so that a save onto the file
// is known as a save onto the input.
TEST_F(SaveSafetyTest, StandardInputFromAFileHasTheFilesStamp) {
    writeFile(path("in.zor"), oldBytes);
    const int saved = dup(STDIN_FILENO);
    const int file = open(name("in.zor").constData(), O_RDONLY);
    dup2(file, STDIN_FILENO);
    close(file);
    const auto read = store.read("-");
    dup2(saved, STDIN_FILENO);
    close(saved);
    ASSERT_TRUE(std::holds_alternative<ReadFile>(read));
    EXPECT_EQ(std::get<ReadFile>(read).bytes, oldBytes);
    EXPECT_EQ(std::get<ReadFile>(read).stamp, FileStore::stampOf(name("in.zor")));
}

}  // namespace
}  // namespace macularium::io
