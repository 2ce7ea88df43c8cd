// Undo and redo of every edit of a document: each edit is one step that puts back the chain, what
// was on display and the modified mark.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <vector>

#include "astro/load.hpp"
#include "astro/reduction.hpp"
#include "evaluation/inter_sol.hpp"
#include "forms/header_entry.hpp"
#include "forms/yearbook_entry.hpp"
#include "tests/ui/support/document_fixture.hpp"
#include "tests/ui/support/qt_printers.hpp"
#include "tests/ui/support/scripted_prompter.hpp"
#include "ui/document/observation_document.hpp"

namespace macularium::ui {
namespace {

using test::groupInput;

// The whole chain, the place of the observation on display and the selected group.
struct DocumentState {
    // The observations are copied out of the list by value, so a state taken before an edit keeps
    // the old data while the document goes on changing.
    std::vector<Observation> chain;
    std::size_t place = 0;
    std::size_t selected = 0;

    // Compares chain, place and selection together, so one EXPECT_EQ on a state catches an undo
    // that restores the data but not the display. The modified mark is not part of the state and
    // is checked separately.
    friend bool operator==(const DocumentState&, const DocumentState&) = default;
};

DocumentState stateOf(const ObservationDocument& doc) {
    const ObservationList& list = doc.observations();
    return {{list.begin(), list.end()},
            static_cast<std::size_t>(std::distance(list.begin(), list.current())),
            doc.selectedGroup()};
}

class DocumentUndoTest : public test::DocumentTest {
 protected:
    // Days 1 to 3, read from a file; day 2 holds groups 1 and 2, reduced, and is on display.
    std::unique_ptr<ObservationDocument> documentOnDayTwo() {
        ObservationList list;
        for (int day = 1; day <= 3; ++day) {
            // The clock supplies the date and time, and only the day is replaced. Recomputing
            // comes after that, so that whatever it derives from the date belongs to the new day.
            Observation obs = Observation::create(clock);
            obs.date.day = static_cast<std::uint16_t>(day);
            recomputeObservation(obs);
            list.append(obs);
        }
        // Points at day 2, the second of three. Both groups go in through this iterator before the
        // list is moved into the document.
        const auto two = std::next(list.begin());
        appendGroup(list, two, groupInput(10.0, 0.5, 1));
        appendGroup(list, two, groupInput(20.0, 0.6, 2));
        // The tests rely on this document counting as unmodified: undoing the only edit has to
        // lead back to an unmodified state.
        auto doc = std::make_unique<ObservationDocument>(services, std::move(list), folder.path());
        doc->previousObservation();
        return doc;
    }

