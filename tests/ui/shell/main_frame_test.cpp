/*
 * Drives a real main frame by commands, keys, mouse clicks and events, and checks the windows,
 * titles, files and questions that result. The frame runs on scripted services: a test queues the
 * answers, file names and group data a user would give, and reads back the prompts and dialogs
 * that were recorded. Data files are made by the program's own writer in a temporary folder and
 * then cut or altered where a damaged one is wanted. Queued answers are used up in the order of
 * the questions, so a question more or less upsets the ones after it. Closed windows go by
 * deferred deletion, which the tests deliver themselves.
 */
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QToolTip>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "core/data_file.hpp"
#include "core/observer_table.hpp"
#include "io/file_store.hpp"
#include "render/drawing_renderer.hpp"
#include "tests/file_faults.hpp"
#include "tests/ui/support/qt_printers.hpp"
#include "tests/ui/support/scripted_prompter.hpp"
#include "tests/ui/support/scripted_services.hpp"
#include "ui/drawing/scan_window.hpp"
#include "ui/overview/overview_model.hpp"
#include "ui/overview/overview_window.hpp"
#include "ui/shell/application.hpp"
#include "ui/shell/help_window.hpp"
#include "ui/shell/main_frame.hpp"
#include "ui/shell/menu_table.hpp"
#include "ui/shell/status_bar.hpp"
#include "ui/shell/toolbar.hpp"

namespace macularium::ui {
namespace {

using test::ScriptedPrompter;

// Deferred deletions are carried out when control returns to an event loop, which does not happen
// inside a test body. Sent by hand, with no receiver named, they reach all waiting objects.
// Without this a closed window would still exist when the next check is made.
void deleteClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The services are a base class and not a member, so they are complete before the frame is built
// on them and are destroyed after it.
class MainFrameTest : public testing::Test, public test::ScriptedServices {
 protected:
    // The clock stands at 5 January 2003, 9:07 UT. New observations get this date, which is why
    // titles and messages can be compared word for word.
    MainFrameTest() : ScriptedServices({2003, 1, 5, 9, 7}) {}

    MainFrame frame{services};
    QTemporaryDir folder;

    // Whatever a test left open closes without saving.
    void TearDown() override {
        // One "No" for each window is enough even if all are modified. Unmodified windows do not
        // ask, so the answers that remain are thrown away at the end.
        for (qsizetype i = 0; i < frame.drawingWindows().size(); ++i) {
            prompter.answers.push_back(Answer::No);
        }
        frame.closeAllWindows();
        deleteClosedWindows();
        prompter.answers.clear();
    }

    // A data file of the given observations, each with the given number of groups.
    QString dataFile(const QString& name, std::vector<int> groupsPerObservation) {
        ObservationList list;
        for (const int groups : groupsPerObservation) {
            Observation obs = Observation::create(clock);
            for (int i = 1; i <= groups; ++i) {
                // The numbers run from 1 in the order of the groups, so group n is also the nth in
                // the table. Fields not set here keep their defaults.
                SpotGroup group;
                group.number = static_cast<std::uint16_t>(i);
                group.spots = 1;
                obs.groups.push_back(group);
            }
            list.append(obs);
        }
        return fileWith(name, writeDataFile(list));
    }

    // It takes raw bytes, so that files which the writer would never produce can be made as well.
    // The QFile closes on return, before the frame opens the path.
    QString fileWith(const QString& name, const std::vector<std::uint8_t>& bytes) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<qsizetype>(bytes.size()));
        return path;
    }

    // The tests name commands by number and the cast turns the number into the enumeration's
    // value.
    bool enabled(int command) const {
        return frame.isCommandEnabled(static_cast<Command>(command));
    }

    // The numbers that are enabled are returned in the order they were given. A result equal to
    // the whole list therefore means that all are on, an empty one that none is, and a mixture
    // shows in the failure message which ones differ.
    std::vector<int> enabledOf(std::initializer_list<int> commands) const {
        std::vector<int> on;
        for (const int c : commands) {
            if (enabled(c)) {
                on.push_back(c);
            }
        }
        return on;
    }
};

// These commands need an open drawing window and nothing more.
const std::initializer_list<int> documentNumbers = {170, 117, 115, 108, 105, 106, 102, 171,
                                                    172, 173, 174, 175, 118, 119, 120, 121};
// These need a group in the active window's current observation, so they can be off while the list
// above is on.
const std::initializer_list<int> groupNumbers = {103, 109, 110, 111};
// The entries are found by their full text, the "&" of the access key included.
const std::initializer_list<QString> windowItems = {"&Dlaždice", "&Kaskáda", "&Uspořádej",
                                                    "&Zavři všechny okna"};

// Entries with other texts are passed over. One disabled item makes the result false, so true says
// that all the named items found are on, while false does not say that all of them are off.
bool windowItemsEnabled(const MainFrame& frame) {
    bool all = true;
    for (const QAction* action : frame.windowMenu()->actions()) {
        if (std::find(windowItems.begin(), windowItems.end(), action->text()) !=
            windowItems.end()) {
            all = all && action->isEnabled();
        }
    }
    return all;
}

TEST_F(MainFrameTest, DocumentCommandsFollowTheNumberOfWindows) {
    EXPECT_TRUE(enabledOf(documentNumbers).empty());
    EXPECT_FALSE(windowItemsEnabled(frame));
    DrawingWindow* first = frame.newFile();
    EXPECT_EQ(enabledOf(documentNumbers), std::vector<int>(documentNumbers));
    EXPECT_TRUE(windowItemsEnabled(frame));
    DrawingWindow* second = frame.newFile();
    EXPECT_EQ(enabledOf(documentNumbers), std::vector<int>(documentNumbers));

    // A new window counts as modified, so closing it asks whether to save. "No" lets close()
    // succeed; a cancelled question would make it return false.
    prompter.answers = {Answer::No};
    ASSERT_TRUE(second->close());
    deleteClosedWindows();
    // One of the two windows is left, so nothing may be switched off yet. That happens with the
    // last window.
    EXPECT_EQ(enabledOf(documentNumbers), std::vector<int>(documentNumbers));
    prompter.answers = {Answer::No};
    ASSERT_TRUE(first->close());
    deleteClosedWindows();
    EXPECT_TRUE(enabledOf(documentNumbers).empty());
    EXPECT_TRUE(enabledOf(groupNumbers).empty());
    EXPECT_FALSE(windowItemsEnabled(frame));
}

TEST_F(MainFrameTest, GroupCommandsFollowTheActiveWindow) {
    frame.openPath(dataFile("skupiny.zor", {2}));
    DrawingWindow* withGroups = frame.activeDrawingWindow();
    EXPECT_EQ(enabledOf(groupNumbers), std::vector<int>(groupNumbers));
    DrawingWindow* without = frame.newFile();
    EXPECT_TRUE(enabledOf(groupNumbers).empty());
    // Making another window active is enough to switch the group commands, without any edit of the
    // data.
    frame.mdiArea().setActiveSubWindow(withGroups);
    EXPECT_EQ(enabledOf(groupNumbers), std::vector<int>(groupNumbers));
    frame.mdiArea().setActiveSubWindow(without);
    EXPECT_TRUE(enabledOf(groupNumbers).empty());

    // The group dialog takes its result from this queue. The first group in an empty observation
    // has to switch the commands on at once, in the window that is already active.
    prompter.spots.push_back(*GroupInput::fromDegrees(0.0, 0.2, 1, 1, 0));
    frame.execute(Command::AddGroup);
    EXPECT_EQ(enabledOf(groupNumbers), std::vector<int>(groupNumbers));
    // True stands for the confirmed deletion. The group was the only one, so the commands go off
    // again.
    prompter.spotDeletions.push_back(true);
    frame.execute(Command::DeleteGroup);
    EXPECT_TRUE(enabledOf(groupNumbers).empty());
}

