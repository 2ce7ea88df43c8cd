#pragma once

#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QUndoGroup>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "io/data_file_opening.hpp"
#include "ui/document/command.hpp"
#include "ui/drawing/drawing_window.hpp"

class QAction;
class QMdiArea;
class QMenu;

namespace macularium::ui {

class DesktopSettings;
class HelpWindow;
class RecentFilesMenu;
class StatusBar;
class Toolbar;

// The program's main window: the menu, the accelerators, the toolbar, the status bar and the area
// in which the drawing windows live. It runs the file, window and help commands itself and passes
// every other command to the active drawing window.
class MainFrame final : public QMainWindow {
    Q_OBJECT

 public:
    explicit MainFrame(const DrawingServices& services, QWidget* parent = nullptr);
    ~MainFrame() override;

    void execute(Command command);
    bool isCommandEnabled(Command command) const;
    QAction* menuAction(Command command) const;
    QMenu* windowMenu() const { return windowMenu_; }

    DrawingWindow* newFile();
    void openFile();
    // Opens a data file as if it had been chosen in the open dialog.
    void openPath(const QString& path);
    // The same by the name's bytes, as the command line gives it.
    void openPath(const QByteArray& path);
    // From now on the last folder and the recent files are kept in the settings.
    void rememberIn(DesktopSettings& settings);
    RecentFilesMenu& recentFiles() const { return *recentFiles_; }
    void openRecentFile(const QString& path);

    // Closes every drawing window, asking about unsaved data; false when the user kept one open.
    bool closeAllWindows();

    QList<DrawingWindow*> drawingWindows() const;
    // The window commands go to; nothing when no drawing window is open.
    DrawingWindow* activeDrawingWindow() const;

    Toolbar& toolbar() const { return *toolbar_; }
    StatusBar& statusLine() const { return *statusLine_; }
    QMdiArea& mdiArea() const { return *mdiArea_; }
    HelpWindow& help() const { return *help_; }

 protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Data files dropped onto the frame open as if chosen in the open dialog.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

 private:
    void buildMenu();
    void buildAccelerators();
    void setCommandEnabled(Command command, bool enabled);
    void followUndoGroup();
    void retitle(Command command, const QString& text);
    void addWindow(DrawingWindow* window);
    void windowClosed();
    void updateGroupCommands();
    void listWindows();
    void arrangeIcons();
    void layOut();
    void rememberFile(const QByteArray& path);
    bool isWindowSwitchKey(QObject* watched, QEvent* event) const;
    std::optional<std::variant<io::OpenedDataFile, QString>> readInBackground(
        const QByteArray& path, const QString& shown);

    DrawingServices services_;
    QMdiArea* mdiArea_;
    Toolbar* toolbar_;
    StatusBar* statusLine_;
    std::unique_ptr<HelpWindow> help_;
    QMenu* windowMenu_ = nullptr;
    QList<QAction*> windowListActions_;
    QMap<Command, QAction*> menuActions_;
    QMultiMap<Command, QAction*> acceleratorActions_;
    int windowCount_ = 0;
    QString lastFolder_;
    RecentFilesMenu* recentFiles_ = nullptr;
    DesktopSettings* settings_ = nullptr;
    std::function<void()> cancelOpen_;  // set while a file is being opened
    QUndoGroup undoGroup_;              // the edits of the active window's document
};

}  // namespace macularium::ui
