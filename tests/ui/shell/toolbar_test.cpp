/*
 * Checks the toolbar and the status bar without a main frame, each under a plain parent widget.
 * Mouse input is imitated by calling press, moveTo and release directly, and signal spies collect
 * the hints and commands that result. Placement is checked on a shared client rectangle, and the
 * status bar's drawing by comparing grabbed images.
 */
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include "tests/ui/support/qt_printers.hpp"
#include "ui/shell/status_bar.hpp"
#include "ui/shell/toolbar.hpp"

namespace macularium::ui {
namespace {

TEST(Toolbar, ButtonsAreTheOpenAndSaveCommands) {
    QWidget frame;
    Toolbar toolbar(&frame);
    const auto& buttons = toolbar.buttons();
    EXPECT_EQ(toolbar.objectName(), QStringLiteral("MyToolbar"));
    // The numeric values of the commands are pinned here, not just their names; the release test
    // below shows that the first button is OpenFile.
    EXPECT_EQ(static_cast<int>(buttons[0].command), 116);
    EXPECT_EQ(static_cast<int>(buttons[1].command), 115);
    EXPECT_EQ(buttons[0].hint, QStringLiteral("Otevření souboru"));
    EXPECT_EQ(buttons[1].hint, QStringLiteral("Uložení souboru"));
    EXPECT_EQ(buttons[0].picture.size(), QSize(23, 23));
    EXPECT_EQ(buttons[1].picture.size(), QSize(23, 23));
    EXPECT_EQ((std::array{buttons[0].left, buttons[0].top, buttons[0].right, buttons[0].bottom}),
              (std::array{1, 1, 26, 26}));
    EXPECT_EQ((std::array{buttons[1].left, buttons[1].top, buttons[1].right, buttons[1].bottom}),
              (std::array{28, 1, 53, 26}));
}

// The expected button counts from 1, and nullopt means that no button goes down.
struct PressCase {
    int x;
    std::optional<std::size_t> pressed;
};

// The zones for pressing differ from the drawn buttons. Button 1 reacts from x 3 to 27 although it
// is drawn from 1 to 26, and button 2 from 33 to 57 although it is drawn from 28 to 53. So 2 and
// 30 press nothing, while 55 presses button 2 outside its picture. At 63 a third cell would begin,
// but there is no button for it.
TEST(Toolbar, PressZonesAreThirtyPixelCells) {
    const PressCase cases[] = {
        {2, std::nullopt},
        {3, 1},
        {27, 1},
        {28, std::nullopt},
        {30, std::nullopt},
        {33, 2},
        {55, 2},
        {57, 2},
        {58, std::nullopt},
        {63, std::nullopt},
        {256, std::nullopt},
        {1000, std::nullopt},
        {-1, std::nullopt},
    };
    for (const PressCase& c : cases) {
        // A new toolbar for each case keeps an earlier press, and its hint signal, out of the next
        // one.
        QWidget frame;
        Toolbar toolbar(&frame);
        QSignalSpy hints(&toolbar, &Toolbar::hintChanged);
        toolbar.press({c.x, 40});  // the height is not looked at
        EXPECT_EQ(toolbar.pressedButton(), c.pressed) << "x " << c.x;
        EXPECT_EQ(hints.size(), c.pressed ? 1 : 0) << "x " << c.x;
        if (c.pressed) {
            // Button numbers start at 1 and the array at 0, hence the minus one.
            EXPECT_TRUE(toolbar.buttons()[*c.pressed - 1].pressed);
        }
    }
}

TEST(Toolbar, ReleaseSendsTheCommandUnlessAMoveLeftTheButton) {
    QWidget frame;
    Toolbar toolbar(&frame);
    QSignalSpy commands(&toolbar, &Toolbar::commandTriggered);
    QSignalSpy hints(&toolbar, &Toolbar::hintChanged);

    toolbar.press({10, 10});
    toolbar.moveTo({26, 26});  // still on button 1
    toolbar.release();
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands[0][0].value<Command>(), Command::OpenFile);
    // The press sends the button's hint and the release sends nullopt, which clears it.
    ASSERT_EQ(hints.size(), 2);
    EXPECT_EQ(hints[0][0].value<std::optional<QString>>(), QStringLiteral("Otevření souboru"));
    EXPECT_EQ(hints[1][0].value<std::optional<QString>>(), std::nullopt);
    EXPECT_FALSE(toolbar.pressedButton());

