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
class RecoveryFolder;
struct RecoveryCopyFiles;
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

    // Asks every modified drawing window about its unsaved data, then closes them all; false, with
    // every window still open, when the user kept one open.
    bool closeAllWindows();

    // From now on every modified window keeps a recovery copy in the folder.
    void keepRecoveryCopiesIn(RecoveryFolder& folder);
    // Offers, one by one, the copies that programs which no longer run left in the folder.
    void offerRecoveryCopies();
    // Writes every modified window's copy now, to outlive the program, and offers no more copies;
    // whether all were written.
    bool writeRecoveryCopies();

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
    // Brings the window that shows the file to the front; false when none does.
    bool activateWindowOf(const QByteArray& path);
    void offerRecoveryCopy(const RecoveryCopyFiles& copy);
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
    RecoveryFolder* recovery_ = nullptr;
    bool ending_ = false;               // the copies are written for the program's end
    std::function<void()> cancelOpen_;  // set while a file is being opened
    QUndoGroup undoGroup_;              // the edits of the active window's document
};

}  // namespace macularium::ui
