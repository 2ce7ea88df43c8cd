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
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include <sys/stat.h>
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

// Missing parent folders are made first, so a path such as "user/macularium/obsrvs.dat" can be
// written into an empty temporary folder. A failed ASSERT_TRUE leaves this helper but not the test
// that called it, which then goes on without the file. The QFile closes as the function returns,
// so the bytes are on disk for the code that reads them next.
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
    // The third place is derived from the program's folder: from ROOT/bin it goes one level up and
    // down into share/macularium. The user's folder is used as it is given. The order of the list
    // is the order of the search.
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
        // The cases share one folder, so what the last one wrote is removed first. Removing a file
        // that is not there just returns false, which is of no interest here.
        for (const QString& place : places) {
            QFile::remove(place);
        }
        for (const int i : c.present) {
            writeFile(places[i], "\"A\" \"B\"\n");
        }
        // The earliest place that holds a file wins: with files at 1 and 2 the answer is
        // places[1], with 0 and 2 it is places[0]. With no file at all the answer is an empty
        // string, which the caller must expect.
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
    // The first two cases are the same name, once in UTF-8 and once in Windows-1250 bytes, and
    // must read alike. "unknow" is entry 0 of the table, ahead of the names from the file. The
    // literal is split after \xF8 because the "e" that follows is a hexadecimal digit and would be
    // taken into the escape.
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
        // The warning has to point at the names that cause it: in the third case it lists the
        // Cyrillic one and leaves out "Novák", which Windows-1250 can hold.
        if (read.warning) {
            EXPECT_TRUE(read.warning->contains(QStringLiteral("Иван/Пулково")));
            EXPECT_FALSE(read.warning->contains(QStringLiteral("Novák")));
        }
    }
}

// A list an editor of today added to, a pipe, a folder and lists longer than the program reads:
// each line decoded by itself, nothing waited on, and what is left unread warned of.
TEST(ObserversList, EachKindOfFileIsReadOrRefusedWithItsMessage) {
    QTemporaryDir folder;
    const io::FileStore files;
    QByteArray manyNames;
    // 300 names are more than the 255 a list may bring in, so the last 45 are dropped. A line of
    // this loop reads "o0" "x" and comes back from the table as o0/x.
    for (int i = 0; i < 300; ++i) {
        manyNames += "\"o" + QByteArray::number(i) + "\" \"x\"\n";
    }
    // 2 MiB: the first mebibyte ends inside a line, which is left out with the rest.
    QByteArray longLines =
        "\"Nov\xE1k\" \"Ond\xF8"
        "ejov\"\n";
    // The first line has 19 bytes and the others 8007 each. 1 MiB is 1048576 bytes, which holds
    // the first line and 130 of the long ones (1040929 bytes), then 7647 bytes of a line that is
    // cut. The expected count is therefore 131 names, well under 255, so it is the size that ends
    // the reading here and not the number of names.
    while (longLines.size() < (2 << 20)) {
        longLines += "\"a\" \"" + QByteArray(8000, 'b') + "\"\n";
    }
    struct Case {
        const char* what;
        // The file is made when its case runs, not when the table is built: several cases write
        // the same obsrvs.dat, and made ahead they would overwrite one another.
        std::function<QString()> make;  // the list's name
        int names;
        QString first;
        QString problem;
        QString warning;
    };
    const auto file = [&folder](const QByteArray& bytes) {
        // The bytes are captured by value, since the argument may be a temporary that is gone when
        // the function runs. The folder is captured by reference and outlives the cases.
        return [&folder, bytes] {
            const QString path = folder.filePath(QStringLiteral("obsrvs.dat"));
            writeFile(path, bytes);
            return path;
        };
    };
    const Case cases[] = {
        {"UTF-8 with one Windows-1250 line",
         file("\"Šafařík\" \"Brno\"\n\"Nov\xE1k\" \"Ond\xF8"
              "ejov\"\n\"Čeněk\" \"Žďár\"\n"),
         3,
         QStringLiteral("Šafařík/Brno"),
         {},
         {}},
        {"a pipe",
         [&folder] {
             const QString path = folder.filePath(QStringLiteral("roura.dat"));
             // Nobody writes to this pipe, so a plain blocking open for reading would wait for
             // ever. A reader that does not look at the kind of file first shows up as a test that
             // hangs.
             mkfifo(QFile::encodeName(path).constData(), 0644);
             return path;
         },
         0,
         {},
         QStringLiteral("nelze přečíst: není to obyčejný soubor"),
         {}},
        {"300 names",
         file(manyNames),
         255,
         QStringLiteral("o0/x"),
         {},
         QStringLiteral("Načetla se jen jeho první jména (255).")},
        {"2 MiB of names",
         file(longLines),
         static_cast<int>(longLines.left(std::int64_t{1} << 20).count('\n')),
         QStringLiteral("Novák/Ondřejov"),
         {},
         QStringLiteral("(nejvýše 255 jmen a 1 MiB)")},
    };
    for (const Case& c : cases) {
        const QString path = c.make();
        const ObserversAtStart read = readObservers(files, path);
        EXPECT_EQ(read.table.observerCount(), static_cast<std::size_t>(c.names)) << c.what;
        // Entry 0 is the placeholder, so the first name from the file is entry 1. When nothing was
        // read there is no entry 1 to look at.
        if (c.names > 0) {
            EXPECT_EQ(QString::fromStdString(read.table.entries()[1]), c.first) << c.what;
        }
        // Every string ends with the empty one, so this passes for a case without a problem. The
        // check of has_value() after it is what tells "no problem" from "some problem"; the
        // warning is checked by the same pair.
        EXPECT_EQ(read.problem.value_or(QString()).endsWith(c.problem), true)
            << c.what << ": " << read.problem.value_or(QString()).toStdString();
        EXPECT_EQ(read.problem.has_value(), !c.problem.isEmpty()) << c.what;
        EXPECT_EQ(read.warning.has_value(), !c.warning.isEmpty()) << c.what;
        EXPECT_TRUE(read.warning.value_or(QString()).contains(c.warning)) << c.what;
    }
}

