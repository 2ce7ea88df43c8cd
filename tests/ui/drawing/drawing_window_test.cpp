#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPageSize>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <numbers>

#include "astro/load.hpp"
#include "astro/reduction.hpp"
#include "core/data_file.hpp"
#include "core/observer_table.hpp"
#include "forms/spot_entry.hpp"
#include "io/file_name.hpp"
#include "io/file_store.hpp"
#include "tests/core/test_clock.hpp"
#include "tests/file_faults.hpp"
#include "tests/ui/support/qt_printers.hpp"
#include "tests/ui/support/recording_protocol_printer.hpp"
#include "tests/ui/support/scripted_prompter.hpp"
#include "tests/ui/support/scripted_services.hpp"
#include "ui/drawing/drawing_window.hpp"

namespace macularium::ui {
namespace {

using test::RecordingProtocolPrinter;
using test::ScriptedPrompter;

GroupInput input(double qDegrees, double vz, std::uint16_t number, std::int16_t spots,
                 std::int16_t central = 0) {
    return *GroupInput::fromDegrees(qDegrees, vz, number, spots, central);
}

// Selects group n by Tab; no group by stepping to a new observation and back. A window that does
// not get there within one round fails the test instead of looping.
void select(DrawingWindow& window, std::size_t n) {
    if (n == 0) {
        window.document().newObservation();
        for (std::size_t step = 1; step < window.document().observations().size(); ++step) {
            window.document().previousObservation();
        }
        ASSERT_EQ(window.document().observations().current(),
                  window.document().observations().head());
        ASSERT_EQ(window.document().selectedGroup(), 0u) << "stepping did not clear the selection";
        return;
    }
    for (std::size_t step = 0;
         step <= Observation::maxGroups && window.document().selectedGroup() != n; ++step) {
        window.document().selectNextGroup();
    }
    ASSERT_EQ(window.document().selectedGroup(), n) << "Tab never reached the group";
}

QByteArray bytesOf(const ObservationList& list) {
    const std::vector<std::uint8_t> bytes = writeDataFile(list);
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

class DrawingWindowTest : public testing::Test, public test::ScriptedServices {
 public:
    DrawingWindowTest() : ScriptedServices({2003, 1, 5, 9, 7}) {}

    QTemporaryDir folder;

    QString path(const QString& name) const { return folder.filePath(name); }

    // A new window whose observation holds the given number of groups.
    std::unique_ptr<DrawingWindow> windowWithGroups(int count) {
        auto window = std::make_unique<DrawingWindow>(services);
        for (int i = 1; i <= count; ++i) {
            prompter.spots.push_back(input(10.0 * i, 0.5, static_cast<std::uint16_t>(i), 2));
            window->document().addGroup();
        }
        return window;
    }

    // A window for a file of three observations, the middle one with two groups.
    std::unique_ptr<DrawingWindow> windowOfThree() {
        ObservationList list;
        for (int i = 0; i < 3; ++i) {
            Observation obs = Observation::create(clock);
            obs.date.day = static_cast<std::uint16_t>(i + 1);
            if (i == 1) {
                obs.groups.resize(2);
            }
            list.append(obs);
        }
        return std::make_unique<DrawingWindow>(services, std::move(list), folder.path());
    }

    void answerCheckAndWarning(Answer warning) { prompter.answers.push_back(warning); }
};

std::unique_ptr<DrawingWindow> savedAndGrown(DrawingWindowTest& t, ScriptedPrompter& prompter,
                                             const QString& target, std::size_t size) {
    auto window = t.windowWithGroups(1);
    prompter.answers = {Answer::Yes};  // save unchecked data
    prompter.fileNames = {target};
    EXPECT_TRUE(window->document().saveAs());
    while (bytesOf(window->document().observations()).size() < static_cast<qsizetype>(size)) {
        window->document().newObservation();
        prompter.spots.push_back(input(30.0, 0.4, 7, 2));
        window->document().addGroup();
    }
    return window;
}

TEST_F(DrawingWindowTest, NewWindowHoldsOneComputedObservationAndIsModified) {
    DrawingWindow window(services);
    EXPECT_EQ(window.document().observations().size(), 1u);
    EXPECT_TRUE(window.document().dataModified());
    EXPECT_FALSE(window.document().dataCheckPassed());
    EXPECT_FALSE(window.document().groupCommandsEnabled());
    EXPECT_EQ(window.document().selectedGroup(), 0u);
    EXPECT_TRUE(window.document().fileName().isEmpty());
    EXPECT_EQ(window.size(), QSize(480, 480));
    EXPECT_GT(window.document().observations().current()->julianDate, 2452644.0);  // 5 January 2003
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Macularium  5.leden 2003  9: 7 UT[*]"));
    EXPECT_TRUE(window.isWindowModified());
}

// A spot clicked on the scan: Insert's dialog at the clicked place with Insert's number; the
// fields confirmed as shown keep the click's full precision, and the group is reduced and stored.
TEST_F(DrawingWindowTest, GroupMeasuredOnTheScanKeepsTheClickAndIsStoredAsInsert) {
    auto window = windowWithGroups(2);
    const Observation& obs = *window->document().observations().current();
    const double q = 1.2345678901;
    const double vz = 0.4567891234;
    SpotDialogValues shown = newSpotDialogValues(2, obs.radius);
    shown.q = *Real48::fromDouble(q);
    shown.vz = *Real48::fromDouble(vz);
    SpotFieldTexts typed = spotFieldTexts(shown);
    typed.spots = "3";
    prompter.spots.push_back(
        std::get<GroupInput>(readSpotFields(typed, spotFieldTexts(shown), shown)));
    window->document().addGroupAt(q, vz);

    ASSERT_EQ(prompter.spotDialogs.size(), 3u);
    const SpotDialogValues& offered = prompter.spotDialogs.back();
    EXPECT_EQ(offered.number, 3);
    EXPECT_EQ(offered.q, shown.q);
    EXPECT_EQ(offered.vz, shown.vz);
    ASSERT_EQ(obs.groupCount(), 3u);
    const SpotGroup& group = obs.group(3);
    EXPECT_EQ(group.q, shown.q);
    EXPECT_EQ(group.vz, shown.vz);
    EXPECT_EQ(group.spots, 3);
    Observation reduced = obs;
    reduced.groups[2].b = {};
    reduceGroup(reduced, 3);
    EXPECT_EQ(group.b, reduced.groups[2].b);
    EXPECT_NE(group.rho, Real48{});
    EXPECT_TRUE(window->document().dataModified());
    EXPECT_EQ(window->document().selectedGroup(), 3u);

    // Dragged: the same group at the new place, reduced again.
    const double b = group.b.toDouble();
    window->document().moveGroup(3, 0.3, 0.8);
    EXPECT_EQ(obs.group(3).q, *Real48::fromDouble(0.3));
    EXPECT_EQ(obs.group(3).vz, *Real48::fromDouble(0.8));
    EXPECT_EQ(obs.group(3).spots, 3);
    EXPECT_EQ(obs.group(3).number, 3);
    EXPECT_NE(obs.group(3).b.toDouble(), b);
    EXPECT_EQ(prompter.spotDialogs.size(), 3u);
}

TEST_F(DrawingWindowTest, AddingGroupsSelectsTheLastAndStopsAtTwenty) {
    auto window = windowWithGroups(20);
    const Observation& obs = *window->document().observations().current();
    EXPECT_EQ(obs.groupCount(), 20u);
    EXPECT_EQ(window->document().selectedGroup(), 20u);
    EXPECT_TRUE(window->document().groupCommandsEnabled());
    EXPECT_NE(obs.group(3).b, Real48{});  // reduced
    EXPECT_EQ(prompter.spotDialogs[2].number, 3u);
    window->document().addGroup();  // the 21st: no dialog
    EXPECT_EQ(prompter.promptsOf("spot").size(), 20u);
    EXPECT_EQ(obs.groupCount(), 20u);
}

TEST_F(DrawingWindowTest, CancelledAddSelectsTheLastGroupAndClearsTheCheck) {
    auto window = windowWithGroups(2);
    window->document().selectNextGroup();  // 1
    prompter.spots.push_back(std::nullopt);
    window->document().addGroup();
    EXPECT_EQ(window->document().observations().current()->groupCount(), 2u);
    EXPECT_EQ(window->document().selectedGroup(), 2u);
}

struct StepCase {
    int groups;
    std::size_t selected;
    std::size_t next;
    std::size_t previous;
};

TEST_F(DrawingWindowTest, TabAndShiftTabStepThroughTheGroups) {
    const StepCase cases[] = {
        {3, 0, 1, 3}, {3, 1, 2, 3}, {3, 2, 3, 1}, {3, 3, 1, 2}, {1, 1, 1, 1}, {0, 0, 0, 0},
    };
    for (const StepCase& c : cases) {
        auto window = windowWithGroups(c.groups);
        select(*window, c.selected);
        window->document().selectNextGroup();
        EXPECT_EQ(window->document().selectedGroup(), c.next)
            << c.groups << " groups, from " << c.selected;
        select(*window, c.selected);
        window->document().selectPreviousGroup();
        EXPECT_EQ(window->document().selectedGroup(), c.previous)
            << c.groups << " groups, from " << c.selected;
    }
}

struct ClickCase {
    const char* name;
    std::size_t selectedBefore;
    bool right;
    QPoint point;  // y counted up from the bottom of the client area
    std::size_t selectedAfter;
    bool dialog;
};

TEST_F(DrawingWindowTest, ClicksOnTheGroupTable) {
    // Three groups; columns of 22 pixels from x = 5; the table is the client's bottom 45 pixels.
    const ClickCase cases[] = {
        {"left on column 2", 0, false, {55, 30}, 2, false},
        {"left on the top row", 0, false, {55, 45}, 2, false},
        {"left on the label column", 1, false, {20, 30}, 1, false},
        {"left beyond the last group", 1, false, {100, 30}, 1, false},
        {"left above the strip", 1, false, {55, 46}, 1, false},
        {"right on another column with a selection", 1, true, {55, 30}, 2, false},
        {"right on a column without a selection", 0, true, {55, 30}, 0, false},
        {"right on the selected column", 2, true, {55, 30}, 2, true},
        {"right above the selected column", 2, true, {55, 60}, 2, false},
        {"right beyond the last group", 1, true, {100, 30}, 1, false},
        {"right on the label column", 1, true, {20, 30}, 1, false},
    };
    for (const ClickCase& c : cases) {
        auto window = windowWithGroups(3);
        select(*window, c.selectedBefore);
        const std::size_t dialogsBefore = prompter.spotDialogs.size();
        prompter.spots.push_back(std::nullopt);
        const QPoint point(c.point.x(), window->widget()->height() - c.point.y());
        if (c.right) {
            window->rightButtonUp(point);
        } else {
            window->leftButtonDown(point);
        }
        EXPECT_EQ(window->document().selectedGroup(), c.selectedAfter) << c.name;
        EXPECT_EQ(prompter.spotDialogs.size() > dialogsBefore, c.dialog) << c.name;
        prompter.spots.clear();
    }
}

TEST_F(DrawingWindowTest, EditingTheSelectedGroupStoresTheDialogValues) {
    auto window = windowWithGroups(2);
    window->setWindowModified(false);
    prompter.spots.push_back(input(45.0, 0.25, 300 & 0xFF, 5, 1));
    window->document().selectPreviousGroup();  // 1
    window->document().editSelectedGroup();
    const SpotGroup& edited = window->document().observations().current()->group(1);
    EXPECT_EQ(edited.number, 44u);
    EXPECT_EQ(edited.spots, 5);
    EXPECT_NEAR(edited.q.toDouble(), std::numbers::pi / 4, 1e-9);
    EXPECT_EQ(prompter.spotDialogs.back().number, 1u);  // opened with group 1's values
    EXPECT_TRUE(window->document().dataModified());
}

TEST_F(DrawingWindowTest, DeletingGroups) {
    auto window = windowWithGroups(3);  // group 3 selected
    prompter.spotDeletions = {true};
    window->document().deleteSelectedGroup();
    EXPECT_EQ(window->document().observations().current()->groupCount(), 2u);
    EXPECT_EQ(window->document().selectedGroup(), 2u);

    prompter.spotDeletions = {false};
    window->document().deleteSelectedGroup();
    EXPECT_EQ(window->document().observations().current()->groupCount(), 2u);

    auto single = windowWithGroups(1);
    prompter.spotDeletions = {true};
    single->document().deleteSelectedGroup();
    EXPECT_EQ(single->document().selectedGroup(), 0u);
    EXPECT_FALSE(single->document().groupCommandsEnabled());
    single->document().deleteSelectedGroup();  // no group: no question
    EXPECT_TRUE(prompter.spotDeletions.empty());
}

TEST_F(DrawingWindowTest, SteppingBetweenObservationsClearsTheSelection) {
    auto window = windowOfThree();
    EXPECT_EQ(window->document().observations().current()->date.day, 3);
    EXPECT_FALSE(window->document().dataModified());
    window->document().nextObservation();  // at the end: nothing
    EXPECT_EQ(window->document().observations().current()->date.day, 3);

    window->document().previousObservation();
    EXPECT_EQ(window->document().observations().current()->date.day, 2);
    EXPECT_TRUE(window->document().groupCommandsEnabled());
    EXPECT_EQ(window->document().selectedGroup(), 0u);
    window->document().editSelectedGroup();  // nothing picked yet: no dialog
    EXPECT_TRUE(prompter.spotDialogs.empty());
    window->document().selectNextGroup();
    prompter.spots.push_back(std::nullopt);
    window->document().editSelectedGroup();
    EXPECT_EQ(prompter.spotDialogs.size(), 1u);

    window->document().previousObservation();
    EXPECT_EQ(window->document().selectedGroup(), 0u);
    EXPECT_FALSE(window->document().groupCommandsEnabled());
    window->document().previousObservation();  // at the head: nothing
    EXPECT_EQ(window->document().observations().current()->date.day, 1);
    EXPECT_FALSE(window->document().dataModified());
}

TEST_F(DrawingWindowTest, NewObservationGoesToTheEndAndIsComputed) {
    auto window = windowOfThree();
    window->document().previousObservation();
    window->document().previousObservation();
    window->document().newObservation();
    const ObservationList& list = window->document().observations();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.current(), std::prev(list.end()));
    EXPECT_EQ(list.head()->date.day, 1);
    EXPECT_GT(list.current()->julianDate, 0.0);
    EXPECT_TRUE(window->document().dataModified());
}

TEST_F(DrawingWindowTest, DeletingObservationsAsksFirst) {
    auto window = windowOfThree();
    window->document().previousObservation();
    window->document().previousObservation();  // the head
    prompter.answers = {Answer::No};
    window->document().deleteObservation();
    EXPECT_EQ(window->document().observations().size(), 3u);
    EXPECT_FALSE(window->document().dataModified());

    prompter.answers = {Answer::Yes};
    window->document().deleteObservation();
    EXPECT_EQ(prompter.prompts.back().caption, QStringLiteral("Potvrzení"));
    EXPECT_EQ(prompter.prompts.back().text,
              QStringLiteral("Chcete opravdu smazat pozorování  1.leden 2003  9: 7 UT?"));
    EXPECT_EQ(prompter.prompts.back().defaultAnswer, Answer::No);
    EXPECT_EQ(window->document().observations().size(), 2u);
    EXPECT_EQ(window->document().observations().head()->date.day, 2);
    EXPECT_EQ(window->document().observations().current()->date.day, 2);
    EXPECT_TRUE(window->document().dataModified());

    window->document().nextObservation();
    prompter.answers = {Answer::Yes};
    window->document().deleteObservation();  // the last: its predecessor comes on display
    EXPECT_EQ(window->document().observations().current()->date.day, 2);
}

TEST_F(DrawingWindowTest, DeletingTheOnlyObservationClosesTheWindowUnasked) {
    QPointer<DrawingWindow> window = new DrawingWindow(services);
    prompter.answers = {Answer::Yes};
    window->document().deleteObservation();
    window->document().execute(Command::NextGroup);  // a key still on its way does nothing
    window->document().execute(Command::EditGroupKey);
    window->rightButtonUp({30, 470});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(prompter.prompts.size(), 1u);
}

TEST_F(DrawingWindowTest, EvaluationAndCheckReports) {
    auto window = windowWithGroups(0);
    window->document().evaluateDrawing();
    window->document().checkData();
    ASSERT_EQ(prompter.prompts.size(), 2u);
    EXPECT_EQ(prompter.prompts[0].caption, QStringLiteral("Vyhodnocení kresby"));
    EXPECT_EQ(prompter.prompts[0].text,
              QStringLiteral("g=0       f=0       r=0\rgc=0       fc=0       rc=0\r"
                             "gn=0       fn=0       rn=0\rgs=0       fs=0       rs=0\r"));
    EXPECT_EQ(prompter.prompts[1].caption, QStringLiteral("Výsledek kontroly údajů"));
    EXPECT_TRUE(prompter.prompts[1].text.contains(QStringLiteral("g = gr+efp+ef")));
    EXPECT_FALSE(window->document().dataCheckPassed());

    prompter.interSols.push_back(InterSolCounts{0, 0, 0, 0, 0, 1});
    window->document().enterInterSol();
    EXPECT_EQ(prompter.prompts.back().caption, QStringLiteral("Vyhodnocení ISP"));
    EXPECT_EQ(prompter.prompts.back().text, QStringLiteral("Index ISP má hodnotu: 0"));
    EXPECT_TRUE(window->document().dataModified());
    window->document().checkData();
    EXPECT_TRUE(prompter.prompts.back().text.endsWith(QStringLiteral("Kontrola OK!")));
    EXPECT_TRUE(window->document().dataCheckPassed());

    prompter.spots.push_back(input(0.0, 0.1, 1, 1));
    window->document().addGroup();
    EXPECT_FALSE(window->document().dataCheckPassed());
}

TEST_F(DrawingWindowTest, InterSolMarksAnUnmodifiedFileModified) {
    auto window = windowOfThree();
    ASSERT_FALSE(window->document().dataModified());
    prompter.interSols.push_back(InterSolCounts{0, 0, 0, 0, 0, 2});
    window->document().enterInterSol();
    EXPECT_TRUE(window->document().dataModified());
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(window->document().observations().current()->ispConditions, 2);
}

struct CheckClearing {
    const char* edit;
    void (*run)(DrawingWindow& window, ScriptedPrompter& script);
};

TEST_F(DrawingWindowTest, EveryEditAndAnotherObservationClearThePassedCheck) {
    const CheckClearing edits[] = {
        {"header",
         [](DrawingWindow& window, ScriptedPrompter& script) {
             HeaderEntry entry;
             entry.date = {2, 2000, 0};
             entry.radius = *Real48::fromDouble(10.0);
             script.headers = {entry};
             window.document().editHeader();
         }},
        {"group by the menu",
         [](DrawingWindow& window, ScriptedPrompter& script) {
             script.spots = {input(50.0, 0.4, 1, 1)};
             window.document().editSelectedGroup();
         }},
        {"group by the mouse",
         [](DrawingWindow& window, ScriptedPrompter& script) {
             script.spots = {input(50.0, 0.4, 1, 1)};
             window.rightButtonUp(
                 {10 + window.layout().columnWidth, window.widget()->height() - 5});
         }},
        {"added group",
         [](DrawingWindow& window, ScriptedPrompter& script) {
             script.spots = {input(50.0, 0.4, 2, 1)};
             window.document().addGroup();
         }},
        {"deleted group",
         [](DrawingWindow& window, ScriptedPrompter& script) {
             script.spotDeletions = {true};
             window.document().deleteSelectedGroup();
         }},
        {"new observation",
         [](DrawingWindow& window, ScriptedPrompter&) { window.document().newObservation(); }},
        {"previous observation",
         [](DrawingWindow& window, ScriptedPrompter& script) {
             window.document().newObservation();
             script.interSols = {InterSolCounts{0, 0, 0, 0, 0, 1}};  // no group, no spot
             window.document().enterInterSol();
             window.document().checkData();
             ASSERT_TRUE(window.document().dataCheckPassed());
             window.document().previousObservation();
         }},
        {"next observation",
         [](DrawingWindow& window, ScriptedPrompter&) {
             window.document().newObservation();
             window.document().previousObservation();
             window.document().checkData();  // the first observation, whose counts agree
             ASSERT_TRUE(window.document().dataCheckPassed());
             window.document().nextObservation();
         }},
    };
    for (const CheckClearing& c : edits) {
        auto window = windowWithGroups(1);  // one group of two spots, selected
        prompter.interSols.push_back(InterSolCounts{1, 2, 0, 0, 0, 1});
        window->document().enterInterSol();
        window->document().checkData();
        ASSERT_TRUE(window->document().dataCheckPassed()) << c.edit;
        c.run(*window, prompter);
        EXPECT_FALSE(window->document().dataCheckPassed()) << c.edit;
        EXPECT_TRUE(prompter.spots.empty() && prompter.headers.empty()) << c.edit;
    }
}

TEST_F(DrawingWindowTest, HeaderEditRecomputesTheObservation) {
    DrawingWindow window(services);
    HeaderEntry entry;
    entry.date = {1, 2000, 0};
    entry.time.hour = 12;
    entry.radius = *Real48::fromDouble(10.0);
    entry.observer = *ObserverName::fromUtf8("Novák/Ondřejov");
    prompter.headers = {entry};
    window.document().editHeader();
    const Observation& obs = *window.document().observations().current();
    EXPECT_EQ(obs.observer, entry.observer);
    EXPECT_DOUBLE_EQ(obs.julianDate, 2451545.0);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Macularium  1.leden 2000 12: 0 UT[*]"));

    prompter.headers = {std::nullopt};
    window.document().editHeader();
    EXPECT_DOUBLE_EQ(window.document().observations().current()->julianDate, 2451545.0);
}

TEST_F(DrawingWindowTest, SaveOfANewWindowAsksForANameAndWritesTheChain) {
    auto window = windowWithGroups(1);
    const QString target = path("nova.zor");
    prompter.prompts.clear();
    prompter.answers = {Answer::Yes};  // the check fails: save all the same
    prompter.fileNames = {target};
    EXPECT_TRUE(window->document().save());
    ASSERT_EQ(prompter.fileDialogs.size(), 1u);
    test::expectDataFileDialog(prompter.fileDialogs[0], QStringLiteral("Uložení dat"));
    ASSERT_EQ(prompter.prompts.size(), 3u);  // the check's report, the warning, the dialog
    EXPECT_EQ(prompter.prompts[1].caption, QStringLiteral("Varování"));
    EXPECT_EQ(prompter.prompts[1].text,
              QStringLiteral("Zadaná data nejsou zcela v pořádku! Přesto uložit?"));
    EXPECT_EQ(contentsOf(target), bytesOf(window->document().observations()));
    EXPECT_FALSE(window->document().dataModified());
    EXPECT_EQ(window->document().fileName(), target.toUtf8());

    // Later saves go to the same file without a dialog.
    prompter.spots.push_back(input(20.0, 0.3, 2, 3));
    window->document().addGroup();
    prompter.answers = {Answer::Yes};
    EXPECT_TRUE(window->document().save());
    EXPECT_EQ(prompter.fileDialogs.size(), 1u);
    EXPECT_EQ(contentsOf(target), bytesOf(window->document().observations()));
}

TEST_F(DrawingWindowTest, RefusedWarningOrOverwriteWritesNothing) {
    const QString target = path("stara.zor");
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    auto window = windowWithGroups(1);
    prompter.answers = {Answer::No};  // not in order: do not save
    EXPECT_FALSE(window->document().saveAs());
    EXPECT_TRUE(prompter.fileDialogs.empty());

    for (const Answer overwrite : {Answer::No, Answer::Cancel}) {
        prompter.answers = {Answer::Yes, overwrite};
        prompter.fileNames = {target};
        EXPECT_FALSE(window->document().saveAs());
        EXPECT_EQ(prompter.prompts.back().caption, QStringLiteral("Varování! Přepsat soubor?"));
        EXPECT_EQ(prompter.prompts.back().text,
                  QStringLiteral("Soubor již existuje! Chcete jej přepsat?"));
        EXPECT_EQ(prompter.prompts.back().defaultAnswer, Answer::No);
    }
    EXPECT_EQ(contentsOf(target), QByteArray("old contents"));
    EXPECT_TRUE(window->document().dataModified());
    EXPECT_TRUE(window->document().fileName().isEmpty());
}

TEST_F(DrawingWindowTest, PassedCheckSavesWithoutTheWarning) {
    auto window = windowWithGroups(0);
    prompter.interSols.push_back(InterSolCounts{0, 0, 0, 0, 0, 1});
    window->document().enterInterSol();
    window->document().checkData();
    prompter.prompts.clear();
    prompter.fileNames = {path("ok.zor")};
    EXPECT_TRUE(window->document().saveAs());
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].what, QStringLiteral("save"));
}

