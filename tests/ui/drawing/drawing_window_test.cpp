/*
 * Drives drawing windows through document edits, mouse clicks, commands and closing, and checks
 * the caption, the modified mark, repaints, the selected group and the questions asked. Answers to
 * dialogs are queued in the fixture's prompter before the action that needs them. The prompter
 * also records what was asked, which shows whether a question came up and which window owned it.
 * Windows that close during a test are made with new and held in a QPointer, which turns null once
 * their deferred deletion has run.
 */
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "forms/header_entry.hpp"
#include "tests/ui/support/document_fixture.hpp"
#include "tests/ui/support/qt_printers.hpp"
#include "tests/ui/support/scripted_prompter.hpp"
#include "ui/drawing/drawing_window.hpp"

namespace macularium::ui {
namespace {

using test::groupInput;
using test::selectByTab;

// Runs the deletions that closed windows have put off. A test body is not inside a running event
// loop, and processEvents leaves such deletions waiting, so without this call a QPointer to a
// closed window would stay set.
void deleteClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The paint events a widget receives.
class PaintCounter final : public QObject {
 public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }

    int paints = 0;

 protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        // False lets the event go on to the widget; true would swallow the paint that is being
        // counted.
        return false;
    }
};

using DrawingWindowTest = test::DocumentTest;

TEST_F(DrawingWindowTest, NewWindowShowsItsObservationAtTheConstructionSize) {
    DrawingWindow window(services);
    EXPECT_EQ(window.size(), QSize(480, 480));
    // windowTitle gives back the raw text with Qt's [*] placeholder still in it; on screen an
    // asterisk stands there only while the window is modified.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Macularium  5.leden 2003  9: 7 UT[*]"));
    EXPECT_TRUE(window.isWindowModified());
}

