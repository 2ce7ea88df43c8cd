#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>

#include "core/observation_list.hpp"
#include "forms/spot_entry.hpp"
#include "io/file_store.hpp"
#include "ui/dialogs/prompter.hpp"
#include "ui/dialogs/protocol_printer.hpp"
#include "ui/document/command.hpp"
#include "ui/document/observation_edit.hpp"
#include "ui/document/scan_sidecar.hpp"

class QWidget;

namespace macularium {
class Clock;
class ObserverTable;
}  // namespace macularium

namespace macularium::ui {

// What a data file's document needs from the program around it.
struct DrawingServices {
    Prompter& prompter;
    const io::FileStore& files;
    const Clock& clock;
    const ObserverTable& observers;
    ProtocolPrinter& protocols;
};

// The open and save dialogs of data files.
FileDialogSettings dataFileDialog(const QString& title, const QString& directory);

// "Protokol – den 1997-04-12" for the data file den.zor: the file's name without its extension,
// and the observation's date. Without a dot, since the print dialog cuts a PDF's proposed name at
// the first one.
QString protocolDocumentName(const QString& fileName, const Observation& obs);

// One data file: its observations, the one on display and its selected group, the file's name
// and folder, its modified state and whether its data passed the check. Every edit and command
// is here, and each ends in the signals, so that any number of views show the same document.
// Every edit is one step of the undo stack.
// What a command asks the user goes through the prompter, over the widget the view installs
// (none at all in tests).
class ObservationDocument : public QObject {
    Q_OBJECT

 public:
    // A file this document read or wrote, by its absolute name, and its state then.
    struct KnownFile {
        QByteArray path;
        io::FileStamp stamp;
    };

    // A new data file with one new observation; it counts as modified.
    explicit ObservationDocument(const DrawingServices& services);
    // The observations of a file that was read, the last one on display. folder is where the
    // file came from, and where Save as starts.
    ObservationDocument(const DrawingServices& services, ObservationList observations,
                        const QString& folder);

    // The widget the prompter's boxes belong to.
    void setPromptOwner(QWidget* owner) { owner_ = owner; }

    // The file the observations were read from, as it was then: a save onto it asks first when
    // another program has changed it since, and Save as offers its folder and name.
    void rememberFile(const QByteArray& path, const io::FileStamp& stamp);
    // The file of that stamp could be read only up to the damage that begins at the given byte:
    // a save onto it asks first, and keeps the damaged file beside the new one.
    void rememberDamage(const io::FileStamp& stamp, std::int64_t damagedFrom);

    // The file read or saved last; nothing for new data. Data read from standard input has an
    // all-zero stamp.
    const std::optional<KnownFile>& knownFile() const { return knownFile_; }
    // Data recovered from a copy holds edits that no file has.
    void markModified();

    // Where Save as starts while the document has no file of its own.
    void setSaveFolder(const QString& folder) { folder_ = folder; }

    // Whether execute() acts on the command.
    static bool handles(Command command);
    void execute(Command command);

    void editSelectedGroup();
    // Edits a group of the observation on display (from 1).
    void editGroup(std::size_t index);
    void addGroup();
    // A group measured on a scan: Insert's dialog opened at the measured Q (radians) and VZ
    // (fraction of R), stored as Insert stores it.
    void addGroupAt(double positionAngle, double distance);
    // A group found on a scan and accepted: stored as Insert stores it, numbered as Insert numbers
    // it, without its dialog. False, storing nothing, when the observation holds all it can.
    bool addFoundGroup(double positionAngle, double distance, std::int16_t spots,
                       std::int16_t centralSpots);
    // A group's marker dragged on a scan: the group at its new Q and VZ, through the same store.
    void moveGroup(std::size_t index, double positionAngle, double distance);
    void deleteSelectedGroup();
    void selectNextGroup();
    void selectPreviousGroup();
    // Selects a group of the observation on display (from 1); nothing happens for another index.
    void selectGroup(std::size_t index);
    void editHeader();
    void editYearbook();
    void evaluateDrawing();
    void enterInterSol();
    void checkData();
    // The observation's protocol at true scale, or why its radius fits no page.
    void printProtocol();
    // Both return whether the data was written.
    bool save();
    bool saveAs();
    void newObservation();
    void deleteObservation();
    void previousObservation();
    void nextObservation();
    // Puts the observation at a place of the chain (from 0) on display, as the overview asks.
    void showObservationAt(std::size_t index);

