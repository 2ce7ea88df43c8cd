/*
 * Tests of the window that measures a scanned drawing of the Sun, run against rendered scans whose
 * disk and north are known exactly. The fixture renders such a scan, queues the answers the
 * scripted prompter will give, and opens the measuring window from a drawing window. The tests
 * then click, hover and drag on the scan, and compare the window's frame, the drawing's groups and
 * the recorded prompts with the known truth. An answer has to be queued before the step that asks
 * for it. Later tests write and reread the list of scans beside the data file, replace or remove
 * the scan, and run the test program again as a child with little memory.
 */
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdio>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/observer_table.hpp"
#include "io/file_store.hpp"
#include "tests/core/test_clock.hpp"
#include "tests/scan/synthetic_scan.hpp"
#include "tests/ui/support/recording_protocol_printer.hpp"
#include "tests/ui/support/scripted_prompter.hpp"
#include "tests/ui/support/scripted_services.hpp"
#include "ui/drawing/drawing_window.hpp"
#include "ui/drawing/scan_window.hpp"

namespace macularium::ui {
namespace {

using test::ScriptedPrompter;

constexpr double degree = std::numbers::pi / 180.0;

// The smaller angle between two directions in radians, from 0 to pi, whole turns ignored. For 359
// and 1 degrees the difference of 358 becomes a remainder of -2, so the result is 2 degrees; a
// plain difference would fail around north.
double angleApart(double a, double b) {
    return std::abs(std::remainder(a - b, 2.0 * std::numbers::pi));
}

// The order of the parts matters. The base that holds the services is built before the members, so
// the drawing can be given them, and members are destroyed in reverse, so the drawing and its scan
// window are gone before the temporary folder removes its files.
class ScanWindowTest : public testing::Test, public test::ScriptedServices {
 protected:
    ScanWindowTest() : ScriptedServices({2003, 1, 5, 9, 7}) {}

    QTemporaryDir folder;
    std::unique_ptr<DrawingWindow> drawing = std::make_unique<DrawingWindow>(services);
    // What the scan was rendered from. Tests turn disk or drawing coordinates into scan pixels
    // with its frame, so a change to it without rendering again puts the clicks off the picture.
    scan::SyntheticScan truth;

    // A scan of the window's observation, turned by 20 degrees, saved as PNG.
    QString scanFile(const QString& name = QStringLiteral("sken.png")) {
        truth.width = 1400;
        truth.height = 1300;
        // The disk reaches from 169.8 to 1211.0 across and from 134.6 to 1175.8 down, so it lies
        // whole within 1400 by 1300 pixels with room outside the limb for the north mark.
        truth.frame = {{{690.4, 655.2}, 520.6}, 20.0 * degree, false};
        // Taken from the observation, so that the picture and the drawing's own heliographic
        // calculation share one orientation.
        truth.orientation = drawing->document().observations().current()->ephemNow;
        truth.noise = 6.0;
        const QString path = folder.filePath(name);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this method
        // returns one.
        EXPECT_TRUE(scan::renderSyntheticScan(truth).save(path));
        return path;
    }

    // The measuring window opened by command 175 on that scan, its north set by the mark.
    ScanWindow* openOnScan() {
        // The command asks for the file while it runs, so the name must be waiting already.
        prompter.fileNames.push_back(scanFile());
        drawing->execute(Command::MeasureScan);
        ScanWindow* window = drawing->findChild<ScanWindow*>();
        EXPECT_NE(window, nullptr);
        // The check above does not stop the method, so a missing window is passed on as null;
        // callers assert on it before use.
        if (window != nullptr) {
            window->setTool(ScanWindow::Tool::NorthMark);
            // In disk coordinates the limb is at distance 1 and north is up, so this point is 0.08
            // of a radius, about 42 pixels, beyond the north limb.
            window->clickAt(truth.frame.imagePointOf({0.0, 1.08}));
        }
        return window;
    }
};

TEST_F(ScanWindowTest, OpensAsAToolWindowOfItsDrawingAndClosesWithIt) {
    ScanWindow* window = openOnScan();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->parentWidget(), drawing.get());
    EXPECT_EQ(window->windowType(), Qt::Tool);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Měření na skenu – nová data"));
    EXPECT_EQ(prompter.promptsOf(QStringLiteral("open")).size(), 1u);
    // Opened again: the same window, no second question.
    EXPECT_EQ(drawing->measureOnScan(), window);
    EXPECT_EQ(prompter.promptsOf(QStringLiteral("open")).size(), 1u);

