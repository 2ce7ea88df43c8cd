/*
 * Holds the drawing windows and routes commands from menu, keys and toolbar through execute(),
 * which does the frame's own work and passes the rest to the active drawing window. A file goes
 * from openPath() through readInBackground() to addWindow(), which ties the window to the undo
 * group and the recovery copies. updateGroupCommands() then matches commands, status line and
 * title to the active window. rememberIn() and keepRecoveryCopiesIn() belong before the first
 * window is added. cancelOpen_ and ending_ carry a cancel or a shutdown into work that is still
 * waiting in an event loop.
 */
#include "ui/shell/main_frame.hpp"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <malloc.h>

#include <algorithm>
#include <thread>
#include <variant>

#include "io/data_file_opening.hpp"
#include "io/file_name.hpp"
#include "io/file_store.hpp"
#include "ui/dialogs/captions.hpp"
#include "ui/document/observation_edit.hpp"
#include "ui/document/recovery.hpp"
#include "ui/drawing/scan_window.hpp"
#include "ui/overview/overview_window.hpp"
#include "ui/shell/desktop_settings.hpp"
#include "ui/shell/help_window.hpp"
#include "ui/shell/menu_table.hpp"
#include "ui/shell/recent_files.hpp"
#include "ui/shell/status_bar.hpp"
#include "ui/shell/toolbar.hpp"

namespace macularium::ui {

namespace {

// The title as the window shows it: the modified mark in place of its placeholder.
QString shownTitle(const QWidget& window) {
    // windowTitle() returns the text with "[*]" still in it: "Data[*]" becomes "Data*" when
    // modified and "Data" otherwise.
    QString title = window.windowTitle();
    return title.replace(QStringLiteral("[*]"),
                         window.isWindowModified() ? QStringLiteral("*") : QString());
}

}  // namespace

MainFrame::MainFrame(const DrawingServices& services, QWidget* parent)
    : QMainWindow(parent),
      services_(services),
      mdiArea_(new QMdiArea),
      toolbar_(nullptr),
      statusLine_(nullptr),
      help_(std::make_unique<HelpWindow>()) {
    setWindowTitle(QStringLiteral("Macularium"));
    setWindowIcon(QIcon(programIconPath));

    auto* client = new QWidget;
    setCentralWidget(client);
    toolbar_ = new Toolbar(client);
    statusLine_ = new StatusBar(client);
    mdiArea_->setParent(client);
    // No layout manager arranges the client area: its resize events reach eventFilter(), which
    // calls layOut().
    client->installEventFilter(this);
    // Ahead of the area's own filter, which steps through the windows with Ctrl+Tab.
    qApp->installEventFilter(this);

    connect(toolbar_, &Toolbar::commandTriggered, this, &MainFrame::execute);
    connect(toolbar_, &Toolbar::hintChanged, statusLine_, &StatusBar::setHint);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &MainFrame::updateGroupCommands);

    // The menu must come first: buildAccelerators() reads each command's initial state from its
    // menu item, and the undo signals switch and rename items that must exist by then.
    buildMenu();
    buildAccelerators();
    followUndoGroup();
    resize(900, 700);
    setAcceptDrops(true);
}

// The area and the drawing windows outlive the frame's members until the base class destroys
// them: none of them may report to a frame that is gone.
MainFrame::~MainFrame() {
    qApp->removeEventFilter(this);
    qApp->disconnect(this);
    centralWidget()->removeEventFilter(this);
    mdiArea_->disconnect(this);
    for (DrawingWindow* window : drawingWindows()) {
        window->disconnect(this);
    }
}