// A settings file that is no regular file is neither read nor written: the program remembers
// while it runs, and says so in one line.
TEST(DesktopSettings, AFileThatIsNoRegularFileIsLeftAlone) {
    QTemporaryDir config;
    // A folder is made at the very path where the settings file belongs, the simplest thing there
    // that is no regular file.
    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("macularium/macularium.conf")));
    // The variable belongs to the whole process, so its value is kept and put back for the tests
    // that run later.
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    {
        // The object lives in a block of its own so that it is destroyed while the variable still
        // points to the temporary folder. Whatever it would write at its end has been written
        // before the folder is examined.
        DesktopSettings settings;
        settings.setLastFolder(QStringLiteral("/tmp/jinam"));
        settings.setRecentFiles({QStringLiteral("/a.zor")});
        EXPECT_EQ(settings.lastFolder(), QStringLiteral("/tmp/jinam"));
        EXPECT_EQ(settings.recentFiles(), QStringList{QStringLiteral("/a.zor")});
    }
    qputenv("XDG_CONFIG_HOME", before);
    EXPECT_TRUE(QFileInfo(config.filePath(QStringLiteral("macularium/macularium.conf"))).isDir());
    // Hidden entries are counted too, so that a lock file or a temporary file left by an attempt
    // to save is noticed.
    EXPECT_TRUE(QDir(config.filePath(QStringLiteral("macularium/macularium.conf")))
                    .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// The program with a pipe as its settings file starts and says why it does not remember: it
// waited for a writer before it ever showed a window.
TEST(DesktopSettings, TheProgramStartsWithAPipeAsItsSettings) {
    QTemporaryDir config;
    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("macularium")));
    const QString pipe = config.filePath(QStringLiteral("macularium/macularium.conf"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    // The offscreen platform lets the program open its window on a machine without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(MACULARIUM_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted());
    QByteArray err;
    // At most 300 waits of 100 ms, about 30 seconds, and the loop ends as soon as a whole line has
    // come. waitForReadyRead watches the standard output, the default channel, so for this message
    // it serves as a short pause before the error output is collected.
    for (int waited = 0; waited < 300 && !err.contains('\n'); ++waited) {
        program.waitForReadyRead(100);
        err += program.readAllStandardError();
    }
    // Running on after the line: the window is up, not waiting on the pipe.
    EXPECT_FALSE(program.waitForFinished(1500));
    // The process is ended and waited for here, so that it is not still running when its QProcess
    // is destroyed.
    program.kill();
    program.waitForFinished();
    // Just the first line is compared, so messages after it do not matter. If no line came,
    // indexOf gives -1, left(0) is empty and the comparison fails.
    EXPECT_EQ(QString::fromUtf8(err.left(err.indexOf('\n') + 1)),
              QStringLiteral("macularium: soubor nastavení %1 není obyčejný soubor; nastavení se "
                             "nenačte ani neuloží\n")
                  .arg(pipe));
    EXPECT_TRUE(QFileInfo(pipe).exists());
    struct stat status {};
    // A path that merely exists is not enough: settings saved by renaming a new file into place
    // would leave a regular file where the pipe was.
    ASSERT_EQ(stat(QFile::encodeName(pipe).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST(ProgramCommandLine, OpensFilesOrPrintsHelpOrVersion) {
    struct Case {
        // The arguments are bytes and not QString, because a file name on Linux need not be valid
        // UTF-8. The last case must come out byte for byte as it went in.
        QList<QByteArray> arguments;
        bool help;
        bool version;
        QStringList unknown;
        QList<QByteArray> files;
    };
    // Options are recognised anywhere before "--", also behind a file name, and the files are kept
    // beside them: "a.zor -h" asks for help and still lists a.zor. After "--" even "--help" is a
    // file. A lone "-" is a file as well, and an unknown option is collected while the parsing
    // goes on.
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
    // Adding a path that is already there moves it to the front: /a, /b, /a gives /a, /b. A fifth
    // path pushes out the oldest. Removing an unknown path changes nothing, and paths are tidied
    // before they are compared, so /d/x/../a is stored as /d/a.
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
        // The constructor takes its list newest first. Adding the paths one after another in that
        // order would turn the list round at every start of the program.
        EXPECT_EQ(RecentFiles(files.paths()).paths(), c.paths);  // as read back from settings
    }
}

// The settings file lives in a folder of the test's own.
class SettingsFolder {
 public:
    // The path is set for the whole process and holds for QSettings objects made after this call,
    // so a SettingsFolder must exist before any DesktopSettings that is to use it. The member dir
    // is already made when the constructor's body runs.
    SettingsFolder() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    }
    QString file() const { return dir.filePath("macularium/macularium.conf"); }
    QTemporaryDir dir;
};

TEST(DesktopSettings, SurviveTheProgram) {
    SettingsFolder folder;
    // The length is given because the fifth byte is zero: taken as a C string the value would end
    // after four bytes, and a loss of binary data in the settings would go unseen.
    const QByteArray geometry("\x01\xD9\xD0\xCB\x00\x03", 6);
    {
        // The first object is gone before the second one reads, as when the program ends and
        // starts again. What comes back must therefore have passed through the file.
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
    // The order of the members matters. The settings folder redirects QSettings before the
    // DesktopSettings below are made, and the services exist before the frame that uses them.
    // Destruction runs the other way, so the frame goes before its services.
    SettingsFolder settingsFolder;
    test::ScriptedServices world{{2003, 1, 5, 9, 7}};
    ScriptedPrompter& prompter = world.prompter;
    std::unique_ptr<DesktopSettings> settings = std::make_unique<DesktopSettings>();
    MainFrame frame{world.services};
    QTemporaryDir folder;

    // Answers left from the test are dropped, then one "No" is queued for each open window, enough
    // even if all of them are modified. No event loop runs after a test, so the deferred deletion
    // of closed windows is delivered by hand.
    void TearDown() override {
        prompter.answers.clear();
        for (qsizetype i = 0; i < frame.drawingWindows().size(); ++i) {
            prompter.answers.push_back(Answer::No);
        }
        frame.closeAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The bytes come from the program's own writer, so the file is a valid one with a single
    // observation dated by the scripted clock.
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
            // Once "O &programu" is met the flag stays set, and that item itself is part of the
            // result.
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
    // Without recent files there is one separator between the two items; with files there is one
    // on either side of them.
    EXPECT_EQ(fileMenuTail(), (QStringList{"O &programu", "-", "&Konec"}));
    QStringList opened;
    // Five files are opened and four are remembered, so a.zor drops out. In a menu a single "&"
    // marks the access key, so the name e&f.zor must appear there with the sign doubled, while the
    // settings keep it as it is.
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
    // The list is now c, e&f, b. The removal does not bring back a.zor, which was pushed out
    // earlier.
    EXPECT_EQ(settings->recentFiles(), (QStringList{opened[2], opened[4], opened[1]}));

    // Standard input is opened, but is no file to offer again, and never taken for the file
    // it comes from.
    QFile sample(opened[2]);
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    // c.zor, already open in a window, is put in the place of standard input. Were it recognised
    // as that file, its window would come to the front and the count would stay at 5. The copy of
    // the old descriptor is needed to give standard input back afterwards.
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
    // A lambda that is called at once lets the value be const. It uses EXPECT_TRUE because
    // ASSERT_TRUE returns without a value and cannot stand in a function that returns one.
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
    // A window made from an opened file has no file name of its own yet, so a plain save goes
    // through the dialog, which is what the next checks look at.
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
    // No name stands for a cancelled dialog, so saveAs must report false. The folder it started in
    // came from opening a.zor; the new window has none of its own.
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
    // The files are opened in the order they were dropped, so the last one, b, heads the list.
    EXPECT_EQ(frame.recentFiles().paths(), (QStringList{b, a}));

    QMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("sftp://server/a.zor"))});
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &remote, Qt::LeftButton,
                            Qt::NoModifier);
    // The flag is cleared first, so that an accepted event could only be the frame's doing. An
    // sftp address names no local file and must be turned down while it is still being dragged.
    refused.setAccepted(false);
    QCoreApplication::sendEvent(&frame, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

}  // namespace
}  // namespace macularium::ui