    // The limb was fitted to a noisy picture, hence half a pixel of tolerance and not equality.
    EXPECT_NEAR(window->frame().limb.centre.x, truth.frame.limb.centre.x, 0.5);
    EXPECT_NEAR(window->frame().limb.centre.y, truth.frame.limb.centre.y, 0.5);
    EXPECT_NEAR(window->frame().limb.radius(), truth.frame.limb.radius(), 0.5);
    // A centre half a pixel off, seen from a mark 562 pixels away, turns north by about 0.05
    // degrees, which the 0.1 allowed here covers.
    EXPECT_LT(angleApart(window->frame().northAngle, 20.0 * degree), 0.1 * degree);
    // Stricter than the check of the centre above: 689.9 would pass there, but the text must begin
    // with 690.
    EXPECT_TRUE(window->statusText().startsWith(QStringLiteral("Kotouč: střed 690.")));

    // A QPointer becomes null when its object is destroyed, so it can be asked after the parent
    // has gone; the plain pointer would dangle.
    const QPointer<ScanWindow> watched(window);
    drawing.reset();
    EXPECT_TRUE(watched.isNull());
}

TEST_F(ScanWindowTest, AClickInTheDiskEntersAGroupThereAndOneOutsideDoesNothing) {
    ScanWindow* window = openOnScan();
    ASSERT_NE(window, nullptr);
    const DrawingPosition aimed{123.0 * degree, 0.62};
    // The answer to the dialog that the click opens: group number 1 with 4 spots. The count of 4
    // is looked for again after the drag, to show that moving a group keeps its other data.
    prompter.spots.push_back(GroupInput::fromDegrees(123.0, 0.62, 1, 4, 1));
    window->setTool(ScanWindow::Tool::Spots);
    window->clickAt(truth.frame.imagePointOf(diskPointOf(aimed)));
    ASSERT_EQ(prompter.spotDialogs.size(), 1u);
    const SpotDialogValues& offered = prompter.spotDialogs.front();
    // The offered values come from the click and not from the queued answer. The angle is in
    // radians, and half a pixel of error in the limb makes some 0.09 degrees at this distance from
    // the centre.
    EXPECT_LT(angleApart(offered.q.toDouble(), aimed.positionAngle), 0.2 * degree);
    EXPECT_NEAR(offered.vz.toDouble(), aimed.distance, 0.01);
    EXPECT_EQ(offered.number, 1);
    EXPECT_EQ(drawing->document().observations().current()->groupCount(), 1u);
    EXPECT_TRUE(drawing->document().dataModified());

    // Both coordinates are below 1, yet the distance is the root of 0.64 + 0.5625, about 1.10. A
    // test of each axis alone would take this point for one on the disk.
    window->clickAt(truth.frame.imagePointOf({0.8, 0.75}));  // beyond the limb
    EXPECT_EQ(prompter.spotDialogs.size(), 1u);

    // The marker dragged: the group moves, no dialog.
    const scan::ImagePoint marker = truth.frame.imagePointOf(diskPointOf(aimed));
    // The second argument is the reach in scan pixels: 3 is within 8 and 30 is not. Groups count
    // from 1, so 0 means that no marker was hit.
    EXPECT_EQ(window->groupAt({marker.x + 3.0, marker.y}, 8.0), 1u);
    EXPECT_EQ(window->groupAt({marker.x + 30.0, marker.y}, 8.0), 0u);
    window->dragGroup(1, truth.frame.imagePointOf(diskPointOf({200.0 * degree, 0.3})));
    const SpotGroup& moved = drawing->document().observations().current()->group(1);
    EXPECT_LT(angleApart(moved.q.toDouble(), 200.0 * degree), 0.2 * degree);
    EXPECT_NEAR(moved.vz.toDouble(), 0.3, 0.01);
    EXPECT_EQ(moved.spots, 4);
    EXPECT_EQ(prompter.spotDialogs.size(), 1u);
}

TEST_F(ScanWindowTest, HoverTellsQVzAndTheHeliographicPlace) {
    ScanWindow* window = openOnScan();
    ASSERT_NE(window, nullptr);
    const SolarOrientation& o = drawing->document().observations().current()->ephemNow;
    // A longitude 25 degrees from that of the disk's centre stays on the visible side. It is
    // wrapped as the status text shows it: 350 + 25 gives 15.
    const double l = std::fmod(o.l0 / degree + 25.0, 360.0);
    const auto placed = drawingPositionOf(o, 15.0, l);
    ASSERT_TRUE(placed.has_value());
    window->hoverAt(truth.frame.imagePointOf(diskPointOf(*placed)));
    const QStringList parts = window->statusText().split(QStringLiteral("   "));
    ASSERT_EQ(parts.size(), 4) << window->statusText().toStdString();
    EXPECT_NEAR(parts[0].mid(2).chopped(1).toDouble(), placed->positionAngle / degree, 0.2);
    // The distance is shown in the units of the drawing's radius, so the fraction of the disk is
    // multiplied by that radius before comparing.
    EXPECT_NEAR(parts[1].mid(3).chopped(3).toDouble(),
                placed->distance * drawing->document().observations().current()->radius.toDouble(),
                0.05);
    EXPECT_NEAR(parts[2].mid(2).chopped(1).toDouble(), 15.0, 0.3);
    EXPECT_NEAR(parts[3].mid(2).chopped(1).toDouble(), l, 0.3);
    // Near the corner of the picture, some 945 pixels from a centre whose limb is at 520.6.
    window->hoverAt({5.0, 5.0});
    EXPECT_EQ(window->statusText(), QStringLiteral("Mimo kotouč"));
}

TEST_F(ScanWindowTest, ARealClickOnTheViewLandsWhereItPoints) {
    ScanWindow* window = openOnScan();
    ASSERT_NE(window, nullptr);
    window->setTool(ScanWindow::Tool::Spots);
    window->show();
    // The window must be laid out and on the screen first, since the click is aimed by the view's
    // size.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QWidget* view = window->centralWidget();
    // No value stands for a cancelled dialog: the offered position is recorded, but no group may
    // be entered.
    prompter.spots.push_back(std::nullopt);
    QTest::mouseClick(view, Qt::LeftButton, {}, view->rect().center());
    ASSERT_EQ(prompter.spotDialogs.size(), 1u);
    // The view's centre shows the scan's centre: the scan fills it whole.
    const scan::ImagePoint middle{truth.width / 2.0, truth.height / 2.0};
    // The scan's middle, 700 by 650, is about 10.9 pixels from the disk's centre, a distance near
    // 0.021. Only the distance is compared, because so near the centre one pixel swings the
    // position angle widely.
    const DrawingPosition expected = window->frame().positionOf(middle);
    EXPECT_NEAR(prompter.spotDialogs[0].vz.toDouble(), expected.distance, 0.01);
    EXPECT_EQ(drawing->document().observations().current()->groupCount(), 0u);
    // The window as the user sees it, left in the test's build folder to be looked at.
    window->hoverAt(truth.frame.imagePointOf({0.3, 0.2}));
    EXPECT_TRUE(window->grab().save(QStringLiteral(MACULARIUM_TEST_OUTPUT_DIR "/scan_window.png")));
}

// The left button pressed, moved and released on the view, as the pointer sends them.
void dragOn(QWidget* view, QPointF from, QPointF to) {
    // The events are sent and not posted, so the view has handled one before the next is made. The
    // held buttons are those after the event, which is why the release carries none.
    const auto send = [view](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, view->mapToGlobal(at), Qt::LeftButton, held, {});
        QCoreApplication::sendEvent(view, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, (from + to) / 2.0, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

TEST_F(ScanWindowTest, DraggingOnTheViewMovesTheDiskOrAGroup) {
    ScanWindow* window = openOnScan();
    ASSERT_NE(window, nullptr);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QWidget* view = window->centralWidget();
    // The scan fills the view whole: screen pixels per scan pixel.
    const double zoom = std::min(view->width() / static_cast<double>(truth.width),
                                 view->height() / static_cast<double>(truth.height));
    // The scan is centred, with the spare room halved on both sides. A view of 700 by 700 has zoom
    // 0.5, the smaller of 0.5 and 0.538, and its origin at 0 and 25.
    const QPointF origin((view->width() - zoom * truth.width) / 2.0,
                         (view->height() - zoom * truth.height) / 2.0);
    const auto onView = [&](const scan::ImagePoint& p) {
        return origin + QPointF(p.x * zoom, p.y * zoom);
    };

    const scan::Ellipse before = window->frame().limb;
    window->setTool(ScanWindow::Tool::MoveDisk);
    dragOn(view, {100.0, 100.0}, {130.0, 90.0});
    // The disk follows the pointer by the difference in scan pixels: at zoom 0.5 a drag of 30 to
    // the right moves it by 60. Nothing is fitted here, so the tolerance can be tiny.
    EXPECT_NEAR(window->frame().limb.centre.x, before.centre.x + 30.0 / zoom, 1e-6);
    EXPECT_NEAR(window->frame().limb.centre.y, before.centre.y - 10.0 / zoom, 1e-6);
    // Put back, since the positions below are computed from the true frame and would miss a
    // shifted disk.
    window->moveLimb(before.centre);

    prompter.spots.push_back(GroupInput::fromDegrees(40.0, 0.5, 1, 2, 0));
    window->setTool(ScanWindow::Tool::Spots);
    window->clickAt(truth.frame.imagePointOf(diskPointOf({40.0 * degree, 0.5})));
    ASSERT_EQ(drawing->document().observations().current()->groupCount(), 1u);
    const scan::ImagePoint to = truth.frame.imagePointOf(diskPointOf({300.0 * degree, 0.7}));
    // The press has to land on the group's marker, for the same tool enters a new group elsewhere
    // on the disk.
    dragOn(view, onView(truth.frame.imagePointOf(diskPointOf({40.0 * degree, 0.5}))), onView(to));
    const SpotGroup& moved = drawing->document().observations().current()->group(1);
    // A screen pixel is some two scan pixels here.
    EXPECT_LT(angleApart(moved.q.toDouble(), 300.0 * degree), 0.5 * degree);
    EXPECT_NEAR(moved.vz.toDouble(), 0.7, 0.01);
    EXPECT_EQ(prompter.spotDialogs.size(), 1u);
}

TEST_F(ScanWindowTest, LimbByHandNorthByTheDriftLineAndMirroring) {
    ScanWindow* window = openOnScan();
    ASSERT_NE(window, nullptr);
    window->setTool(ScanWindow::Tool::LimbPoints);
    // Angles in radians, spread around the whole limb. The points lie exactly on the true circle,
    // so the radius must come out far closer than from the fit to the picture.
    for (const double a : {0.3, 1.9, 3.5, 5.0}) {
        window->clickAt(truth.frame.imagePointOf({std::cos(a), std::sin(a)}));
    }
    EXPECT_NEAR(window->frame().limb.radius(), truth.frame.limb.radius(), 0.01);
    window->setTool(ScanWindow::Tool::DriftLine);
    // Both ends have the same height on the disk, so the line runs parallel to east and west
    // without passing through the centre. The first click only starts it; the second sets north
    // and hands over to the spots tool.
    window->clickAt(truth.frame.imagePointOf({-0.9, 0.1}));
    EXPECT_EQ(window->tool(), ScanWindow::Tool::DriftLine);
    window->clickAt(truth.frame.imagePointOf({0.9, 0.1}));
    EXPECT_EQ(window->tool(), ScanWindow::Tool::Spots);
    EXPECT_LT(angleApart(window->frame().northAngle, 20.0 * degree), 1e-9);

    window->setMirrored(true);
    prompter.spots.push_back(std::nullopt);
    // The true frame stays unmirrored, so this is still the same place on the picture. Mirroring
    // swaps east and west, and 90 degrees is read as 360 - 90 = 270.
    window->clickAt(truth.frame.imagePointOf({0.5, 0.0}));  // east on the drawing
    ASSERT_EQ(prompter.spotDialogs.size(), 1u);
    EXPECT_LT(angleApart(prompter.spotDialogs[0].q.toDouble(), 270.0 * degree), 0.2 * degree);
}

TEST_F(ScanWindowTest, WhatIsNoScanOrShowsNoDiskIsSaidInCzech) {
    const QString text = folder.filePath(QStringLiteral("poznamky.png"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("text\n");
    }
    prompter.fileNames.push_back(text);
    ScanWindow* window = drawing->measureOnScan();
    ASSERT_EQ(prompter.promptsOf(QStringLiteral("message")).size(), 1u);
    EXPECT_TRUE(prompter.promptsOf(QStringLiteral("message"))[0].text.contains(
        QStringLiteral("nelze přečíst jako obrázek")));
    EXPECT_TRUE(window->image().isNull());
    EXPECT_FALSE(drawing->document().scanPath().has_value());

    const QString blank = folder.filePath(QStringLiteral("prazdny.png"));
    QImage white(600, 500, QImage::Format_Grayscale8);
    white.fill(Qt::white);
    ASSERT_TRUE(white.save(blank));
    // The file is a readable image, so loading succeeds even though no disk is found in it. The
    // user is told and given the tool for setting the limb by hand.
    EXPECT_TRUE(window->loadScan(blank));
    const auto messages = prompter.promptsOf(QStringLiteral("message"));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[1].text.startsWith(QStringLiteral("Na skenu se nenašel kotouč")));
    EXPECT_EQ(window->tool(), ScanWindow::Tool::LimbPoints);
}

TEST_F(ScanWindowTest, TheScanIsKeptBesideTheDataFileAndReopened) {
    ScanWindow* window = openOnScan();
    ASSERT_NE(window, nullptr);
    const QString data = folder.filePath(QStringLiteral("leden.zor"));
    prompter.fileNames.push_back(data);
    prompter.answers = {Answer::Yes};  // save although the data check found something
    ASSERT_TRUE(drawing->document().saveAs());
    QFile sidecar(data + QStringLiteral(".scans"));
    ASSERT_TRUE(sidecar.open(QIODevice::ReadOnly));
    const Observation& obs = *drawing->document().observations().current();
    // The path as an older list holds it, then what was set on the scan.
    const QString line = QString::fromUtf8(sidecar.readAll());
    // The fields are separated by tabs: the observation's key, the scan's path relative to the
    // data file, then named values.
    EXPECT_TRUE(line.startsWith(scanKeyOf(obs) + QStringLiteral("\tsken.png\tfile=")))
        << line.toStdString();
    // The word before the numbers tells a fitted limb from one set by hand, which decides what
    // happens when the scan changes later.
    EXPECT_TRUE(line.contains(QStringLiteral("\tlimb=fit,690."))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("\tnorth=20.0"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("\tmark="))) << line.toStdString();
    EXPECT_TRUE(line.endsWith(QStringLiteral("\tmirror=0\n"))) << line.toStdString();

    ObservationList list = drawing->document().observations();
    DrawingWindow reopened(services, std::move(list), folder.path());
    // This must come before the window is opened: it gives the document the scan's path, without
    // which the user would be asked for a file. The services, and so the prompter's record, are
    // shared by the windows, hence the counts taken before and after.
    reopened.document().readScans(data.toUtf8());
    EXPECT_EQ(reopened.document().scanPath(), folder.filePath(QStringLiteral("sken.png")));
    const std::size_t asked = prompter.promptsOf(QStringLiteral("open")).size();
    ScanWindow* again = reopened.measureOnScan();
    EXPECT_EQ(prompter.promptsOf(QStringLiteral("open")).size(), asked);
    EXPECT_FALSE(again->image().isNull());
    EXPECT_NEAR(again->frame().limb.radius(), truth.frame.limb.radius(), 0.5);
    // The north and the markers where they were, with no question and no message.
    EXPECT_NEAR(again->frame().limb.centre.x, window->frame().limb.centre.x, 1e-3);
    // Far tighter than a new fit or click would give against the truth: the values must come back
    // from the list as they were written.
    EXPECT_LT(angleApart(again->frame().northAngle, window->frame().northAngle), 1e-6);
    ASSERT_TRUE(again->northMark().has_value());
    EXPECT_NEAR(again->northMark()->x, window->northMark()->x, 1e-3);
    EXPECT_TRUE(again->statusText().startsWith(QStringLiteral("Kotouč a sever obnoveny")));

    // The scan gone: said once, however often the drawing changes after.
    ObservationList copy = drawing->document().observations();
    DrawingWindow lost(services, std::move(copy), folder.path());
    // Removed before the list is read, so the path is known while its file is gone.
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("sken.png"))));
    lost.document().readScans(data.toUtf8());
    const std::size_t told = prompter.promptsOf(QStringLiteral("message")).size();
    ScanWindow* missing = lost.measureOnScan();
    // Two changes of the selection make the drawing announce itself again; the message about the
    // missing scan must not be repeated for them.
    lost.document().selectNextGroup();
    lost.document().selectNextGroup();
    EXPECT_EQ(prompter.promptsOf(QStringLiteral("message")).size(), told + 1);
    EXPECT_TRUE(missing->image().isNull());
}

