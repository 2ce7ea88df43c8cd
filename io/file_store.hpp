#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>

namespace macularium::io {

// 512 MiB, some 1.9 million observations: far above any real data file, and little enough that
// reading one cannot take the machine's memory.
inline constexpr std::int64_t maxFileSize = std::int64_t{512} << 20;

// What identifies a file's state: another program that rewrites or replaces it changes one of
// these.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    long modifiedNanoseconds = 0;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

struct ReadFile {
    QByteArray bytes;
    // Standard input has the stamp of the file it was redirected from, else all zero.
    FileStamp stamp;
};

// The name under which saveKeepingOld() keeps the file it replaces, for its attempt 0, 1, 2, ...
// until one is free; file is the name of the replaced file (a link's target for a link).
using KeptName = std::function<QByteArray(const QByteArray& file, int attempt)>;

struct KeptSave {
    FileStamp stamp;    // the new file's
    QByteArray keptAs;  // where the old one is; empty when there was none
};

// Whole files read and saved by their names' bytes, for the program and the command-line tool
// alike, with the reason of a failure in Czech. The name "-" is standard input or output.
class FileStore {
 public:
    explicit FileStore(std::int64_t sizeLimit = maxFileSize) : sizeLimit_(sizeLimit) {}

    // A regular file of at most the size limit, or why it cannot be read.
    std::variant<ReadFile, QString> read(const QByteArray& path) const;

    // The first bytes of a regular file, at most that many however long it is (its stamp's size
    // tells), or why it cannot be read. Not standard input.
    std::variant<ReadFile, QString> readStart(const QByteArray& path, std::int64_t most) const;

    // Replaces the file in one step: the bytes go into a temporary beside it (see
    // save_temporaries.hpp), every one confirmed written and synced, which then takes the file's
    // name, permissions and, where this process may set them, owner and group. After a failure
    // the old file is as it was and nothing else is left. The new file's stamp, or why it could
    // not be saved. A folder, a device, a pipe, a file or folder without any write permission, a
    // link to no file and a link that cannot be followed are refused, for the superuser too; a
    // link to a file keeps pointing at it.
    std::variant<FileStamp, QString> save(const QByteArray& path, QByteArrayView bytes) const;

    // As save(), but just before the old file is replaced a copy of it (bytes, permissions,
    // owner and time) is kept under the first free name that keptName gives.
    std::variant<KeptSave, QString> saveKeepingOld(const QByteArray& path, QByteArrayView bytes,
                                                   const KeptName& keptName) const;

    // The file's stamp now; nothing when there is no such file.
    static std::optional<FileStamp> stampOf(const QByteArray& path);

 private:
    std::variant<KeptSave, QString> replace(const QByteArray& path, QByteArrayView bytes,
                                            const KeptName* keptName) const;

    std::int64_t sizeLimit_;
};

// Whether the name is that of a regular file (a link to one counts).
bool isRegularFile(const QByteArray& path);

// Called first thing by a program that reads or writes "-": a standard stream that was closed when
// the program started stays closed to the store (its reads and writes fail), and its number is
// held by /dev/null, so that no file opened later takes it and receives what was meant for it.
void holdStandardStreams();

// The system's reason for a failed file operation, in Czech.
QString czechFileError(int errorNumber);

}  // namespace macularium::io