void MainFrame::buildMenu() {
    for (const MenuPopup& popup : mainMenu()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(popup.title));
        for (const MenuItem& item : popup.items) {
            if (!item.command) {
                menu->addSeparator();
                continue;
            }
            QString text = QString::fromUtf8(item.text);
            if (*item.shortcutText != '\0') {
                // Qt shows the text after the tab in the shortcut column but binds no key to it;
                // the working keys come from buildAccelerators().
                text += u'\t' + QString::fromUtf8(item.shortcutText);
            }
            QAction* action = menu->addAction(text);
            action->setEnabled(item.initiallyEnabled);
            const Command command = *item.command;
            connect(action, &QAction::triggered, this, [this, command] { execute(command); });
            menuActions_.insert(command, action);
        }
        if (popup.title == std::string_view("&Soubor")) {
            // The recent files go above the separator over "&Konec".
            const QList<QAction*> items = menu->actions();
            // The separator is the action just before Exit: with Exit at index 5 it is item 4.
            // This menu must therefore hold Exit, with a separator directly above it.
            recentFiles_ = new RecentFilesMenu(
                *menu, items.at(items.indexOf(menuAction(Command::Exit)) - 1), this);
            connect(recentFiles_, &RecentFilesMenu::chosen, this, &MainFrame::openRecentFile);
        }
        if (popup.title == std::string_view("&Okno")) {
            windowMenu_ = menu;
            connect(menu, &QMenu::aboutToShow, this, &MainFrame::listWindows);
        }
    }
}