TEST_F(MainFrameTest, OtherCommandsGoToTheActiveWindow) {
    frame.execute(Command::EvaluateDrawing);  // no window: nothing
    frame.execute(Command::SaveFile);
    frame.execute(Command::EditGroupKey);
    frame.execute(Command::DeleteObservation);
    EXPECT_TRUE(prompter.prompts.empty());

    frame.newFile();
    DrawingWindow* active = frame.newFile();
    frame.execute(Command::EvaluateDrawing);
    // Two windows are open and one prompt is recorded, so the command went to the active window
    // and not to both.
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].caption, QStringLiteral("Vyhodnocení kresby"));
    frame.execute(Command::NewObservation);
    // A new window starts with one observation, so the command makes it two.
    EXPECT_EQ(active->document().observations().size(), 2u);
    frame.execute(Command::About);
    EXPECT_EQ(prompter.prompts.back().what, QStringLiteral("about"));
}

TEST_F(MainFrameTest, OpenReadsTheFileChosen) {
    const QString path = dataFile("tri.zor", {1, 0, 3});
    prompter.fileNames = {path};
    frame.execute(Command::OpenFile);
    ASSERT_EQ(prompter.fileDialogs.size(), 1u);
    test::expectDataFileDialog(prompter.fileDialogs[0], QStringLiteral("Otevření dat"));
    DrawingWindow* window = frame.activeDrawingWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->document().observations().size(), 3u);
    // The file's observations have 1, 0 and 3 groups. Three groups in the current one show that an
    // opened file stands at its last observation.
    EXPECT_EQ(window->document().observations().current()->groupCount(), 3u);
    EXPECT_FALSE(window->document().dataModified());
    EXPECT_TRUE(window->document().fileName().isEmpty());  // the first Save asks for the name

    const QString copy = folder.filePath("kopie.zor");
    prompter.answers = {Answer::Yes};  // the check fails: save all the same
    prompter.fileNames = {copy};
    frame.execute(Command::SaveFile);
    ASSERT_EQ(prompter.fileDialogs.size(), 2u);
    EXPECT_EQ(prompter.fileDialogs[1].title, QStringLiteral("Uložení dat"));
    // The first Save of an opened file asks for a name, and its dialog starts in the folder the
    // file came from.
    EXPECT_EQ(prompter.fileDialogs[1].directory, folder.path());
    QFile saved(copy);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    const DataFileContents reread =
        readDataFile({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                      static_cast<std::size_t>(bytes.size())},
                     clock);
    // The saved bytes are read again by the program's own reader: all three observations must be
    // there, with no damage reported.
    EXPECT_EQ(reread.list.size(), 3u);
    EXPECT_FALSE(reread.damage);

    // No name stands for a cancelled dialog, which must leave the one open window alone.
    prompter.fileNames = {std::nullopt};
    frame.execute(Command::OpenFile);
    EXPECT_EQ(frame.drawingWindows().size(), 1);
}

TEST_F(MainFrameTest, FilesThatOpenNoWindow) {
    const QString empty = fileWith("prazdny.zor", {});
    frame.openPath(empty);
    const QString missing = folder.filePath("neni.zor");
    frame.openPath(missing);
    // /dev/zero can be opened and never ends, so reading until the end of the file would not
    // finish. It has to be refused by its kind before a byte is read.
    frame.openPath(QStringLiteral("/dev/zero"));
    EXPECT_TRUE(frame.drawingWindows().isEmpty());
    // The prompts are recorded in the order of the calls above: 0 the empty file, 1 the missing
    // one, 2 the device.
    ASSERT_EQ(prompter.prompts.size(), 3u);
    EXPECT_EQ(prompter.prompts[2].text,
              QStringLiteral("Soubor /dev/zero nelze otevřít: není to obyčejný soubor"));
    EXPECT_EQ(prompter.prompts[0].text,
              QStringLiteral("Soubor %1 neobsahuje žádná pozorování.").arg(empty));
    EXPECT_EQ(prompter.prompts[1].caption, QStringLiteral("Chyba"));
    EXPECT_EQ(
        prompter.prompts[1].text,
        QStringLiteral("Soubor %1 nelze otevřít: soubor nebo složka neexistuje").arg(missing));
}

// The file is read on another thread while the frame goes on; what the user does meanwhile (posted
// here before the open starts, so it comes before the read's end) can cancel it.
TEST_F(MainFrameTest, ACancelledOpenOpensNothing) {
    const QString path = dataFile("zruseny.zor", {2, 3});
    // Two ways to cancel: the button in the progress dialog and closing the frame itself. A failed
    // ASSERT in the first leaves that lambda and not the whole test.
    const std::function<void()> cancels[] = {
        [this] {
            auto* progress = frame.findChild<QProgressDialog*>();
            ASSERT_NE(progress, nullptr);
            auto* button = progress->findChild<QPushButton*>();
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), QStringLiteral("Zrušit"));
            button->click();
        },
        [this] { frame.close(); },
    };
    for (const auto& cancel : cancels) {
        // The second way closes the frame, so it is shown anew at the start of a pass.
        frame.show();
        // A queued call waits until events are processed, which is inside openPath, while the
        // other thread is reading. A direct call would run before the open had begun and find no
        // dialog.
        QMetaObject::invokeMethod(&frame, cancel, Qt::QueuedConnection);
        frame.openPath(path);
        // Cancelling is the user's own wish, so it gives no message. The dialog must be gone and
        // the document commands stay off, as with no window at all.
        EXPECT_TRUE(frame.drawingWindows().isEmpty());
        EXPECT_TRUE(prompter.prompts.empty());
        EXPECT_EQ(frame.findChild<QProgressDialog*>(), nullptr);
        EXPECT_FALSE(enabled(170));
    }
    // Nothing is left over: the next open opens.
    frame.openPath(path);
    EXPECT_EQ(frame.drawingWindows().size(), 1);
}

TEST_F(MainFrameTest, DamagedFilesOpenWhatWasReadAndSayWhatIsDamaged) {
    ObservationList list;
    list.append(Observation::create(clock));
    list.append(Observation::create(clock));
    std::vector<std::uint8_t> cutShort = writeDataFile(list);
    // A record without groups takes 125 bytes, so the two make 250. Cut to 240, the file holds the
    // first whole and 115 bytes of the second.
    cutShort.resize(cutShort.size() - 10);
    std::vector<std::uint8_t> stray = writeDataFile(list);
    // 250 - 125 + 3 leaves 128 bytes: one whole record and three bytes that are too few for a
    // date.
    stray.resize(stray.size() - 125 + 3);  // three bytes of a second record: no date in them
    // Two endings of the message for two kinds of cut. If the date could still be read, the part
    // of the record is kept as an observation. If not, there is nothing to show and the record is
    // left out.
    const QString cutInside = QStringLiteral(
        "neúplný (soubor končí uprostřed záznamu), přečtena je "
        "jen jeho část");
    const QString cutBefore = QStringLiteral(
        "neúplný (soubor končí dřív než datum a čas "
        "pozorování) a nelze jej přečíst");
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::size_t observations;  // 0: no window
        QString caption;
        QString text;  // %1 the path
    };
    // The first case opens with 2 observations although the message counts 1 complete one, since
    // the cut record is shown as far as it goes. The second opens with 1. The third has no record
    // at all, so it is an error and not a warning, and no window appears.
    const Case cases[] = {
        {"cut inside the second record", cutShort, 2, QStringLiteral("Varování"),
         QStringLiteral(
             "Soubor %1 je poškozený. Načteno úplných pozorování: 1.\rZáznam 2 (od bajtu "
             "125) je ") +
             cutInside + QStringLiteral(".")},
        {"stray bytes after a record", stray, 1, QStringLiteral("Varování"),
         QStringLiteral(
             "Soubor %1 je poškozený. Načteno úplných pozorování: 1.\rZáznam 2 (od bajtu "
             "125) je ") +
             cutBefore + QStringLiteral(".")},
        {"too short for a record",
         {'Z', 'O', 'R'},
         0,
         QStringLiteral("Chyba"),
         QStringLiteral("Soubor %1 nelze otevřít: nejsou to data Macularia, nebo je poškozený "
                        "(záznam 1 (od bajtu 0) je ") +
             cutBefore + QStringLiteral(").")},
    };
    for (const Case& c : cases) {
        prompter.prompts.clear();
        const QString path = fileWith(QStringLiteral("poskozeny.zor"), c.bytes);
        frame.openPath(path);
        const auto windows = frame.drawingWindows();
        EXPECT_EQ(windows.isEmpty() ? 0 : windows.front()->document().observations().size(),
                  c.observations)
            << c.name;
        if (!windows.isEmpty()) {
            // Data read only in part are still data as read: nothing was edited, so the window
            // must not claim changes.
            EXPECT_FALSE(windows.front()->document().dataModified()) << c.name;
        }
        ASSERT_EQ(prompter.prompts.size(), 1u) << c.name;
        EXPECT_EQ(prompter.prompts[0].caption, c.caption) << c.name;
        EXPECT_EQ(prompter.prompts[0].text, c.text.arg(path)) << c.name;
        // No answer is queued for this, as an unmodified window closes without a question.
        frame.closeAllWindows();
        deleteClosedWindows();
    }
}

