// What the program adds for a Linux desktop: where the observers list is read from, the command
// line, the settings it remembers, the recent files, dropped files and where Save as starts.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

#include "core/data_file.hpp"
#include "io/file_store.hpp"
#include "tests/ui/support/qt_printers.hpp"
#include "tests/ui/support/scripted_services.hpp"
#include "ui/shell/application.hpp"
#include "ui/shell/command_line.hpp"
#include "ui/shell/desktop_settings.hpp"
#include "ui/shell/main_frame.hpp"
#include "ui/shell/recent_files.hpp"

namespace macularium::ui {
namespace {

using test::ScriptedPrompter;

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(ObserversList, IsLookedForBesideTheProgramThenInTheUserFolderThenTheInstalledSample) {
    QTemporaryDir root;
    const QString program = root.filePath("bin");
    const QString user = root.filePath("user/macularium");
    const QStringList places = observersListPlaces(program, user);
    ASSERT_EQ(places, (QStringList{root.filePath("bin/obsrvs.dat"),
                                   root.filePath("user/macularium/obsrvs.dat"),
                                   root.filePath("share/macularium/obsrvs.dat")}));
    struct Case {
        QList<int> present;  // indexes into places
        QString found;
    };
    const Case cases[] = {
        {{0, 1, 2}, places[0]}, {{1, 2}, places[1]}, {{0, 2}, places[0]},
        {{2}, places[2]},       {{}, QString()},
    };
    for (const Case& c : cases) {
        for (const QString& place : places) {
            QFile::remove(place);
        }
        for (const int i : c.present) {
            writeFile(places[i], "\"A\" \"B\"\n");
        }
        EXPECT_EQ(findObserversList(places), c.found) << c.present.size();
    }
}

TEST(ObserversList, AUtf8ListIsReadAsUtf8AndNamesOutsideWindows1250AreWarnedOf) {
    QTemporaryDir folder;
    const io::FileStore files;
    struct Case {
        QByteArray bytes;
        QStringList names;
        bool warned;
    };
    const Case cases[] = {
        {"\"Novák\" \"Ondřejov\"\n", {"unknow", "Novák/Ondřejov"}, false},
        {"\"Nov\xE1k\" \"Ond\xF8"
         "ejov\"\r\n",
         {"unknow", "Novák/Ondřejov"},
         false},
        {"\"Novák\" \"Ondřejov\"\n\"Иван\" \"Пулково\"\n",
         {"unknow", "Novák/Ondřejov", "Иван/Пулково"},
         true},
    };
    for (const Case& c : cases) {
        const QString path = folder.filePath("obsrvs.dat");
        writeFile(path, c.bytes);
        const ObserversAtStart read = readObservers(files, path);
        QStringList names;
        for (const std::string& name : read.table.entries()) {
            names << QString::fromStdString(name);
        }
        EXPECT_EQ(names, c.names);
        EXPECT_FALSE(read.problem);
        EXPECT_EQ(read.warning.has_value(), c.warned) << c.bytes.constData();
        if (read.warning) {
            EXPECT_TRUE(read.warning->contains(QStringLiteral("Иван/Пулково")));
            EXPECT_FALSE(read.warning->contains(QStringLiteral("Novák")));
        }
    }
}

TEST(ProgramCommandLine, OpensFilesOrPrintsHelpOrVersion) {
    struct Case {
        QList<QByteArray> arguments;
        bool help;
        bool version;
        QStringList unknown;
        QList<QByteArray> files;
    };
    const Case cases[] = {
        {{}, false, false, {}, {}},
        {{"a.zor", "b.zor"}, false, false, {}, {"a.zor", "b.zor"}},
        {{"--help"}, true, false, {}, {}},
        {{"a.zor", "-h"}, true, false, {}, {"a.zor"}},
        {{"--version"}, false, true, {}, {}},
        {{"-v"}, false, true, {}, {}},
        {{"--", "--help", "-"}, false, false, {}, {"--help", "-"}},
        {{"-"}, false, false, {}, {"-"}},
        {{"--verbose", "a.zor"}, false, false, {"--verbose"}, {"a.zor"}},
        {{"pozorov\xE1n\xED.zor"}, false, false, {}, {"pozorov\xE1n\xED.zor"}},  // not UTF-8
    };
    for (const Case& c : cases) {
        const ProgramCommandLine line = parseProgramCommandLine(c.arguments);
        EXPECT_EQ(line.help, c.help) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.version, c.version);
        EXPECT_EQ(line.unknownOptions, c.unknown);
        EXPECT_EQ(line.files, c.files);
    }
    EXPECT_TRUE(programHelp().startsWith(QStringLiteral("Použití: macularium ")));
    EXPECT_EQ(programVersion(), QStringLiteral("macularium " MACULARIUM_VERSION "\n"));
    EXPECT_EQ(unknownOptionMessage(QStringLiteral("--verbose")),
              QStringLiteral("macularium: neznámá volba „--verbose“ (macularium --help vypíše "
                             "volby)\n"));
}

TEST(RecentFiles, NewestFirstEachOnceAtMostFour) {
    struct Case {
        QStringList added;
        QStringList removed;
        QStringList paths;
    };
    const Case cases[] = {
        {{"/a"}, {}, {"/a"}},
        {{"/a", "/b", "/c"}, {}, {"/c", "/b", "/a"}},
        {{"/a", "/b", "/a"}, {}, {"/a", "/b"}},
        {{"/a", "/b", "/c", "/d", "/e"}, {}, {"/e", "/d", "/c", "/b"}},
        {{"/a", "/b", "/c"}, {"/b"}, {"/c", "/a"}},
        {{"/a"}, {"/x"}, {"/a"}},
        {{"/d/x/../a"}, {}, {"/d/a"}},
    };
    for (const Case& c : cases) {
        RecentFiles files;
        for (const QString& path : c.added) {
            files.add(path);
        }
        for (const QString& path : c.removed) {
            files.remove(path);
        }
        EXPECT_EQ(files.paths(), c.paths) << c.added.join(' ').toStdString();
        EXPECT_EQ(RecentFiles(files.paths()).paths(), c.paths);  // as read back from settings
    }
}

// The settings file lives in a folder of the test's own.
class SettingsFolder {
 public:
    SettingsFolder() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    }
    QString file() const { return dir.filePath("macularium/macularium.conf"); }
    QTemporaryDir dir;
};

