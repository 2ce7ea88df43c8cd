#pragma once

#include <QByteArray>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>

#include <cstddef>
#include <optional>

#include "astro/spot_entry.hpp"
#include "core/observation_list.hpp"
#include "io/file_store.hpp"
#include "ui/dialogs/prompter.hpp"
#include "ui/dialogs/protocol_printer.hpp"
#include "ui/drawing/command.hpp"
#include "ui/drawing/drawing_layout.hpp"
#include "ui/drawing/scan_sidecar.hpp"

class QCloseEvent;

namespace macularium {
class Clock;
class ObserverTable;
}  // namespace macularium

namespace macularium::ui {

class ScanWindow;

// What a drawing window needs from the program around it.
struct DrawingServices {
    Prompter& prompter;
    const io::FileStore& files;
    const Clock& clock;
    const ObserverTable& observers;
    ProtocolPrinter& protocols;
};

// The open and save dialogs of data files.
FileDialogSettings dataFileDialog(const QString& title, const QString& directory);

// The window of one data file: it owns the file's observations, shows one of them with its
// groups, and carries the file's name, its modified state and whether its data passed the check.
// Every command is a method that asks the user only through the prompter.
class DrawingWindow : public QMdiSubWindow {
    Q_OBJECT

 public:
    // A new data file with one new observation; it counts as modified.
    explicit DrawingWindow(const DrawingServices& services, QWidget* parent = nullptr);
    // The observations of a file that was read, the last one on display. folder is where the
    // file came from, and where Save as starts.
    DrawingWindow(const DrawingServices& services, ObservationList observations,
                  const QString& folder, QWidget* parent = nullptr);

    // Where Save as starts while the window has no file of its own.
    void setSaveFolder(const QString& folder) { folder_ = folder; }

    // The file the observations were read from, as it was then: a save onto it asks first when
    // another program has changed it since, and Save as offers its folder and name.
    void rememberFile(const QByteArray& path, const io::FileStamp& stamp);

    // Whether execute() acts on the command.
    static bool handles(Command command);
    void execute(Command command);

    void editSelectedGroup();
    void addGroup();
    // A group measured on a scan: Insert's dialog opened at the measured Q (radians) and VZ
    // (fraction of R), stored as Insert stores it.
    void addGroupAt(double positionAngle, double distance);
    // A group's marker dragged on a scan: the group at its new Q and VZ, through the same store.
    void moveGroup(std::size_t index, double positionAngle, double distance);
    void deleteSelectedGroup();
    void selectNextGroup();
    void selectPreviousGroup();
    void editHeader();
    void editYearbook();
    void evaluateDrawing();
    void enterInterSol();
    void checkData();
    // The observation's protocol at true scale, or why its radius fits no page.
    void printProtocol();
    // The measuring window of the observation's scan, opened or brought to the front; it asks
    // for a scan when the observation has none yet.
    ScanWindow* measureOnScan();
    // Both return whether the data was written.
    bool save();
    bool saveAs();
    void newObservation();
    void deleteObservation();
    void previousObservation();
    void nextObservation();
    // Puts the observation at a place of the chain (from 0) on display, as the overview asks.
    void showObservationAt(std::size_t index);

    // The pointer on the group table, at a point of the client area.
    void leftButtonDown(QPoint point);
    void rightButtonUp(QPoint point);

    // Asks about unsaved data; whether the window may close.
    bool canClose();

    const ObservationList& observations() const { return list_; }
    std::size_t selectedGroup() const { return selectedGroup_; }
    bool dataModified() const { return list_.dataModified(); }
    bool dataCheckPassed() const { return dataCheckPassed_; }
    // The name Save writes to, as the system's bytes; empty until the data is saved under a name.
    const QByteArray& fileName() const { return fileName_; }
    const DrawingLayout& layout() const { return layout_; }
    // 103, 109, 110 and 111 are offered while the observation on display has a group.
    bool groupCommandsEnabled() const;

    // The selected group in one line; nothing when no group is selected.
    std::optional<QString> selectedGroupSummary() const;
    // The group whose table column is under a client point, in one line.
    std::optional<QString> groupSummaryAt(QPoint point) const;

    // The scan of the observation on display, by its full path, and where a new one is looked for.
    std::optional<QString> scanPath() const;
    void setScanPath(const QString& path);
    // The scans of a data file that was read, from the list kept beside it.
    void readScans(const QByteArray& dataFile);
    const QString& folder() const { return folder_; }
    Prompter& prompter() const { return services_.prompter; }

    // The construction size, or the area's where that is smaller: the area's cascade gives it to
    // every window.
    QSize sizeHint() const override;

 signals:
    // What the window shows changed: the group commands' state or the selection may be new.
    void groupCommandsChanged();
    // The data was written to the file.
    void savedTo(const QByteArray& path);
    // The observations, or which of them is on display, may have changed. Only the one on display
    // is ever edited, and each change is shown before the next one is made.
    void observationsChanged();

 protected:
    void closeEvent(QCloseEvent* event) override;

 private:
    friend class DrawingView;

    static constexpr QSize constructionSize{480, 480};

    void setUp();
    void setClientSize(QSize size);
    void editGroup(std::size_t index);
    void enterNewGroup(const SpotDialogValues& values);
    void showObservation(ObservationList::Position obs);
    void showChanges();
    bool confirmUncheckedData();
    bool changedByAnotherProgram(const QByteArray& path) const;
    void saveScansBeside(const QByteArray& path);
    bool writeTo(const QByteArray& path);

    // A file this window read or wrote, by its absolute name, and its state then.
    struct KnownFile {
        QByteArray path;
        io::FileStamp stamp;
    };

    DrawingServices services_;
    ObservationList list_;
    DrawingLayout layout_;
    std::size_t selectedGroup_ = 0;
    bool dataCheckPassed_ = false;
    bool closingUnasked_ = false;
    QByteArray fileName_;
    QString folder_;
    QString proposedName_;  // what Save as offers: the name of the file opened or saved last
    std::optional<KnownFile> knownFile_;
    ScanPaths scans_;  // full paths
    QPointer<ScanWindow> scanWindow_;
};

}  // namespace macularium::ui