TEST_F(MainFrameTest, OddFilesOpenWhatCanBeReadOrAreRefusedWithAMessage) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::size_t observations;  // 0: no window
        QString caption;
    };
    std::vector<std::uint8_t> noise(4096);
    // The generator starts from a fixed value and unsigned arithmetic wraps round, so the noise is
    // the same in each run. Setting the top bit makes each byte 128 or more, wherever a record's
    // group count happens to fall.
    unsigned x = 12345;
    for (auto& byte : noise) {
        x = x * 1103515245U + 12345U;
        byte = static_cast<std::uint8_t>((x >> 16) | 0x80U);  // group counts far above 20
    }
    // 87 * 3 + 5 is 266 zero bytes: three records of 87 bytes are read, and the 5 that remain give
    // the warning. The four bytes of the signature alone make no record, so that file opens no
    // window.
    const Case cases[] = {
        {"signature only", {'Z', 'O', 'R', '5'}, 0, QStringLiteral("Chyba")},
        {"random bytes", noise, 0, QStringLiteral("Chyba")},
        // Zeros read as unmarked records of year 0 without groups; the 5 bytes left hold no date.
        {"zeros", std::vector<std::uint8_t>(87 * 3 + 5, 0), 3, QStringLiteral("Varování")},
    };
    for (const Case& c : cases) {
        prompter.prompts.clear();
        frame.openPath(fileWith(QStringLiteral("divny.zor"), c.bytes));
        const auto windows = frame.drawingWindows();
        EXPECT_EQ(windows.isEmpty() ? 0 : windows.front()->document().observations().size(),
                  c.observations)
            << c.name;
        ASSERT_EQ(prompter.prompts.size(), 1u) << c.name;
        EXPECT_EQ(prompter.prompts[0].caption, c.caption) << c.name;
        frame.closeAllWindows();
        deleteClosedWindows();
    }
}

TEST_F(MainFrameTest, ClosingTheFrameAsksEveryModifiedWindow) {
    frame.show();
    frame.newFile();
    // The second window is made an icon, so that the question about it has something to restore.
    frame.newFile()->showMinimized();
    frame.openPath(dataFile("jedno.zor", {0}));
    // Each question is asked with its window active, in front and not an icon.
    std::vector<const QWidget*> askedAbout;
    // The hook runs at the moment a question is asked. Looked at after close() has returned, the
    // active window and the stacking order would no longer tell what the user saw beside the
    // question.
    prompter.onQuestion = [this, &askedAbout](const ScriptedPrompter::Prompt& question) {
        askedAbout.push_back(question.owner);
        EXPECT_EQ(frame.activeDrawingWindow(), question.owner);
        EXPECT_EQ(frame.mdiArea().subWindowList(QMdiArea::StackingOrder).last(), question.owner);
        EXPECT_FALSE(question.owner->isMinimized());
    };
    prompter.answers = {Answer::No, Answer::Cancel};  // the third window is not asked
    // The list is kept for comparison: after the cancelled close the same windows must be there in
    // the same order.
    const QList<DrawingWindow*> windows = frame.drawingWindows();
    EXPECT_FALSE(frame.close());
    deleteClosedWindows();
    // "Zrušit" keeps every window, and "Ne" gave nothing up: the first one is still modified.
    EXPECT_EQ(frame.drawingWindows(), windows);
    EXPECT_TRUE(windows[0]->document().dataModified());
    EXPECT_EQ(prompter.promptsOf("yesNoCancel").size(), 2u);
    EXPECT_EQ(askedAbout, (std::vector<const QWidget*>{windows[0], windows[1]}));
    // The hook refers to a local vector and would be called again by the closing below, so it is
    // taken off as soon as it has served.
    prompter.onQuestion = nullptr;

    prompter.prompts.clear();
    // Two answers for three windows: the third was opened from a file and not edited, so it asks
    // nothing.
    prompter.answers = {Answer::No, Answer::No};
    frame.execute(Command::CloseProgram);  // Alt+F4 closes the program the same way
    deleteClosedWindows();
    EXPECT_TRUE(frame.drawingWindows().isEmpty());
    EXPECT_EQ(prompter.promptsOf("yesNoCancel").size(), 2u);  // the opened file was unmodified
}

TEST_F(MainFrameTest, CloseAllKeepsAWindowTheUserKeeps) {
    frame.show();
    DrawingWindow* first = frame.newFile();
    frame.newFile();
    // The second window must not be asked about once the first is kept. The hook would report it,
    // as it expects the first window as the owner.
    prompter.onQuestion = [this, first](const ScriptedPrompter::Prompt& question) {
        EXPECT_EQ(question.owner, first);
        EXPECT_EQ(frame.activeDrawingWindow(), first);
        EXPECT_EQ(frame.mdiArea().subWindowList(QMdiArea::StackingOrder).last(), first);
    };
    prompter.answers = {Answer::Cancel};
    frame.execute(Command::CloseAllWindows);
    deleteClosedWindows();
    // Cancel at the first question keeps both windows, also the one that was never asked about.
    EXPECT_EQ(frame.drawingWindows().size(), 2);
    prompter.onQuestion = nullptr;
    prompter.answers = {Answer::No, Answer::No};
    frame.execute(Command::CloseAllWindows);
    deleteClosedWindows();
    EXPECT_TRUE(frame.drawingWindows().isEmpty());
}

TEST_F(MainFrameTest, WindowMenuListsTheWindows) {
    frame.newFile();
    frame.openPath(dataFile("dve.zor", {0, 0}));
    // The entries for the windows are made when the menu is about to show. The signal is sent by
    // hand, as no menu is opened here.
    emit frame.windowMenu()->aboutToShow();
    const QList<QAction*> items = frame.windowMenu()->actions();
    // Five fixed entries, a separator and two windows make 8.
    ASSERT_EQ(items.size(), 8);
    EXPECT_TRUE(items[5]->isSeparator());
    // The asterisk stands for data not yet saved. The window opened from a file has none and shows
    // the file's name in place of "nová data".
    EXPECT_EQ(items[6]->text(),
              QStringLiteral("&1 Macularium  5.leden 2003  9: 7 UT* – nová data"));
    EXPECT_FALSE(items[6]->isChecked());
    EXPECT_EQ(items[7]->text(), QStringLiteral("&2 Macularium  5.leden 2003  9: 7 UT – dve.zor"));
    EXPECT_TRUE(items[7]->isChecked());
    items[6]->trigger();
    EXPECT_EQ(frame.activeDrawingWindow(), frame.drawingWindows().first());
    emit frame.windowMenu()->aboutToShow();
    // Showing the menu again must replace the window entries; if they were added to the old ones,
    // the count would grow.
    EXPECT_EQ(frame.windowMenu()->actions().size(), 8);
}