    // Another observation on display, so that undo has to bring the edited one back.
    static void stepAway(ObservationDocument& doc) {
        // Steps back unless the first observation is on display, and forward from there, so the
        // chain needs at least two observations for the display to move. With day 2 on display it
        // goes to day 1; after day 2 is deleted, days 1 and 3 remain and it goes to the other one.
        if (doc.observations().current() != doc.observations().head()) {
            doc.previousObservation();
        } else {
            doc.nextObservation();
        }
    }
};

struct UndoCase {
    const char* text;  // what the undo item names
    // Queues the scripted answers first and then calls the edit, because the document asks the
    // prompter during the call.
    std::function<void(ObservationDocument&, test::ScriptedPrompter&)> edit;
    // The modified mark expected after the edit and again after its redo. It is false only for the
    // yearbook values, which change the chain but do not count as a change of the file.
    bool marksFile;
};

TEST_F(DocumentUndoTest, EveryKindOfEditIsUndoneAndRedoneWithItsView) {
    // The header and the yearbook values are captured by reference in the cases below, so they
    // have to outlive the loop that runs them.
    HeaderEntry header;
    header.date = {14, 2003, 4};
    header.time = {11, 30, 0, 0};
    header.radius = *Real48::fromDouble(9.0);
    header.sidcConditions = 2;
    header.ispConditions = 3;
    header.observer = *ObserverName::fromUtf8("Novák");
    const YearbookValues yearbook{{0.01, -0.4, 1.0}, {0.02, -0.41, 0.8}};

    const UndoCase cases[] = {
        {"přidání skupiny 7",
         [](ObservationDocument& doc, test::ScriptedPrompter& p) {
             p.spots.push_back(groupInput(30.0, 0.4, 7));
             doc.addGroup();
         },
         true},
        {"přidání skupiny 3",  // measured on the scan
         [](ObservationDocument& doc, test::ScriptedPrompter& p) {
             p.spots.push_back(groupInput(40.0, 0.3, 3));
             doc.addGroupAt(0.7, 0.3);
         },
         true},
        {"úprava skupiny 9",
         [](ObservationDocument& doc, test::ScriptedPrompter& p) {
             // The selected group is number 2 and the dialog returns 9; the undo text names the
             // new number.
             p.spots.push_back(groupInput(50.0, 0.2, 9, 4, 1));
             doc.editSelectedGroup();
         },
         true},
        {"posun skupiny 2",
         [](ObservationDocument& doc, test::ScriptedPrompter&) { doc.moveGroup(2, 0.3, 0.8); },
         true},
        {"smazání skupiny 2",
         [](ObservationDocument& doc, test::ScriptedPrompter& p) {
             p.spotDeletions.push_back(true);
             doc.deleteSelectedGroup();
         },
         true},
        {"změna data a podmínek",
         [&header](ObservationDocument& doc, test::ScriptedPrompter& p) {
             p.headers.push_back(header);
             doc.editHeader();
         },
         true},
        {"hodnoty z ročenky",
         [&yearbook](ObservationDocument& doc, test::ScriptedPrompter& p) {
             p.yearbooks.push_back(yearbook);
             doc.editYearbook();
         },
         false},
        {"zadání počtů Inter-Sol",
         [](ObservationDocument& doc, test::ScriptedPrompter& p) {
             p.interSols.push_back(InterSolCounts{2, 3, 2, 1, 1, 4});
             doc.enterInterSol();
         },
         true},
        {"přidání pozorování",
         [](ObservationDocument& doc, test::ScriptedPrompter&) { doc.newObservation(); }, true},
        {"smazání pozorování 2.leden 2003 9: 7 UT",
         [](ObservationDocument& doc, test::ScriptedPrompter& p) {
             // The text of this case names day 2, the observation on display, not the last one in
             // the chain.
             p.answers.push_back(Answer::Yes);
             doc.deleteObservation();
         },
         true},
    };
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(c.text);
        // A new document for each case, so that the stack holds one step after the edit and the
        // modified mark starts out false.
        auto doc = documentOnDayTwo();
        doc->selectNextGroup();
        doc->selectNextGroup();  // group 2: deleting it must not leave the selection past the end
        // Taken after the selection is made, as undo has to bring back group 2 as the selected
        // one. Selecting adds no step of its own: the count is still expected to be 1 after the
        // edit.
        const DocumentState before = stateOf(*doc);
        c.edit(*doc, prompter);
        const DocumentState after = stateOf(*doc);
        // Without a real change the comparisons after undo and redo would hold for an edit that
        // did nothing.
        EXPECT_NE(after.chain, before.chain);
        EXPECT_EQ(doc->dataModified(), c.marksFile);
        ASSERT_EQ(doc->undoStack().count(), 1);
        EXPECT_EQ(doc->undoStack().undoText(), QString::fromUtf8(c.text));

        stepAway(*doc);
        int changed = 0;
        int chain = 0;
        // Connected only after stepping away, so that the signals of that move are not counted and
        // one undo must give exactly one of each.
        QObject::connect(doc.get(), &ObservationDocument::changed, [&changed] { ++changed; });
        QObject::connect(doc.get(), &ObservationDocument::observationsChanged,
                         [&chain] { ++chain; });
        doc->undoStack().undo();
        EXPECT_EQ(stateOf(*doc), before);
        EXPECT_FALSE(doc->dataModified()) << "back at the file as read";
        EXPECT_FALSE(doc->dataCheckPassed());
        EXPECT_EQ(changed, 1) << "the views follow";
        EXPECT_EQ(chain, 1);
        EXPECT_EQ(doc->undoStack().redoText(), QString::fromUtf8(c.text));

        // Moves the display again, so that redo too has to return to the edited observation by
        // itself.
        stepAway(*doc);
        doc->undoStack().redo();
        EXPECT_EQ(stateOf(*doc), after);
        EXPECT_EQ(doc->dataModified(), c.marksFile);
        EXPECT_FALSE(doc->dataCheckPassed());
        // Deleting group 2 leaves one group, so a redone deletion may leave the selection at 1 at
        // most.
        EXPECT_LE(doc->selectedGroup(), doc->observations().current()->groupCount());

        // A second undo after the redo shows that a step can be run repeatedly and still restores
        // the same state.
        doc->undoStack().undo();
        EXPECT_EQ(stateOf(*doc), before);
        // The prompter is shared by all the cases, so its record of prompts is emptied before the
        // next one.
        prompter.prompts.clear();
    }
    // An answer left in a queue would mean that some edit never asked for it.
    EXPECT_TRUE(prompter.spots.empty());
    EXPECT_TRUE(prompter.answers.empty());
}

// After a save the mark says whether the data differs from what was saved, whichever way the
// stack moves; the values from the yearbook never count.
TEST_F(DocumentUndoTest, TheMarkSaysWhetherTheDataDiffersFromTheLastSave) {
    auto doc = documentOnDayTwo();
    QUndoStack& stack = doc->undoStack();
    // This group becomes step 1 and is in the saved file; the yearbook values and the Inter-Sol
    // counts then become steps 2 and 3.
    prompter.spots.push_back(groupInput(30.0, 0.4, 3));
    doc->addGroup();
    prompter.answers.push_back(Answer::Yes);  // the check fails: save anyway
    prompter.fileNames.push_back(path("ulozeno.zor"));
    ASSERT_TRUE(doc->saveAs());
    EXPECT_FALSE(doc->dataModified());

    prompter.yearbooks.push_back(YearbookValues{{0.01, -0.4, 1.0}, {0.02, -0.41, 0.8}});
    doc->editYearbook();
    // The stack is now one step past the save and the mark is still false, so the mark cannot
    // simply follow the distance from the saved index.
    EXPECT_FALSE(doc->dataModified());
    prompter.interSols.push_back(InterSolCounts{1, 1, 1, 1, 1, 1});
    doc->enterInterSol();
    EXPECT_TRUE(doc->dataModified());

    // The index goes 3 to 2 (only the yearbook differs from the save), to 1 (the saved state), to
    // 0 (the saved group is missing, so modified).
    const std::vector<bool> marks = {false, false, true};  // undoing Inter-Sol, yearbook, group
    for (const bool mark : marks) {
        stack.undo();
        EXPECT_EQ(doc->dataModified(), mark) << stack.index();
    }
    // The same states in the other direction: index 1 is the save, 2 adds only the yearbook, 3
    // adds the Inter-Sol counts.
    const std::vector<bool> redone = {false, false, true};  // the group, yearbook, Inter-Sol
    for (const bool mark : redone) {
        stack.redo();
        EXPECT_EQ(doc->dataModified(), mark) << stack.index();
    }

    // A new edit below the save: the saved state can no longer be reached.
    stack.setIndex(0);
    EXPECT_TRUE(doc->dataModified());
    // Pushing a step at index 0 makes QUndoStack drop the three steps above it, and the saved
    // state goes with them. Undoing the new step leads back to index 0, where the saved group is
    // still missing.
    doc->newObservation();
    stack.undo();
    EXPECT_TRUE(doc->dataModified());
}

TEST_F(DocumentUndoTest, ANewFileStaysModifiedAndTheLastObservationClosesForGood) {
    auto doc = documentWithGroups(1);
    ASSERT_EQ(doc->undoStack().count(), 1);
    doc->undoStack().undo();
    EXPECT_EQ(doc->observations().current()->groupCount(), 0u);
    EXPECT_EQ(doc->selectedGroup(), 0u);
    EXPECT_TRUE(doc->dataModified()) << "no file holds it";

    // Cancelled dialogs and questions edit nothing and leave no step.
    doc->undoStack().redo();
    // An empty optional is a cancelled dialog, false a refused deletion and No a refused question.
    // The one step counted below is the group that documentWithGroups added.
    prompter.spots.push_back(std::nullopt);
    doc->addGroup();
    doc->selectNextGroup();
    prompter.spotDeletions.push_back(false);
    doc->deleteSelectedGroup();
    prompter.headers.push_back(std::nullopt);
    doc->editHeader();
    prompter.answers.push_back(Answer::No);
    doc->deleteObservation();
    EXPECT_EQ(doc->undoStack().count(), 1);

    bool emptied = false;
    QObject::connect(doc.get(), &ObservationDocument::emptied, [&emptied] { emptied = true; });
    prompter.answers.push_back(Answer::Yes);
    doc->deleteObservation();
    EXPECT_TRUE(emptied);
    // Once the document is emptied, neither the deletion nor the earlier group step can be undone
    // or redone.
    EXPECT_FALSE(doc->undoStack().canUndo());
    EXPECT_FALSE(doc->undoStack().canRedo());
}

// An undone edit leaves the data unchecked, as every edit does: the check that passed was of
// other data.
TEST_F(DocumentUndoTest, UndoAndRedoClearThePassedCheck) {
    ObservationDocument doc(services);
    prompter.interSols.push_back(InterSolCounts{0, 0, 0, 0, 0, 1});
    doc.enterInterSol();
    doc.checkData();
    // The check has to pass first, otherwise the later expectation of false would hold without
    // undo having done anything.
    ASSERT_TRUE(doc.dataCheckPassed());
    prompter.spots.push_back(groupInput(30.0, 0.4, 1));
    doc.addGroup();
    // The data is again what passed the check, yet the mark stays cleared: undo does not bring the
    // earlier result back.
    doc.undoStack().undo();
    EXPECT_FALSE(doc.dataCheckPassed());
    // Checked again so that redo too starts from a passed check and has something to clear.
    doc.checkData();
    ASSERT_TRUE(doc.dataCheckPassed());
    doc.undoStack().redo();
    EXPECT_FALSE(doc.dataCheckPassed());
}

}  // namespace
}  // namespace macularium::ui