struct SaveFailure {
    const char* name;
    QString (*target)(const QTemporaryDir& folder);
    QString reason;
};

TEST_F(DrawingWindowTest, FailedSaveKeepsTheOldFileAndTheWindowModified) {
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
             mkfifo(QFile::encodeName(name).constData(), 0644);
             return name;
         },
         QStringLiteral("není to obyčejný soubor")},
    };
    for (const SaveFailure& failure : failures) {
        auto window = windowWithGroups(1);
        const QString target = failure.target(folder);
        prompter.answers = {Answer::Yes};
        prompter.fileNames = {target};
        EXPECT_FALSE(window->document().saveAs()) << failure.name;
        EXPECT_EQ(prompter.prompts.back().caption, QStringLiteral("Chyba")) << failure.name;
        EXPECT_EQ(prompter.prompts.back().text,
                  QStringLiteral("Soubor %1 nelze uložit: %2").arg(target, failure.reason))
            << failure.name;
        EXPECT_EQ(prompter.prompts.back().kind, MessageKind::Error);
        EXPECT_TRUE(window->document().dataModified()) << failure.name;
        EXPECT_TRUE(window->document().fileName().isEmpty()) << failure.name;
    }
    EXPECT_EQ(macularium::test::entriesOf(folder.path()),
              (QStringList{QStringLiteral("roura.zor"), QStringLiteral("slozka.zor"),
                           QStringLiteral("soubor")}));
    struct stat pipe {};
    ASSERT_EQ(lstat(QFile::encodeName(path(QStringLiteral("roura.zor"))).constData(), &pipe), 0);
    EXPECT_TRUE(S_ISFIFO(pipe.st_mode));  // not replaced by a regular file
}