// Two windows of one instant read alike; the frame and the windows of a file say which file.
TEST_F(MainFrameTest, TitlesNameTheFileAfterOpenSaveAsAndNew) {
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Macularium"));
    frame.openPath(dataFile("den.zor", {1}));
    DrawingWindow* opened = frame.activeDrawingWindow();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Macularium – den.zor"));
    // "[*]" is Qt's placeholder in a window title. It is shown as an asterisk while the window is
    // marked modified and as nothing otherwise, but windowTitle() returns it as it is.
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("Macularium  5.leden 2003  9: 7 UT[*]"));
    // The overview belongs to the opened window, so the reference may be used just as long as that
    // window lives. Its title must follow the file's name too, which is checked after Save as.
    const OverviewWindow& overview = OverviewWindow::showFor(*opened, services);
    EXPECT_EQ(overview.windowTitle(), QStringLiteral("Přehled pozorování – den.zor"));

    frame.newFile();
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Macularium – nová data"));

    // The frame's title follows the active window, so going back to the first one brings its file
    // name back.
    frame.findChild<QMdiArea*>()->setActiveSubWindow(opened);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Macularium – den.zor"));
    prompter.answers = {Answer::Yes};  // the check fails: save all the same
    prompter.fileNames = {folder.filePath("kopie.zor")};
    frame.execute(Command::SaveFileAs);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Macularium – kopie.zor"));
    EXPECT_EQ(overview.windowTitle(), QStringLiteral("Přehled pozorování – kopie.zor"));

    prompter.answers = {Answer::No, Answer::No};
    frame.closeAllWindows();
    deleteClosedWindows();
    // With no window left the title loses the name of the file.
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Macularium"));
}

TEST_F(MainFrameTest, ToolbarSendsOpenAndSave) {
    frame.show();
    prompter.fileNames = {std::nullopt};
    // Widget coordinates: the client area starts inside the one-pixel border.
    QTest::mousePress(&frame.toolbar(), Qt::LeftButton, {}, {11, 11});
    // The hint appears while the button is held down. The command is sent at the release, which is
    // why the dialog is counted only after it.
    EXPECT_EQ(frame.statusLine().hint(), QStringLiteral("Otevření souboru"));
    QTest::mouseRelease(&frame.toolbar(), Qt::LeftButton, {}, {11, 11});
    ASSERT_EQ(prompter.promptsOf("open").size(), 1u);
    EXPECT_EQ(frame.statusLine().hint(), std::nullopt);
    QTest::mouseClick(&frame.toolbar(), Qt::LeftButton, {}, {41, 11});
    // The one prompt is still the open dialog from the first button.
    EXPECT_EQ(prompter.prompts.size(), 1u);  // Save without a window does nothing
}

TEST_F(MainFrameTest, MouseOnTheGroupTable) {
    frame.show();
    frame.openPath(dataFile("mys.zor", {3}));
    DrawingWindow* window = frame.activeDrawingWindow();
    QWidget* client = window->widget();
    const int y = client->height() - 5;  // the row of l, inside the strip
    // A click selects the group whose column it falls in: x = 55 lies in the column of group 2 and
    // x = 30 in that of group 1.
    QTest::mouseClick(client, Qt::LeftButton, {}, {55, y});
    EXPECT_EQ(window->document().selectedGroup(), 2u);
    // The right button selects a group that is not selected yet. On the group already selected it
    // opens the group dialog, so the two right clicks give one dialog in all.
    QTest::mouseClick(client, Qt::RightButton, {}, {30, y});
    EXPECT_EQ(window->document().selectedGroup(), 1u);
    // The dialog is cancelled, so the group stays as it is.
    prompter.spots = {std::nullopt};
    QTest::mouseClick(client, Qt::RightButton, {}, {30, y});
    EXPECT_EQ(prompter.promptsOf("spot").size(), 1u);
    QTest::mouseClick(client, Qt::LeftButton, {}, {55, 100});  // on the disk: nothing
    EXPECT_EQ(window->document().selectedGroup(), 1u);
}

TEST_F(MainFrameTest, TheTableIsHitWhereItIsDrawnInEveryWindowState) {
    frame.show();
    for (const bool maximised : {false, true}) {
        // A file that is already open would bring its window forward instead of making a new one,
        // so the second pass needs a name of its own.
        frame.openPath(dataFile(maximised ? "stavy-max.zor" : "stavy.zor", {3}));
        DrawingWindow* window = frame.activeDrawingWindow();
        if (maximised) {
            window->showMaximized();
        }
        // The window takes its final size while events are processed. The positions below are
        // measured from that size and would be wrong before it.
        QApplication::processEvents();
        QWidget* client = window->widget();
        // The table fills the lowest 45 pixels of the client area, however tall the window is.
        const int tableTop = client->height() - 45;
        // The x of a point two pixels inside column n. The width is taken from the window's
        // layout, so the clicks stay right when the columns change with the window.
        const auto column = [window](int n) { return 5 + window->layout().columnWidth * n + 2; };
        // Both clicks land above the table, one pixel and 29 pixels over its top edge, and must
        // select nothing.
        QTest::mouseClick(client, Qt::LeftButton, {}, {column(1), tableTop - 1});
        QTest::mouseClick(client, Qt::LeftButton, {}, {column(2), tableTop - 29});
        EXPECT_EQ(window->document().selectedGroup(), 0u) << maximised;
        // The topmost and the bottommost pixel row of the table still belong to it.
        QTest::mouseClick(client, Qt::LeftButton, {}, {column(2), tableTop});
        EXPECT_EQ(window->document().selectedGroup(), 2u) << maximised;
        QTest::mouseClick(client, Qt::LeftButton, {}, {column(1), client->height() - 1});
        EXPECT_EQ(window->document().selectedGroup(), 1u) << maximised;
    }
}

TEST_F(MainFrameTest, AGroupExplainsItselfInATooltipAndTheStatusLine) {
    frame.show();
    frame.openPath(dataFile("popis.zor", {3}));
    DrawingWindow* window = frame.activeDrawingWindow();
    QApplication::processEvents();
    // Taken by reference, so the summaries expected later are made from the observation as it is
    // then, after the deletion too.
    const Observation& obs = *window->document().observations().current();
    QWidget* client = window->widget();
    const int columnWidth = window->layout().columnWidth;
    const auto hover = [client](QPoint point) {
        // The tooltip's text is shared by the whole program and may be left from the hover before.
        // It is read only if the event was accepted; otherwise an empty string says that nothing
        // was explained.
        QHelpEvent help(QEvent::ToolTip, point, client->mapToGlobal(point));
        QApplication::sendEvent(client, &help);
        return help.isAccepted() ? QToolTip::text() : QString();
    };
    const int row = client->height() - 20;
    EXPECT_EQ(hover({5 + 2 * columnWidth + 3, row}), render::groupSummary(obs, 2));
    // 44 pixels from the bottom is the second pixel row of the table, so its upper edge explains a
    // group as well.
    EXPECT_EQ(hover({5 + 3 * columnWidth + 3, client->height() - 44}),
              render::groupSummary(obs, 3));
    EXPECT_EQ(hover({5 + 4 * columnWidth + 3, row}), QString());  // no fourth group
    EXPECT_EQ(hover({5 + 2 * columnWidth + 3, 100}), QString());  // on the disk
    EXPECT_TRUE(render::groupSummary(obs, 2).startsWith(QStringLiteral("Skupina 2: Q ")));

    // Hovering explains a group without selecting it, so the status line is still empty.
    EXPECT_EQ(frame.statusLine().shownText(), std::nullopt);
    // With nothing selected, the next group is the first.
    frame.execute(Command::NextGroup);
    EXPECT_EQ(frame.statusLine().shownText(), render::groupSummary(obs, 1));
    QTest::mouseClick(client, Qt::LeftButton, {}, {5 + 3 * columnWidth + 3, row});
    EXPECT_EQ(frame.statusLine().shownText(), render::groupSummary(obs, 3));
    // A toolbar button held down shows its hint instead; released, the group comes back.
    prompter.fileNames = {std::nullopt};
    QTest::mousePress(&frame.toolbar(), Qt::LeftButton, {}, {11, 11});
    EXPECT_EQ(frame.statusLine().shownText(), QStringLiteral("Otevření souboru"));
    QTest::mouseRelease(&frame.toolbar(), Qt::LeftButton, {}, {11, 11});
    EXPECT_EQ(frame.statusLine().shownText(), render::groupSummary(obs, 3));
    // Another window without a selection, and back.
    frame.newFile();
    // The status line belongs to the active window: it empties for a window without a selection
    // and comes back with the other one, whose selection was kept.
    EXPECT_EQ(frame.statusLine().shownText(), std::nullopt);
    frame.mdiArea().setActiveSubWindow(window);
    EXPECT_EQ(frame.statusLine().shownText(), render::groupSummary(obs, 3));
    prompter.spotDeletions = {true};
    frame.execute(Command::DeleteGroup);  // the selection moves to the new last group
    // Group 3 of 3 was deleted. The selection does not vanish but falls back to group 2.
    EXPECT_EQ(frame.statusLine().shownText(), render::groupSummary(obs, 2));
}