    // Pressing at 55 lies outside button 2 (28..53): the first move releases it.
    toolbar.press({55, 10});
    toolbar.moveTo({55, 10});
    EXPECT_FALSE(toolbar.pressedButton());
    toolbar.release();
    EXPECT_EQ(commands.size(), 1);

    // Off the button and back again: the press stays cancelled.
    toolbar.press({40, 10});
    // y 30 is below the button's bottom edge at 26, so this move cancels the press; the move back
    // to y 10 must not revive it.
    toolbar.moveTo({40, 30});
    toolbar.moveTo({40, 10});
    toolbar.release();
    EXPECT_EQ(commands.size(), 1);

    toolbar.release();  // nothing pressed
    EXPECT_EQ(commands.size(), 1);
}

TEST(FrameStrips, A600By400ClientArea) {
    QWidget frame;
    frame.resize(600, 400);
    Toolbar toolbar(&frame);
    StatusBar status(&frame);
    QRect client(0, 0, 600, 400);
    // Each placeIn takes its strip off the client rectangle it is given, so one rectangle goes
    // through both calls and ends as the room left for the drawing windows.
    toolbar.placeIn(client);
    status.placeIn(client);
    // x -1 to 600 and y -1 to 31; x -1 to 600 and y 380 to 401; the drawing windows 32 to 382.
    EXPECT_EQ(toolbar.geometry(), QRect(QPoint(-1, -1), QPoint(600, 31)));
    EXPECT_EQ(status.geometry(), QRect(QPoint(-1, 380), QPoint(600, 401)));
    EXPECT_EQ(client.top(), 32);
    // QRect::bottom() is the last row inside, here 381, so one is added to get the edge at 382.
    EXPECT_EQ(client.bottom() + 1, 382);
    EXPECT_EQ(client.left(), 0);
    EXPECT_EQ(client.width(), 600);
    EXPECT_EQ(status.objectName(), QStringLiteral("MyStatusbar"));
}

TEST(StatusBar, ShowsTheHintInItsBox) {
    QWidget frame;
    StatusBar status(&frame);
    status.resize(302, 22);
    const QImage empty = status.grab().toImage();
    status.setHint(QStringLiteral("Uložení souboru"));
    const QImage hinted = status.grab().toImage();
    // The box from (1, 1) to (200, 17) of the client, one pixel inside the border.
    EXPECT_EQ(empty.pixelColor(2, 2), QColor(0, 0, 0));
    // The box's right and bottom edges are exclusive: its last client pixel is (199, 16), which
    // the one-pixel border shifts to (200, 17) in the widget. x 201 is already background.
    EXPECT_EQ(empty.pixelColor(200, 17), QColor(0, 0, 0));
    EXPECT_EQ(empty.pixelColor(201, 10), QColor(192, 192, 192));
    EXPECT_EQ(empty.pixelColor(100, 10), QColor(192, 192, 192));
    EXPECT_NE(hinted, empty);
    status.setHint(std::nullopt);
    EXPECT_EQ(status.grab().toImage(), empty);

    // A selected group's line shows while no hint does, and may run past the box.
    status.setSelection(
        QStringLiteral("Skupina 3: Q 45.0°, VZ 6.2 cm, b 12.3°, l 240.1°, skvrn 5, v centru 2"));
    const QImage selected = status.grab().toImage();
    // Looks for any pixel that is not background to the right of the box, which ends at x 200. In
    // the 302 pixel wide bar it scans x 205 to 296 and y 3 to 16, keeping clear of the borders.
    const auto drawnBeyondTheBox = [](const QImage& image) {
        for (int x = 205; x < image.width() - 5; ++x) {
            for (int y = 3; y < 17; ++y) {
                if (image.pixelColor(x, y) != QColor(192, 192, 192)) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(drawnBeyondTheBox(selected));
    EXPECT_FALSE(drawnBeyondTheBox(empty));
    // The hint must hide the selection completely, giving the same image as with no selection set.
    // Clearing it brings the line back, so the selection is kept meanwhile.
    status.setHint(QStringLiteral("Uložení souboru"));
    EXPECT_EQ(status.grab().toImage(), hinted);
    status.setHint(std::nullopt);
    EXPECT_EQ(status.grab().toImage(), selected);
}

}  // namespace
}  // namespace macularium::ui
