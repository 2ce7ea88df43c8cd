#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

#include "core/data_file.hpp"
#include "io/file_name.hpp"
#include "tests/ui/support/document_fixture.hpp"
#include "tests/ui/support/qt_printers.hpp"
#include "ui/document/observation_document.hpp"
#include "ui/document/recovery.hpp"

namespace macularium::ui {
namespace {

using namespace std::chrono_literals;
using test::groupInput;

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QByteArray bytesOf(const ObservationList& list) {
    const std::vector<std::uint8_t> bytes = writeDataFile(list);
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// Sets an environment variable while it lives, and puts the old value back.
class EnvironmentVariable {
 public:
    EnvironmentVariable(const char* name, const std::optional<QByteArray>& value)
        : name_(name),
          old_(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt) {
        set(value);
    }
    ~EnvironmentVariable() { set(old_); }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

 private:
    void set(const std::optional<QByteArray>& value) {
        if (value) {
            qputenv(name_, *value);
        } else {
            qunsetenv(name_);
        }
    }

    const char* name_;
    std::optional<QByteArray> old_;
};

TEST(RecoveryMetadata, KeepsEveryByteOfTheNameAndTheStamp) {
    const QDateTime written(QDate(2026, 12, 30), QTime(16, 15, 39), Qt::UTC);
    const io::FileStamp stamp{2049, 1234567, 4096, 1767110139, 123456789};
    for (const RecoveryCopyInfo& info :
         {RecoveryCopyInfo{{}, std::nullopt, written},
          RecoveryCopyInfo{"/home/pozorovatel/Skvrny 2026.zor", stamp, written},
          RecoveryCopyInfo{QByteArray("/data/a\nb\xff%41 \r\0c.zor", 21), stamp, written}}) {
        const QByteArray bytes = recoveryMetadata(info);
        const auto parsed = parseRecoveryMetadata(bytes);
        ASSERT_TRUE(parsed) << bytes.toStdString();
        EXPECT_EQ(parsed->fileName, info.fileName);
        EXPECT_EQ(parsed->stamp, info.stamp);
        EXPECT_EQ(parsed->written, written);
        // Whatever is cut off, the rest is no metadata: a copy is never offered under a shortened
        // name.
        for (qsizetype length = 0; length < bytes.size(); ++length) {
            EXPECT_FALSE(parseRecoveryMetadata(bytes.first(length))) << length;
        }
    }
    for (const char* damaged :
         {"Macularium recovery copy 2\nwritten 2026-12-30T16:15:39Z\nname \n",
          "Macularium recovery copy 1\nwritten 30. 12. 2026\nname \n",
          "Macularium recovery copy 1\nwritten 2026-12-30T16:15:39Z\nstamp 1 2 3\nname \n",
          "Macularium recovery copy 1\nwritten 2026-12-30T16:15:39Z\nstamp 1 2 3 4 -5\nname \n",
          "Macularium recovery copy 1\nwritten 2026-12-30T16:15:39Z\nname a\nname b\n",
          "Macularium recovery copy 1\nname a\n"}) {
        EXPECT_FALSE(parseRecoveryMetadata(QByteArray(damaged))) << damaged;
    }
}

TEST(RecoveryFolderPlace, IsTheStateFolderOfXdgOrOfHome) {
    const QString home = QDir::homePath() + QStringLiteral("/.local/state/macularium/recovery");
    const struct {
        std::optional<QByteArray> variable;
        QString folder;
    } cases[] = {
        {QByteArray("/var/tmp/stav"), QStringLiteral("/var/tmp/stav/macularium/recovery")},
        {QByteArray("/var/tmp/stav/"), QStringLiteral("/var/tmp/stav/macularium/recovery")},
        {QByteArray("stav"), home},  // a relative path is ignored, as the variable's rules say
        {QByteArray(), home},
        {std::nullopt, home},
    };
    for (const auto& c : cases) {
        const EnvironmentVariable state("XDG_STATE_HOME", c.variable);
        EXPECT_EQ(defaultRecoveryFolder(), c.folder) << c.variable.value_or("unset").data();
    }
}

TEST(RecoveryFolderPlace, TheIntervalCanOnlyBeShortened) {
    const struct {
        std::optional<QByteArray> variable;
        std::chrono::milliseconds interval;
    } cases[] = {
        {std::nullopt, 30s},    {QByteArray("200"), 200ms}, {QByteArray("100000"), 30s},
        {QByteArray("0"), 30s}, {QByteArray("-5"), 30s},    {QByteArray("kratce"), 30s},
    };
    for (const auto& c : cases) {
        const EnvironmentVariable interval("MACULARIUM_RECOVERY_INTERVAL_MS", c.variable);
        EXPECT_EQ(recoveryIntervalFromEnvironment(), c.interval)
            << c.variable.value_or("unset").data();
    }
}

class RecoveryCopyTest : public test::DocumentTest {
 protected:
    QString recoveryPath = path(QStringLiteral("stav/macularium/recovery"));

    // The copies in the folder, by file name.
    QStringList copiesIn(const QString& where) const {
        return QDir(where).entryList({QStringLiteral("*.zor"), QStringLiteral("*.meta")},
                                     QDir::Files, QDir::Name);
    }

    static bool waitFor(const QString& file) {
        return QTest::qWaitFor([&] { return QFileInfo::exists(file); }, 10'000);
    }
};

// A copy comes one interval after the first unsaved edit, holds the document's data and its file,
// follows later edits no sooner than an interval after the last copy, and goes with a save.
TEST_F(RecoveryCopyTest, FollowsTheDocumentUntilItIsSaved) {
    RecoveryFolder recovery(recoveryPath, 300ms);
    ASSERT_EQ(recovery.failure(), std::nullopt);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(recoveryPath).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);  // the copies are the user's alone
    const QString file = path(QStringLiteral("tri.zor"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytesOf(threeDays()));
    }
    ObservationDocument doc(services, threeDays(), folder.path());
    const io::FileStamp stamp = *io::FileStore::stampOf(io::nameBytes(file));
    doc.rememberFile(io::nameBytes(file), stamp);
    RecoveryCopy copy(recovery, disk, doc, nullptr);
    const RecoveryCopyFiles files = copy.files();
    EXPECT_EQ(QFileInfo(files.base).absolutePath(), recoveryPath);

    // An unmodified document has no copy, however long it is open.
    QTest::qWait(400);
    EXPECT_TRUE(copiesIn(recoveryPath).isEmpty());

    addGroups(doc, 1);
    EXPECT_TRUE(copiesIn(recoveryPath).isEmpty());  // not at once: an interval later
    ASSERT_TRUE(waitFor(files.metadata()));
    EXPECT_EQ(contentsOf(files.data()), bytesOf(doc.observations()));
    const auto info = parseRecoveryMetadata(contentsOf(files.metadata()));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->fileName, io::nameBytes(file));
    EXPECT_EQ(info->stamp, stamp);
    EXPECT_LE(info->written.secsTo(QDateTime::currentDateTimeUtc()), 5);

    // The next edit waits for the interval since the last copy.
    const QByteArray first = contentsOf(files.data());
    addGroups(doc, 1);
    EXPECT_EQ(contentsOf(files.data()), first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return contentsOf(files.data()) != first; }, 10'000));
    EXPECT_EQ(contentsOf(files.data()), bytesOf(doc.observations()));

    prompter.answers = {Answer::Yes};         // saved although the data fail the check
    prompter.fileNames = {file};              // the dialog's Enter
    prompter.answers.push_back(Answer::Yes);  // replace it
    ASSERT_TRUE(doc.save());
    EXPECT_TRUE(copiesIn(recoveryPath).isEmpty());
}

// Closing without saving removes the copy, unless the program is ending on a signal.
TEST_F(RecoveryCopyTest, GoesWithItsDocumentUnlessKept) {
    RecoveryFolder recovery(recoveryPath, 50ms);
    for (const bool kept : {false, true}) {
        auto doc = std::make_unique<ObservationDocument>(services);  // new data count as modified
        auto copy = std::make_unique<RecoveryCopy>(recovery, disk, *doc, nullptr);
        ASSERT_TRUE(waitFor(copy->files().metadata())) << kept;
        const RecoveryCopyFiles files = copy->files();
        EXPECT_EQ(parseRecoveryMetadata(contentsOf(files.metadata()))->fileName, QByteArray());
        if (kept) {
            addGroups(*doc, 1);  // an edit since the last copy is written at once
            EXPECT_TRUE(copy->writeNow());
            copy->keep();
        }
        copy.reset();
        EXPECT_EQ(copiesIn(recoveryPath).size(), kept ? 2 : 0) << kept;
        if (kept) {
            EXPECT_EQ(contentsOf(files.data()), bytesOf(doc->observations()));
        }
    }
}

// A copy that cannot be written leaves the document as it was and is tried again.
TEST_F(RecoveryCopyTest, AFailedWriteIsTriedAgain) {
    RecoveryFolder recovery(recoveryPath, 50ms);
    ASSERT_EQ(::chmod(QFile::encodeName(recoveryPath).constData(), 0500), 0);
    ObservationDocument doc(services);
    RecoveryCopy copy(recovery, disk, doc, nullptr);
    EXPECT_FALSE(copy.writeNow());
    EXPECT_TRUE(doc.dataModified());
    EXPECT_TRUE(copiesIn(recoveryPath).isEmpty());
    ASSERT_EQ(::chmod(QFile::encodeName(recoveryPath).constData(), 0700), 0);
    ASSERT_TRUE(waitFor(copy.files().metadata()));
    EXPECT_EQ(contentsOf(copy.files().data()), bytesOf(doc.observations()));
}

// The copies of a program that runs are never another's to offer; once it has ended, the first
// program to look takes them, and no other while it holds them.
TEST_F(RecoveryCopyTest, OnlyTheCopiesOfEndedProgramsAreLeftBehind) {
    auto running = std::make_unique<RecoveryFolder>(recoveryPath, 50ms);
    ObservationDocument doc(services);
    auto copy = std::make_unique<RecoveryCopy>(*running, disk, doc, nullptr);
    ASSERT_TRUE(copy->writeNow());
    const RecoveryCopyFiles files = copy->files();

    // However long ago the running program took its lock.
    const QStringList locks = QDir(recoveryPath).entryList({QStringLiteral("*.lock")});
    ASSERT_EQ(locks.size(), 1);
    const timespec hourAgo[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(
        ::utimensat(AT_FDCWD, QFile::encodeName(QDir(recoveryPath).filePath(locks[0])).constData(),
                    hourAgo, 0),
        0);
    RecoveryFolder other(recoveryPath);
    EXPECT_TRUE(other.leftBehind().empty());

    copy->keep();
    copy.reset();
    running.reset();  // the program ends and lets go of its lock; its copy stays
    std::vector<LeftProgram> left = other.leftBehind();
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(left[0].copies.size(), 1u);
    EXPECT_EQ(left[0].copies[0].base, files.base);
    EXPECT_TRUE(RecoveryFolder(recoveryPath).leftBehind().empty());  // held by the first to look
    left.clear();
    EXPECT_EQ(RecoveryFolder(recoveryPath).leftBehind().size(), 1u);

    // A damaged copy is set aside, whole.
    const QString aside = other.setAside(files);
    EXPECT_EQ(aside, QDir(recoveryPath).filePath(QStringLiteral("damaged")));
    EXPECT_TRUE(copiesIn(recoveryPath).isEmpty());
    EXPECT_EQ(copiesIn(aside), (QStringList{QFileInfo(files.metadata()).fileName(),
                                            QFileInfo(files.data()).fileName()}));
    EXPECT_TRUE(RecoveryFolder(recoveryPath).leftBehind().empty());
}

// Recovered data is in no file: undoing every edit made since brings it back to the recovered
// state, which still differs from the file.
TEST_F(RecoveryCopyTest, RecoveredDataStaysModifiedThroughUndo) {
    ObservationDocument doc(services, threeDays(), folder.path());
    doc.markModified();
    EXPECT_TRUE(doc.dataModified());
    addGroups(doc, 1);
    doc.undoStack().undo();
    EXPECT_EQ(doc.observations().current()->groupCount(), 0u);
    EXPECT_TRUE(doc.dataModified());
}

TEST_F(RecoveryCopyTest, AFolderThatCannotBeMadeIsSaidSo) {
    QFile blocker(path(QStringLiteral("stav")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder would be
    const RecoveryFolder recovery(recoveryPath);
    EXPECT_EQ(recovery.failure(), QStringLiteral("složku nelze vytvořit"));
}

}  // namespace
}  // namespace macularium::ui
