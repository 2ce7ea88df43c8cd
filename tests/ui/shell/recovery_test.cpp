#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <vector>

#include "core/data_file.hpp"
#include "io/data_file_opening.hpp"
#include "io/file_name.hpp"
#include "tests/ui/support/qt_printers.hpp"
#include "tests/ui/support/scripted_services.hpp"
#include "ui/document/recovery.hpp"
#include "ui/shell/application.hpp"
#include "ui/shell/main_frame.hpp"
#include "ui/shell/termination_signals.hpp"

namespace macularium::ui {
namespace {

constexpr const char* childVariable = "MACULARIUM_RECOVERY_CHILD";

const UtcDateTime testNow{2003, 1, 5, 9, 7};

void addOneGroup(test::ScriptedServices& world, MainFrame& frame) {
    world.prompter.spots = {GroupInput::fromDegrees(45.0, 0.5, 7, 3, 1)};
    frame.execute(Command::AddGroup);
}

// Run by the tests below as a program of its own, on the recovery folder of XDG_STATE_HOME, as the
// program runs: opens the file the variable names, adds a group, says so and runs until a signal
// ends it (or it is killed).
TEST(RecoveryChild, EditsAndRunsUntilASignalEndsIt) {
    const QByteArray file = qgetenv(childVariable);
    if (file.isEmpty()) {
        GTEST_SKIP() << "started by the recovery tests";
    }
    test::ScriptedServices world{testNow};
    RecoveryFolder recovery(defaultRecoveryFolder(), recoveryIntervalFromEnvironment());
    ASSERT_EQ(recovery.failure(), std::nullopt);
    MainFrame frame(world.services);
    frame.keepRecoveryCopiesIn(recovery);
    std::optional<int> endedBy;
    const TerminationSignals terminations;
    ASSERT_TRUE(terminations.isActive());
    endOnTerminationSignals(terminations, frame, endedBy);
    frame.show();
    frame.openPath(file);
    addOneGroup(world, frame);
    ASSERT_TRUE(frame.activeDrawingWindow()->document().dataModified());
    std::puts("edited");
    std::fflush(stdout);
    const int status = QApplication::exec();
    EXPECT_EQ(status, 128 + SIGTERM);
    EXPECT_EQ(endedBy, status);
}

// One start of the program on the recovery folder: the offer's questions answered from a script.
struct ProgramStart {
    explicit ProgramStart(const QString& folder) : recovery(folder) {
        frame.keepRecoveryCopiesIn(recovery);
        frame.show();
    }
    ~ProgramStart() {
        for (qsizetype i = 0; i < frame.drawingWindows().size(); ++i) {
            world.prompter.answers.push_back(Answer::No);
        }
        frame.closeAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ProgramStart(const ProgramStart&) = delete;
    ProgramStart& operator=(const ProgramStart&) = delete;

    test::ScriptedServices world{testNow};
    RecoveryFolder recovery;
    MainFrame frame{world.services};
};

class RecoveryTest : public testing::Test {
 protected:
    QTemporaryDir folder;
    QString state = folder.filePath(QStringLiteral("stav"));
    QString recoveryPath = state + QStringLiteral("/macularium/recovery");
    QString file = folder.filePath(QStringLiteral("den.zor"));

    void SetUp() override {
        ObservationList list;
        list.append(Observation::create(macularium::test::FixedClock(testNow)));
        const std::vector<std::uint8_t> bytes = writeDataFile(list);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<qsizetype>(bytes.size()));
    }