// Each kind of edit, and the save, as the document signals it: the window repaints, its caption
// names the observation then on display and its modified mark follows the document.
TEST_F(DrawingWindowTest, TheViewFollowsEveryKindOfEdit) {
    struct Case {
        const char* name;
        std::function<void(ObservationDocument&)> prepare;  // before the window is watched
        std::function<void(ObservationDocument&)> act;
        QString caption;
        bool modified;
    };
    const QString secondDay = QStringLiteral("Macularium  2.leden 2003  9: 7 UT[*]");
    const Case cases[] = {
        {"header edited", nullptr,
         [this](ObservationDocument& d) {
             HeaderEntry entry;
             entry.date = {1, 2000, 0};
             entry.time.hour = 12;
             entry.radius = *Real48::fromDouble(10.0);
             prompter.headers = {entry};
             d.editHeader();
         },
         QStringLiteral("Macularium  1.leden 2000 12: 0 UT[*]"), true},
        {"group added", nullptr,
         [this](ObservationDocument& d) {
             prompter.spots = {groupInput(30.0, 0.2, 3)};
             d.addGroup();
         },
         secondDay, true},
        {"group edited", nullptr,
         [this](ObservationDocument& d) {
             prompter.spots = {groupInput(45.0, 0.4, 2)};
             d.editSelectedGroup();
         },
         secondDay, true},
        {"group moved", nullptr, [](ObservationDocument& d) { d.moveGroup(1, 0.3, 0.8); },
         secondDay, true},
        {"group deleted", nullptr,
         [this](ObservationDocument& d) {
             prompter.spotDeletions = {true};
             d.deleteSelectedGroup();
         },
         secondDay, true},
        {"Inter-Sol entered", nullptr,
         [this](ObservationDocument& d) {
             prompter.interSols = {InterSolCounts{0, 0, 0, 0, 0, 2}};
             d.enterInterSol();
         },
         secondDay, true},
        {"observation added", nullptr, [](ObservationDocument& d) { d.newObservation(); },
         QStringLiteral("Macularium  5.leden 2003  9: 7 UT[*]"), true},
        {"observation deleted", nullptr,
         [this](ObservationDocument& d) {
             prompter.answers = {Answer::Yes};
             d.deleteObservation();
         },
         QStringLiteral("Macularium  3.leden 2003  9: 7 UT[*]"), true},
        {"saved",
         [this](ObservationDocument& d) {
             prompter.spots = {groupInput(30.0, 0.2, 3)};
             d.addGroup();
         },
         [this](ObservationDocument& d) {
             prompter.answers = {Answer::Yes};  // save unchecked data
             prompter.fileNames = {path(QStringLiteral("ulozeno.zor"))};
             // A failed ASSERT inside the lambda returns from the lambda only; the checks after
             // act still run for this case.
             ASSERT_TRUE(d.save());
         },
         secondDay, false},
    };
    for (const Case& c : cases) {
        DrawingWindow window(services, threeDays(), folder.path());
        ObservationDocument& doc = window.document();
        doc.previousObservation();  // the second day, with two groups
        doc.selectGroup(2);
        if (c.prepare) {
            c.prepare(doc);
        }
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << c.name;
        // The first paints of showing the window are worked off here, before counting starts, so
        // that a later count comes from the edit.
        QApplication::processEvents();
        const PaintCounter counter(*window.widget());
        // The mark must start opposite to the value expected, or a mark that did not change would
        // pass. Opened data starts unmodified, so the saved case first adds a group in prepare.
        ASSERT_NE(window.isWindowModified(), c.modified) << c.name;

        c.act(doc);
        QApplication::processEvents();
        EXPECT_GT(counter.paints, 0) << c.name;
        EXPECT_EQ(window.windowTitle(), c.caption) << c.name;
        EXPECT_EQ(window.isWindowModified(), c.modified) << c.name;
        // The prompter outlives the window, so an answer left over here would be taken by the next
        // case.
        EXPECT_TRUE(prompter.answers.empty() && prompter.spots.empty() &&
                    prompter.spotDeletions.empty() && prompter.headers.empty() &&
                    prompter.interSols.empty() && prompter.fileNames.empty())
            << c.name << ": a scripted answer was not asked for";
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

// A left click on a group's column selects that group. A right click moves a selection that
// exists, and opens the group dialog only on the column already selected; with nothing selected it
// does nothing. x = 55 is column 2, as (55 - 5) / 22 = 2, while x = 100 gives 4, past the three
// groups.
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
        DrawingWindow window(services);
        addGroups(window.document(), 3);
        selectByTab(window.document(), c.selectedBefore);
        const std::size_t dialogsBefore = prompter.spotDialogs.size();
        // An empty optional stands ready in case the click opens the dialog. Cases without a
        // dialog leave it in the queue, hence the clearing at the end of the loop.
        prompter.spots.push_back(std::nullopt);
        // Turns the height above the bottom into a widget row: in a client 450 high, 45 becomes
        // 405, the table's first row, and 46 becomes 404, just above it.
        const QPoint point(c.point.x(), window.widget()->height() - c.point.y());
        if (c.right) {
            window.rightButtonUp(point);
        } else {
            window.leftButtonDown(point);
        }
        EXPECT_EQ(window.document().selectedGroup(), c.selectedAfter) << c.name;
        EXPECT_EQ(prompter.spotDialogs.size() > dialogsBefore, c.dialog) << c.name;
        prompter.spots.clear();
    }
}