TEST_F(MainFrameTest, HelpCommandsOpenTheirPages) {
    // Each command is paired with its topic, and pageOf gives the address the help window must
    // then show.
    const std::pair<Command, HelpTopic> topics[] = {{Command::Help, HelpTopic::Contents},
                                                    {Command::HelpKeys, HelpTopic::Keys},
                                                    {Command::HelpOnHelp, HelpTopic::UsingHelp}};
    for (const auto& [command, topic] : topics) {
        frame.execute(command);
        EXPECT_TRUE(frame.help().isVisible());
        EXPECT_EQ(frame.help().source(), HelpWindow::pageOf(topic));
        // A page that is missing leaves the window empty even if its address is right, so the text
        // is checked as well.
        EXPECT_FALSE(frame.help().toPlainText().isEmpty());
    }
    frame.help().close();
}

TEST_F(MainFrameTest, DrawingWindowsFillTheAreaBetweenTheStrips) {
    frame.show();
    frame.resize(700, 500);
    QApplication::processEvents();
    const QRect client = frame.centralWidget()->rect();
    // The area lies between the 32 pixels of the toolbar above and the 18 of the status line
    // below, and takes the full width. For a central widget 470 high it would be 420 high.
    EXPECT_EQ(frame.mdiArea().geometry(), QRect(0, 32, client.width(), client.height() - 32 - 18));
    // A new drawing window gets its own fixed size and does not fill the area.
    EXPECT_EQ(frame.newFile()->size(), QSize(480, 480));
}

TEST_F(MainFrameTest, CascadedWindowsKeepTheirSize) {
    frame.show();
    // The first frame has room for a window of 480 by 480. The second has not: 420 less the strips
    // of 32 and 18 leaves at most 370 in height.
    for (const QSize frameSize : {QSize(900, 700), QSize(500, 420)}) {
        frame.resize(frameSize);
        QApplication::processEvents();
        frame.newFile();
        frame.openPath(dataFile("kaskada.zor", {1}));
        frame.newFile()->showMinimized();
        frame.execute(Command::CascadeWindows);
        QApplication::processEvents();
        const QSize area = frame.mdiArea().viewport()->size();
        for (const DrawingWindow* window : frame.drawingWindows()) {
            if (window->isMinimized()) {
                continue;  // stays an icon, as the area leaves it
            }
            // The window keeps 480 in each direction that has room and is cut to the area in the
            // other.
            EXPECT_EQ(window->size(), QSize(480, 480).boundedTo(area)) << frameSize.width();
        }
        // Called by hand to empty the frame for the next size. The framework calls it once more
        // after the test, which does no harm with no window left.
        TearDown();
    }
}

// Presses a key where the keyboard focus is, as the user would.
void press(QKeySequence key) {
    const QKeyCombination combination = key[0];
    QTest::keyClick(QApplication::focusWidget(), combination.key(),
                    combination.keyboardModifiers());
    QApplication::processEvents();
}

TEST_F(MainFrameTest, EveryAcceleratorReachesItsCommand) {
    frame.show();
    frame.activateWindow();
    // Shortcuts work in the active window, and activation takes effect only later, so the test
    // waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    frame.openPath(dataFile("klavesy.zor", {3}));
    DrawingWindow* window = frame.activeDrawingWindow();
    ASSERT_NE(window, nullptr);
    window->widget()->setFocus();
    QApplication::processEvents();

    // The selection goes round: Tab from nothing gives group 1, Shift+Tab from 1 goes to the last
    // group, 3, and Tab from 3 goes back to 1.
    press(Qt::Key_Tab);
    EXPECT_EQ(window->document().selectedGroup(), 1u);
    press(QKeySequence(Qt::SHIFT | Qt::Key_Tab));
    EXPECT_EQ(window->document().selectedGroup(), 3u);
    press(Qt::Key_Tab);
    EXPECT_EQ(window->document().selectedGroup(), 1u);

    // The kind of the first prompt tells which command the key has reached; answers are what that
    // command needs to stop without changing the data.
    struct KeyCase {
        QKeySequence key;
        const char* firstPrompt;
        std::vector<Answer> answers;
    };
    const KeyCase cases[] = {
        {Qt::Key_Return, "spot", {}},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_Enter), "spot", {}},
        {Qt::Key_Insert, "spot", {}},
        {Qt::Key_Delete, "deleteSpot", {}},
        {QKeySequence(Qt::CTRL | Qt::Key_L), "open", {}},
        {QKeySequence(Qt::CTRL | Qt::Key_S), "message", {Answer::No}},  // the check, then No
        {QKeySequence(Qt::CTRL | Qt::Key_A), "message", {Answer::No}},
        {QKeySequence(Qt::SHIFT | Qt::Key_F1), "yesNo", {Answer::No}},
    };
    for (const KeyCase& c : cases) {
        prompter.prompts.clear();
        // All queues are filled for each key with replies that cancel, whichever command it
        // reaches. So group 1 stays selected and the file stays unchanged for the keys that
        // follow.
        prompter.answers.assign(c.answers.begin(), c.answers.end());
        prompter.spots = {std::nullopt};
        prompter.spotDeletions = {false};
        prompter.fileNames = {std::nullopt};
        press(c.key);
        ASSERT_FALSE(prompter.prompts.empty()) << c.key.toString().toStdString();
        EXPECT_EQ(prompter.prompts.front().what, QString::fromUtf8(c.firstPrompt))
            << c.key.toString().toStdString();
        // Replies that this key did not use are removed, so they cannot answer a later question.
        prompter.spots.clear();
        prompter.spotDeletions.clear();
        prompter.fileNames.clear();
    }
    // The prompts are cleared at the start of a pass and not at its end, so those of the last key,
    // Shift+F1, are still here.
    EXPECT_EQ(prompter.promptsOf("yesNo").front().text,
              QStringLiteral("Chcete opravdu smazat pozorování  5.leden 2003  9: 7 UT?"));

    press(Qt::Key_F1);
    EXPECT_TRUE(frame.help().isVisible());
    frame.help().close();
    // The help window may have taken the activation, and without it the next key would not reach
    // the frame.
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));

    const qsizetype before = frame.drawingWindows().size();
    press(QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(frame.drawingWindows().size(), before + 1);

    // The new window's observation has no group: its group keys do nothing.
    prompter.prompts.clear();
    // Of these keys, Return and Delete would each show a prompt if they found a group, and Tab
    // would change the selection.
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Tab)}) {
        press(key);
    }
    EXPECT_TRUE(prompter.prompts.empty());
    EXPECT_EQ(frame.activeDrawingWindow()->document().selectedGroup(), 0u);
}

// The overview is a window of its own: the frame's keys stay with the drawing windows.
TEST_F(MainFrameTest, OverviewOpensForTheActiveWindowAndKeepsTheFrameKeysOut) {
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    frame.openPath(dataFile("prehled.zor", {2, 1, 3}));
    DrawingWindow* window = frame.activeDrawingWindow();
    ASSERT_NE(window, nullptr);
    frame.execute(Command::Overview);
    // The overview is a child of its drawing window, which is how it is found here, yet it is not
    // one of the area's windows, as the count below shows.
    auto* overview = window->findChild<OverviewWindow*>();
    ASSERT_NE(overview, nullptr);
    EXPECT_TRUE(overview->isVisible());
    EXPECT_EQ(overview->model().rowCount(), 3);
    EXPECT_EQ(frame.mdiArea().subWindowList().size(), 1);
    frame.execute(Command::Overview);
    // A second call brings up the same overview and does not add another.
    EXPECT_EQ(window->findChildren<OverviewWindow*>().size(), 1);

    overview->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(overview));
    overview->table().setFocus();
    // Row 0 is the first observation, while the document stands at the last. This makes the effect
    // of Return visible.
    overview->table().setCurrentIndex(overview->table().model()->index(0, 0));
    prompter.prompts.clear();
    // Return comes last, since it is the one the overview answers. If the others reached the frame
    // they would open a dialog, ask a question or move the selection.
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Tab), QKeySequence(Qt::Key_Insert),
          QKeySequence(Qt::SHIFT | Qt::Key_F1), QKeySequence(Qt::Key_Return)}) {
        press(key);
    }
    EXPECT_TRUE(prompter.prompts.empty());
    EXPECT_EQ(window->document().selectedGroup(), 0u);
    // Return showed the first observation, and nothing else happened to the file.
    EXPECT_EQ(window->document().observations().current(),
              window->document().observations().head());
    EXPECT_EQ(window->document().observations().size(), 3u);
    EXPECT_FALSE(window->document().dataModified());
}

// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z as the user presses them: the items of "Úp&ravy" name the edit,
// follow the active window, and the scan window carries the same two for its file.
TEST_F(MainFrameTest, UndoAndRedoByTheirKeysFollowTheActiveWindow) {
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    const QList<QAction*> popups = frame.menuBar()->actions();
    ASSERT_EQ(popups.size(), 6);
    EXPECT_EQ(popups[1]->text(), QStringLiteral("Úp&ravy"));
    EXPECT_EQ(popups[4]->menu(), frame.windowMenu());  // "&Okno", found by its title

    frame.openPath(dataFile("zpet.zor", {0}));
    DrawingWindow* window = frame.activeDrawingWindow();
    ASSERT_NE(window, nullptr);
    window->widget()->setFocus();
    QApplication::processEvents();
    // The two actions are the same objects throughout. Their text and state change with the window
    // that is active, so they are read anew at each check.
    const QAction* undo = frame.menuAction(Command::Undo);
    const QAction* redo = frame.menuAction(Command::Redo);
    const auto groups = [window] {
        return window->document().observations().current()->groupCount();
    };
    // A file just opened has no edit to take back, so the item is off and names none.
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("&Zpět\tCtrl+Z"));

    // The third number, 7, is the group's number, which the menu then names in its text.
    prompter.spots = {GroupInput::fromDegrees(30.0, 0.4, 7, 2, 0)};
    press(Qt::Key_Insert);
    ASSERT_EQ(groups(), 1u);
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("&Zpět: přidání skupiny 7\tCtrl+Z"));
    EXPECT_FALSE(redo->isEnabled());

    press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Undo takes the group away and also the mark of a modified window, since the data are again
    // what the file holds.
    EXPECT_EQ(groups(), 0u);
    EXPECT_FALSE(window->isWindowModified()) << "as the file was read";
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("&Zpět\tCtrl+Z"));
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_EQ(redo->text(), QStringLiteral("Z&novu: přidání skupiny 7\tCtrl+Y"));
    EXPECT_FALSE(enabled(103)) << "no group left to edit";
    press(QKeySequence(Qt::CTRL | Qt::Key_Y));
    EXPECT_EQ(groups(), 1u);
    EXPECT_TRUE(window->isWindowModified());
    // Redo brings back the group and its selection, so the commands for a group are on again.
    EXPECT_EQ(window->document().selectedGroup(), 1u);
    EXPECT_TRUE(enabled(103));
    // One more step back, so that the second key for redo has something to do.
    press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    EXPECT_EQ(groups(), 1u);

    // A new window has nothing to undo, and its keys leave the other window alone.
    press(QKeySequence(Qt::CTRL | Qt::Key_N));
    ASSERT_NE(frame.activeDrawingWindow(), window);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("&Zpět\tCtrl+Z"));
    // The active window has nothing to undo, so the group in the other window must survive the
    // key.
    press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(groups(), 1u);
    frame.mdiArea().setActiveSubWindow(window);
    EXPECT_EQ(undo->text(), QStringLiteral("&Zpět: přidání skupiny 7\tCtrl+Z"));

    prompter.fileNames = {std::nullopt};  // no scan chosen: the window shows none
    ScanWindow* scan = window->measureOnScan();
    ASSERT_TRUE(QTest::qWaitForWindowActive(scan));
    QApplication::processEvents();  // the activation reaches the application
    EXPECT_EQ(scan->undoAction().text(), QStringLiteral("&Zpět: přidání skupiny 7"));
    EXPECT_EQ(scan->undoAction().shortcuts(), QList{QKeySequence(Qt::CTRL | Qt::Key_Z)});
    EXPECT_EQ(scan->redoAction().shortcuts(),
              (QList{QKeySequence(Qt::CTRL | Qt::Key_Y),
                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    // Both windows carry the same keys for the same file. While the scan window is active, the
    // frame's item is off, and the key below takes back one edit, not two.
    EXPECT_FALSE(undo->isEnabled()) << "the frame's keys are the scan window's here";
    press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(groups(), 0u);
    EXPECT_EQ(scan->redoAction().text(), QStringLiteral("Z&novu: přidání skupiny 7"));
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    EXPECT_EQ(groups(), 1u);

    // Back in the frame, also with no widget focused, as after a dialog.
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QApplication::processEvents();
    EXPECT_EQ(undo->text(), QStringLiteral("&Zpět: přidání skupiny 7\tCtrl+Z"));
    // Without a focused widget the key can be sent only to the window itself, and the shortcut
    // must work there too.
    if (QWidget* focused = QApplication::focusWidget()) {
        focused->clearFocus();
    }
    press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(groups(), 0u);
}

// A name with bytes that are not UTF-8 opens by its bytes; in messages the bytes are escaped and
// "%2" in a name stays as it is.
TEST_F(MainFrameTest, NamesAreOpenedByTheirBytesAndShownAsTheyAre) {
    ObservationList list;
    list.append(Observation::create(clock));
    list.append(Observation::create(clock));
    std::vector<std::uint8_t> bytes = writeDataFile(list);
    const QByteArray folderBytes = QFile::encodeName(folder.path());
    // The byte \xEC followed by a blank is not valid UTF-8, so the name cannot be carried through
    // a plain conversion to text and back.
    const QByteArray intact = folderBytes + "/Kv\xEC ten %2.zor";  // Windows-1250 "ě"
    const QByteArray damaged = folderBytes + "/po%2\xFF%3.zor";
    const macularium::test::RemovedAtEnd removed({intact, damaged});
    for (const QByteArray& name : {intact, damaged}) {
        // The files are made with the system's own calls, which take the name as bytes, so no
        // conversion stands between the test and the name on disk.
        const int fd = open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        // The damaged file lacks its last 10 bytes and brings up a message, in which the name can
        // be looked at.
        const std::size_t size = name == damaged ? bytes.size() - 10 : bytes.size();
        ASSERT_EQ(write(fd, bytes.data(), size), static_cast<ssize_t>(size));
        close(fd);
    }
    frame.openPath(intact);
    EXPECT_TRUE(prompter.prompts.empty());
    frame.openPath(damaged);
    ASSERT_EQ(frame.drawingWindows().size(), 2);
    ASSERT_EQ(prompter.prompts.size(), 1u);
    // The three arguments are given in one call and put in together. Given one after another, the
    // "%2" put in as text would be taken for a place to fill. The byte \xFF must appear as the
    // four characters "\xFF".
    EXPECT_TRUE(prompter.prompts[0].text.startsWith(
        QStringLiteral("Soubor %1/po%2\\xFF%3.zor je poškozený. Načteno úplných pozorování: 1.\r")
            .arg(folder.path(), QStringLiteral("%2"), QStringLiteral("%3"))))
        << prompter.prompts[0].text.toStdString();
}

TEST_F(MainFrameTest, AFileAboveTheSizeLimitIsRefusedBeforeItIsRead) {
    frame.openPath(dataFile("jiny.zor", {2}));
    const QString huge = folder.filePath("obrovsky.zor");
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte over the limit is the smallest size refused: 512 * 1024 * 1024 is 536870912, and
    // the message names 536870913.
    ASSERT_TRUE(file.resize(io::maxFileSize + 1));  // sparse: no disk space taken
    file.close();
    frame.openPath(huge);
    // The window opened before stays as it was, with its two groups, so the refusal touches
    // nothing but the new file.
    ASSERT_EQ(frame.drawingWindows().size(), 1);
    EXPECT_EQ(frame.drawingWindows()[0]->document().observations().head()->groupCount(), 2u);
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].caption, QStringLiteral("Chyba"));
    EXPECT_EQ(prompter.prompts[0].text,
              QStringLiteral("Soubor %1 nelze otevřít: soubor má 536870913 bajtů, otevřít lze "
                             "nejvýše 536870912 bajtů (512 MiB)")
                  .arg(huge));
}

