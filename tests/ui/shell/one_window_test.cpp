#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMdiArea>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <variant>
#include <vector>

#include "core/data_file.hpp"
#include "io/file_name.hpp"
#include "tests/ui/support/qt_printers.hpp"
#include "tests/ui/support/scripted_services.hpp"
#include "ui/shell/main_frame.hpp"
#include "ui/shell/recent_files.hpp"

namespace macularium::ui {
namespace {

class OneWindowTest : public testing::Test, public test::ScriptedServices {
 protected:
    OneWindowTest() : ScriptedServices({2003, 1, 5, 9, 7}) { frame.show(); }

    MainFrame frame{services};
    QTemporaryDir folder;

    void TearDown() override {
        prompter.answers.assign(static_cast<std::size_t>(frame.drawingWindows().size()),
                                Answer::No);
        frame.closeAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString dataFile(const QString& name) {
        ObservationList list;
        list.append(Observation::create(clock));
        const std::vector<std::uint8_t> bytes = writeDataFile(list);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(std::holds_alternative<io::FileStamp>(
            disk.save(io::nameBytes(path),
                      QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())))));
        return path;
    }

    void drop(const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(&frame, &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&frame, &event);
    }
};

// However a file is opened again, and by whatever name of it, its window comes to the front, an
// icon no more, and keeps its edits.
TEST_F(OneWindowTest, AFileOpenedAgainBringsItsWindowToTheFront) {
    const QString path = dataFile(QStringLiteral("den.zor"));
    const QString link = folder.filePath(QStringLiteral("odkaz.zor"));
    const QString hardLink = folder.filePath(QStringLiteral("druhe-jmeno.zor"));
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(hardLink).constData()),
              0);
    const QString started = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const struct {
        const char* route;
        std::function<void()> open;
    } routes[] = {
        {"open dialog",
         [&] {
             prompter.fileNames = {path};
             frame.execute(Command::OpenFile);
         }},
        {"drop", [&] { drop(path); }},
        // The first item is the separator above them.
        {"recent files", [&] { frame.recentFiles().items()[1]->trigger(); }},
        {"command line, relative", [&] { frame.openPath(QByteArray("den.zor")); }},
        {"symbolic link", [&] { frame.openPath(link); }},
        {"hard link", [&] { drop(hardLink); }},
    };
    for (const auto& first : routes) {
        for (const auto& again : routes) {
            first.open();
            ASSERT_EQ(frame.drawingWindows().size(), 1) << first.route;
            DrawingWindow* window = frame.activeDrawingWindow();
            prompter.spots = {GroupInput::fromDegrees(10.0, 0.5, 1, 2, 0)};
            window->document().addGroup();
            frame.newFile();
            window->showMinimized();
            again.open();
            EXPECT_EQ(frame.drawingWindows().size(), 2) << first.route << ", " << again.route;
            EXPECT_EQ(frame.activeDrawingWindow(), window) << first.route << ", " << again.route;
            EXPECT_FALSE(window->isMinimized()) << first.route << ", " << again.route;
            EXPECT_EQ(window->document().observations().head()->groupCount(), 1u);
            EXPECT_TRUE(prompter.promptsOf(QStringLiteral("message")).empty());
            prompter.answers = {Answer::No, Answer::No};
            frame.closeAllWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_TRUE(frame.drawingWindows().isEmpty());
        }
    }
    QDir::setCurrent(started);
}

// A save writes a new file in the old one's place: the window knows it by its new inode, and the
// file that another program put there since is another file.
TEST_F(OneWindowTest, TheWindowKnowsItsFileByItsLastSave) {
    const QString path = dataFile(QStringLiteral("den.zor"));
    frame.openPath(path);
    DrawingWindow* window = frame.activeDrawingWindow();
    prompter.spots = {GroupInput::fromDegrees(10.0, 0.5, 1, 2, 0)};
    window->document().addGroup();
    prompter.answers = {Answer::Yes, Answer::Yes};  // unchecked data saved; replace the file
    prompter.fileNames = {path};
    ASSERT_TRUE(window->document().save());
    const auto saved = io::FileStore::stampOf(io::nameBytes(path));
    ASSERT_TRUE(saved);
    ASSERT_EQ(window->document().knownFile()->stamp, *saved);
    frame.newFile();
    frame.openPath(path);
    EXPECT_EQ(frame.drawingWindows().size(), 2);
    EXPECT_EQ(frame.activeDrawingWindow(), window);

    // Replaced by another program that keeps the old file as a backup (so that its inode is not
    // free for the new one): a new window on the new file.
    ASSERT_TRUE(QFile::rename(path, path + QStringLiteral("~")));
    dataFile(QStringLiteral("den.zor"));
    frame.openPath(path);
    EXPECT_EQ(frame.drawingWindows().size(), 3);
    EXPECT_NE(frame.activeDrawingWindow(), window);
}

// Every way of closing the program asks every modified window before any closes: "Zrušit" at
// the last question finds the saved window in front of it still open.
TEST_F(OneWindowTest, CancelAtAnyQuestionKeepsEveryWindowOpen) {
    const QString path = dataFile(QStringLiteral("den.zor"));
    const struct {
        const char* way;
        std::function<void()> close;
    } ways[] = {
        {"Konec", [&] { frame.execute(Command::Exit); }},
        {"Zavři okno", [&] { frame.execute(Command::CloseProgram); }},
        {"Zavři všechny okna", [&] { frame.execute(Command::CloseAllWindows); }},
        {"the frame's close", [&] { frame.close(); }},
    };
    for (const auto& way : ways) {
        frame.openPath(path);  // saved
        DrawingWindow* modified = frame.newFile();
        DrawingWindow* second = frame.newFile();
        prompter.prompts.clear();
        prompter.answers = {Answer::No, Answer::Cancel};
        way.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frame.drawingWindows().size(), 3) << way.way;
        EXPECT_TRUE(frame.isVisible()) << way.way;
        EXPECT_EQ(prompter.promptsOf(QStringLiteral("yesNoCancel")).size(), 2u) << way.way;
        EXPECT_TRUE(modified->document().dataModified()) << way.way;
        EXPECT_TRUE(second->document().dataModified()) << way.way;

        // Answered to the end, they all close.
        prompter.answers = {Answer::No, Answer::No};
        frame.closeAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(frame.drawingWindows().isEmpty()) << way.way;
        frame.show();
    }
}

}  // namespace
}  // namespace macularium::ui