// A group edited by the right button is an edit as any other: the passed check is gone.
TEST_F(DrawingWindowTest, GroupEditedByTheMouseClearsThePassedCheck) {
    DrawingWindow window(services);
    addGroups(window.document(), 1);  // one group of two spots, selected
    prompter.interSols.push_back(InterSolCounts{1, 2, 0, 0, 0, 1});
    window.document().enterInterSol();
    window.document().checkData();
    // Without a passed check to begin with, the flag would be false at the end whatever the click
    // did.
    ASSERT_TRUE(window.document().dataCheckPassed());
    prompter.spots = {groupInput(50.0, 0.4, 1, 1)};
    // With columns of 22 pixels x is 32, inside column 1, and 5 pixels above the bottom lies in
    // the table. That column is the selected one, so the click opens the dialog and takes the
    // queued answer.
    window.rightButtonUp({10 + window.layout().columnWidth, window.widget()->height() - 5});
    EXPECT_FALSE(window.document().dataCheckPassed());
    EXPECT_TRUE(prompter.spots.empty());
}

TEST_F(DrawingWindowTest, DeletingTheOnlyObservationClosesTheWindowUnasked) {
    // The window goes away by deferred deletion after closing, so it is made with new; a window on
    // the stack would be deleted twice.
    QPointer<DrawingWindow> window = new DrawingWindow(services);
    prompter.answers = {Answer::Yes};
    window->document().deleteObservation();
    window->execute(Command::NextGroup);  // a key still on its way does nothing
    window->execute(Command::EditGroupKey);
    window->execute(Command::MeasureScan);
    window->rightButtonUp({30, 470});
    deleteClosedWindows();
    EXPECT_TRUE(window.isNull());
    // The single prompt is the one about the deletion; a new window is modified, yet closing it
    // this way adds no question about losing data.
    EXPECT_EQ(prompter.prompts.size(), 1u);
}

// The save's questions belong to the window; after a failed save its modified mark stays.
TEST_F(DrawingWindowTest, AFailedSaveKeepsTheModifiedMark) {
    DrawingWindow window(services);
    // A folder already standing under the chosen name makes the save fail.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("slozka.zor")));
    prompter.answers = {Answer::Yes};  // save unchecked data
    prompter.fileNames = {path(QStringLiteral("slozka.zor"))};
    ASSERT_FALSE(window.document().saveAs());
    EXPECT_EQ(prompter.prompts.back().kind, MessageKind::Error);
    ASSERT_EQ(prompter.promptsOf(QStringLiteral("yesNo")).size(), 1u);  // save unchecked data?
    EXPECT_EQ(prompter.promptsOf(QStringLiteral("yesNo")).front().owner, &window);
    EXPECT_TRUE(window.isWindowModified());
}

struct CloseCase {
    const char* name;
    Answer answer;
    bool closes;
};

// Closing the window asks about unsaved data over the window; a saved one closes unasked.
TEST_F(DrawingWindowTest, ClosingAsksAboutUnsavedData) {
    QPointer<DrawingWindow> saved = new DrawingWindow(services, threeDays(), folder.path());
    EXPECT_TRUE(saved->close());
    deleteClosedWindows();
    EXPECT_TRUE(saved.isNull());
    EXPECT_TRUE(prompter.prompts.empty());

    const CloseCase cases[] = {
        {"cancel", Answer::Cancel, false},
        {"no", Answer::No, true},
    };
    for (const CloseCase& c : cases) {
        QPointer<DrawingWindow> window = new DrawingWindow(services);
        // Keeps the address for comparing with the recorded owner after the QPointer has gone
        // null. It is compared only, never dereferenced.
        const DrawingWindow* asked = window.data();
        prompter.prompts.clear();
        prompter.answers = {c.answer};
        EXPECT_EQ(window->close(), c.closes) << c.name;
        deleteClosedWindows();
        EXPECT_EQ(window.isNull(), c.closes) << c.name;
        ASSERT_EQ(prompter.prompts.size(), 1u) << c.name;
        EXPECT_EQ(prompter.prompts[0].caption, QStringLiteral("Chcete ztratit data?"));
        EXPECT_EQ(prompter.prompts[0].owner, asked) << c.name;
        // After Cancel the window is still there and has to be deleted here; after No the pointer
        // is null and the delete does nothing.
        delete window.data();
    }
}

}  // namespace
}  // namespace macularium::ui