// One thing another program may do to a file between opening and saving, and whether saving over
// it must then ask.
struct ChangedFile {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture and get all they need
    // from the path.
    void (*change)(const QString& path);
    bool asks;
};

void setTime(const QString& path, timespec when) {
    // The first value is the time of access and the second that of modification; both are set
    // alike.
    const timespec times[2] = {when, when};
    utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

timespec timeOf(const QString& path) {
    struct stat status {};
    stat(QFile::encodeName(path).constData(), &status);
    // The time is kept to the nanosecond, so it can be given to another file without loss.
    return status.st_mtim;
}

// Saving onto the file the window was opened from, after another program changed it. "Ne" writes
// nothing and leaves the window modified; a file that is gone is written without asking.
TEST_F(MainFrameTest, SavingOverAFileAnotherProgramChangedAsksFirst) {
    const ChangedFile cases[] = {
        {"unchanged", [](const QString&) {}, false},
        {"rewritten", [](const QString& p) { macularium::test::writeFile(p, "changed"); }, true},
        {"replaced by a file of the same size and time",
         [](const QString& p) {
             // The new file is made while the old one still exists, so the two cannot share an
             // inode number. Size and time are copied before the old one is removed, so what is
             // left to tell them apart is which file it is, not how big or how old.
             const QString other = p + QStringLiteral(".new");
             macularium::test::writeFile(other, QByteArray(QFileInfo(p).size(), 'x'));
             setTime(other, timeOf(p));
             QFile::remove(p);
             QFile::rename(other, p);
         },
         true},
        {"touched",
         [](const QString& p) {
             // Ten whole seconds are enough to show even where a file system keeps coarse times.
             // The contents stay the same: a newer time alone makes the program ask.
             setTime(p, {timeOf(p).tv_sec + 10, 0});
         },
         true},
        {"deleted", [](const QString& p) { QFile::remove(p); }, false},
    };
    const QString changedText =
        QStringLiteral("Soubor %1 byl od načtení změněn jiným programem. Přesto jej přepsat?");
    for (const ChangedFile& c : cases) {
        const QString path = dataFile("zmena.zor", {1});
        frame.openPath(path);
        DrawingWindow* window = frame.activeDrawingWindow();
        window->document().newObservation();
        c.change(path);
        // Read after the change and not before it, since it is the other program's version that
        // "Ne" must leave untouched.
        const QByteArray before = macularium::test::contentsOf(path);

        prompter.prompts.clear();
        // The third answer is used only where the change is noticed. In the other cases it stays
        // in the queue until the next list replaces it.
        prompter.answers = {Answer::Yes, Answer::Yes, Answer::No};  // unchecked, overwrite, changed
        prompter.fileNames = {path};
        const bool saved = window->document().saveAs();
        // The question is counted by its full text, because other questions of the same kind are
        // asked in the same save.
        const auto asked = std::ranges::count_if(
            prompter.prompts, [&](const auto& p) { return p.text == changedText.arg(path); });
        EXPECT_EQ(asked, c.asks ? 1 : 0) << c.what;
        // With "Ne" the save reports false; where nothing was asked it goes through.
        EXPECT_EQ(saved, !c.asks) << c.what;
        if (c.asks) {
            EXPECT_EQ(prompter.prompts.back().caption, QStringLiteral("Varování"));
            EXPECT_EQ(macularium::test::contentsOf(path), before) << c.what;
            EXPECT_TRUE(window->document().dataModified()) << c.what;
            // "Ano" writes it; a later save of the window's own file asks nothing.
            prompter.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
            prompter.fileNames = {path};
            EXPECT_TRUE(window->document().saveAs()) << c.what;
        }
        // In all cases the file now holds the window's data, also where it had been deleted.
        EXPECT_EQ(macularium::test::contentsOf(path).size(),
                  static_cast<qsizetype>(writeDataFile(window->document().observations()).size()));
        window->document().newObservation();
        prompter.prompts.clear();
        prompter.answers = {Answer::Yes};  // unchecked
        // The window has written this file itself, so its new size and time must not pass for a
        // change by another program. The one question left is the one about the unchecked data.
        EXPECT_TRUE(window->document().save()) << c.what;
        EXPECT_EQ(prompter.promptsOf("yesNo").size(), 1u) << c.what;
        prompter.answers.clear();
        // The data have just been saved, so the window closes without a question and needs no
        // answer.
        window->close();
        deleteClosedWindows();
        QFile::remove(path);
    }
}

// What the program does with a file it could read only in part when it is saved over: asks,
// "Ano" keeps the damaged file beside the new one, "Ne" offers Save as with a new name.
struct DamagedSave {
    const char* what;
    Answer overDamaged;
    std::optional<QString> otherName;  // the second Save as's answer after "Ne", in the folder
    bool takenKeptName;                // NAME.poskozeny-RRRRMMDD.zor exists beforehand
    bool throughALink;                 // saved as a link to the damaged file
};

// A file of five observations with an impossible group count in the second: Macularium reads the
// first and stops. Saving over it once cut the file to that one observation.
TEST_F(MainFrameTest, SavingOverADamagedFileAsksAndKeepsTheDamagedFile) {
    const DamagedSave cases[] = {
        {"Ano", Answer::Yes, std::nullopt, false, false},
        {"Ano, the kept name taken", Answer::Yes, std::nullopt, true, false},
        {"Ano, through a link", Answer::Yes, std::nullopt, false, true},
        {"Ne, then a new name", Answer::No, QStringLiteral("poskozeny-cast.zor"), false, false},
        {"Ne, then Cancel", Answer::No, std::nullopt, false, false},
    };
    // The name of the kept file carries the local date, so the expected one is worked out from the
    // clock's UTC time. Ten hours behind UTC, 9:07 on the 5th is 23:07 on the 4th, and the name
    // has 20030104.
    const QString date = QDateTime(QDate(2003, 1, 5), QTime(9, 7), QTimeZone::utc())
                             .toLocalTime()
                             .toString("yyyyMMdd");
    const QString keptName = QStringLiteral("poskozeny.poskozeny-%1.zor").arg(date);
    for (const DamagedSave& c : cases) {
        // Each case has a new folder, so that the list of its entries at the end shows exactly
        // what this save has left.
        QTemporaryDir scratch;
        ObservationList list;
        for (int i = 0; i < 5; ++i) {
            Observation obs = Observation::create(clock);
            obs.groups.resize(1);
            list.append(obs);
        }
        std::vector<std::uint8_t> bytes = writeDataFile(list);
        // The length of the first record is also the offset at which the second begins. It is the
        // number of bytes read that the question must name, too.
        const std::size_t second = writtenRecordBytes(*list.begin());
        bytes[second + 4] = 200;  // the group count of record 2
        const QString path = scratch.filePath(QStringLiteral("poskozeny.zor"));
        const QByteArray original(reinterpret_cast<const char*>(bytes.data()),
                                  static_cast<qsizetype>(bytes.size()));
        macularium::test::writeFile(path, original);
        if (c.takenKeptName) {
            macularium::test::writeFile(scratch.filePath(keptName), "taken");
        }
        QString saveName = path;
        if (c.throughALink) {
            saveName = scratch.filePath(QStringLiteral("odkaz.zor"));
            ASSERT_TRUE(QFile::link(path, saveName));
        }
        frame.openPath(path);
        DrawingWindow* window = frame.activeDrawingWindow();
        ASSERT_NE(window, nullptr);
        ObservationDocument& doc = window->document();
        ASSERT_EQ(doc.observations().size(), 1u);
        // An edit is needed: the window was unmodified after opening, and now holds the one
        // observation that was read and a new one.
        doc.newObservation();

        prompter.prompts.clear();
        prompter.fileDialogs.clear();
        // unchecked data, overwrite, over the damaged file
        prompter.answers = {Answer::Yes, Answer::Yes, c.overDamaged};
        prompter.fileNames = {
            saveName, c.otherName ? std::optional(scratch.filePath(*c.otherName)) : std::nullopt};
        if (c.overDamaged == Answer::Yes) {
            prompter.fileNames.pop_back();
        }
        const bool saved = doc.save();
        // The save counts as done if the damaged file was replaced or another name was given. "Ne"
        // and then a cancelled dialog writes nothing.
        EXPECT_EQ(saved, c.overDamaged == Answer::Yes || c.otherName) << c.what;

        const auto questions = prompter.promptsOf("yesNo");
        // One question is about the unchecked data, the other about the damage. The question about
        // overwriting is of another kind, yesNoCancel, and is not counted here.
        ASSERT_EQ(questions.size(), 2u) << c.what;
        EXPECT_EQ(questions[1].caption, QStringLiteral("Varování"));
        EXPECT_EQ(questions[1].text,
                  QStringLiteral("Soubor %1 je poškozený a načetla se jen jeho část (%2 z %3 "
                                 "bajtů). Uložením se nenačtená část ztratí. Přesto přepsat?")
                      .arg(saveName, QString::number(second), QString::number(bytes.size())))
            << c.what;
        // The default is "Ne", so pressing Enter without reading does not give up the unread part.
        EXPECT_EQ(questions[1].defaultAnswer, Answer::No);

        // What the file should hold is made from the document itself after the save.
        const QByteArray written = [&] {
            const std::vector<std::uint8_t> now = writeDataFile(doc.observations());
            return QByteArray(reinterpret_cast<const char*>(now.data()),
                              static_cast<qsizetype>(now.size()));
        }();
        QStringList entries = {QStringLiteral("poskozeny.zor")};
        if (c.throughALink) {
            entries << QStringLiteral("odkaz.zor");
            // The data must go into the file the link leads to. Renaming a new file over the link
            // would replace it and leave the damaged file as it was.
            EXPECT_TRUE(QFileInfo(saveName).isSymLink());
        }
        if (c.overDamaged == Answer::Yes) {
            // If a file of that day's name is already there, "-2" is added and the older file
            // keeps its contents.
            const QString kept = c.takenKeptName
                                     ? QStringLiteral("poskozeny.poskozeny-%1-2.zor").arg(date)
                                     : keptName;
            EXPECT_EQ(macularium::test::contentsOf(path), written) << c.what;
            EXPECT_EQ(macularium::test::contentsOf(scratch.filePath(kept)), original) << c.what;
            EXPECT_EQ(prompter.prompts.back().text,
                      QStringLiteral("Poškozený soubor zůstal zachován vedle nového jako %1.")
                          .arg(scratch.filePath(kept)))
                << c.what;
            entries << kept;
        } else {
            // "Ne" leaves the damaged file byte for byte as it was and leads to a second dialog,
            // in the same folder and with a name of its own proposed.
            EXPECT_EQ(macularium::test::contentsOf(path), original) << c.what;
            ASSERT_EQ(prompter.fileDialogs.size(), 2u) << c.what;
            EXPECT_EQ(prompter.fileDialogs[1].directory, scratch.path()) << c.what;
            EXPECT_EQ(prompter.fileDialogs[1].initialName, QStringLiteral("poskozeny-cast.zor"));
            if (c.otherName) {
                EXPECT_EQ(macularium::test::contentsOf(scratch.filePath(*c.otherName)), written);
                entries << *c.otherName;
            }
        }
        if (c.takenKeptName) {
            entries << keptName;
            EXPECT_EQ(macularium::test::contentsOf(scratch.filePath(keptName)), "taken");
        }
        entries.sort();
        // The whole folder is compared, so a temporary file left behind or a kept copy too many is
        // found as well.
        EXPECT_EQ(macularium::test::entriesOf(scratch.path()), entries) << c.what;
        EXPECT_EQ(doc.dataModified(), !saved) << c.what;

        // Once saved over, the file is whole: a later save asks only about the data.
        if (c.overDamaged == Answer::Yes) {
            prompter.prompts.clear();
            prompter.answers = {Answer::Yes, Answer::Yes};  // unchecked data, overwrite
            prompter.fileNames = {path};
            // Saved again under the same name, the file is no longer taken for a damaged one: no
            // second question, and no second kept copy in the folder.
            EXPECT_TRUE(doc.saveAs()) << c.what;
            EXPECT_EQ(prompter.promptsOf("yesNo").size(), 1u) << c.what;
            EXPECT_EQ(macularium::test::entriesOf(scratch.path()), entries) << c.what;
        }
        // "No" is for the cases where nothing was saved and the window still asks. Where it was
        // saved, the answer stays unused and is cleared.
        prompter.answers = {Answer::No};
        window->close();
        deleteClosedWindows();
        prompter.answers.clear();
    }
}

TEST_F(MainFrameTest, KeysOutsideTheAcceleratorTableDoNothing) {
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    frame.newFile();
    DrawingWindow* active = frame.newFile();
    active->widget()->setFocus();
    QApplication::processEvents();
    // Should one of the keys try to close a window, Cancel would keep the window open and the
    // question would be found among the prompts at the end.
    prompter.answers = {Answer::Cancel, Answer::Cancel, Answer::Cancel};  // a window closing
    for (const QKeySequence& key :
         {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_F4),
          QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
          QKeySequence(Qt::CTRL | Qt::Key_Backtab)}) {
        press(key);
        // The area may change windows with Ctrl+Tab only when Ctrl is let go, so the key is
        // released before the active window is checked.
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
        QApplication::processEvents();
        deleteClosedWindows();
        EXPECT_EQ(frame.drawingWindows().size(), 2) << key.toString().toStdString();
        EXPECT_EQ(frame.activeDrawingWindow(), active) << key.toString().toStdString();
    }
    EXPECT_TRUE(prompter.prompts.empty());
    prompter.answers.clear();
}