TEST(DesktopSettings, SurviveTheProgram) {
    SettingsFolder folder;
    const QByteArray geometry("\x01\xD9\xD0\xCB\x00\x03", 6);
    {
        DesktopSettings settings;
        EXPECT_EQ(settings.lastFolder(), QString());
        EXPECT_TRUE(settings.recentFiles().isEmpty());
        EXPECT_TRUE(settings.frameGeometry().isEmpty());
        settings.setLastFolder("/data/slunce");
        settings.setRecentFiles({"/data/slunce/b.zor", "/data/a.zor"});
        settings.setFrameGeometry(geometry);
    }
    EXPECT_TRUE(QFileInfo(folder.file()).isFile());
    const DesktopSettings again;
    EXPECT_EQ(again.lastFolder(), QStringLiteral("/data/slunce"));
    EXPECT_EQ(again.recentFiles(), (QStringList{"/data/slunce/b.zor", "/data/a.zor"}));
    EXPECT_EQ(again.frameGeometry(), geometry);
}

class DesktopFrameTest : public testing::Test {
 protected:
    SettingsFolder settingsFolder;
    test::ScriptedServices world{{2003, 1, 5, 9, 7}};
    ScriptedPrompter& prompter = world.prompter;
    std::unique_ptr<DesktopSettings> settings = std::make_unique<DesktopSettings>();
    MainFrame frame{world.services};
    QTemporaryDir folder;

    void TearDown() override {
        prompter.answers.clear();
        for (qsizetype i = 0; i < frame.drawingWindows().size(); ++i) {
            prompter.answers.push_back(Answer::No);
        }
        frame.closeAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString dataFile(const QString& name) {
        ObservationList list;
        list.append(Observation::create(world.clock));
        const std::vector<std::uint8_t> bytes = writeDataFile(list);
        const QString path = folder.filePath(name);
        writeFile(path, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                   static_cast<qsizetype>(bytes.size())));
        return path;
    }

    QMenu* fileMenu() const { return frame.menuBar()->actions().constFirst()->menu(); }

    // The texts of "&Soubor" from "O &programu" on; "-" for a separator.
    QStringList fileMenuTail() const {
        QStringList texts;
        bool after = false;
        for (const QAction* action : fileMenu()->actions()) {
            after = after || action == frame.menuAction(Command::About);
            if (after) {
                texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
            }
        }
        return texts;
    }
};

