/*
 * Exercises saving and reading through FileStore against a real file system. Each operation gives
 * back a variant: a stamp or the read file on success, a Czech message as QString on failure, and
 * the tests compare the messages word for word. After a save they also look at the disk, since a
 * failed one must leave the old bytes in place and no extra entry in the folder. The name "-"
 * stands for standard input or output, which RedirectedStream points at a file for a while. The
 * last test follows the stamp that tells whether a file is still the one saved or read.
 */
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <variant>

#include "io/file_store.hpp"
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

// Uses lstat, so for a link it gives the mode of the link itself and not of its target. A failed
// call is reported as a test failure and the zeroed status gives 0.
mode_t modeOf(const QString& path) {
    struct stat status {};
    EXPECT_EQ(lstat(bytes(path).constData(), &status), 0);
    return status.st_mode;
}

// Standard input or output taken from a file while it lives.
class RedirectedStream {
 public:
    // The original stream is duplicated first, as dup2 closes what the stream number held.
    // Afterwards fd is only a second descriptor of the same open file and can be closed.
    RedirectedStream(int stream, const char* path, int flags) : stream_(stream) {
        saved_ = dup(stream);
        const int fd = open(path, flags, 0600);  // the mode only where flags create the file
        dup2(fd, stream);
        close(fd);
    }
    // Puts the original stream back, so output after the scope no longer goes to the file.
    ~RedirectedStream() {
        dup2(saved_, stream_);
        close(saved_);
    }
    // A copy would restore the stream and close saved_ a second time, when that number may already
    // belong to another file.
    RedirectedStream(const RedirectedStream&) = delete;
    RedirectedStream& operator=(const RedirectedStream&) = delete;

 private:
    int stream_;
    int saved_;
};

class FileStoreTest : public testing::Test {
 protected:
    QString path(const QString& name) const { return folder.filePath(name); }

    // Each test gets a folder of its own, so a check of its entries sees what that test made and
    // nothing else.
    QTemporaryDir folder;
    FileStore store;
};

TEST_F(FileStoreTest, SavingReplacesTheFileAndKeepsItsPermissions) {
    const QString target = path("data.zor");
    writeFile(target, oldBytes);
    // 0640 differs from the 0644 a new file gets under the common mask 022, so a mode that was not
    // carried over would show.
    ASSERT_EQ(chmod(bytes(target).constData(), 0640), 0);
    const auto saved = store.save(bytes(target), "new");
    ASSERT_TRUE(std::holds_alternative<FileStamp>(saved));
    EXPECT_EQ(contentsOf(target), QByteArray("new"));
    EXPECT_EQ(modeOf(target) & 07777, 0640u);
    // The stamp a save gives back must be that of the file now under the name, or the program
    // would take its own save for a change from outside.
    EXPECT_EQ(std::get<FileStamp>(saved), FileStore::stampOf(bytes(target)));
    // A temporary left by the save would appear here as a second entry.
    EXPECT_EQ(entriesOf(folder.path()), QStringList{QStringLiteral("data.zor")});

    // A new file gets what the creation mask allows.
    const mode_t mask = umask(022);
    ASSERT_TRUE(std::holds_alternative<FileStamp>(store.save(bytes(path("nový.zor")), "x")));
    umask(mask);
    // A new file starts from 0666, and the mask 022 takes the write bits of group and others:
    // 0644.
    EXPECT_EQ(modeOf(path("nový.zor")) & 07777, 0644u);
}

TEST_F(FileStoreTest, ALinkKeepsPointingAtTheSavedFile) {
    writeFile(path("data.zor"), oldBytes);
    ASSERT_TRUE(QFile::link(path("data.zor"), path("odkaz.zor")));
    ASSERT_TRUE(std::holds_alternative<FileStamp>(store.save(bytes(path("odkaz.zor")), "new")));
    // Had the save put a regular file in place of the link, the lstat in modeOf would show it.
    EXPECT_TRUE(S_ISLNK(modeOf(path("odkaz.zor"))));
    EXPECT_EQ(contentsOf(path("data.zor")), QByteArray("new"));
}

TEST_F(FileStoreTest, ANameThatIsNotUtf8IsSavedAndReadByItsBytes) {
    const QByteArray name = bytes(folder.path()) + "/data\xFF\xFE.zor";
    const test::RemovedAtEnd removed({name});
    ASSERT_TRUE(std::holds_alternative<FileStamp>(store.save(name, "bytes")));
    const auto read = store.read(name);
    ASSERT_TRUE(std::holds_alternative<ReadFile>(read));
    EXPECT_EQ(std::get<ReadFile>(read).bytes, QByteArray("bytes"));
    // Asks the system with the raw bytes, so a name converted on the way, equally in save and
    // read, would still be found out.
    struct stat status {};
    EXPECT_EQ(stat(name.constData(), &status), 0);
}