// A window saved once under data.zor, then changed so that its file is at least the given size.
std::unique_ptr<DrawingWindow> savedAndGrown(DrawingWindowTest& t, ScriptedPrompter& prompter,
                                             const QString& target, std::size_t size);

struct SizeLimitCase {
    std::size_t fileSize;
    rlim_t limit;
};

// Ctrl+S of a file of each size with a file size limit below it (as `ulimit -f` sets one): Qt's
// buffered saving wrote nothing of a file below 16 KiB before committing and renamed the short
// file over the old one. Now the write fails, the old file stays and nothing is left beside it.
TEST_F(DrawingWindowTest, SaveBeyondTheFileSizeLimitKeepsTheOldFile) {
    const SizeLimitCase cases[] = {
        {205, 100}, {8 * 1024, 4096}, {16 * 1024, 12 * 1024}, {100 * 1024, 64 * 1024}};
    for (const SizeLimitCase& c : cases) {
        QTemporaryDir scratch;
        const QString target = scratch.filePath(QStringLiteral("data.zor"));
        auto window = savedAndGrown(*this, prompter, target, c.fileSize);
        const QByteArray saved = contentsOf(target);
        ASSERT_GT(bytesOf(window->document().observations()).size(),
                  static_cast<qsizetype>(c.limit));
        prompter.answers = {Answer::Yes};  // save unchecked data
        const bool written = [&] {
            const macularium::test::FileSizeLimit limit(c.limit);
            return window->document().save();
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
        EXPECT_TRUE(window->document().dataModified());
        EXPECT_TRUE(window->isWindowModified());
    }
}

TEST_F(DrawingWindowTest, SaveOnAFullDiskKeepsTheOldFile) {
    const macularium::test::SmallDisk smallDisk(64 * 1024);
    if (!smallDisk.mounted()) {
        GTEST_SKIP() << "a small tmpfs needs the superuser";
    }
    const QString target = smallDisk.filePath(QStringLiteral("data.zor"));
    auto window = savedAndGrown(*this, prompter, target, 8 * 1024);
    const QByteArray saved = contentsOf(target);
    smallDisk.fill();
    prompter.answers = {Answer::Yes};  // save unchecked data
    EXPECT_FALSE(window->document().save());
    EXPECT_EQ(prompter.prompts.back().text,
              QStringLiteral("Soubor %1 nelze uložit: na disku není volné místo").arg(target));
    EXPECT_EQ(contentsOf(target), saved);
    EXPECT_EQ(smallDisk.entries(), QStringList{QStringLiteral("data.zor")});
    EXPECT_TRUE(window->document().dataModified());
}

TEST_F(DrawingWindowTest, ReadOnlyTargetIsKeptAndALaterSaveSucceeds) {
    const QString target = path("Šťastný – květen 1997.zor");  // outside ASCII
    auto window = windowWithGroups(1);
    prompter.answers = {Answer::Yes};
    prompter.fileNames = {target};
    ASSERT_TRUE(window->document().saveAs());
    const QByteArray saved = contentsOf(target);
    ASSERT_FALSE(saved.isEmpty());

    // The file is made read-only while the window holds further changes.
    prompter.spots.push_back(input(30.0, 0.2, 2, 1));
    window->document().addGroup();
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    prompter.answers = {Answer::Yes, Answer::Yes};  // save unchecked data, overwrite
    prompter.fileNames = {target};
    EXPECT_FALSE(window->document().saveAs());
    EXPECT_EQ(prompter.prompts.back().text,
              QStringLiteral("Soubor %1 nelze uložit: soubor je jen pro čtení").arg(target));
    EXPECT_EQ(prompter.prompts.back().kind, MessageKind::Error);
    EXPECT_EQ(contentsOf(target), saved);
    EXPECT_TRUE(window->document().dataModified());

    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    prompter.answers = {Answer::Yes};  // save unchecked data
    EXPECT_TRUE(window->document().save());
    EXPECT_FALSE(window->document().dataModified());
    const auto back =
        readObservations({reinterpret_cast<const std::uint8_t*>(contentsOf(target).constData()),
                          static_cast<std::size_t>(contentsOf(target).size())},
                         clock);
    EXPECT_EQ(back.list.head()->groupCount(), 2U);
}

// A name that is not UTF-8 (as the command line gives one) is saved by its bytes and kept so.
TEST_F(DrawingWindowTest, ANameThatIsNotUtf8IsSavedByItsBytes) {
    const QByteArray name = QFile::encodeName(folder.path()) + "/pozorov\xE1n\xED.zor";
    auto window = windowWithGroups(1);
    prompter.answers = {Answer::Yes};  // save unchecked data
    prompter.fileNames = {io::argumentText(name)};
    ASSERT_TRUE(window->document().saveAs());
    EXPECT_EQ(window->document().fileName(), name);
    struct stat status {};
    ASSERT_EQ(stat(name.constData(), &status), 0);
    EXPECT_EQ(status.st_size, bytesOf(window->document().observations()).size());

    // Saved again under that name, the file is offered for overwriting as any other.
    prompter.answers = {Answer::Yes, Answer::No};  // save unchecked data; do not overwrite
    prompter.fileNames = {io::argumentText(name)};
    EXPECT_FALSE(window->document().saveAs());
    EXPECT_EQ(prompter.prompts.back().caption, QStringLiteral("Varování! Přepsat soubor?"));
}

// Refused for the superuser too, who could write into the folder: its owner said no.
TEST_F(DrawingWindowTest, ReadOnlyFolderRefusesTheSave) {
    const QString target = path("data.zor");
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    auto window = windowWithGroups(1);
    prompter.answers = {Answer::Yes};
    prompter.fileNames = {target};
    EXPECT_FALSE(window->document().saveAs());
    EXPECT_EQ(prompter.prompts.back().text,
              QStringLiteral("Soubor %1 nelze uložit: složka je jen pro čtení").arg(target));
    QFile::setPermissions(folder.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(QFile::exists(target));
}

struct CloseCase {
    const char* name;
    Answer answer;
    std::optional<QString> saveName;  // the Save as dialog's answer after Yes
    bool closes;
    bool modifiedAfter;
};

TEST_F(DrawingWindowTest, CanCloseAsksAboutUnsavedData) {
    DrawingWindow saved(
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
        DrawingWindow window(services);
        prompter.prompts.clear();
        prompter.answers = {c.answer};
        if (c.answer == Answer::Yes) {
            prompter.answers.push_back(Answer::Yes);  // save unchecked data
            prompter.fileNames = {c.saveName};
        }
        EXPECT_EQ(window.canClose(), c.closes) << c.name;
        EXPECT_EQ(window.document().dataModified(), c.modifiedAfter) << c.name;
        EXPECT_EQ(prompter.prompts.front().caption, QStringLiteral("Chcete ztratit data?"));
        EXPECT_EQ(prompter.prompts.front().text,
                  QStringLiteral("Data nejsou uložena. Chcete je uložit?"));
        EXPECT_EQ(prompter.prompts.front().defaultAnswer, Answer::Yes);
    }
}

TEST_F(DrawingWindowTest, FileOfNRecordsIsSavedAsNRecords) {
    auto window = windowOfThree();
    prompter.answers = {Answer::Yes};
    prompter.fileNames = {path("tri.zor")};
    ASSERT_TRUE(window->document().save());
    const QByteArray bytes = contentsOf(path("tri.zor"));
    const DataFileContents read =
        readObservations(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                   static_cast<std::size_t>(bytes.size())),
                         clock);
    EXPECT_EQ(read.list.size(), 3u);
    EXPECT_FALSE(read.damage.has_value());
}

TEST_F(DrawingWindowTest, ExecuteRoutesCommandsByNumber) {
    auto window = windowWithGroups(2);
    window->document().execute(Command::PreviousGroup);
    EXPECT_EQ(window->document().selectedGroup(), 1u);
    window->document().execute(Command::NextGroup);
    EXPECT_EQ(window->document().selectedGroup(), 2u);
    prompter.spots.push_back(std::nullopt);
    window->document().execute(Command::EditGroupKey);
    EXPECT_EQ(prompter.spotDialogs.size(), 3u);
    prompter.answers = {Answer::No};
    window->document().execute(Command::DeleteObservation);
    EXPECT_EQ(prompter.prompts.back().text,
              QStringLiteral("Chcete opravdu smazat pozorování  5.leden 2003  9: 7 UT?"));
    EXPECT_TRUE(ObservationDocument::handles(Command::CheckData));
    EXPECT_FALSE(ObservationDocument::handles(Command::OpenFile));
    EXPECT_FALSE(ObservationDocument::handles(Command::About));
}

TEST_F(DrawingWindowTest, ProtocolCommandPrintsTheObservationOnDisplayOrSaysWhyNot) {
    ObservationList list;
    for (const double radius : {8.0, 12.5, 14.0}) {
        Observation obs = Observation::create(clock);
        obs.radius = *Real48::fromDouble(radius);
        obs.date.day = static_cast<std::uint16_t>(radius);
        list.append(obs);
    }
    DrawingWindow window(services, std::move(list), folder.path());
    ASSERT_TRUE(ObservationDocument::handles(Command::PrintProtocol));

    window.document().execute(Command::PrintProtocol);  // R = 14 cm: larger than A3 takes
    EXPECT_TRUE(protocols.printed.empty());
    ASSERT_EQ(prompter.promptsOf(QStringLiteral("message")).size(), 1u);
    const auto refusal = prompter.promptsOf(QStringLiteral("message")).front();
    EXPECT_EQ(refusal.caption, QStringLiteral("Protokol"));
    EXPECT_TRUE(refusal.text.startsWith(QStringLiteral("Protokol o poloměru R = 14.00 cm")));
    EXPECT_EQ(refusal.kind, MessageKind::Warning);

    window.document().previousObservation();
    window.document().execute(Command::PrintProtocol);
    window.document().previousObservation();
    window.document().execute(Command::PrintProtocol);
    ASSERT_EQ(protocols.printed.size(), 2u);
    EXPECT_EQ(protocols.printed[0].obs.date.day, 12);
    EXPECT_EQ(protocols.printed[0].page.pageSize().id(), QPageSize::A3);
    EXPECT_EQ(protocols.printed[1].obs.date.day, 8);
    EXPECT_EQ(protocols.printed[1].page.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(protocols.printed[1].page.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(prompter.prompts.size(), 1u);
    EXPECT_FALSE(window.document().dataModified());
}

}  // namespace
}  // namespace macularium::ui