void MainFrame::buildAccelerators() {
    for (const Accelerator& accelerator : accelerators()) {
        auto* action = new QAction(this);
        action->setShortcuts(accelerator.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        const Command command = accelerator.command;
        // Enter edits the selected group: it is offered when that menu item is.
        const Command follows = command == Command::EditGroupKey ? Command::EditGroup : command;
        action->setEnabled(isCommandEnabled(follows));
        connect(action, &QAction::triggered, this, [this, command] { execute(command); });
        addAction(action);
        // Filed under the command it follows, so that setCommandEnabled(EditGroup) switches the
        // Enter key too, while the action itself still runs EditGroupKey.
        acceleratorActions_.insert(follows, action);
    }
    // The system's key for closing the main window.
    auto* closeKey = new QAction(this);
    closeKey->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(closeKey, &QAction::triggered, this, &QWidget::close);
    // This action is not entered in acceleratorActions_, so enabling and disabling commands never
    // touches it.
    addAction(closeKey);
}

// "Zpět" and "Z&novu" are offered while the active window has an edit to undo or redo, and name it.
void MainFrame::followUndoGroup() {
    connect(&undoGroup_, &QUndoGroup::canUndoChanged, this,
            [this](bool can) { setCommandEnabled(Command::Undo, can); });
    connect(&undoGroup_, &QUndoGroup::canRedoChanged, this,
            [this](bool can) { setCommandEnabled(Command::Redo, can); });
    connect(&undoGroup_, &QUndoGroup::undoTextChanged, this,
            [this](const QString& edit) { retitle(Command::Undo, undoItemText(edit)); });
    connect(&undoGroup_, &QUndoGroup::redoTextChanged, this,
            [this](const QString& edit) { retitle(Command::Redo, redoItemText(edit)); });
    // A scan window is not a subwindow of the area, so moving to or from it gives no
    // subWindowActivated; the change of focus window is what tells the frame to choose the undo
    // stack again.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &MainFrame::updateGroupCommands);
}

// A menu item's new text; its key stays after the tab.
void MainFrame::retitle(Command command, const QString& text) {
    if (QAction* action = menuAction(command)) {
        const QString shown = action->text();
        const qsizetype tab = shown.indexOf(u'\t');
        // With "&Zpět\tCtrl+Z" the tab is at 5 and mid(5) gives "\tCtrl+Z", which is put after the
        // new text. An item without a tab is simply replaced.
        action->setText(tab < 0 ? text : text + shown.mid(tab));
    }
}

QAction* MainFrame::menuAction(Command command) const {
    return menuActions_.value(command, nullptr);
}

bool MainFrame::isCommandEnabled(Command command) const {
    const QAction* action = menuAction(command);
    // A command without a menu item counts as disabled, so its key starts disabled until
    // setCommandEnabled() turns it on.
    return action != nullptr && action->isEnabled();
}

void MainFrame::setCommandEnabled(Command command, bool enabled) {
    if (QAction* action = menuAction(command)) {
        action->setEnabled(enabled);
    }
    // Several key actions can be filed under one command, and they have to change together with
    // the menu item.
    for (QAction* action : acceleratorActions_.values(command)) {
        action->setEnabled(enabled);
    }
}

// Commands of the frame return from inside the switch. What reaches the end is meant for the
// active drawing window, and is dropped without a message when there is none or it does not handle
// the command.
void MainFrame::execute(Command command) {
    switch (command) {
        case Command::NewFile:
            newFile();
            return;
        case Command::OpenFile:
            return openFile();
        case Command::About:
            services_.prompter.showAbout(this);
            update();
            return;
        case Command::Help:
            return help_->showTopic(HelpTopic::Contents);
        case Command::HelpKeys:
            return help_->showTopic(HelpTopic::Keys);
        case Command::HelpOnHelp:
            return help_->showTopic(HelpTopic::UsingHelp);
        case Command::CloseProgram:
        case Command::Exit:
            close();
            return;
        case Command::TileWindows:
            return mdiArea_->tileSubWindows();
        case Command::CascadeWindows:
            return mdiArea_->cascadeSubWindows();
        case Command::ArrangeIcons:
            return arrangeIcons();
        case Command::CloseAllWindows:
            closeAllWindows();
            return;
        case Command::Undo:
            // With no active stack in the group, as while a scan window is active, this does
            // nothing.
            return undoGroup_.undo();
        case Command::Redo:
            return undoGroup_.redo();
        case Command::Overview:
            if (DrawingWindow* window = activeDrawingWindow()) {
                OverviewWindow::showFor(*window, services_);
            }
            return;
        default:
            break;
    }
    DrawingWindow* window = activeDrawingWindow();
    if (window != nullptr && DrawingWindow::handles(command)) {
        window->execute(command);
    }
}

DrawingWindow* MainFrame::newFile() {
    auto* window = new DrawingWindow(services_);
    window->document().setSaveFolder(lastFolder_);
    addWindow(window);
    return window;
}

void MainFrame::rememberIn(DesktopSettings& settings) {
    // Only the address is kept, so the settings must live as long as the frame uses them. Until
    // this call settings_ is null and rememberFile() keeps the folder in memory only.
    settings_ = &settings;
    lastFolder_ = settings.lastFolder();
    recentFiles_->setPaths(settings.recentFiles());
    // Connected after setPaths(), so that filling the menu from the settings cannot write the same
    // list straight back.
    connect(recentFiles_, &RecentFilesMenu::changed, this,
            [this](const QStringList& paths) { settings_->setRecentFiles(paths); });
}

// Called after an open, after switching to a window that already had the file, and by the
// document's savedTo signal, so saving under another name also updates the folder and the recent
// files.
void MainFrame::rememberFile(const QByteArray& path) {
    if (path == "-") {
        return;  // standard input is no file to open again
    }
    // The recent files keep the name's bytes, escaped where they are not UTF-8.
    const QString name = io::argumentText(io::absoluteName(path));
    lastFolder_ = QFileInfo(name).absolutePath();
    recentFiles_->add(name);
    if (settings_ != nullptr) {
        settings_->setLastFolder(lastFolder_);
    }
}

void MainFrame::openRecentFile(const QString& path) {
    // The file is looked for first, so that an entry without a file is dropped from the menu
    // instead of ending in the error of a failed read.
    if (!io::FileStore::stampOf(io::nameBytes(path))) {
        recentFiles_->remove(path);
        services_.prompter.showMessage(
            this, warningCaption,
            QStringLiteral("Soubor %1 už neexistuje. Ze seznamu naposledy otevřených souborů byl "
                           "odebrán.")
                .arg(io::shownName(path)),
            MessageKind::Warning);
        return;
    }
    openPath(path);
    statusLine_->update();
}

void MainFrame::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // all_of() is true for an empty list, so a drag without URLs has to be ruled out separately.
    // One URL that is not local refuses the whole drag.
    if (!urls.isEmpty() && std::ranges::all_of(urls, &QUrl::isLocalFile)) {
        event->acceptProposedAction();
    }
}

