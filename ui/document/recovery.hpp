#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "io/file_store.hpp"

namespace macularium::ui {

class ObservationDocument;

// What the small file beside a recovery copy holds: the document's file, if it has one, and the
// time the copy was written.
struct RecoveryCopyInfo {
    QByteArray fileName;                 // the file's name as the system's bytes; empty: new data
    std::optional<io::FileStamp> stamp;  // that file as the document last read or saved it
    QDateTime written;                   // UTC
};

QByteArray recoveryMetadata(const RecoveryCopyInfo& info);
// Nothing when the bytes are not such a file, whole.
std::optional<RecoveryCopyInfo> parseRecoveryMetadata(QByteArrayView bytes);

// $XDG_STATE_HOME/macularium/recovery when the variable holds an absolute path, else
// ~/.local/state/macularium/recovery.
QString defaultRecoveryFolder();

// The longest a modified document goes without a copy, and the shortest time between two copies.
inline constexpr std::chrono::milliseconds recoveryInterval{30'000};
// The interval, shortened by MACULARIUM_RECOVERY_INTERVAL_MS for the tests that kill the program.
std::chrono::milliseconds recoveryIntervalFromEnvironment();

// A copy on disk: its data file and its metadata file, the same name before ".zor" and ".meta".
struct RecoveryCopyFiles {
    QString base;  // folder/<program>-<number>
    QString data() const { return base + QStringLiteral(".zor"); }
    QString metadata() const { return base + QStringLiteral(".meta"); }
};

// The copies one program left behind when it ended without closing its windows. Its lock is held
// while this lives, so that another program starting at the same time does not offer them too.
struct LeftProgram {
    std::unique_ptr<QLockFile> lock;
    std::vector<RecoveryCopyFiles> copies;  // by name
};

// The folder of the recovery copies. Each running program holds its own lock file there; the
// copies are named after the program that wrote them, so the copies of a program that still runs
// are never taken for left behind.
class RecoveryFolder {
 public:
    // Creates the folder (for its owner only) and takes this program's lock; failure() says why
    // neither could be done.
    explicit RecoveryFolder(const QString& path,
                            std::chrono::milliseconds interval = recoveryInterval);
    RecoveryFolder(const RecoveryFolder&) = delete;
    RecoveryFolder& operator=(const RecoveryFolder&) = delete;
    ~RecoveryFolder();

    const QString& path() const { return path_; }
    std::chrono::milliseconds interval() const { return interval_; }
    // Why copies cannot be kept; nothing while they can.
    const std::optional<QString>& failure() const { return failure_; }

    // A name for another copy of this program.
    RecoveryCopyFiles newCopy();
    // The copies of every program that no longer runs, oldest program first.
    std::vector<LeftProgram> leftBehind() const;
    // Moves a copy that cannot be read into the folder's "damaged" folder; where it went.
    QString setAside(const RecoveryCopyFiles& copy) const;

 private:
    QString path_;
    std::chrono::milliseconds interval_;
    QString program_;
    std::unique_ptr<QLockFile> lock_;
    std::optional<QString> failure_;
    int copies_ = 0;
};

// The recovery copy of one document: written through the file store while the document is
// modified, at most one interval after the first unsaved edit and at least one interval apart;
// removed when the document is saved or closed.
class RecoveryCopy final : public QObject {
    Q_OBJECT

 public:
    RecoveryCopy(RecoveryFolder& folder, const io::FileStore& files, ObservationDocument& document,
                 QObject* parent);
    ~RecoveryCopy() override;

    // Writes the copy at once while the document is modified; whether the copy is now current.
    bool writeNow();
    // The copy stays when the document goes: the program is ending on a signal.
    void keep() { kept_ = true; }
    const RecoveryCopyFiles& files() const { return files_; }
    bool written() const { return written_; }

 private:
    void documentChanged();
    void remove();

    const io::FileStore& store_;
    ObservationDocument& document_;
    RecoveryCopyFiles files_;
    QTimer timer_;
    bool written_ = false;
    bool kept_ = false;
};

}  // namespace macularium::ui