// A pipe as the scan, or as the scans' list beside the data file, is refused at once: the window
// read the image with Qt's reader, which waited for a writer for ever.
TEST_F(ScanWindowTest, APipeAsTheScanOrItsListIsRefusedAtOnce) {
    const QString pipe = folder.filePath(QStringLiteral("roura.png"));
    // Nobody opens the other end, so an ordinary blocking open for reading would never return and
    // the test would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    prompter.fileNames.push_back(pipe);
    ScanWindow* window = drawing->measureOnScan();
    ASSERT_NE(window, nullptr);
    const auto messages = prompter.promptsOf(QStringLiteral("message"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("Soubor %1 nelze přečíst: není to obyčejný soubor").arg(pipe));
    EXPECT_TRUE(window->image().isNull());
    EXPECT_FALSE(drawing->document().scanPath().has_value());

    const QByteArray data = QFile::encodeName(folder.filePath(QStringLiteral("leden.zor")));
    ASSERT_EQ(mkfifo((data + ".scans").constData(), 0644), 0);
    // The method adds the ending of the list's name itself, so it is given the data file's name
    // and meets the pipe.
    drawing->document().readScans(data);
    EXPECT_FALSE(drawing->document().scanPath().has_value());
}

// The address space this process has mapped now, in bytes.
rlim_t mappedNow() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:")) {
            return line.mid(7).trimmed().split(' ').front().toULong() << 10;
        }
    }
    return 0;
}