void MainFrame::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls()) {
        // Each call returns after its file was shown, refused or cancelled, so the dropped files
        // load one after another.
        openPath(url.toLocalFile());
    }
    event->acceptProposedAction();
    statusLine_->update();
}

void MainFrame::openFile() {
    const auto path = services_.prompter.chooseOpenFile(
        this, dataFileDialog(QStringLiteral("Otevření dat"), lastFolder_));
    if (path) {
        openPath(*path);
    }
    statusLine_->update();
}

void MainFrame::openPath(const QString& path) {
    openPath(io::nameBytes(path));
}

void MainFrame::openPath(const QByteArray& path) {
    lastFolder_ = QFileInfo(QFile::decodeName(io::absoluteName(path))).absolutePath();
    const QString shown = io::shownName(path);
    // cancelOpen_ is set exactly while readInBackground() waits in its event loop. The frame stays
    // usable meanwhile, so a second request can arrive here; it is dropped, not queued.
    if (cancelOpen_) {
        return;  // one open at a time
    }
    // Asked before the read: a file that is already open is brought forward with its unsaved
    // edits, and the disk is not read again.
    if (activateWindowOf(path)) {
        rememberFile(path);
        return;
    }
    auto read = readInBackground(path, shown);
    if (!read) {
        return;
    }
    auto& opened = *read;
    if (const auto* reason = std::get_if<QString>(&opened)) {
        services_.prompter.showMessage(
            this, errorCaption, QStringLiteral("Soubor %1 nelze otevřít: %2").arg(shown, *reason),
            MessageKind::Error);
        return;
    }
    DataFileContents& contents = std::get<io::OpenedDataFile>(opened).contents;
    QString damage;
    if (contents.damage) {
        damage = QString::fromStdString(describeDamage(*contents.damage));
    }
    // An empty list opens no window. With damage it is reported as an error, without damage as a
    // warning that the file holds no observations.
    if (contents.list.empty()) {
        services_.prompter.showMessage(
            this, contents.damage ? errorCaption : warningCaption,
            contents.damage
                ? QStringLiteral("Soubor %1 nelze otevřít: nejsou to data Macularia, nebo je "
                                 "poškozený (%2).")
                      .arg(shown, damage)
                : QStringLiteral("Soubor %1 neobsahuje žádná pozorování.").arg(shown),
            contents.damage ? MessageKind::Error : MessageKind::Warning);
        return;
    }
    // Here some observations were read in spite of the damage: the user is told how many are
    // complete, and the window opens with them.
    if (contents.damage) {
        // The description stood inside a sentence above; here it starts one of its own and needs a
        // capital.
        damage[0] = damage[0].toUpper();
        services_.prompter.showMessage(
            this, warningCaption,
            QStringLiteral("Soubor %1 je poškozený. Načteno úplných pozorování: %2.\r%3.")
                .arg(shown, QString::number(contents.completeRecords), damage),
            MessageKind::Warning);
    }
    // The stamp and the damage are read from the same result after its list has been moved out;
    // the move leaves these other members as they were.
    const io::FileStamp& stamp = std::get<io::OpenedDataFile>(opened).stamp;
    auto* window = new DrawingWindow(services_, std::move(contents.list), lastFolder_);
    // The path and stamp recorded here are what activateWindowOf() later compares, so they must be
    // set for a second open of the file to find this window.
    window->document().rememberFile(path, stamp);
    if (contents.damage) {
        window->document().rememberDamage(stamp,
                                          static_cast<std::int64_t>(contents.damage->offset));
    }
    window->document().readScans(path);
    addWindow(window);
    rememberFile(path);
}