// Whatever the target is, it is as it was: its type, bytes and mode, and nothing beside it.
TEST_F(FileStoreTest, RefusedTargetsAreLeftAsTheyWere) {
    for (const test::RefusedTarget& target :
         test::refusedTargets(QStringLiteral(".zor"), oldBytes)) {
        if (target.needsSuperuser && geteuid() != 0) {
            continue;
        }
        QTemporaryDir scratch;
        const QString name = target.make(scratch.path());
        const QByteArray before = contentsOf(name);
        // When the name leads to nothing there is no file whose mode could be compared, so the
        // folder's mode stands in. The same choice is made again after the save.
        const mode_t mode = modeOf(QFileInfo(name).exists() ? name : scratch.path());
        const QStringList entries = entriesOf(scratch.path());

        const auto saved = store.save(bytes(name), "new contents");
        ASSERT_TRUE(std::holds_alternative<QString>(saved)) << target.what;
        EXPECT_EQ(std::get<QString>(saved), target.reason) << target.what;
        EXPECT_EQ(modeOf(QFileInfo(name).exists() ? name : scratch.path()), mode) << target.what;
        EXPECT_EQ(contentsOf(name), before) << target.what;
        EXPECT_EQ(entriesOf(scratch.path()), entries) << target.what;
        // The file's own folder need not be the scratch folder, so it is checked for leftovers as
        // well.
        if (QFileInfo(name).isFile()) {
            EXPECT_EQ(entriesOf(QFileInfo(name).path()), QStringList{QFileInfo(name).fileName()})
                << target.what;
        }
        // Gives a locked folder its permissions back so that the temporary folder can be removed.
        // The result is not checked, as the call fails harmlessly where a case made no such
        // folder.
        chmod(bytes(scratch.path() + QStringLiteral("/zamcena")).constData(), 0755);
    }
}

TEST_F(FileStoreTest, AFullDiskKeepsTheOldFileAndLeavesNothing) {
    const test::SmallDisk disk(64 * 1024);
    if (!disk.mounted()) {
        GTEST_SKIP() << "a small tmpfs needs the superuser";
    }
    const QString target = disk.filePath(QStringLiteral("data.zor"));
    writeFile(target, oldBytes);
    // Filled only after the old file is written, so that the space runs out for the new bytes and
    // not for the setup.
    disk.fill();
    const auto saved = store.save(bytes(target), QByteArray(20000, 'n'));
    ASSERT_TRUE(std::holds_alternative<QString>(saved));
    EXPECT_EQ(std::get<QString>(saved), QStringLiteral("na disku není volné místo"));
    EXPECT_EQ(contentsOf(target), oldBytes);
    EXPECT_EQ(disk.entries(), QStringList{QStringLiteral("data.zor")});
}

TEST_F(FileStoreTest, BytesBeyondTheFileSizeLimitFailTheSave) {
    const QString target = path("data.zor");
    writeFile(target, oldBytes);
    // The limit holds only inside the lambda: it ends once the result is made, before the checks
    // below run. 205 bytes against a limit of 100 cannot be written whole.
    const auto saved = [&] {
        const test::FileSizeLimit limit(100);
        return store.save(bytes(target), QByteArray(205, 'n'));
    }();
    ASSERT_TRUE(std::holds_alternative<QString>(saved));
    EXPECT_EQ(std::get<QString>(saved), QStringLiteral("soubor by byl větší, než systém dovoluje"));
    EXPECT_EQ(contentsOf(target), oldBytes);
    EXPECT_EQ(entriesOf(folder.path()), QStringList{QStringLiteral("data.zor")});
}

TEST_F(FileStoreTest, StandardOutputIsWrittenWholeOrFails) {
    const QString out = path("out");
    {
        // The block ends the redirection before the file is read and before later test output is
        // printed.
        const RedirectedStream redirected(STDOUT_FILENO, bytes(out).constData(),
                                          O_WRONLY | O_CREAT | O_TRUNC);
        EXPECT_TRUE(std::holds_alternative<FileStamp>(store.save("-", "to standard output")));
    }
    EXPECT_EQ(contentsOf(out), QByteArray("to standard output"));

    // Linux fails each write to /dev/full with "no space left", so the error path needs no full
    // disk.
    const auto full = [&] {
        const RedirectedStream redirected(STDOUT_FILENO, "/dev/full", O_WRONLY);
        return store.save("-", "lost");
    }();
    ASSERT_TRUE(std::holds_alternative<QString>(full));
    EXPECT_EQ(std::get<QString>(full), QStringLiteral("na disku není volné místo"));
}