// With little memory left (RLIMIT_AS, in a process of its own), a large scan either opens or is
// refused with "nedostatek paměti": the window and its drawing with unsaved data stay, and the
// program neither aborts (OpenCV's exception, a thread that could not start) nor hangs. The test
// runs itself as that process, with the scan and the mebibytes left beyond what the process
// holds in its environment; there it prints "said" or "opened" and fails when the drawing lost its
// unsaved observation or the window neither opened the scan nor said why.
TEST_F(ScanWindowTest, TooLittleMemoryForTheScanIsSaidAndNothingIsLost) {
    // The variable is set only for the child, so it tells the two roles of this test apart.
    if (qEnvironmentVariableIsSet("MACULARIUM_TEST_MIB")) {
        drawing->document().newObservation();  // unsaved
        prompter.fileNames.push_back(qEnvironmentVariable("MACULARIUM_TEST_SCAN"));
        // Measured only after the new observation is made, so that the memory left is what the
        // scan alone may use. The shift by 20 turns mebibytes into bytes.
        const rlim_t most =
            mappedNow() + (qEnvironmentVariable("MACULARIUM_TEST_MIB").toULong() << 20);
        // The limit holds for the whole process and its hard part cannot be raised again without
        // privilege, so it must not be set in the process that runs the other tests.
        const rlimit limit{most, most};
        ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
        ScanWindow* window = drawing->measureOnScan();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(drawing->document().observations().size(), 2u);
        EXPECT_TRUE(drawing->document().observations().dataModified());
        const auto messages = prompter.promptsOf(QStringLiteral("message"));
        if (messages.empty()) {
            EXPECT_FALSE(window->image().isNull());
            std::printf("opened\n");
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_TRUE(messages[0].text.endsWith(QStringLiteral("nedostatek paměti")))
                << messages[0].text.toStdString();
            std::printf("said\n");
        }
        // Without this the child would go on to start children of its own.
        return;
    }
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs more address space than the limits leave";
#else
    scan::SyntheticScan big;
    // At one byte a pixel this picture takes about 34 MiB, more than the smallest allowance below
    // and a small part of the largest.
    big.width = 6000;
    big.height = 6000;
    big.frame = {{{3010.4, 2995.2}, 2400.6}, 0.0, false};
    const QString path = folder.filePath(QStringLiteral("velky.png"));
    ASSERT_TRUE(scan::renderSyntheticScan(big).save(path));
    QStringList outcomes;
    // The largest must stay last, because the final check expects the last outcome to be an opened
    // scan.
    for (const int mebibytes : {10, 40, 80, 160, 1000}) {
        QProcess child;
        // The given environment replaces the child's whole one, so it starts as a copy of this
        // process's own, with the two variables added.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("MACULARIUM_TEST_SCAN"), path);
        environment.insert(QStringLiteral("MACULARIUM_TEST_MIB"), QString::number(mebibytes));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=ScanWindowTest."
                                    "TooLittleMemoryForTheScanIsSaidAndNothingIsLost")});
        ASSERT_TRUE(child.waitForStarted());
        if (!child.waitForFinished(120000)) {
            child.kill();
            // The killed child is waited for, so that the process object is not destroyed while it
            // still runs. The failure is not fatal, and the remaining limits are tried as well.
            child.waitForFinished();
            ADD_FAILURE() << "hangs with " << mebibytes << " MiB left";
            continue;
        }
        const QByteArray out = child.readAllStandardOutput();
        // An abort shows in the exit status, a failed expectation inside the child in its exit
        // code. Both are needed, since the outcome below is "opened" for whatever output lacks
        // "said".
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << mebibytes << " MiB";
        EXPECT_EQ(child.exitCode(), 0) << mebibytes << " MiB: " << out.toStdString();
        outcomes << (out.contains("said\n") ? QStringLiteral("said") : QStringLiteral("opened"));
    }
    // Both ways were taken: the limits reach the failure, and the last suffices.
    EXPECT_TRUE(outcomes.contains(QStringLiteral("said"))) << outcomes.join(' ').toStdString();
    EXPECT_EQ(outcomes.last(), QStringLiteral("opened"));
