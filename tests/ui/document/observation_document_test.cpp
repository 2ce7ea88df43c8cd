/*
 * Puts a document through edits, moves, cancelled dialogs and deletions, and checks what a view
 * that knows only its signals ends up showing. Scripted answers go into the prompter's queues
 * before the call that asks for them. View rereads the document through shownOf at each changed
 * signal, and the tests compare that snapshot with a fresh one or with expected values, so a
 * signal that is missing or sent before the edit is finished shows up as a difference.
 * threeObservations supplies an unmodified chain, so a modified mark seen later comes from the
 * calls under test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "core/observer_table.hpp"
#include "forms/header_entry.hpp"
#include "io/file_store.hpp"
#include "tests/core/test_clock.hpp"
#include "tests/ui/support/document_fixture.hpp"
#include "tests/ui/support/recording_protocol_printer.hpp"
#include "tests/ui/support/scripted_prompter.hpp"
#include "tests/ui/support/scripted_services.hpp"
#include "ui/document/observation_document.hpp"

namespace macularium::ui {
namespace {

using test::groupInput;
using test::RecordingProtocolPrinter;
using test::ScriptedPrompter;

// What a view shows of the document, read again at each signal as a view repaints.
struct Shown {
    std::size_t observation = 0;  // place in the chain, from 0
    std::size_t groups = 0;
    std::size_t selected = 0;
    bool modified = false;
    std::string observer;

    friend bool operator==(const Shown&, const Shown&) = default;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Shown; a failed comparison then prints readable text.
void PrintTo(const Shown& s, std::ostream* out) {
    *out << "observation " << s.observation << ", " << s.groups << " groups, selected "
         << s.selected << (s.modified ? ", modified, " : ", ") << s.observer;
}

// Counts the steps from the start of the chain to the observation on display, then reads that
// observation. The chain must not be empty, as current is dereferenced; the view therefore calls
// this only on changed, which is not expected once the last observation is deleted.
Shown shownOf(const ObservationDocument& doc) {
    const ObservationList& list = doc.observations();
    std::size_t place = 0;
    for (auto it = list.begin(); it != list.current(); ++it) {
        ++place;
    }
    return {place, list.current()->groupCount(), doc.selectedGroup(), doc.dataModified(),
            list.current()->observer.toUtf8()};
}

// A second view of the document: it knows only the signals.
struct View {
    // The lambdas hold this and a reference to the document, and the connections have no receiver
    // object that would end them. The view must therefore stay where it is for as long as the
    // document can signal.
    explicit View(ObservationDocument& doc) {
        QObject::connect(&doc, &ObservationDocument::changed, [this, &doc] {
            ++changes;
            shown = shownOf(doc);
        });
        QObject::connect(&doc, &ObservationDocument::observationsChanged,
                         [this] { ++chainChanges; });
        QObject::connect(&doc, &ObservationDocument::emptied, [this] { ++emptied; });
    }
    int changes = 0;
    int chainChanges = 0;
    int emptied = 0;
    // Keeps its default values until the first changed signal arrives.
    Shown shown;
};

class ObservationDocumentTest : public testing::Test, public test::ScriptedServices {
 public:
    ObservationDocumentTest() : ScriptedServices({2003, 1, 5, 9, 7}) {}

    // A file of three observations as read, unmodified, the last on display with two groups.
    ObservationList threeObservations() {
        ObservationList list;
        for (int i = 0; i < 3; ++i) {
            Observation obs = Observation::create(clock);
            obs.date.day = static_cast<std::uint16_t>(i + 1);
            list.append(obs);
        }
        const auto last = std::prev(list.end());
        list.addGroup(last, groupInput(10.0, 0.5, 1));
        list.addGroup(last, groupInput(20.0, 0.5, 2));
        // Comes last, so that building the chain leaves no modified mark behind and the document
        // starts as if just read.
        list.setDataModified(false);
        return list;
    }
};

// Every kind of edit and move: a view that repaints on the signals shows the document as it now
// is, and the edits (and only they) mark an unmodified file modified.
TEST_F(ObservationDocumentTest, AViewFollowsEveryKindOfEdit) {
    struct Case {
        const char* name;
        std::function<void(ObservationDocument&, ScriptedPrompter&)> act;
        // The modified mark expected after the action: true for edits, false for moves of the
        // display or the selection.
        bool edits;
    };
    const Case cases[] = {
        {"add group",
         [](ObservationDocument& d, ScriptedPrompter& p) {
             p.spots.push_back(groupInput(30.0, 0.2, 3));
             d.addGroup();
         },
         true},
        {"add group at a scan's point",
         [](ObservationDocument& d, ScriptedPrompter& p) {
             p.spots.push_back(groupInput(30.0, 0.2, 3));
             d.addGroupAt(0.5, 0.3);
         },
         true},
        {"edit selected group",
         [](ObservationDocument& d, ScriptedPrompter& p) {
             // Editing works on the selected group, so one is selected first; deleting below does
             // the same.
             d.selectGroup(1);
             p.spots.push_back(groupInput(45.0, 0.4, 7));
             d.editSelectedGroup();
         },
         true},
        {"move group", [](ObservationDocument& d, ScriptedPrompter&) { d.moveGroup(2, 1.0, 0.1); },
         true},
        {"delete group",
         [](ObservationDocument& d, ScriptedPrompter& p) {
             d.selectGroup(2);
             p.spotDeletions.push_back(true);
             d.deleteSelectedGroup();
         },
         true},
        {"header",
         [](ObservationDocument& d, ScriptedPrompter& p) {
             const Observation& obs = *d.observations().current();
             HeaderFieldTexts typed = headerFieldTexts(obs);
             // Changes one text the way a user would type it, and passes the untouched texts along
             // with it. std::get throws if the fields are refused, so a header that cannot be read
             // fails the test instead of being queued.
             typed.observer = "Nová";
             p.headers.push_back(
                 std::get<HeaderEntry>(readHeaderFields(typed, headerFieldTexts(obs), obs)));
             d.editHeader();
         },
         true},
        {"Inter-Sol",
         [](ObservationDocument& d, ScriptedPrompter& p) {
             p.interSols.push_back(InterSolCounts{1, 2, 3, 0, 0, 1});
             d.enterInterSol();
         },
         true},
        {"new observation", [](ObservationDocument& d, ScriptedPrompter&) { d.newObservation(); },
         true},
        {"delete observation",
         [](ObservationDocument& d, ScriptedPrompter& p) {
             p.answers.push_back(Answer::Yes);
             d.deleteObservation();
         },
         true},
        {"next group", [](ObservationDocument& d, ScriptedPrompter&) { d.selectNextGroup(); },
         false},
        {"previous group",
         [](ObservationDocument& d, ScriptedPrompter&) { d.selectPreviousGroup(); }, false},
        {"select group", [](ObservationDocument& d, ScriptedPrompter&) { d.selectGroup(2); },
         false},
        {"previous observation",
         [](ObservationDocument& d, ScriptedPrompter&) { d.previousObservation(); }, false},
        {"observation by place",
         [](ObservationDocument& d, ScriptedPrompter&) { d.showObservationAt(0); }, false},
    };
    for (const Case& c : cases) {
        // Each case gets its own chain and document, so neither the edits nor the modified mark
        // carry over to the next.
        ObservationDocument doc(services, threeObservations(), QString());
        View view(doc);
        c.act(doc, prompter);
        // Only a lower bound, because some actions select a group before they edit and so may
        // signal more than once. Whether the last signal came after the finished edit is decided
        // by comparing the snapshots below.
        EXPECT_GT(view.changes, 0) << c.name;
        EXPECT_GT(view.chainChanges, 0) << c.name;
        EXPECT_EQ(view.shown, shownOf(doc)) << c.name;
        EXPECT_EQ(doc.dataModified(), c.edits) << c.name;
        // The prompter outlives the case, so an answer left over here would be given to a later
        // one.
        EXPECT_TRUE(prompter.answers.empty() && prompter.spots.empty() &&
                    prompter.spotDeletions.empty() && prompter.headers.empty() &&
                    prompter.interSols.empty())
            << c.name << ": a scripted answer was not asked for";
    }
}

// The view's state after an edit is what the edit made, not only some repaint.
TEST_F(ObservationDocumentTest, TheViewSeesTheEditsOutcome) {
    ObservationDocument doc(services, threeObservations(), QString());
    View view(doc);
    prompter.spots.push_back(groupInput(30.0, 0.2, 3));
    doc.addGroup();
    // Place 2 is the third observation; its two groups and the new one make 3, and the new one is
    // selected.
    EXPECT_EQ(view.shown, (Shown{2, 3, 3, true, "unknow"}));
    doc.showObservationAt(0);
    // The first observation has no groups, so nothing is selected. The mark stays true, since
    // moving the display does not take back the edit.
    EXPECT_EQ(view.shown, (Shown{0, 0, 0, true, "unknow"}));
}

// A cancelled dialog edits nothing, but the view is told (the selection may move) and the file
// stays as it was.
TEST_F(ObservationDocumentTest, CancelledEditsLeaveTheFileUnmodified) {
    ObservationDocument doc(services, threeObservations(), QString());
    View view(doc);
    prompter.headers.push_back(std::nullopt);
    doc.editHeader();
    prompter.interSols.push_back(std::nullopt);
    doc.enterInterSol();
    EXPECT_FALSE(doc.dataModified());
    EXPECT_FALSE(view.shown.modified);
}

TEST_F(ObservationDocumentTest, DeletingTheLastObservationEmptiesTheViews) {
    // A document made from the services alone starts with one observation, so a single deletion
    // empties the chain.
    ObservationDocument doc(services);
    View view(doc);
    prompter.answers.push_back(Answer::Yes);
    doc.deleteObservation();
    EXPECT_TRUE(doc.observations().empty());
    EXPECT_EQ(view.emptied, 1);
    EXPECT_EQ(view.changes, 0);  // nothing left to show
    EXPECT_EQ(view.chainChanges, 1);
}

// The document asks through the prompter over the widget its view installs; alone it has none.
TEST_F(ObservationDocumentTest, ADocumentAloneAsksWithoutAWidget) {
    ObservationDocument doc(services, threeObservations(), QString());
    prompter.answers.push_back(Answer::No);
    doc.deleteObservation();
    // Stops the test here if nothing was asked, as the next line reads the first prompt.
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].owner, nullptr);
    EXPECT_EQ(doc.observations().size(), 3u);
}

}  // namespace
}  // namespace macularium::ui