TEST_F(DesktopFrameTest, RecentFilesStandBetweenAboutAndTheSeparatorOverExit) {
    frame.rememberIn(*settings);
    EXPECT_EQ(fileMenuTail(), (QStringList{"O &programu", "-", "&Konec"}));
    QStringList opened;
    for (const char* name : {"a.zor", "b.zor", "c.zor", "d.zor", "e&f.zor"}) {
        opened << dataFile(name);
        frame.openPath(opened.last());
    }
    EXPECT_EQ(fileMenuTail(), (QStringList{"O &programu", "-", "&1 " + folder.filePath("e&&f.zor"),
                                           "&2 " + opened[3], "&3 " + opened[2], "&4 " + opened[1],
                                           "-", "&Konec"}));
    EXPECT_EQ(settings->recentFiles(), (QStringList{opened[4], opened[3], opened[2], opened[1]}));
    EXPECT_EQ(settings->lastFolder(), folder.path());

    // Chosen again, a file moves to the top and its window comes to the front.
    frame.recentFiles().items()[3]->trigger();
    EXPECT_EQ(frame.drawingWindows().size(), 5);
    EXPECT_EQ(frame.activeDrawingWindow(), frame.drawingWindows()[2]);
    EXPECT_EQ(settings->recentFiles().first(), opened[2]);

    // A file that is gone is removed, with a word.
    ASSERT_TRUE(QFile::remove(opened[3]));
    frame.recentFiles().items()[3]->trigger();  // "&3 d.zor"
    EXPECT_EQ(frame.drawingWindows().size(), 5);
    ASSERT_EQ(prompter.promptsOf("message").size(), 1u);
    EXPECT_EQ(prompter.promptsOf("message")[0].text,
              QStringLiteral("Soubor %1 už neexistuje. Ze seznamu naposledy otevřených souborů "
                             "byl odebrán.")
                  .arg(opened[3]));
    EXPECT_EQ(settings->recentFiles(), (QStringList{opened[2], opened[4], opened[1]}));

    // Standard input is opened, but is no file to offer again, and never taken for the file
    // it comes from.
    QFile sample(opened[2]);
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const int input = dup(STDIN_FILENO);
    ASSERT_EQ(dup2(sample.handle(), STDIN_FILENO), STDIN_FILENO);
    frame.openPath(QByteArray("-"));
    dup2(input, STDIN_FILENO);
    close(input);
    EXPECT_EQ(frame.drawingWindows().size(), 6);
    EXPECT_EQ(settings->recentFiles(), (QStringList{opened[2], opened[4], opened[1]}));

    // The next start offers the same list.
    MainFrame next{world.services};
    next.rememberIn(*settings);
    EXPECT_EQ(next.recentFiles().paths(), (QStringList{opened[2], opened[4], opened[1]}));
}

TEST_F(DesktopFrameTest, SaveAsOfAnOpenedFileStartsWithItsFolderAndName) {
    const QString path = dataFile("pozorovani.zor");
    const QByteArray before = [&] {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }();
    frame.openPath(path);
    DrawingWindow* window = frame.activeDrawingWindow();
    ASSERT_NE(window, nullptr);
    prompter.answers.push_back(Answer::Yes);  // saved although the data fail the check
    prompter.fileNames.push_back(path);       // Enter in the dialog
    prompter.answers.push_back(Answer::Yes);  // "Ano" to overwriting
    EXPECT_TRUE(window->document().save());
    ASSERT_EQ(prompter.fileDialogs.size(), 1u);
    EXPECT_EQ(prompter.fileDialogs[0].directory, folder.path());
    EXPECT_EQ(prompter.fileDialogs[0].initialName, QStringLiteral("pozorovani.zor"));
    ASSERT_EQ(prompter.promptsOf("yesNoCancel").size(), 1u);
    EXPECT_EQ(prompter.promptsOf("yesNoCancel")[0].caption,
              QStringLiteral("Varování! Přepsat soubor?"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().size(), before.size());  // the one observation written again
    EXPECT_FALSE(window->document().dataModified());
}

TEST_F(DesktopFrameTest, NewFilesAreSavedFromTheLastFolder) {
    frame.rememberIn(*settings);
    frame.openPath(dataFile("a.zor"));
    DrawingWindow* window = frame.newFile();
    prompter.answers.push_back(Answer::Yes);
    prompter.fileNames.push_back(std::nullopt);
    EXPECT_FALSE(window->document().saveAs());
    ASSERT_EQ(prompter.fileDialogs.size(), 1u);
    EXPECT_EQ(prompter.fileDialogs[0].directory, folder.path());
    EXPECT_EQ(prompter.fileDialogs[0].initialName, QStringLiteral("*.zor"));
}

TEST_F(DesktopFrameTest, DroppedDataFilesOpen) {
    const QString a = dataFile("a.zor");
    const QString b = dataFile("b.zor");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame, &drop);
    ASSERT_EQ(frame.drawingWindows().size(), 2);
    EXPECT_EQ(frame.recentFiles().paths(), (QStringList{b, a}));

    QMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("sftp://server/a.zor"))});
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &remote, Qt::LeftButton,
                            Qt::NoModifier);
    refused.setAccepted(false);
    QCoreApplication::sendEvent(&frame, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

}  // namespace
}  // namespace macularium::ui