#endif
}

// A list written by an older version, key and path only: the scan opens with its limb fitted and
// north up, and the next save writes what is set on it after the same two fields.
TEST_F(ScanWindowTest, AnOlderScansListOpensAndIsWrittenInTheNewForm) {
    const QString scan = scanFile();
    const QString data = folder.filePath(QStringLiteral("stary.zor"));
    prompter.fileNames.push_back(data);
    prompter.answers = {Answer::Yes};
    ASSERT_TRUE(drawing->document().saveAs());
    const Observation& obs = *drawing->document().observations().current();
    // Just the two fields and the line's end, replacing whatever saving wrote.
    const QByteArray oldLine = (scanKeyOf(obs) + QStringLiteral("\tsken.png\n")).toUtf8();
    {
        QFile sidecar(data + QStringLiteral(".scans"));
        ASSERT_TRUE(sidecar.open(QIODevice::WriteOnly));
        sidecar.write(oldLine);
    }
    ObservationList list = drawing->document().observations();
    DrawingWindow reopened(services, std::move(list), folder.path());
    reopened.document().readScans(data.toUtf8());
    const std::size_t told = prompter.promptsOf(QStringLiteral("message")).size();
    ScanWindow* window = reopened.measureOnScan();
    EXPECT_EQ(prompter.promptsOf(QStringLiteral("message")).size(), told);
    EXPECT_NEAR(window->frame().limb.centre.x, truth.frame.limb.centre.x, 0.5);
    // Exact equality, because with no north in the list the angle is the untouched default and not
    // a measured one.
    EXPECT_EQ(window->frame().northAngle, 0.0);
    EXPECT_FALSE(window->northMark().has_value());

    // Saved over the same file: unchecked data and the file's replacement both answered Yes.
    prompter.fileNames.push_back(data);
    prompter.answers = {Answer::Yes, Answer::Yes};
    ASSERT_TRUE(reopened.document().saveAs());
    QFile sidecar(data + QStringLiteral(".scans"));
    ASSERT_TRUE(sidecar.open(QIODevice::ReadOnly));
    const QByteArray written = sidecar.readAll();
    // The old line without its line end must stand unchanged at the start, with the new fields
    // following on the same line; a single line end shows that the entry was replaced and not
    // added again.
    EXPECT_TRUE(written.startsWith(oldLine.chopped(1) + "\tfile=")) << written.toStdString();
    EXPECT_TRUE(written.contains("\tlimb=fit,")) << written.toStdString();
    EXPECT_EQ(written.count('\n'), 1);
    EXPECT_EQ(scan, folder.filePath(QStringLiteral("sken.png")));
}

