/*
 * Checks what ObservationDocument leaves on disk and in its own state when it saves, fails to save
 * or is asked to close. Tests queue the prompter's results in the order the document needs them:
 * the answer to the warning about unchecked data, the file name, then the answer about
 * overwriting. Files are compared with a fresh serialisation of the list or with the contents read
 * before a failed save. After a failure the document has to stay modified, and one without a name
 * has to stay without it.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "astro/load.hpp"
#include "core/data_file.hpp"
#include "io/file_name.hpp"
#include "tests/file_faults.hpp"
#include "tests/ui/support/document_fixture.hpp"
#include "tests/ui/support/qt_printers.hpp"
#include "tests/ui/support/scripted_prompter.hpp"
#include "ui/document/observation_document.hpp"

namespace macularium::ui {
namespace {

using test::groupInput;

// QByteArray copies the bytes it is given by pointer and length, so the result outlives the local
// vector.
QByteArray bytesOf(const ObservationList& list) {
    const std::vector<std::uint8_t> bytes = writeDataFile(list);
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// EXPECT_TRUE reports a failed open but does not stop the test; the caller then gets an empty
// array.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Adds to the shared fixture a document whose file is behind its contents, so that a test can tell
// the old file from the one a save would write.
class DocumentSaveTest : public test::DocumentTest {
 public:
    // A document saved once under the target, then changed so that its file is at least the
    // given size.
    std::unique_ptr<ObservationDocument> savedAndGrown(const QString& target, std::size_t size) {
        auto doc = documentWithGroups(1);
        // Saved before it grows, so the file under the target holds just one observation with one
        // group.
        prompter.answers = {Answer::Yes};  // save unchecked data
        prompter.fileNames = {target};
        EXPECT_TRUE(doc->saveAs());
        // Each turn serialises the whole list to measure it and then appends an observation with
        // one group, so the loop ends at the first list that is large enough. None of this is
        // written: the document is returned with its name set and changes pending.
        while (bytesOf(doc->observations()).size() < static_cast<qsizetype>(size)) {
            doc->newObservation();
            prompter.spots.push_back(groupInput(30.0, 0.4, 7, 2));
            doc->addGroup();
        }
        return doc;
    }
};

TEST_F(DocumentSaveTest, SaveOfANewDocumentAsksForANameAndWritesTheChain) {
    auto doc = documentWithGroups(1);
    const QString target = path("nova.zor");
    // Building the document recorded a spot prompt. Clearing it makes the indexes 0 to 2 below
    // refer to the prompts of the save alone.
    prompter.prompts.clear();
    prompter.answers = {Answer::Yes};  // the check fails: save all the same
    prompter.fileNames = {target};
    // Without a file name, save() has to ask for one as saveAs() does. Success clears the modified
    // flag and adopts the name, which the second save relies on.
    EXPECT_TRUE(doc->save());
    ASSERT_EQ(prompter.fileDialogs.size(), 1u);
    test::expectDataFileDialog(prompter.fileDialogs[0], QStringLiteral("Uložení dat"));
    ASSERT_EQ(prompter.prompts.size(), 3u);  // the check's report, the warning, the dialog
    EXPECT_EQ(prompter.prompts[1].caption, QStringLiteral("Varování"));
    EXPECT_EQ(prompter.prompts[1].text,
              QStringLiteral("Zadaná data nejsou zcela v pořádku! Přesto uložit?"));
    EXPECT_EQ(contentsOf(target), bytesOf(doc->observations()));
    EXPECT_FALSE(doc->dataModified());
    EXPECT_EQ(doc->fileName(), target.toUtf8());

    // Later saves go to the same file without a dialog.
    prompter.spots.push_back(groupInput(20.0, 0.3, 2, 3));
    doc->addGroup();
    // The added group leaves the data unchecked, so the warning has to be answered again, although
    // no name is asked for.
    prompter.answers = {Answer::Yes};
    EXPECT_TRUE(doc->save());
    EXPECT_EQ(prompter.fileDialogs.size(), 1u);
    EXPECT_EQ(contentsOf(target), bytesOf(doc->observations()));
}

TEST_F(DocumentSaveTest, RefusedWarningOrOverwriteWritesNothing) {
    const QString target = path("stara.zor");
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Text that no save would produce, so that any write to the file shows in the comparison
        // at the end.
        old.write("old contents");
    }
    auto doc = documentWithGroups(1);
    // Answering No to the warning ends the save before the file dialog, so no name is queued.
    prompter.answers = {Answer::No};  // not in order: do not save
    EXPECT_FALSE(doc->saveAs());
    EXPECT_TRUE(prompter.fileDialogs.empty());

    // Cancel has the same effect as No. Each turn first needs a Yes to the warning to reach the
    // overwrite question, and the name picked is not adopted by the document.
    for (const Answer overwrite : {Answer::No, Answer::Cancel}) {
        prompter.answers = {Answer::Yes, overwrite};
        prompter.fileNames = {target};
        EXPECT_FALSE(doc->saveAs());
        EXPECT_EQ(prompter.prompts.back().caption, QStringLiteral("Varování! Přepsat soubor?"));
        EXPECT_EQ(prompter.prompts.back().text,
                  QStringLiteral("Soubor již existuje! Chcete jej přepsat?"));
        EXPECT_EQ(prompter.prompts.back().defaultAnswer, Answer::No);
    }
    EXPECT_EQ(contentsOf(target), QByteArray("old contents"));
    EXPECT_TRUE(doc->dataModified());
    EXPECT_TRUE(doc->fileName().isEmpty());
}

TEST_F(DocumentSaveTest, PassedCheckSavesWithoutTheWarning) {
    auto doc = documentWithGroups(0);
    // With no groups, zero counts and a last field of 1 the check passes. The prompts of both
    // steps are then cleared, so the one left is the file dialog: neither the check's report nor
    // the warning appears.
    prompter.interSols.push_back(InterSolCounts{0, 0, 0, 0, 0, 1});
    doc->enterInterSol();
    doc->checkData();
    prompter.prompts.clear();
    prompter.fileNames = {path("ok.zor")};
    EXPECT_TRUE(doc->saveAs());
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].what, QStringLiteral("save"));
}

// target sets up the obstacle in the given folder and returns the path to save to; reason is the
// ending expected in the error message.
struct SaveFailure {
    const char* name;
    QString (*target)(const QTemporaryDir& folder);
    QString reason;
};

// Each obstacle has its own name, because the cases share one folder and what they create stays
// there for the listing after the loop.
TEST_F(DocumentSaveTest, FailedSaveKeepsTheOldFileAndTheDocumentModified) {
    const SaveFailure failures[] = {
        {"target is a folder",
         [](const QTemporaryDir& f) {
             QDir(f.path()).mkdir(QStringLiteral("slozka.zor"));
             return f.filePath(QStringLiteral("slozka.zor"));
         },
         QStringLiteral("je to složka, ne soubor")},
        {"a file where the folder should be",
         [](const QTemporaryDir& f) {
             QFile file(f.filePath(QStringLiteral("soubor")));
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             return f.filePath(QStringLiteral("soubor/data.zor"));
         },
         QStringLiteral("část cesty není složka")},
        {"a device", [](const QTemporaryDir&) { return QStringLiteral("/dev/null"); },
         QStringLiteral("není to obyčejný soubor")},
        {"a pipe",
         [](const QTemporaryDir& f) {
             const QString name = f.filePath(QStringLiteral("roura.zor"));
             // Nothing reads from this pipe, so an ordinary blocking open for writing would wait
             // forever. The kind of target has to be found out before it is opened that way.
             mkfifo(QFile::encodeName(name).constData(), 0644);
             return name;
         },
         QStringLiteral("není to obyčejný soubor")},
    };
    for (const SaveFailure& failure : failures) {
        auto doc = documentWithGroups(1);
        const QString target = failure.target(folder);
        // The one answer is for the warning about unchecked data. No overwrite answer is queued,
        // although three of the targets exist: the refusal is expected straight away.
        prompter.answers = {Answer::Yes};
        prompter.fileNames = {target};
        EXPECT_FALSE(doc->saveAs()) << failure.name;
        EXPECT_EQ(prompter.prompts.back().caption, QStringLiteral("Chyba")) << failure.name;
        EXPECT_EQ(prompter.prompts.back().text,
                  QStringLiteral("Soubor %1 nelze uložit: %2").arg(target, failure.reason))
            << failure.name;
        EXPECT_EQ(prompter.prompts.back().kind, MessageKind::Error);
        EXPECT_TRUE(doc->dataModified()) << failure.name;
        // The name is adopted only when the save succeeds, so a later save() would ask again.
        EXPECT_TRUE(doc->fileName().isEmpty()) << failure.name;
    }
    // The listing holds just the three obstacles, which shows that no partial or temporary file
    // stayed behind. The fourth target, the device, lies outside the folder.
    EXPECT_EQ(macularium::test::entriesOf(folder.path()),
              (QStringList{QStringLiteral("roura.zor"), QStringLiteral("slozka.zor"),
                           QStringLiteral("soubor")}));
    // The listing shows names only; lstat looks at the entry itself, without following a link, to
    // tell that it is still a pipe.
    struct stat pipe {};
    ASSERT_EQ(lstat(QFile::encodeName(path(QStringLiteral("roura.zor"))).constData(), &pipe), 0);
    EXPECT_TRUE(S_ISFIFO(pipe.st_mode));  // not replaced by a regular file
}

// Ctrl+S of a file of each size with a file size limit below it (as `ulimit -f` sets one): Qt's
// buffered saving wrote nothing of a file below 16 KiB before committing and renamed the short
// file over the old one. Now the write fails, the old file stays and nothing is left beside it.
TEST_F(DocumentSaveTest, SaveBeyondTheFileSizeLimitKeepsTheOldFile) {
    for (const macularium::test::SizeLimitCase& c : macularium::test::sizeLimitCases) {
        // A folder for each case, so that the listing below can expect data.zor alone.
        QTemporaryDir scratch;
        const QString target = scratch.filePath(QStringLiteral("data.zor"));
        auto doc = savedAndGrown(target, c.fileSize);
        const QByteArray saved = contentsOf(target);
        // Makes sure that the new contents really exceed the limit; otherwise the save could
        // succeed and the test would say nothing.
        ASSERT_GT(bytesOf(doc->observations()).size(), static_cast<qsizetype>(c.limit));
        prompter.answers = {Answer::Yes};  // save unchecked data
        // The limit object lives only as long as this lambda, so the checks and the test's own
        // output run after it is gone.
        const bool written = [&] {
            const macularium::test::FileSizeLimit limit(c.limit);
            return doc->save();
        }();
        EXPECT_FALSE(written) << c.fileSize;
        EXPECT_EQ(prompter.prompts.back().caption, QStringLiteral("Chyba"));
        EXPECT_EQ(prompter.prompts.back().text,
                  QStringLiteral("Soubor %1 nelze uložit: soubor by byl větší, než systém "
                                 "dovoluje")
                      .arg(target));
        EXPECT_EQ(contentsOf(target), saved) << c.fileSize;
        EXPECT_EQ(macularium::test::entriesOf(scratch.path()),
                  QStringList{QStringLiteral("data.zor")});
        EXPECT_TRUE(doc->dataModified());
    }
}

TEST_F(DocumentSaveTest, SaveOnAFullDiskKeepsTheOldFile) {
    const macularium::test::SmallDisk smallDisk(64 * 1024);
    // Without the mount there is no disk of known size to fill, so the test is skipped and not
    // failed.
    if (!smallDisk.mounted()) {
        GTEST_SKIP() << "a small tmpfs needs the superuser";
    }
    const QString target = smallDisk.filePath(QStringLiteral("data.zor"));
    auto doc = savedAndGrown(target, 8 * 1024);
    const QByteArray saved = contentsOf(target);
    // The disk is filled only after the first save and after reading that file back, so there is
    // an old version to protect and a copy to compare it with.
    smallDisk.fill();
    prompter.answers = {Answer::Yes};  // save unchecked data
    EXPECT_FALSE(doc->save());
    EXPECT_EQ(prompter.prompts.back().text,
              QStringLiteral("Soubor %1 nelze uložit: na disku není volné místo").arg(target));
    EXPECT_EQ(contentsOf(target), saved);
    EXPECT_EQ(smallDisk.entries(), QStringList{QStringLiteral("data.zor")});
    EXPECT_TRUE(doc->dataModified());
}

TEST_F(DocumentSaveTest, ReadOnlyTargetIsKeptAndALaterSaveSucceeds) {
    const QString target = path("Šťastný – květen 1997.zor");  // outside ASCII
    auto doc = documentWithGroups(1);
    prompter.answers = {Answer::Yes};
    prompter.fileNames = {target};
    ASSERT_TRUE(doc->saveAs());
    const QByteArray saved = contentsOf(target);
    ASSERT_FALSE(saved.isEmpty());

    // The file is made read-only while the document holds further changes.
    prompter.spots.push_back(groupInput(30.0, 0.2, 2, 1));
    doc->addGroup();
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    // The second Yes is for overwriting. The refusal comes after the user has agreed to it, as the
    // file itself forbids writing.
    prompter.answers = {Answer::Yes, Answer::Yes};  // save unchecked data, overwrite
    prompter.fileNames = {target};
    EXPECT_FALSE(doc->saveAs());
    EXPECT_EQ(prompter.prompts.back().text,
              QStringLiteral("Soubor %1 nelze uložit: soubor je jen pro čtení").arg(target));
    EXPECT_EQ(prompter.prompts.back().kind, MessageKind::Error);
    EXPECT_EQ(contentsOf(target), saved);
    EXPECT_TRUE(doc->dataModified());

    // With write permission back, a plain save() suffices: the name from the first saveAs()
    // survived the failed one, so neither a name nor an overwrite answer is needed.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    prompter.answers = {Answer::Yes};  // save unchecked data
    EXPECT_TRUE(doc->save());
    EXPECT_FALSE(doc->dataModified());
    // Both arrays returned by contentsOf live until the end of this full expression, so the
    // pointer is valid during the call.
    const auto back =
        readObservations({reinterpret_cast<const std::uint8_t*>(contentsOf(target).constData()),
                          static_cast<std::size_t>(contentsOf(target).size())},
                         clock);
    // One group comes from building the document and one was added after the first save, so 2
    // shows that the pending change reached the file.
    EXPECT_EQ(back.list.head()->groupCount(), 2U);
}

// A name that is not UTF-8 (as the command line gives one) is saved by its bytes and kept so.
TEST_F(DocumentSaveTest, ANameThatIsNotUtf8IsSavedByItsBytes) {
    // 0xE1 would start a three-byte UTF-8 sequence, but the next byte is the letter n, no
    // continuation byte. The hex escapes end where they should because n and the dot are not hex
    // digits.
    const QByteArray name = QFile::encodeName(folder.path()) + "/pozorov\xE1n\xED.zor";
    const macularium::test::RemovedAtEnd removed({name});
    auto doc = documentWithGroups(1);
    prompter.answers = {Answer::Yes};  // save unchecked data
    // The file dialog returns text, so the bytes are turned into a QString here. The comparison
    // with fileName() below shows that they come back unchanged.
    prompter.fileNames = {io::argumentText(name)};
    ASSERT_TRUE(doc->saveAs());
    EXPECT_EQ(doc->fileName(), name);
    struct stat status {};
    // stat takes the raw bytes, so the file is looked up under exactly this name, without a
    // conversion through QString.
    ASSERT_EQ(stat(name.constData(), &status), 0);
    EXPECT_EQ(status.st_size, bytesOf(doc->observations()).size());

    // Saved again under that name, the file is offered for overwriting as any other.
    prompter.answers = {Answer::Yes, Answer::No};  // save unchecked data; do not overwrite
    prompter.fileNames = {io::argumentText(name)};
    EXPECT_FALSE(doc->saveAs());
    EXPECT_EQ(prompter.prompts.back().caption, QStringLiteral("Varování! Přepsat soubor?"));
}

// Refused for the superuser too, who could write into the folder: its owner said no.
TEST_F(DocumentSaveTest, ReadOnlyFolderRefusesTheSave) {
    const QString target = path("data.zor");
    // The execute right stays, so names inside the folder can still be looked up; only creating
    // entries is forbidden.
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    auto doc = documentWithGroups(1);
    prompter.answers = {Answer::Yes};
    prompter.fileNames = {target};
    EXPECT_FALSE(doc->saveAs());
    EXPECT_EQ(prompter.prompts.back().text,
              QStringLiteral("Soubor %1 nelze uložit: složka je jen pro čtení").arg(target));
    // Write permission is given back so that the folder can be cleaned up. The checks above are
    // EXPECT, not ASSERT, so this line is reached even when one of them fails.
    QFile::setPermissions(folder.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(QFile::exists(target));
}

// One answer to the question about unsaved data, with whether the document may close and whether
// it still counts as modified.
struct CloseCase {
    const char* name;
    Answer answer;
    std::optional<QString> saveName;  // the Save as dialog's answer after Yes
    bool closes;
    bool modifiedAfter;
};

// A document built from a given list starts unmodified and closes without a question, while one
// created empty-handed starts modified, which the loop relies on. Answering No allows closing and
// also clears the modified flag; a cancelled file dialog after Yes keeps the document open.
TEST_F(DocumentSaveTest, CanCloseAsksAboutUnsavedData) {
    ObservationDocument saved(
        services,
        [] {
            ObservationList list;
            list.append(Observation{});
            return list;
        }(),
        folder.path());
    EXPECT_TRUE(saved.canClose());
    EXPECT_TRUE(prompter.prompts.empty());

    const CloseCase cases[] = {
        {"cancel", Answer::Cancel, std::nullopt, false, true},
        {"no", Answer::No, std::nullopt, true, false},
        {"yes, save as cancelled", Answer::Yes, std::nullopt, false, true},
        {"yes, saved", Answer::Yes, path("zavreni.zor"), true, false},
    };
    for (const CloseCase& c : cases) {
        ObservationDocument doc(services);
        prompter.prompts.clear();
        prompter.answers = {c.answer};
        if (c.answer == Answer::Yes) {
            // Saving from the question about closing passes through the same warning, so Yes needs
            // a second answer before the file dialog.
            prompter.answers.push_back(Answer::Yes);  // save unchecked data
            prompter.fileNames = {c.saveName};
        }
        EXPECT_EQ(doc.canClose(), c.closes) << c.name;
        EXPECT_EQ(doc.dataModified(), c.modifiedAfter) << c.name;
        EXPECT_EQ(prompter.prompts.front().caption, QStringLiteral("Chcete ztratit data?"));
        EXPECT_EQ(prompter.prompts.front().text,
                  QStringLiteral("Data nejsou uložena. Chcete je uložit?"));
        EXPECT_EQ(prompter.prompts.front().defaultAnswer, Answer::Yes);
    }
}

TEST_F(DocumentSaveTest, FileOfNRecordsIsSavedAsNRecords) {
    auto doc = documentOfThree();
    prompter.answers = {Answer::Yes};
    prompter.fileNames = {path("tri.zor")};
    // The document has no file name yet, so save() takes one from the dialog.
    ASSERT_TRUE(doc->save());
    // Kept in a variable because the span below only points into these bytes.
    const QByteArray bytes = contentsOf(path("tri.zor"));
    const DataFileContents read =
        readObservations(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                   static_cast<std::size_t>(bytes.size())),
                         clock);
    // Reading back three observations without damage shows that the file holds neither a missing
    // nor an extra record.
    EXPECT_EQ(read.list.size(), 3u);
    EXPECT_FALSE(read.damage.has_value());
}

}  // namespace
}  // namespace macularium::ui
