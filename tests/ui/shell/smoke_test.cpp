/*
 * Drives one main frame through the whole command table on a copied sample file. A prompter that
 * agrees to everything, a fixed clock and a printer that only records take the place of the user
 * and the outside world. The loop runs each command and then lets Qt deliver the events it caused.
 * The saved file and the counts are checked after the frame is gone.
 */
#include <QCoreApplication>
#include <QFile>
#include <QMdiArea>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/observer_table.hpp"
#include "io/file_store.hpp"
#include "tests/core/test_clock.hpp"
#include "tests/ui/support/agreeing_prompter.hpp"
#include "tests/ui/support/recording_protocol_printer.hpp"
#include "ui/shell/main_frame.hpp"

namespace macularium::ui {
namespace {

// The loop runs these in the order written. CascadeWindows has to come before the two closing
// commands, or its size check would find no windows and pass without testing anything.
constexpr Command everyCommand[] = {
    Command::About,
    Command::EditGroup,
    Command::EditHeader,
    Command::EditYearbook,
    Command::Help,
    Command::AddGroup,
    Command::NextGroup,
    Command::PreviousGroup,
    Command::EditGroupKey,
    Command::DeleteGroup,
    Command::NewFile,
    Command::OpenFile,
    Command::SaveFile,
    Command::SaveFileAs,
    Command::NewObservation,
    Command::PreviousObservation,
    Command::NextObservation,
    Command::DeleteObservation,
    Command::HelpKeys,
    Command::HelpOnHelp,
    Command::EvaluateDrawing,
    Command::InterSol,
    Command::CheckData,
    Command::Overview,
    Command::PrintProtocol,
    Command::MeasureScan,
    Command::TileWindows,
    Command::CascadeWindows,
    Command::ArrangeIcons,
    Command::CloseWindow,
    Command::CloseAllWindows,
    Command::Exit,
};

// Every command once, in the window of an opened file, the user agreeing to everything; under the
// sanitizers this is the run that shows the program end to end free of reports and leaks.
TEST(Smoke, EveryCommandOnceOnAnOpenedFile) {
    QTemporaryDir folder;
    // The commands include SaveFile, so the run works on a copy and the shared test data stays as
    // it is.
    const QString sample = folder.filePath(QStringLiteral("vzorek.zor"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(MACULARIUM_TEST_DATA_DIR "/sample.zor"), sample));
    test::AgreeingPrompter prompter;
    prompter.openName = sample;
    prompter.saveName = folder.filePath(QStringLiteral("ulozeno.zor"));
    io::FileStore files;
    const macularium::test::FixedClock clock({2026, 12, 30, 10, 0});
    const ObserverTable observers;
    test::RecordingProtocolPrinter protocols;
    {
        MainFrame frame(DrawingServices{prompter, files, clock, observers, protocols});
        frame.show();
        frame.openPath(sample);
        ASSERT_EQ(frame.drawingWindows().size(), 1);
        for (const Command command : everyCommand) {
            // A failure inside the loop then names the command by its number.
            SCOPED_TRACE(static_cast<int>(command));
            frame.execute(command);
            QCoreApplication::processEvents();
            if (command == Command::CascadeWindows) {
                const QSize area = frame.mdiArea().viewport()->size();
                for (const DrawingWindow* window : frame.drawingWindows()) {
                    // The cascaded size is cut to the area in each direction: a 600 by 400 area
                    // would give 480 by 400.
                    EXPECT_EQ(window->size(), QSize(480, 480).boundedTo(area));
                }
            }
        }
        // processEvents called outside a running event loop leaves deleteLater requests waiting,
        // so they are delivered here by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(frame.drawingWindows().isEmpty());
    }
    EXPECT_TRUE(QFile::exists(prompter.saveName));
    EXPECT_GT(prompter.messages, 0);
    EXPECT_EQ(protocols.printed.size(), 1u);
}

}  // namespace
}  // namespace macularium::ui