// The scan replaced since it was measured: a fitted limb is fitted again and the user told; a
// limb set by hand stays unless the user agrees to fit it again.
TEST_F(ScanWindowTest, AScanChangedSinceIsFittedAgainAHandLimbOnlyAfterAsking) {
    ScanWindow* window = openOnScan();
    ASSERT_NE(window, nullptr);
    const QString data = folder.filePath(QStringLiteral("leden.zor"));
    prompter.fileNames.push_back(data);
    prompter.answers = {Answer::Yes};
    ASSERT_TRUE(drawing->document().saveAs());
    const QString scanPath = folder.filePath(QStringLiteral("sken.png"));
    // The shifts add up: the centre goes from 690.4 to 704.4 and then to 713.4. A failed assertion
    // leaves only this lambda, not the test.
    const auto replaceScan = [&](double shift) {
        truth.frame.limb.centre.x += shift;
        ASSERT_TRUE(scan::renderSyntheticScan(truth).save(scanPath));
    };
    // The caller must keep the returned drawing window, for it owns the scan window that is opened
    // from it.
    const auto reopen = [&]() {
        ObservationList list = drawing->document().observations();
        auto opened = std::make_unique<DrawingWindow>(services, std::move(list), folder.path());
        opened->document().readScans(data.toUtf8());
        return opened;
    };

    // Far more than the half pixel allowed below, so a limb kept from the list would be noticed.
    replaceScan(14.0);
    const std::size_t told = prompter.promptsOf(QStringLiteral("message")).size();
    auto refitted = reopen();
    ScanWindow* fitted = refitted->measureOnScan();
    const auto messages = prompter.promptsOf(QStringLiteral("message"));
    ASSERT_EQ(messages.size(), told + 1);
    EXPECT_TRUE(messages.back().text.contains(QStringLiteral("se od posledního měření změnil")))
        << messages.back().text.toStdString();
    EXPECT_NEAR(fitted->frame().limb.centre.x, truth.frame.limb.centre.x, 0.5);
    EXPECT_FALSE(fitted->limbByHand());

    // The limb set by hand on the window first opened, then saved, then the scan replaced.
    window->setTool(ScanWindow::Tool::LimbPoints);
    // Three points are enough for a circle. They follow the shifted frame, so the limb set by hand
    // is centred at 704.4.
    for (const double a : {0.3, 1.9, 3.5}) {
        window->clickAt(truth.frame.imagePointOf({std::cos(a), std::sin(a)}));
    }
    ASSERT_TRUE(window->limbByHand());
    const scan::Ellipse byHand = window->frame().limb;
    prompter.answers = {Answer::Yes};
    ASSERT_TRUE(drawing->document().save());
    replaceScan(9.0);
    // Neither pass saves, so both start from the same list. With No the centre stays at 704.4,
    // with Yes it is fitted at 713.4.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        const std::size_t asked = prompter.promptsOf(QStringLiteral("yesNo")).size();
        prompter.answers = {answer};
        auto again = reopen();
        ScanWindow* view = again->measureOnScan();
        const auto questions = prompter.promptsOf(QStringLiteral("yesNo"));
        ASSERT_EQ(questions.size(), asked + 1);
        EXPECT_TRUE(questions.back().text.contains(QStringLiteral("zadán ručně")));
        // The default answer keeps the limb the user set, so confirming without reading loses no
        // handwork.
        EXPECT_EQ(questions.back().defaultAnswer, Answer::No);
        if (answer == Answer::No) {
            EXPECT_TRUE(view->limbByHand());
            EXPECT_NEAR(view->frame().limb.centre.x, byHand.centre.x, 1e-3);
        } else {
            EXPECT_FALSE(view->limbByHand());
            EXPECT_NEAR(view->frame().limb.centre.x, truth.frame.limb.centre.x, 0.5);
        }
    }
}