    // The program with the file open and one group added, the copies written every interval (or
    // every 30 s, the program's own).
    std::unique_ptr<QProcess> startEditing(std::optional<int> intervalMilliseconds) {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(childVariable), file);
        environment.insert(QStringLiteral("XDG_STATE_HOME"), state);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.remove(QStringLiteral("MACULARIUM_RECOVERY_INTERVAL_MS"));
        if (intervalMilliseconds) {
            environment.insert(QStringLiteral("MACULARIUM_RECOVERY_INTERVAL_MS"),
                               QString::number(*intervalMilliseconds));
        }
        child->setProcessEnvironment(environment);
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=RecoveryChild.*")});
        EXPECT_TRUE(child->waitForStarted(10'000));
        QByteArray output;
        while (!output.contains("edited\n") && child->waitForReadyRead(30'000)) {
            output += child->readAllStandardOutput();
        }
        EXPECT_TRUE(output.contains("edited\n")) << output.toStdString();
        return child;
    }

    QStringList filesIn(const QString& where) const {
        return QDir(where).entryList(QDir::Files, QDir::Name);
    }
    QStringList copiesIn(const QString& where) const {
        return QDir(where).entryList({QStringLiteral("*.zor"), QStringLiteral("*.meta")},
                                     QDir::Files, QDir::Name);
    }

    // The groups of the copy's one observation.
    std::size_t groupsInCopy() const {
        const QStringList copies =
            QDir(recoveryPath).entryList({QStringLiteral("*.zor")}, QDir::Files);
        EXPECT_EQ(copies.size(), 1);
        if (copies.size() != 1) {
            return 0;
        }
        const io::FileStore store;
        auto read = io::openDataFile(store, io::nameBytes(QDir(recoveryPath).filePath(copies[0])),
                                     macularium::test::FixedClock(testNow));
        const auto* opened = std::get_if<io::OpenedDataFile>(&read);
        EXPECT_TRUE(opened != nullptr && opened->contents.list.size() == 1);
        return opened == nullptr ? 0 : opened->contents.list.head()->groupCount();
    }

    // The question that offers the one copy in the folder.
    QString offerText() const {
        const auto info = parseRecoveryMetadata([&] {
            QFile meta(QDir(recoveryPath)
                           .filePath(copiesIn(recoveryPath).filter(QStringLiteral(".meta"))[0]));
            EXPECT_TRUE(meta.open(QIODevice::ReadOnly));
            return meta.readAll();
        }());
        EXPECT_TRUE(info);
        return QStringLiteral("Obnovit neuložená data souboru %1 z %2?")
            .arg(file, info->written.toLocalTime().toString(QStringLiteral("d. M. yyyy H:mm")));
    }
};

// Killed outright, the program leaves the copy of its last interval: the next start offers it,
// "Zrušit" keeps it for the start after, "Ano" opens it modified under the file's name.
TEST_F(RecoveryTest, ACopyOutlivesAKilledProgram) {
    auto child = startEditing(100);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return copiesIn(recoveryPath).filter(QStringLiteral(".meta")).size() == 1; },
        30'000));
    ::kill(static_cast<pid_t>(child->processId()), SIGKILL);
    ASSERT_TRUE(child->waitForFinished(10'000));
    EXPECT_EQ(child->exitStatus(), QProcess::CrashExit);
    ASSERT_EQ(filesIn(recoveryPath).size(), 3);  // the copy, its metadata and the dead lock
    EXPECT_EQ(groupsInCopy(), 1u);

    {
        ProgramStart start(recoveryPath);
        start.world.prompter.answers = {Answer::Cancel};
        const QString question = offerText();
        start.frame.offerRecoveryCopies();
        const auto asked = start.world.prompter.promptsOf(QStringLiteral("yesNoCancel"));
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].caption, QStringLiteral("Obnovení dat"));
        EXPECT_EQ(asked[0].text, question);
        EXPECT_EQ(asked[0].defaultAnswer, Answer::Yes);
        EXPECT_TRUE(start.frame.drawingWindows().isEmpty());
        EXPECT_EQ(copiesIn(recoveryPath).size(), 2);
    }
    {
        ProgramStart start(recoveryPath);
        start.world.prompter.answers = {Answer::Yes};
        const QStringList before = copiesIn(recoveryPath);
        start.frame.offerRecoveryCopies();
        ASSERT_EQ(start.frame.drawingWindows().size(), 1);
        DrawingWindow* window = start.frame.drawingWindows()[0];
        const ObservationDocument& doc = window->document();
        EXPECT_TRUE(doc.dataModified());
        EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("[*]")));
        EXPECT_TRUE(window->isWindowModified());
        EXPECT_EQ(doc.observations().head()->groupCount(), 1u);
        ASSERT_TRUE(doc.knownFile());
        EXPECT_EQ(doc.knownFile()->path, io::nameBytes(file));
        // This program's own copy took the old one's place at once.
        const QStringList after = copiesIn(recoveryPath);
        ASSERT_EQ(after.size(), 2);
        for (const QString& name : after) {
            EXPECT_FALSE(before.contains(name)) << name.toStdString();
        }
        EXPECT_EQ(groupsInCopy(), 1u);
        // The file it came from is this window's: opening it again brings it to the front.
        start.frame.openPath(file);
        EXPECT_EQ(start.frame.drawingWindows().size(), 1);
    }
    // Closed without saving, the window took its copy with it.
    EXPECT_TRUE(copiesIn(recoveryPath).isEmpty());
}

// A signal ends the program with every unsaved edit in the copy, long before its interval;
// "Ne" at the next start removes it.
TEST_F(RecoveryTest, ASignalWritesTheCopyBeforeTheProgramEnds) {
    auto child = startEditing(std::nullopt);
    EXPECT_TRUE(copiesIn(recoveryPath).isEmpty());  // 30 s to the first copy
    ::kill(static_cast<pid_t>(child->processId()), SIGTERM);
    ASSERT_TRUE(child->waitForFinished(30'000));
    EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child->exitCode(), 0);             // the child's own checks passed
    EXPECT_EQ(filesIn(recoveryPath).size(), 2);  // its lock went with it
    EXPECT_EQ(groupsInCopy(), 1u);

    ProgramStart start(recoveryPath);
    start.world.prompter.answers = {Answer::No};
    start.frame.offerRecoveryCopies();
    EXPECT_EQ(start.world.prompter.promptsOf(QStringLiteral("yesNoCancel")).size(), 1u);
    EXPECT_TRUE(start.frame.drawingWindows().isEmpty());
    EXPECT_TRUE(copiesIn(recoveryPath).isEmpty());
    EXPECT_EQ(filesIn(recoveryPath).size(), 1);  // this program's lock
}

// A copy that cannot be read whole is named and set aside, never offered or removed.
TEST_F(RecoveryTest, ADamagedCopyIsSetAside) {
    ASSERT_TRUE(QDir().mkpath(recoveryPath));
    const QDir recovery(recoveryPath);
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile out(recovery.filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    };
    const RecoveryCopyInfo info{"/data/p\xc5\x99\xc3\xadklad.zor", std::nullopt,
                                QDateTime::currentDateTimeUtc()};
    write(QStringLiteral("0123abcd-1.zor"), "ZOR5 not really");
    write(QStringLiteral("0123abcd-1.meta"), recoveryMetadata(info));
    write(QStringLiteral("4567cdef-3.zor"), QByteArray(64, 'x'));  // its metadata never written

    ProgramStart start(recoveryPath);
    start.frame.offerRecoveryCopies();
    EXPECT_TRUE(start.frame.drawingWindows().isEmpty());
    EXPECT_TRUE(start.world.prompter.promptsOf(QStringLiteral("yesNoCancel")).empty());
    const auto told = start.world.prompter.promptsOf(QStringLiteral("message"));
    ASSERT_EQ(told.size(), 2u);
    const QString aside = recovery.filePath(QStringLiteral("damaged"));
    EXPECT_EQ(told[0].text,
              QStringLiteral("Záložní kopii neuložených dat souboru /data/příklad.zor nelze "
                             "obnovit: je poškozená. Byla odložena do složky %1.")
                  .arg(aside));
    EXPECT_EQ(told[0].kind, MessageKind::Warning);
    EXPECT_TRUE(told[1].text.contains(recovery.filePath(QStringLiteral("4567cdef-3.zor"))))
        << told[1].text.toStdString();
    EXPECT_TRUE(copiesIn(recoveryPath).isEmpty());
    EXPECT_EQ(copiesIn(aside),
              (QStringList{"0123abcd-1.meta", "0123abcd-1.zor", "4567cdef-3.zor"}));
}

}  // namespace
}  // namespace macularium::ui
