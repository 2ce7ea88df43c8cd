/*
 * Runs the measuring window's spot search from a rendered picture to the stored observation. The
 * fixture describes a drawing with known spots, saves it as a PNG and opens it through a scripted
 * file prompt; the search then turns it into proposed groups, which the tests accept, merge, split
 * or reject. The same description serves as the truth that stored positions and spot counts are
 * compared with. Answers to prompts have to be queued before the command that asks for them.
 */
#include <QAction>
#include <QDockWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/scan/synthetic_drawing.hpp"
#include "tests/ui/support/scripted_prompter.hpp"
#include "tests/ui/support/scripted_services.hpp"
#include "ui/drawing/drawing_window.hpp"
#include "ui/drawing/scan_window.hpp"
#include "ui/drawing/spot_proposals.hpp"

namespace macularium::ui {
namespace {

constexpr double degree = std::numbers::pi / 180.0;

// The remainder brings the difference into -π to π, so angles on either side of zero count as
// close: 359° and 1° differ by 358°, which becomes -2° and then 2°.
double angleApart(double a, double b) {
    return std::abs(std::remainder(a - b, 2.0 * std::numbers::pi));
}

// Both bases are constructed before the members, so the services exist when the window's
// initializer uses them.
class SpotProposalsTest : public testing::Test, public test::ScriptedServices {
 protected:
    // The groups hold 2 + 1 + 1 = 4 spots. The first three spots lie about 0.36, 0.39 and 0.41
    // from the centre and the last about 0.61, so a circle of 0.45 separates the last group from
    // the others.
    SpotProposalsTest() : ScriptedServices({2003, 1, 5, 9, 7}) {
        // Two dots, a ringed spot, and a dot with its number written beside it.
        drawing.groups = {
            {{{{0.3, 0.2}, 0.8, 0.0, 60}, {{0.33, 0.21}, 0.6, 0.0, 120}}, QString(), {}},
            {{{{-0.4, -0.1}, 1.0, 2.4, 80}}, QString(), {}},
            {{{{0.1, -0.6}, 0.9, 0.0, 50}}, QStringLiteral("8"), {510.0, 660.0}},
        };
    }

    // The measuring window on the drawing, opened by command 175.
    ScanWindow* openOnDrawing() {
        const QString path = folder.filePath(QStringLiteral("kresba.png"));
        EXPECT_TRUE(scan::renderSyntheticDrawing(drawing).save(path));
        // Queued first, because the command asks for the file name while it runs.
        prompter.fileNames.push_back(path);
        window->execute(Command::MeasureScan);
        // Null when no measuring window was opened, so callers assert on the result before using
        // it.
        return window->findChild<ScanWindow*>();
    }