TEST(MainFrameLife, EndsWithDrawingWindowsStillOpen) {
    test::ScriptedServices script({2003, 1, 5, 9, 7});
    ScriptedPrompter& prompter = script.prompter;
    auto frame = std::make_unique<MainFrame>(script.services);
    frame->show();
    // A QPointer becomes null when its object is destroyed, so it can tell afterwards that the
    // window has gone with the frame.
    QPointer<DrawingWindow> first = frame->newFile();
    QPointer<DrawingWindow> second = frame->newFile();
    frame.reset();  // under the sanitizers: no use of the frame's members after they are gone
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    // Both windows held new data, yet destroying the frame asks nothing. Questions belong to
    // closing it.
    EXPECT_TRUE(prompter.prompts.empty());
}

TEST(Observers, ReadFromTheFileBesideTheProgram) {
    QTemporaryDir folder;
    const io::FileStore files;
    // A list that does not exist is the ordinary case of a program without one: the table is empty
    // and there is no problem to report.
    const ObserversAtStart missing = readObservers(files, folder.filePath("obsrvs.dat"));
    EXPECT_EQ(missing.table.observerCount(), 0u);
    EXPECT_FALSE(missing.problem);

    QFile list(folder.filePath("obsrvs.dat"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(
        "\"Nov\xE1k\" \"Ond\xF8"
        "ejov\"\r\n");
    // Closing writes out what is still in the buffer; without it the reader could find an empty
    // file.
    list.close();
    const ObserversAtStart read = readObservers(files, list.fileName());
    ASSERT_EQ(read.table.observerCount(), 1u);
    EXPECT_EQ(read.table.entries()[1], "Novák/Ondřejov");

    QTemporaryDir other;
    const QString unreadable = other.filePath("obsrvs.dat");
    // A folder under the list's name does exist but cannot be read as a list. Unlike a missing
    // file this is reported, and the table is still usable and empty.
    QDir(other.path()).mkdir("obsrvs.dat");
    const ObserversAtStart refused = readObservers(files, unreadable);
    EXPECT_EQ(refused.table.observerCount(), 0u);
    EXPECT_EQ(refused.problem,
              QStringLiteral("Seznam pozorovatelů %1 nelze přečíst: je to složka, ne soubor")
                  .arg(unreadable));
}

}  // namespace
}  // namespace macularium::ui