// A click on a group's marker selects that group and edits it with command 103's dialog, the
// nearest of two overlapping markers; a click beside them enters a new group.
TEST_F(ScanWindowTest, AClickOnAMarkerEditsThatGroup) {
    ScanWindow* window = openOnScan();
    ASSERT_NE(window, nullptr);
    window->setTool(ScanWindow::Tool::Spots);
    const DrawingPosition first{50.0 * degree, 0.5};
    const DrawingPosition second{51.5 * degree, 0.5};  // some 7 px away
    prompter.spots.push_back(GroupInput::fromDegrees(50.0, 0.5, 1, 3, 0));
    window->clickAt(truth.frame.imagePointOf(diskPointOf(first)), 1.0);
    prompter.spots.push_back(GroupInput::fromDegrees(51.5, 0.5, 2, 5, 0));
    // A reach of one pixel keeps this click from being taken for the first marker, 6.8 pixels
    // away.
    window->clickAt(truth.frame.imagePointOf(diskPointOf(second)), 1.0);
    ObservationDocument& document = drawing->document();
    ASSERT_EQ(document.observations().current()->groupCount(), 2u);
    ASSERT_EQ(prompter.spotDialogs.size(), 2u);

    // Nearer the second marker, within both markers' reach.
    const scan::ImagePoint a = truth.frame.imagePointOf(diskPointOf(first));
    const scan::ImagePoint b = truth.frame.imagePointOf(diskPointOf(second));
    // At 0.7 of the way the click is about 4.8 pixels from the first marker and 2.0 from the
    // second. Both are within the reach of 12, so only the choice of the nearest gives group 2,
    // whatever the order of the groups.
    const scan::ImagePoint click{a.x + 0.7 * (b.x - a.x), a.y + 0.7 * (b.y - a.y)};
    prompter.spots.push_back(GroupInput::fromDegrees(51.5, 0.5, 2, 9, 1));
    window->clickAt(click, 12.0);
    ASSERT_EQ(prompter.spotDialogs.size(), 3u);
    EXPECT_EQ(prompter.spotDialogs.back().number, 2);
    // The dialog offers the group's present 5 spots, not the queued 9, which show that an existing
    // group is edited.
    EXPECT_EQ(prompter.spotDialogs.back().spots, 5);
    EXPECT_EQ(document.selectedGroup(), 2u);
    EXPECT_EQ(document.observations().current()->groupCount(), 2u);
    EXPECT_EQ(document.observations().current()->group(2).spots, 9);
    EXPECT_EQ(document.observations().current()->group(1).spots, 3);
    // The edit is one step of the document's undo stack, as command 103's is.
    document.undoStack().undo();
    EXPECT_EQ(document.observations().current()->group(2).spots, 5);
    document.undoStack().redo();
    EXPECT_EQ(document.observations().current()->group(2).spots, 9);

    // Cancelled: nothing changes.
    prompter.spots.push_back(std::nullopt);
    window->clickAt(a, 12.0);
    // Cancelling leaves the data alone, but the click has already moved the selection from group 2
    // to group 1.
    EXPECT_EQ(document.selectedGroup(), 1u);
    EXPECT_EQ(document.observations().current()->group(1).spots, 3);
    EXPECT_EQ(document.observations().current()->groupCount(), 2u);

    // Beyond the markers' reach: a new group.
    prompter.spots.push_back(std::nullopt);
    window->clickAt(truth.frame.imagePointOf(diskPointOf({200.0 * degree, 0.4})), 12.0);
    ASSERT_EQ(prompter.spotDialogs.size(), 5u);
    // The next free number is offered; since this dialog is cancelled too, the number is still
    // free for the group entered below.
    EXPECT_EQ(prompter.spotDialogs.back().number, 3);

    // A real click on the view, five screen pixels from a marker's centre (its ring's radius is
    // six): that group's dialog.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QWidget* view = window->centralWidget();
    const double zoom = std::min(view->width() / static_cast<double>(truth.width),
                                 view->height() / static_cast<double>(truth.height));
    const QPointF origin((view->width() - zoom * truth.width) / 2.0,
                         (view->height() - zoom * truth.height) / 2.0);
    const scan::ImagePoint firstOnly = truth.frame.imagePointOf(diskPointOf({200.0 * degree, 0.8}));
    prompter.spots.push_back(GroupInput::fromDegrees(200.0, 0.8, 3, 1, 0));
    window->clickAt(firstOnly, 1.0);
    ASSERT_EQ(document.observations().current()->groupCount(), 3u);
    const QPointF marker = origin + QPointF(firstOnly.x * zoom, firstOnly.y * zoom);
    prompter.spots.push_back(std::nullopt);
    // Offsets of 3 and 4 make a distance of 5. Rounding to whole pixels adds at most about 0.7, so
    // the click stays inside the ring of 6.
    QTest::mouseClick(view, Qt::LeftButton, {}, (marker + QPointF(3.0, 4.0)).toPoint());
    ASSERT_EQ(prompter.spotDialogs.size(), 7u);
    EXPECT_EQ(prompter.spotDialogs.back().number, 3);
    EXPECT_EQ(document.selectedGroup(), 3u);
    EXPECT_EQ(document.observations().current()->groupCount(), 3u);
}

}  // namespace
}  // namespace macularium::ui