TEST_F(FileStoreTest, StandardInputIsReadUpToTheLimit) {
    writeFile(path("in"), QByteArray(10, 'i'));
    const RedirectedStream redirected(STDIN_FILENO, bytes(path("in")).constData(), O_RDONLY);
    // The input has 10 bytes, one more than this limit. The message gives whole MiB, hence 0 for 9
    // bytes.
    const auto refused = FileStore(9).read("-");
    ASSERT_TRUE(std::holds_alternative<QString>(refused));
    EXPECT_EQ(std::get<QString>(refused), QStringLiteral("vstup je delší než 9 bajtů (0 MiB)"));
    // The refused read has moved the file offset, so the second one must start from the beginning
    // again.
    lseek(STDIN_FILENO, 0, SEEK_SET);
    const auto read = FileStore(10).read("-");
    ASSERT_TRUE(std::holds_alternative<ReadFile>(read));
    EXPECT_EQ(std::get<ReadFile>(read).bytes, QByteArray(10, 'i'));
}

// A file the store must refuse: make creates it in the given folder where needed and returns its
// name, and reason is the whole message expected.
struct UnreadableFile {
    const char* what;
    std::function<QString(const QString& folder)> make;
    QString reason;
};

// None of them is read: a pipe without a writer does not hold the reading up, a device is never
// read from, a file above the limit is refused by its size before any byte is read.
TEST_F(FileStoreTest, OnlyRegularFilesWithinTheLimitAreRead) {
    const UnreadableFile files[] = {
        {"missing", [](const QString& f) { return f + QStringLiteral("/chybi.zor"); },
         QStringLiteral("soubor nebo složka neexistuje")},
        {"a folder", [](const QString& f) { return f; }, QStringLiteral("je to složka, ne soubor")},
        {"an endless device", [](const QString&) { return QStringLiteral("/dev/zero"); },
         QStringLiteral("není to obyčejný soubor")},
        {"a pipe without a writer",
         [](const QString& f) {
             const QString name = f + QStringLiteral("/roura");
             mkfifo(bytes(name).constData(), 0644);
             return name;
         },
         QStringLiteral("není to obyčejný soubor")},
        {"a file of 512 MiB and one byte (sparse)",
         [](const QString& f) {
             const QString name = f + QStringLiteral("/velky.zor");
             QFile file(name);
             file.open(QIODevice::WriteOnly);
             // Resizing only sets the length and writes no data, so the case needs hardly any disk
             // space. One byte above 512 * 1024 * 1024 = 536870912 is the smallest size refused.
             file.resize(maxFileSize + 1);
             return name;
         },
         QStringLiteral(
             "soubor má 536870913 bajtů, otevřít lze nejvýše 536870912 bajtů (512 MiB)")},
    };
    for (const UnreadableFile& file : files) {
        const auto read = store.read(bytes(file.make(folder.path())));
        ASSERT_TRUE(std::holds_alternative<QString>(read)) << file.what;
        EXPECT_EQ(std::get<QString>(read), file.reason) << file.what;
    }
    // The limit itself is still allowed: 100 bytes pass a limit of 100 and fail one of 99.
    writeFile(path("presne.zor"), QByteArray(100, 'a'));
    EXPECT_TRUE(std::holds_alternative<ReadFile>(FileStore(100).read(bytes(path("presne.zor")))));
    EXPECT_TRUE(std::holds_alternative<QString>(FileStore(99).read(bytes(path("presne.zor")))));
}

TEST_F(FileStoreTest, TheStampChangesWhenAnotherProgramRewritesOrReplacesTheFile) {
    const QByteArray name = bytes(path("data.zor"));
    const auto saved = store.save(name, oldBytes);
    ASSERT_TRUE(std::holds_alternative<FileStamp>(saved));
    const FileStamp stamp = std::get<FileStamp>(saved);
    const auto read = store.read(name);
    ASSERT_TRUE(std::holds_alternative<ReadFile>(read));
    EXPECT_EQ(std::get<ReadFile>(read).stamp, stamp);

    // Replaced by a file of the same size and time: only the inode tells.
    writeFile(path("jiny"), QByteArray(oldBytes.size(), 'x'));
    // The first entry is the access time, the second the modification time; both take the stamp's
    // value down to the nanosecond.
    const timespec times[2] = {{stamp.modifiedSeconds, stamp.modifiedNanoseconds},
                               {stamp.modifiedSeconds, stamp.modifiedNanoseconds}};
    ASSERT_EQ(utimensat(AT_FDCWD, bytes(path("jiny")).constData(), times, 0), 0);
    // The old file still exists while the new one is made, so their inodes must differ. Renaming
    // keeps the new file's inode and its modification time.
    ASSERT_EQ(rename(bytes(path("jiny")).constData(), name.constData()), 0);
    const auto replaced = FileStore::stampOf(name);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->size, stamp.size);
    EXPECT_EQ(replaced->modifiedSeconds, stamp.modifiedSeconds);
    EXPECT_NE(*replaced, stamp);
    // A missing file has no stamp: the result is empty, not a stamp of zeros.
    EXPECT_FALSE(FileStore::stampOf(bytes(path("chybi.zor"))));
}

}  // namespace
}  // namespace macularium::io