// One file, one window: two windows on one file would overwrite each other's edits. The file is
// known by its device and inode, whatever name it is opened by; standard input never matches.
bool MainFrame::activateWindowOf(const QByteArray& path) {
    // A path without a stamp matches no window; the open then goes on to the read, which reports
    // the reason if there is one.
    const auto stamp = path == "-" ? std::nullopt : io::FileStore::stampOf(path);
    if (!stamp) {
        return false;
    }
    for (DrawingWindow* window : drawingWindows()) {
        const auto& known = window->document().knownFile();
        // An empty stamp belongs to a restored window whose recovery metadata held none. Two
        // unknown files must not pass for the same one, so it never matches.
        if (known && known->stamp != io::FileStamp{} && known->stamp.device == stamp->device &&
            known->stamp.inode == stamp->inode) {
            if (window->isMinimized()) {
                // Activating a minimised subwindow would leave it minimised.
                window->showNormal();
            }
            mdiArea_->setActiveSubWindow(window);
            return true;
        }
    }
    return false;
}

// The file is read and computed on another thread while the frame repaints and the other windows
// stay usable; past half a second a progress bar with Cancel shows, moving from the first bytes
// read. Nothing when the open was cancelled, by Cancel or by closing the frame: every stage stops
// soon after, and the thread frees what it had read and gives that memory back to the system.
std::optional<std::variant<io::OpenedDataFile, QString>> MainFrame::readInBackground(
    const QByteArray& path, const QString& shown) {
    constexpr int steps = 1000;
    // Shared with the worker, which reports its progress here and finds the wish to cancel. It is
    // declared before the thread, so it outlives it.
    LoadProgress progress;
    QProgressDialog dialog(QStringLiteral("Načítá se soubor %1…").arg(shown),
                           QStringLiteral("Zrušit"), 0, steps, this);
    dialog.setWindowTitle(QStringLiteral("Otevření dat"));
    dialog.setWindowModality(Qt::NonModal);
    dialog.setMinimumDuration(500);
    // Without these two calls the dialog would reset and hide itself on reaching 1000, although
    // the worker may not have handed over its result yet.
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    QTimer ticks;
    // A fraction of 0.25 sets the bar to 250 of 1000. The worker never touches the dialog; this
    // timer, running on the frame's thread, does.
    connect(&ticks, &QTimer::timeout, &dialog,
            [&] { dialog.setValue(static_cast<int>(progress.fraction() * steps)); });
    QEventLoop loop;
    bool cancelled = false;
    // The function refers to locals of this call, so it is cleared below before they go. Cancel
    // and closeEvent() both use it, and it only asks: the loop goes on until the worker has
    // finished.
    cancelOpen_ = [&] {
        cancelled = true;
        progress.cancelled = true;
        ticks.stop();
        dialog.hide();
    };
    connect(&dialog, &QProgressDialog::canceled, &loop, [this] { cancelOpen_(); });
    std::optional<std::variant<io::OpenedDataFile, QString>> result;
    {
        // The jthread joins at the end of this block. After it no other thread uses the result,
        // which can be read without a lock.
        std::jthread worker([&] {
            result.emplace(io::openDataFile(services_.files, path, services_.clock,
                                            OrientationSource::Recompute, &progress));
            if (progress.cancelled) {
                result.reset();
                ::malloc_trim(0);
            }
            // The loop belongs to the frame's thread, so quit() is queued to it. A worker that
            // finishes before exec() starts is no problem: the queued call waits until the loop
            // runs.
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        ticks.start(100);
        loop.exec();
    }
    cancelOpen_ = nullptr;
    if (cancelled) {
        if (result) {  // cancelled after the thread had looked for the last time
            result.reset();
            ::malloc_trim(0);
        }
        return std::nullopt;
    }
    return result;
}

void MainFrame::addWindow(DrawingWindow* window) {
    mdiArea_->addSubWindow(window);
    undoGroup_.addStack(&window->document().undoStack());
    connect(&window->document(), &ObservationDocument::changed, this,
            &MainFrame::updateGroupCommands);
    connect(window, &QObject::destroyed, this, &MainFrame::windowClosed);
    connect(&window->document(), &ObservationDocument::savedTo, this, &MainFrame::rememberFile);
    // The first window enables the commands that need a document; windowClosed() disables them
    // when the count is back at 0.
    if (++windowCount_ == 1) {
        for (const Command command : documentCommands()) {
            setCommandEnabled(command, true);
        }
    }
    if (recovery_ != nullptr) {
        // The window is the parent, so the copy object is destroyed with it, and
        // writeRecoveryCopies() finds it as a direct child.
        new RecoveryCopy(*recovery_, services_.files, window->document(), window);
    }
    window->show();
    mdiArea_->setActiveSubWindow(window);
    updateGroupCommands();
}

void MainFrame::windowClosed() {
    // The destroyed signal comes when the window is no longer a DrawingWindow, so only the count
    // is used here and no pointer to it.
    if (--windowCount_ == 0) {
        for (const Command command : documentCommands()) {
            setCommandEnabled(command, false);
        }
    }
    updateGroupCommands();
}

// The group commands, undo and redo, the status line and the frame's title, which names the file,
// follow the active window. A scan window,
// a tool window over the frame where the frame's keys hold too, undoes its own file's edits with
// the same keys: meanwhile the frame's undo nothing.
void MainFrame::updateGroupCommands() {
    DrawingWindow* window = activeDrawingWindow();
    const bool scanActive = qobject_cast<ScanWindow*>(QApplication::activeWindow()) != nullptr;
    undoGroup_.setActiveStack(window != nullptr && !scanActive ? &window->document().undoStack()
                                                               : nullptr);
    // Two conditions must hold: there is an active drawing window, and its document allows group
    // commands at the moment.
    const bool enabled = window != nullptr && window->document().groupCommandsEnabled();
    for (const Command command : groupCommands()) {
        setCommandEnabled(command, enabled);
    }
    statusLine_->setSelection(window != nullptr ? window->document().selectedGroupSummary()
                                                : std::nullopt);
    setWindowTitle(window != nullptr
                       ? QStringLiteral("Macularium – %1").arg(window->document().shownFileName())
                       : QStringLiteral("Macularium"));
}

QList<DrawingWindow*> MainFrame::drawingWindows() const {
    QList<DrawingWindow*> windows;
    // By default the area lists its windows in the order of creation, so their numbers in the
    // window menu do not change when another one is activated.
    for (QMdiSubWindow* sub : mdiArea_->subWindowList()) {
        if (auto* window = qobject_cast<DrawingWindow*>(sub)) {
            windows << window;
        }
    }
    return windows;
}

DrawingWindow* MainFrame::activeDrawingWindow() const {
    // currentSubWindow() still names the window while another program has the focus, where
    // activeSubWindow() would give null and the title and commands would be lost.
    return qobject_cast<DrawingWindow*>(mdiArea_->currentSubWindow());
}

// Every question first, each window on top while it is asked: "Zrušit" at the last one still
// finds every window open, the saved ones too.
bool MainFrame::closeAllWindows() {
    // The list is a copy, so windows leaving the area in the second loop do not disturb the
    // iteration.
    const QList<DrawingWindow*> windows = drawingWindows();
    for (DrawingWindow* window : windows) {
        if (!window->mayClose()) {
            return false;
        }
    }
    for (DrawingWindow* window : windows) {
        window->closeUnasked();
    }
    return true;
}

void MainFrame::keepRecoveryCopiesIn(RecoveryFolder& folder) {
    // After a failure recovery_ stays null, so addWindow() makes no copies and
    // offerRecoveryCopies() returns at once. Windows added before this call get no copy either.
    if (!folder.failure()) {
        recovery_ = &folder;
    }
}

bool MainFrame::writeRecoveryCopies() {
    // Set before any writing: offers of recovery copies that are waiting in a question or a read
    // see it when they continue, and stop.
    ending_ = true;
    bool written = true;
    for (DrawingWindow* window : drawingWindows()) {
        if (auto* copy = window->findChild<RecoveryCopy*>(QString(), Qt::FindDirectChildrenOnly)) {
            // writeNow() stands on the left of the && so that it runs for each window; the other
            // way round, one failed write would skip all the windows after it.
            written = copy->writeNow() && written;
            copy->keep();
        }
    }
    return written;
}

void MainFrame::offerRecoveryCopies() {
    if (recovery_ == nullptr) {
        return;
    }
    for (const LeftProgram& program : recovery_->leftBehind()) {
        for (const RecoveryCopyFiles& copy : program.copies) {
            // Each offer may read a file and ask a question, and a signal can arrive during
            // either, so this is checked before every copy.
            if (ending_) {
                return;
            }
            offerRecoveryCopy(copy);
        }
    }
}

// "Ano" opens the data modified, under its file's name; "Ne" removes the copy, "Zrušit" keeps it
// for the next start. A copy that cannot be read whole is set aside, never removed.
void MainFrame::offerRecoveryCopy(const RecoveryCopyFiles& copy) {
    std::optional<RecoveryCopyInfo> info;
    const auto metadata = services_.files.read(io::nameBytes(copy.metadata()));
    if (const auto* file = std::get_if<io::ReadFile>(&metadata)) {
        info = parseRecoveryMetadata(file->bytes);
    }
    // Three cases: the name of the file the data came from, a phrase for data never saved to a
    // file, or the copy's own path when its metadata cannot be read.
    const QString name = info && !info->fileName.isEmpty() ? io::shownName(info->fileName)
                         : info                            ? QStringLiteral("(nová data)")
                                                           : io::shownName(copy.data());
    std::optional<std::variant<io::OpenedDataFile, QString>> read;
    if (info) {
        read = readInBackground(io::nameBytes(copy.data()), name);
        if (!read || ending_) {
            return;  // cancelled: offered again at the next start
        }
    }
    // Null when the metadata could not be read, so that no read was tried, and also when the read
    // ended with a reason.
    auto* opened = read ? std::get_if<io::OpenedDataFile>(&*read) : nullptr;
    // Stricter than openPath(), which opens what is left of a damaged file: here any damage, or an
    // empty list, has the copy set aside.
    if (opened == nullptr || opened->contents.damage || opened->contents.list.empty()) {
        const QString aside = recovery_->setAside(copy);
        services_.prompter.showMessage(
            this, warningCaption,
            QStringLiteral("Záložní kopii neuložených dat souboru %1 nelze obnovit: je poškozená. "
                           "Byla odložena do složky %2.")
                .arg(name, io::shownName(aside)),
            MessageKind::Warning);
        return;
    }
    // info is certain to hold a value here, as the data is read only when the metadata was.
    const QString written = info->written.toLocalTime().toString(QStringLiteral("d. M. yyyy H:mm"));
    const Answer answer = services_.prompter.askYesNoCancel(
        this, QStringLiteral("Obnovení dat"),
        QStringLiteral("Obnovit neuložená data souboru %1 z %2?").arg(name, written), Answer::Yes);
    // A question that a signal ended was answered by no one.
    if (ending_) {
        return;
    }
    switch (answer) {
        case Answer::Cancel:
            return;
        case Answer::No:
            break;
        case Answer::Yes: {
            auto* window =
                new DrawingWindow(services_, std::move(opened->contents.list), lastFolder_);
            if (!info->fileName.isEmpty()) {
                // Metadata without a stamp gives an empty one, which activateWindowOf() leaves out
                // of its comparison.
                window->document().rememberFile(info->fileName,
                                                info->stamp.value_or(io::FileStamp{}));
                window->document().readScans(info->fileName);
            }
            window->document().markModified();
            addWindow(window);
            // The window's own copy takes the place of the old one before that goes.
            auto* own = window->findChild<RecoveryCopy*>(QString(), Qt::FindDirectChildrenOnly);
            // If the new copy does not exist or cannot be written, the old one stays on disk as
            // the only saved form of these edits.
            if (own == nullptr || !own->writeNow()) {
                return;
            }
            break;
        }
    }
    // Reached by "Ne", and by "Ano" once the window's own copy is written; the other ways out
    // return earlier and leave both files in place.
    QFile::remove(copy.metadata());
    QFile::remove(copy.data());
}

void MainFrame::closeEvent(QCloseEvent* event) {
    // A read in progress is cancelled before the questions are asked, so it stays cancelled even
    // if the user then decides not to close.
    if (cancelOpen_) {
        cancelOpen_();
    }
    if (!closeAllWindows()) {
        event->ignore();
        return;
    }
    // The help window has no parent and would stay open, keeping the program running after the
    // frame had closed.
    help_->close();
    event->accept();
}

// The open drawing windows after the items of "&Okno", numbered, the active one checked.
void MainFrame::listWindows() {
    // The list is built anew each time the menu is about to show. Deleting an action also takes it
    // out of the menu, so the old entries go before new ones are added.
    qDeleteAll(windowListActions_);
    windowListActions_.clear();
    const QList<DrawingWindow*> windows = drawingWindows();
    if (windows.isEmpty()) {
        return;
    }
    windowListActions_ << windowMenu_->addSeparator();
    for (qsizetype i = 0; i < windows.size(); ++i) {
        DrawingWindow* window = windows[i];
        QAction* action =
            windowMenu_->addAction(QStringLiteral("&%1 %2 – %3")
                                       .arg(QString::number(i + 1), shownTitle(*window),
                                            window->document().shownFileName()));
        action->setCheckable(true);
        action->setChecked(window == activeDrawingWindow());
        // The captured pointer comes from the list made for this showing of the menu, not from an
        // earlier one.
        connect(action, &QAction::triggered, this,
                [this, window] { mdiArea_->setActiveSubWindow(window); });
        windowListActions_ << action;
    }
}

// Minimised windows in a row along the bottom of the area.
void MainFrame::arrangeIcons() {
    int x = 0;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList()) {
        if (sub->isMinimized()) {
            // With a viewport 600 high and two minimised windows of 160 by 30, they go to (0, 570)
            // and (160, 570).
            sub->move(x, mdiArea_->viewport()->height() - sub->height());
            x += sub->width();
        }
    }
}

// Ctrl+Tab and Ctrl+Shift+Tab inside the area: keys outside the accelerator table.
bool MainFrame::isWindowSwitchKey(QObject* watched, QEvent* event) const {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // With Shift held the key arrives as Key_Backtab, so both codes are tested. The last condition
    // limits this to widgets inside the area; elsewhere the keys keep their meaning.
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
           key->modifiers().testFlag(Qt::ControlModifier) && widget != nullptr &&
           mdiArea_->isAncestorOf(widget);
}

bool MainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        layOut();
    }
    if (isWindowSwitchKey(watched, event)) {
        // Consumed here, so the key goes no further: neither the area's filter nor the focused
        // widget receives it.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// The toolbar and the status bar take their strips; the drawing windows get the rest.
void MainFrame::layOut() {
    // Both bars are placed before the area because it is given what remains of this rectangle
    // after them.
    QRect client = centralWidget()->rect();
    toolbar_->placeIn(client);
    statusLine_->placeIn(client);
    mdiArea_->setGeometry(client);
}

}  // namespace macularium::ui