    // The toolbar's action or the list's button of that name, pressed.
    static void press(QWidget& in, const QString& name) {
        for (QAction* action : in.findChildren<QAction*>()) {
            if (action->text() == name) {
                action->trigger();
                return;
            }
        }
        for (QPushButton* button : in.findChildren<QPushButton*>()) {
            // A button's text may carry the & that marks its shortcut key; it is removed from the
            // copy, not from the button.
            if (button->text().remove(u'&') == name) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        // A missing name fails the test but does not stop it, so the checks after the press still
        // run.
        ADD_FAILURE() << "nothing named " << name.toStdString();
    }

    // Declared before the window and so destroyed after it: the picture's folder outlasts the
    // window that opened it.
    QTemporaryDir folder;
    std::unique_ptr<DrawingWindow> window = std::make_unique<DrawingWindow>(services);
    scan::SyntheticDrawing drawing;
};

TEST_F(SpotProposalsTest, FoundGroupsAcceptedBecomeTheObservationsGroups) {
    ScanWindow* scanWindow = openOnDrawing();
    ASSERT_NE(scanWindow, nullptr);
    press(*scanWindow, QStringLiteral("Najít skvrny"));
    // A reference, not a copy: the checks below read the list as it stands after each step.
    const SpotProposals& proposals = scanWindow->proposals();
    EXPECT_TRUE(scanWindow->findChild<QDockWidget*>()->isVisibleTo(scanWindow));
    ASSERT_EQ(proposals.groups().size(), 3u);
    EXPECT_EQ(scanWindow->statusText(), QStringLiteral("Nalezené skvrny: 4"));
    EXPECT_EQ(proposals.noteText(), QStringLiteral("Navržené skupiny: 3."));

    // The central circle through 0.45 R: the two dots and the ringed spot lie in it.
    scanWindow->setTool(ScanWindow::Tool::CentralCircle);
    scanWindow->clickAt(scan::ScanFrame{drawing.limb, 0.0, false}.imagePointOf({0.45, 0.0}));
    ASSERT_TRUE(proposals.centralRadius().has_value());
    EXPECT_NEAR(*proposals.centralRadius(), 0.45, 0.005);

    scanWindow->proposals().select({0, 1, 2});
    press(*scanWindow, QStringLiteral("Přijmout"));
    EXPECT_TRUE(proposals.groups().empty());
    const Observation& obs = *window->document().observations().current();
    ASSERT_EQ(obs.groupCount(), 3u);
    EXPECT_TRUE(window->document().dataModified());
    EXPECT_TRUE(prompter.spotDialogs.empty());

    const scan::ScanFrame frame{drawing.limb, 0.0, false};
    for (std::size_t i = 1; i <= 3; ++i) {
        const SpotGroup& stored = obs.group(i);
        EXPECT_EQ(stored.number, i);
        // Each stored group is one of the drawn ones, at its centroid.
        const auto drawn = std::find_if(
            drawing.groups.begin(), drawing.groups.end(), [&](const scan::DrawnGroup& g) {
                // The order in which groups were stored is not assumed; each is looked up by its
                // position, within half a degree of angle and 0.005 of distance.
                const DrawingPosition truth =
                    frame.positionOf(scan::areaCentroid(scan::trueSpotsOf(drawing, g)));
                return angleApart(stored.q.toDouble(), truth.positionAngle) < 0.5 * degree &&
                       std::abs(stored.vz.toDouble() - truth.distance) < 0.005;
            });
        // Has to stop the test here, since the lines below dereference the iterator.
        ASSERT_NE(drawn, drawing.groups.end()) << "group " << i;
        EXPECT_EQ(stored.spots, static_cast<int>(drawn->spots.size()));
        // Only the last drawn group lies outside the central circle, so it has no central spots;
        // in the others every spot is central.
        EXPECT_EQ(stored.centralSpots, drawn == drawing.groups.end() - 1 ? 0 : stored.spots);
        // b and l computed as for a group typed in.
        const SpotGroup reduced = reducedAt(obs, {stored.q.toDouble(), stored.vz.toDouble()});
        EXPECT_EQ(stored.b, reduced.b);
        EXPECT_EQ(stored.l, reduced.l);
    }
    // Each accepted group one step to undo.
    scanWindow->undoAction().trigger();
    // One undo takes back one group of the three, not the whole acceptance.
    EXPECT_EQ(window->document().observations().current()->groupCount(), 2u);
    scanWindow->redoAction().trigger();
    EXPECT_EQ(window->document().observations().current()->groupCount(), 3u);
}

TEST_F(SpotProposalsTest, MergeSplitRejectAndNoMoreThanTheObservationHolds) {
    ScanWindow* scanWindow = openOnDrawing();
    ASSERT_NE(scanWindow, nullptr);
    scanWindow->findSpots();
    SpotProposals& proposals = scanWindow->proposals();
    ASSERT_EQ(proposals.groups().size(), 3u);

    proposals.select({0, 2});
    proposals.mergeSelected();
    ASSERT_EQ(proposals.groups().size(), 2u);
    EXPECT_EQ(proposals.selected(), (std::vector<std::size_t>{0}));
    // Splitting need not restore the two groups that were merged, so only the total of spots is
    // compared: none may be lost or counted twice.
    const std::size_t merged = proposals.groups()[0].spots.size();
    proposals.splitSelected();
    EXPECT_EQ(proposals.groups().size(), 3u);
    std::size_t parts = 0;
    for (const std::size_t row : proposals.selected()) {
        parts += proposals.groups()[row].spots.size();
    }
    EXPECT_EQ(parts, merged);

    // A wider distance joins them all; rejected, nothing is left to accept.
    proposals.setDistance(90.0);
    ASSERT_EQ(proposals.groups().size(), 1u);
    EXPECT_EQ(proposals.groups()[0].spots.size(), 4u);
    proposals.select({0});
    proposals.rejectSelected();
    EXPECT_TRUE(proposals.groups().empty());

    // With 19 groups held, one more is taken and the list says so.
    for (int i = 0; i < 19; ++i) {
        ASSERT_TRUE(window->document().addFoundGroup(0.1 * i, 0.5, 1, 0));
    }
    // A new distance groups the found spots afresh, so the proposals rejected above come back.
    proposals.setDistance(10.0);
    ASSERT_EQ(proposals.groups().size(), 3u);
    EXPECT_EQ(proposals.noteText(),
              QStringLiteral("Navržené skupiny: 3; pozorování pojme ještě 1 (nejvýše 20 skupin)."));
    proposals.select({0, 1, 2});
    // Three are selected but there is room for 20 - 19 = 1, so one is stored and two stay in the
    // list.
    proposals.acceptSelected();
    const Observation& obs = *window->document().observations().current();
    EXPECT_EQ(obs.groupCount(), Observation::maxGroups);
    EXPECT_EQ(obs.group(20).number, 20);
    EXPECT_EQ(proposals.groups().size(), 2u);
    EXPECT_EQ(proposals.noteText(),
              QStringLiteral("Navržené skupiny: 2; pozorování pojme ještě 0 (nejvýše 20 skupin)."));
    // A full observation refuses a further group and reports it by returning false.
    EXPECT_FALSE(window->document().addFoundGroup(1.0, 0.5, 1, 0));
}

}  // namespace
}  // namespace macularium::ui
