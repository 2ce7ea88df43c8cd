/*
 * Drives ObservationDocument through its editing commands and checks the resulting observations,
 * group selection, modified flag, check result and prompts. Tests queue dialog results in the
 * fixture's prompter, call the document, then read back both its state and what the prompter
 * recorded, so a result has to be queued before the call that uses it. Groups are selected by a
 * position counted from 1, with 0 for no selection. The last tests cover the title of a printed
 * protocol and the choice of its paper size, read back from the recorded printouts.
 */
#include <QPageSize>

#include <gtest/gtest.h>

#include <iterator>
#include <numbers>

#include "astro/reduction.hpp"
#include "forms/header_entry.hpp"
#include "forms/spot_entry.hpp"
#include "tests/ui/support/document_fixture.hpp"
#include "tests/ui/support/qt_printers.hpp"
#include "tests/ui/support/scripted_prompter.hpp"
#include "ui/document/observation_document.hpp"

namespace macularium::ui {
namespace {

using test::groupInput;
using test::ScriptedPrompter;
using test::selectByTab;

using DocumentEditTest = test::DocumentTest;

// A new document counts as modified although nothing was typed, so closing it at once asks about
// saving. Its one observation already has a Julian date, and the group commands are off because
// there is no group yet.
TEST_F(DocumentEditTest, NewDocumentHoldsOneComputedObservationAndIsModified) {
    ObservationDocument doc(services);
    EXPECT_EQ(doc.observations().size(), 1u);
    EXPECT_TRUE(doc.dataModified());
    EXPECT_FALSE(doc.dataCheckPassed());
    EXPECT_FALSE(doc.groupCommandsEnabled());
    EXPECT_EQ(doc.selectedGroup(), 0u);
    EXPECT_TRUE(doc.fileName().isEmpty());
    EXPECT_GT(doc.observations().current()->julianDate, 2452644.0);  // 5 January 2003
}

TEST_F(DocumentEditTest, GroupMeasuredOnTheScanKeepsTheClickAndIsStoredAsInsert) {
    auto doc = documentWithGroups(2);
    const Observation& obs = *doc->observations().current();
    const double q = 1.2345678901;
    const double vz = 0.4567891234;
    SpotDialogValues shown = newSpotDialogValues(2, obs.radius);
    // Both values go through Real48 first, since the stored group holds Real48 values and the
    // comparisons below are for exact equality, not nearness.
    shown.q = *Real48::fromDouble(q);
    shown.vz = *Real48::fromDouble(vz);
    SpotFieldTexts typed = spotFieldTexts(shown);
    typed.spots = "3";
    // Only the spot count differs from the texts the dialog showed. The checks below expect q and
    // vz back exactly, so a field left as shown has to keep its original value and not be read
    // again from its displayed digits. std::get throws if the result is not a GroupInput.
    prompter.spots.push_back(
        std::get<GroupInput>(readSpotFields(typed, spotFieldTexts(shown), shown)));
    doc->addGroupAt(q, vz);

    // Two of the three dialogs come from documentWithGroups(2), which adds its groups through the
    // same prompter; the third was opened by addGroupAt.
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
    // The copy has its b cleared and is reduced afresh, so the equality below shows that
    // addGroupAt stored the outcome of the same reduction. Position 3 in group() and reduceGroup()
    // is index 2 in the groups array.
    Observation reduced = obs;
    reduced.groups[2].b = {};
    reduceGroup(reduced, 3);
    EXPECT_EQ(group.b, reduced.groups[2].b);
    EXPECT_NE(group.rho, Real48{});
    EXPECT_TRUE(doc->dataModified());
    EXPECT_EQ(doc->selectedGroup(), 3u);

    // Dragged: the same group at the new place, reduced again.
    const double b = group.b.toDouble();
    // The old b was copied out as a double beforehand, so the comparison after the move is with
    // the former place. Spot count and number have to survive, and the dialog count stays at 3
    // because a move asks nothing.
    doc->moveGroup(3, 0.3, 0.8);
    EXPECT_EQ(obs.group(3).q, *Real48::fromDouble(0.3));
    EXPECT_EQ(obs.group(3).vz, *Real48::fromDouble(0.8));
    EXPECT_EQ(obs.group(3).spots, 3);
    EXPECT_EQ(obs.group(3).number, 3);
    EXPECT_NE(obs.group(3).b.toDouble(), b);
    EXPECT_EQ(prompter.spotDialogs.size(), 3u);
}

// An observation takes at most 20 groups. A further addGroup ends before its dialog, so it needs
// no queued input and the number of spot prompts stays at 20.
TEST_F(DocumentEditTest, AddingGroupsSelectsTheLastAndStopsAtTwenty) {
    auto doc = documentWithGroups(20);
    const Observation& obs = *doc->observations().current();
    EXPECT_EQ(obs.groupCount(), 20u);
    EXPECT_EQ(doc->selectedGroup(), 20u);
    EXPECT_TRUE(doc->groupCommandsEnabled());
    EXPECT_NE(obs.group(3).b, Real48{});  // reduced
    // The third dialog, at index 2, proposed number 3, one more than the two groups already there.
    EXPECT_EQ(prompter.spotDialogs[2].number, 3u);
    doc->addGroup();  // the 21st: no dialog
    EXPECT_EQ(prompter.promptsOf("spot").size(), 20u);
    EXPECT_EQ(obs.groupCount(), 20u);
}

// Group 2 of 2 is selected at first, so selectNextGroup wraps to 1. Cancelling the dialog,
// scripted as nullopt, adds nothing yet still moves the selection to the last group, here from 1
// to 2.
TEST_F(DocumentEditTest, CancelledAddSelectsTheLastGroupAndClearsTheCheck) {
    auto doc = documentWithGroups(2);
    doc->selectNextGroup();  // 1
    prompter.spots.push_back(std::nullopt);
    doc->addGroup();
    EXPECT_EQ(doc->observations().current()->groupCount(), 2u);
    EXPECT_EQ(doc->selectedGroup(), 2u);
}

// One starting position and where a single step each way leads. In all three positions 0 means
// that no group is selected.
struct StepCase {
    int groups;
    std::size_t selected;
    std::size_t next;
    std::size_t previous;
};

TEST_F(DocumentEditTest, TabAndShiftTabStepThroughTheGroups) {
    // With three groups, a step forward from 3 wraps to 1 and a step back from 1 wraps to 3. From
    // no selection, forward gives the first group and back gives the last. A single group steps to
    // itself, and without groups the selection stays 0.
    const StepCase cases[] = {
        {3, 0, 1, 3}, {3, 1, 2, 3}, {3, 2, 3, 1}, {3, 3, 1, 2}, {1, 1, 1, 1}, {0, 0, 0, 0},
    };
    for (const StepCase& c : cases) {
        auto doc = documentWithGroups(c.groups);
        selectByTab(*doc, c.selected);
        doc->selectNextGroup();
        EXPECT_EQ(doc->selectedGroup(), c.next) << c.groups << " groups, from " << c.selected;
        // The forward step has moved the selection, so the starting position is set again before
        // the backward step is tried.
        selectByTab(*doc, c.selected);
        doc->selectPreviousGroup();
        EXPECT_EQ(doc->selectedGroup(), c.previous) << c.groups << " groups, from " << c.selected;
    }
}

TEST_F(DocumentEditTest, EditingTheSelectedGroupStoresTheDialogValues) {
    auto doc = documentWithGroups(2);
    // 300 & 0xFF is 300 - 256 = 44, the number expected in the stored group. The first argument is
    // in degrees: 45 is stored in q as pi/4 radians, compared with a tolerance.
    prompter.spots.push_back(groupInput(45.0, 0.25, 300 & 0xFF, 5, 1));
    doc->selectPreviousGroup();  // 1
    doc->editSelectedGroup();
    // group() looks up by position, not by number: the edited group is still at position 1
    // although its number is now 44.
    const SpotGroup& edited = doc->observations().current()->group(1);
    EXPECT_EQ(edited.number, 44u);
    EXPECT_EQ(edited.spots, 5);
    EXPECT_NEAR(edited.q.toDouble(), std::numbers::pi / 4, 1e-9);
    EXPECT_EQ(prompter.spotDialogs.back().number, 1u);  // opened with group 1's values
    EXPECT_TRUE(doc->dataModified());
}

TEST_F(DocumentEditTest, DeletingGroups) {
    auto doc = documentWithGroups(3);  // group 3 selected
    // The confirmation for a group comes from its own queue, spotDeletions, not from answers. Once
    // group 3 is gone the selection falls back to 2, the new last group.
    prompter.spotDeletions = {true};
    doc->deleteSelectedGroup();
    EXPECT_EQ(doc->observations().current()->groupCount(), 2u);
    EXPECT_EQ(doc->selectedGroup(), 2u);

    prompter.spotDeletions = {false};
    doc->deleteSelectedGroup();
    EXPECT_EQ(doc->observations().current()->groupCount(), 2u);

    // This document shares the prompter with the first one. Losing its only group sets the
    // selection to 0 and turns the group commands off.
    auto single = documentWithGroups(1);
    prompter.spotDeletions = {true};
    single->deleteSelectedGroup();
    EXPECT_EQ(single->selectedGroup(), 0u);
    EXPECT_FALSE(single->groupCommandsEnabled());
    single->deleteSelectedGroup();  // no group: no question
    EXPECT_TRUE(prompter.spotDeletions.empty());
}

// The three observations are dated 1 to 3, and the document opens at the last one, unmodified.
// Stepping stops at both ends, where stepping through groups would wrap, and does not mark the
// document modified.
TEST_F(DocumentEditTest, SteppingBetweenObservationsClearsTheSelection) {
    auto doc = documentOfThree();
    EXPECT_EQ(doc->observations().current()->date.day, 3);
    EXPECT_FALSE(doc->dataModified());
    doc->nextObservation();  // at the end: nothing
    EXPECT_EQ(doc->observations().current()->date.day, 3);

    doc->previousObservation();
    EXPECT_EQ(doc->observations().current()->date.day, 2);
    // The group commands depend on the observation having groups, not on one being selected. They
    // are on here while the selection is 0, so editSelectedGroup has to cope with that state
    // itself.
    EXPECT_TRUE(doc->groupCommandsEnabled());
    EXPECT_EQ(doc->selectedGroup(), 0u);
    doc->editSelectedGroup();  // nothing picked yet: no dialog
    EXPECT_TRUE(prompter.spotDialogs.empty());
    doc->selectNextGroup();
    prompter.spots.push_back(std::nullopt);
    doc->editSelectedGroup();
    EXPECT_EQ(prompter.spotDialogs.size(), 1u);

    doc->previousObservation();
    EXPECT_EQ(doc->selectedGroup(), 0u);
    EXPECT_FALSE(doc->groupCommandsEnabled());
    doc->previousObservation();  // at the head: nothing
    EXPECT_EQ(doc->observations().current()->date.day, 1);
    EXPECT_FALSE(doc->dataModified());
}

TEST_F(DocumentEditTest, NewObservationGoesToTheEndAndIsComputed) {
    auto doc = documentOfThree();
    // Going back to the head first shows that the new observation is appended to the list, not
    // inserted after the one on display.
    doc->previousObservation();
    doc->previousObservation();
    doc->newObservation();
    const ObservationList& list = doc->observations();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.current(), std::prev(list.end()));
    EXPECT_EQ(list.head()->date.day, 1);
    EXPECT_GT(list.current()->julianDate, 0.0);
    EXPECT_TRUE(doc->dataModified());
}

TEST_F(DocumentEditTest, DeletingObservationsAsksFirst) {
    auto doc = documentOfThree();
    doc->previousObservation();
    doc->previousObservation();  // the head
    // The refusal is tried while the document is still unmodified, so the flag would show a change
    // made before the answer.
    prompter.answers = {Answer::No};
    doc->deleteObservation();
    EXPECT_EQ(doc->observations().size(), 3u);
    EXPECT_FALSE(doc->dataModified());

    // Deleting the head brings its successor, day 2, on display. Day, hour and minute in the
    // question are padded with spaces to two places, so seven minutes past nine reads " 9: 7".
    prompter.answers = {Answer::Yes};
    doc->deleteObservation();
    EXPECT_EQ(prompter.prompts.back().caption, QStringLiteral("Potvrzení"));
    EXPECT_EQ(prompter.prompts.back().text,
              QStringLiteral("Chcete opravdu smazat pozorování  1.leden 2003  9: 7 UT?"));
    EXPECT_EQ(prompter.prompts.back().defaultAnswer, Answer::No);
    EXPECT_EQ(doc->observations().size(), 2u);
    EXPECT_EQ(doc->observations().head()->date.day, 2);
    EXPECT_EQ(doc->observations().current()->date.day, 2);
    EXPECT_TRUE(doc->dataModified());

    doc->nextObservation();
    prompter.answers = {Answer::Yes};
    doc->deleteObservation();  // the last: its predecessor comes on display
    EXPECT_EQ(doc->observations().current()->date.day, 2);
}

// Keys still on their way when the only observation was deleted ask nothing and change nothing.
TEST_F(DocumentEditTest, CommandsAfterTheOnlyObservationWasDeletedDoNothing) {
    // The deletion leaves an empty list, a state in which the group commands have no current
    // observation to work on. The single prompt counted at the end is the question about the
    // deletion itself.
    ObservationDocument doc(services);
    prompter.answers = {Answer::Yes};
    doc.deleteObservation();
    ASSERT_TRUE(doc.observations().empty());
    doc.execute(Command::NextGroup);
    doc.execute(Command::EditGroupKey);
    EXPECT_TRUE(doc.observations().empty());
    EXPECT_EQ(doc.selectedGroup(), 0u);
    EXPECT_EQ(prompter.prompts.size(), 1u);
}

TEST_F(DocumentEditTest, EvaluationAndCheckReports) {
    auto doc = documentWithGroups(0);
    doc->evaluateDrawing();
    // Having no groups is not enough to pass: the check fails here and passes further down, once
    // enterInterSol has supplied zero counts with a last field of 1.
    doc->checkData();
    ASSERT_EQ(prompter.prompts.size(), 2u);
    EXPECT_EQ(prompter.prompts[0].caption, QStringLiteral("Vyhodnocení kresby"));
    EXPECT_EQ(prompter.prompts[0].text,
              QStringLiteral("g=0       f=0       r=0\rgc=0       fc=0       rc=0\r"
                             "gn=0       fn=0       rn=0\rgs=0       fs=0       rs=0\r"));
    EXPECT_EQ(prompter.prompts[1].caption, QStringLiteral("Výsledek kontroly údajů"));
    EXPECT_TRUE(prompter.prompts[1].text.contains(QStringLiteral("g = gr+efp+ef")));
    EXPECT_FALSE(doc->dataCheckPassed());

    prompter.interSols.push_back(InterSolCounts{0, 0, 0, 0, 0, 1});
    doc->enterInterSol();
    EXPECT_EQ(prompter.prompts.back().caption, QStringLiteral("Vyhodnocení ISP"));
    EXPECT_EQ(prompter.prompts.back().text, QStringLiteral("Index ISP má hodnotu: 0"));
    EXPECT_TRUE(doc->dataModified());
    doc->checkData();
    EXPECT_TRUE(prompter.prompts.back().text.endsWith(QStringLiteral("Kontrola OK!")));
    EXPECT_TRUE(doc->dataCheckPassed());

    // A pass is not worked out again after an edit, only withdrawn; checkData has to be run anew.
    prompter.spots.push_back(groupInput(0.0, 0.1, 1, 1));
    doc->addGroup();
    EXPECT_FALSE(doc->dataCheckPassed());
}

TEST_F(DocumentEditTest, InterSolMarksAnUnmodifiedFileModified) {
    auto doc = documentOfThree();
    ASSERT_FALSE(doc->dataModified());
    // The sixth value is the one stored as ispConditions. The flag has to change even though the
    // five counts before it are zero.
    prompter.interSols.push_back(InterSolCounts{0, 0, 0, 0, 0, 2});
    doc->enterInterSol();
    EXPECT_TRUE(doc->dataModified());
    EXPECT_EQ(doc->observations().current()->ispConditions, 2);
}

// run is a plain function pointer, so the lambdas cannot capture anything. They get the document
// and the prompter as arguments and queue the dialog results they need before acting.
struct CheckClearing {
    const char* edit;
    void (*run)(ObservationDocument& doc, ScriptedPrompter& script);
};

TEST_F(DocumentEditTest, EveryEditAndAnotherObservationClearThePassedCheck) {
    const CheckClearing edits[] = {
        {"header",
         [](ObservationDocument& doc, ScriptedPrompter& script) {
             HeaderEntry entry;
             entry.date = {2, 2000, 0};
             entry.radius = *Real48::fromDouble(10.0);
             script.headers = {entry};
             doc.editHeader();
         }},
        {"group by the menu",
         [](ObservationDocument& doc, ScriptedPrompter& script) {
             script.spots = {groupInput(50.0, 0.4, 1, 1)};
             doc.editSelectedGroup();
         }},
        {"group moved on a scan",
         [](ObservationDocument& doc, ScriptedPrompter&) { doc.moveGroup(1, 0.3, 0.8); }},
        {"added group",
         [](ObservationDocument& doc, ScriptedPrompter& script) {
             script.spots = {groupInput(50.0, 0.4, 2, 1)};
             doc.addGroup();
         }},
        {"deleted group",
         [](ObservationDocument& doc, ScriptedPrompter& script) {
             script.spotDeletions = {true};
             doc.deleteSelectedGroup();
         }},
        {"new observation",
         [](ObservationDocument& doc, ScriptedPrompter&) { doc.newObservation(); }},
        {"previous observation",
         [](ObservationDocument& doc, ScriptedPrompter& script) {
             // Making another observation clears the check by itself, so the new one is checked
             // again with zero counts to give the step back a pass to clear. A failing ASSERT_TRUE
             // leaves just this lambda, and the loop carries on with its own checks.
             doc.newObservation();
             script.interSols = {InterSolCounts{0, 0, 0, 0, 0, 1}};  // no group, no spot
             doc.enterInterSol();
             doc.checkData();
             ASSERT_TRUE(doc.dataCheckPassed());
             doc.previousObservation();
         }},
        {"next observation",
         [](ObservationDocument& doc, ScriptedPrompter&) {
             // Returns to the first observation, for which the loop has already entered 1 group
             // and 2 spots, so the check passes there without another dialog.
             doc.newObservation();
             doc.previousObservation();
             doc.checkData();  // the first observation, whose counts agree
             ASSERT_TRUE(doc.dataCheckPassed());
             doc.nextObservation();
         }},
    };
    for (const CheckClearing& c : edits) {
        // Each case gets a new document, so one edit cannot affect the next. The counts 1 and 2
        // agree with the group and its two spots; without a pass to start from, a cleared flag
        // would prove nothing.
        auto doc = documentWithGroups(1);  // one group of two spots, selected
        prompter.interSols.push_back(InterSolCounts{1, 2, 0, 0, 0, 1});
        doc->enterInterSol();
        doc->checkData();
        ASSERT_TRUE(doc->dataCheckPassed()) << c.edit;
        c.run(*doc, prompter);
        EXPECT_FALSE(doc->dataCheckPassed()) << c.edit;
        // A leftover group or header result would mean that the edit did not open its dialog.
        EXPECT_TRUE(prompter.spots.empty() && prompter.headers.empty()) << c.edit;
    }
}

TEST_F(DocumentEditTest, HeaderEditRecomputesTheObservation) {
    ObservationDocument doc(services);
    HeaderEntry entry;
    // The fields are day, year and month, the month counted from 0, so this is 1 January 2000. At
    // 12 hours its Julian date is exactly 2451545.0.
    entry.date = {1, 2000, 0};
    entry.time.hour = 12;
    entry.radius = *Real48::fromDouble(10.0);
    entry.observer = *ObserverName::fromUtf8("Novák/Ondřejov");
    prompter.headers = {entry};
    doc.editHeader();
    const Observation& obs = *doc.observations().current();
    EXPECT_EQ(obs.observer, entry.observer);
    EXPECT_DOUBLE_EQ(obs.julianDate, 2451545.0);

    // A cancelled dialog, scripted as nullopt, has to leave the computed date as it was.
    prompter.headers = {std::nullopt};
    doc.editHeader();
    EXPECT_DOUBLE_EQ(doc.observations().current()->julianDate, 2451545.0);
}

// Group 2 is selected after building, so the first command steps to 1 and the second back to 2.
// The edit opens the third dialog, after the two used for building.
TEST_F(DocumentEditTest, ExecuteRoutesCommandsByNumber) {
    auto doc = documentWithGroups(2);
    doc->execute(Command::PreviousGroup);
    EXPECT_EQ(doc->selectedGroup(), 1u);
    doc->execute(Command::NextGroup);
    EXPECT_EQ(doc->selectedGroup(), 2u);
    prompter.spots.push_back(std::nullopt);
    doc->execute(Command::EditGroupKey);
    EXPECT_EQ(prompter.spotDialogs.size(), 3u);
    prompter.answers = {Answer::No};
    doc->execute(Command::DeleteObservation);
    EXPECT_EQ(prompter.prompts.back().text,
              QStringLiteral("Chcete opravdu smazat pozorování  5.leden 2003  9: 7 UT?"));
    EXPECT_TRUE(ObservationDocument::handles(Command::CheckData));
    EXPECT_FALSE(ObservationDocument::handles(Command::OpenFile));
    EXPECT_FALSE(ObservationDocument::handles(Command::About));
}

// The extension is dropped and other dots become spaces, so "pozorování.2024.zor" gives
// "pozorování 2024". In ".zor" nothing stands before the dot, so the text stays and its dot
// becomes a second space in a row. Month 3 counts from 0 and prints as 04.
TEST(ProtocolDocumentName, TheFilesNameAndTheDateWithoutADot) {
    Observation obs;
    obs.date = {12, 1997, 3};
    const std::pair<QString, QString> names[] = {
        {"den.zor", "Protokol – den 1997-04-12"},
        {"pozorování.2024.zor", "Protokol – pozorování 2024 1997-04-12"},
        {"nová data", "Protokol – nová data 1997-04-12"},
        {".zor", "Protokol –  zor 1997-04-12"},
    };
    for (const auto& [file, expected] : names) {
        EXPECT_EQ(protocolDocumentName(file, obs), expected);
    }
}

TEST_F(DocumentEditTest, ProtocolCommandPrintsTheObservationOnDisplayOrSaysWhyNot) {
    ObservationList list;
    // The radius also supplies the day, which tells the printouts apart below: 8.0, 12.5 and 14.0
    // give days 8, 12 and 14, as the cast drops the fraction. The document opens at the last, with
    // radius 14.
    for (const double radius : {8.0, 12.5, 14.0}) {
        Observation obs = Observation::create(clock);
        obs.radius = *Real48::fromDouble(radius);
        obs.date.day = static_cast<std::uint16_t>(radius);
        list.append(obs);
    }
    ObservationDocument doc(services, std::move(list), folder.path());
    ASSERT_TRUE(ObservationDocument::handles(Command::PrintProtocol));

    doc.execute(Command::PrintProtocol);  // R = 14 cm: larger than A3 takes
    EXPECT_TRUE(protocols.printed.empty());
    ASSERT_EQ(prompter.promptsOf(QStringLiteral("message")).size(), 1u);
    const auto refusal = prompter.promptsOf(QStringLiteral("message")).front();
    EXPECT_EQ(refusal.caption, QStringLiteral("Protokol"));
    EXPECT_TRUE(refusal.text.startsWith(QStringLiteral("Protokol o poloměru R = 14.00 cm")));
    EXPECT_EQ(refusal.kind, MessageKind::Warning);

    // Stepping back reaches 12.5 cm, printed on A3, and then 8 cm, which fits A4 upright. The
    // paper follows from the radius, with no question to the user.
    doc.previousObservation();
    doc.execute(Command::PrintProtocol);
    doc.previousObservation();
    doc.execute(Command::PrintProtocol);
    ASSERT_EQ(protocols.printed.size(), 2u);
    EXPECT_EQ(protocols.printed[0].obs.date.day, 12);
    EXPECT_EQ(protocols.printed[0].page.pageSize().id(), QPageSize::A3);
    EXPECT_EQ(protocols.printed[1].obs.date.day, 8);
    EXPECT_EQ(protocols.printed[1].page.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(protocols.printed[1].page.orientation(), QPageLayout::Portrait);
    // This document has no file name yet, so the title falls back on "nová data". Day 8 is padded
    // to 08.
    EXPECT_TRUE(protocols.printed[1].name.startsWith(QStringLiteral("Protokol – nová data ")));
    EXPECT_TRUE(protocols.printed[1].name.endsWith(QStringLiteral("-08")));
    // The one prompt is the refusal for 14 cm; a protocol that prints shows no message.
    EXPECT_EQ(prompter.prompts.size(), 1u);
    EXPECT_FALSE(doc.dataModified());
}

}  // namespace
}  // namespace macularium::ui