    // The scan of the observation on display, by its full path, and where a new one is looked for.
    std::optional<QString> scanPath() const;
    // What is set on the scan of the observation on display; its path made full.
    std::optional<ScanSettings> scanSettings() const;
    void setScanSettings(ScanSettings settings);
    // The scans of a data file that was read, from the list kept beside it.
    void readScans(const QByteArray& dataFile);
    const QString& folder() const { return folder_; }
    Prompter& prompter() const { return services_.prompter; }
    const io::FileStore& files() const { return services_.files; }

    // Asks about unsaved data; whether the document may be closed. "Ano" saves, "Ne" gives the
    // edits up.
    bool canClose();
    // The same question, but "Ne" leaves the data modified: the caller closes the document later.
    bool mayClose();

    // The edits, to be undone and redone; the stack is clean where the file was read or saved.
    QUndoStack& undoStack() { return undoStack_; }
    const QUndoStack& undoStack() const { return undoStack_; }

    const ObservationList& observations() const { return list_; }
    std::size_t selectedGroup() const { return selectedGroup_; }
    bool dataModified() const { return list_.dataModified(); }
    bool dataCheckPassed() const { return dataCheckPassed_; }
    // The name Save writes to, as the system's bytes; empty until the data is saved under a name.
    const QByteArray& fileName() const { return fileName_; }
    // The name of the file the data was read from or last written to, without its folder, as the
    // window titles show it; "nová data" before there is one.
    QString shownFileName() const;
    // 103, 109, 110 and 111 are offered while the observation on display has a group.
    bool groupCommandsEnabled() const;
    // The selected group in one line; nothing when no group is selected.
    std::optional<QString> selectedGroupSummary() const;

 signals:
    // What a view shows changed: the observation on display, its groups, the selection or the
    // modified state.
    void changed();
    // The observations, or which of them is on display, may have changed. Only the one on display
    // is ever edited, and each change is shown before the next one is made.
    void observationsChanged();
    // The last observation was deleted: the views close without asking.
    void emptied();
    // The data was written to the file.
    void savedTo(const QByteArray& path);

 private:
    friend class ObservationEdit;

    void showChanges();
    // An edit of the observation on display: the file is modified and its data unchecked.
    void edited();
    void enterNewGroup(const SpotDialogValues& values);
    // A new group at the end of the observation on display, one step to undo.
    void storeNewGroup(const GroupInput& input);
    void showObservation(ObservationList::Position obs);
    DocumentView view() const;
    // Puts the edit just made of the observation on display on the undo stack, from the
    // observation and view it found.
    void recordEdit(const QString& text, Observation before, DocumentView viewBefore,
                    bool marksFile = true);
    void record(const QString& text, bool marksFile, ObservationChange change,
                DocumentView viewBefore);
    // An edit undone or redone: the place of the chain holds the observation given (nothing: it
    // is taken out; present: the place holds one now), the view is that of the state reached.
    void putBack(std::size_t place, bool present, const std::optional<Observation>& observation,
                 const DocumentView& shown);
    // The stack reached the state put back, by one step or by several.
    void showStackState(int stackIndex);
    // Whether the state at an index of the undo stack differs from the file as last read or
    // saved: an edit that marks the file lies between them, or the saved state is gone.
    bool differsFromSave(int stackIndex) const;
    bool confirmUncheckedData();
    bool changedByAnotherProgram(const QByteArray& path) const;
    bool isDamagedFile(const QByteArray& path) const;
    void saveScansBeside(const QByteArray& path);
    // Save as from the dialog on: the name, the overwrite question, the writing.
    bool chooseNameAndWrite(const QString& folder, const QString& proposal);
    // chosen: the name comes from Save as and becomes the document's own.
    bool writeTo(const QByteArray& path, bool chosen);
    std::variant<io::FileStamp, QString> writeKeepingDamaged(const QByteArray& path,
                                                             QByteArrayView bytes);

    DrawingServices services_;
    QWidget* owner_ = nullptr;
    ObservationList list_;
    std::size_t selectedGroup_ = 0;
    bool dataCheckPassed_ = false;
    QByteArray fileName_;
    QString folder_;
    QString proposedName_;  // what Save as offers: the name of the file opened or saved last
    std::optional<KnownFile> knownFile_;
    // The damaged file this document was read from, while it is not saved over.
    struct DamagedFile {
        dev_t device;
        ino_t inode;
        std::int64_t readBytes;  // where the damage begins
        std::int64_t size;
    };
    std::optional<DamagedFile> damagedFile_;
    ScanList scans_;  // full paths
    QUndoStack undoStack_;
    bool putBack_ = false;  // an edit was undone or redone, and the stack is reaching its state
};

}  // namespace macularium::ui
