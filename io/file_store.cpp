#include "io/file_store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "io/file_name.hpp"
#include "io/save_temporaries.hpp"

#include "core/load_progress.hpp"

namespace macularium::io {

QString czechFileError(int errorNumber) {
    switch (errorNumber) {
        case 0:
            return QStringLiteral("neznámá chyba");
        case ENOENT:
            return QStringLiteral("soubor nebo složka neexistuje");
        case EACCES:
        case EPERM:
            return QStringLiteral("přístup byl odepřen");
        case EISDIR:
            return QStringLiteral("je to složka, ne soubor");
        case ENOTDIR:
            return QStringLiteral("část cesty není složka");
        case ENOSPC:
            return QStringLiteral("na disku není volné místo");
        case EDQUOT:
            return QStringLiteral("byla překročena disková kvóta");
        case EFBIG:
            return QStringLiteral("soubor by byl větší, než systém dovoluje");
        case EROFS:
            return QStringLiteral("disk je jen pro čtení");
        case ENAMETOOLONG:
            return QStringLiteral("jméno souboru je příliš dlouhé");
        case ELOOP:
            return QStringLiteral("odkazy vedou jeden na druhý bez konce");
        case EIO:
            return QStringLiteral("chyba čtení nebo zápisu na zařízení");
        case EMFILE:
        case ENFILE:
            return QStringLiteral("je otevřeno příliš mnoho souborů");
        case ENOMEM:
            return QStringLiteral("nedostatek paměti");
        case EBADF:
            return QStringLiteral("je zavřený");
        default:
            return QStringLiteral("systémová chyba číslo %1").arg(errorNumber);
    }
}

namespace {

std::array<bool, 3> closedAtStart{};

constexpr mode_t anyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t permissionBits = 07777;

// Owns a file descriptor and closes it, unless it was closed and checked before.
class Descriptor {
 public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // 0, or the error of the close: a delayed write error may come only here.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

 private:
    int fd_;
};

FileStamp stampFrom(const struct stat& status) {
    return {status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec,
            status.st_mtim.tv_nsec};
}

QString notARegularFile() {
    return QStringLiteral("není to obyčejný soubor");
}

// size: what the file holds, or nothing for standard input, whose size is not known beforehand.
QString tooLarge(std::optional<std::int64_t> size, std::int64_t limit) {
    const QString most = QString::number(limit);
    const QString mebibytes = QString::number(limit >> 20);
    if (size) {
        return QStringLiteral("soubor má %1 bajtů, otevřít lze nejvýše %2 bajtů (%3 MiB)")
            .arg(QString::number(*size), most, mebibytes);
    }
    return QStringLiteral("vstup je delší než %1 bajtů (%2 MiB)").arg(most, mebibytes);
}

// Hands every byte up to the end to take(), piece by piece; more than limit bytes is refused.
// With progress, the bytes read are counted as they come, and a cancel stops the reading.
std::optional<QString> readPieces(int fd, std::optional<std::int64_t> size, std::int64_t limit,
                                  const FileStore::Pieces& take, LoadProgress* progress = nullptr) {
    constexpr std::size_t chunk = std::size_t{1} << 16;
    std::array<char, chunk> piece;  // read() writes it before it is used
    std::int64_t total = 0;
    if (progress != nullptr) {
        progress->bytes = static_cast<std::size_t>(size.value_or(0));
    }
    for (;;) {
        if (progress != nullptr && progress->cancelled) {
            return QStringLiteral("čtení bylo zrušeno");
        }
        const ssize_t count = ::read(fd, piece.data(), chunk);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return czechFileError(errno);
        }
        if (count == 0) {
            return std::nullopt;
        }
        total += count;
        if (total > limit) {
            return tooLarge(size ? std::optional<std::int64_t>(total) : std::nullopt, limit);
        }
        take(QByteArrayView(piece.data(), count));
        if (progress != nullptr) {
            progress->bytesRead = static_cast<std::size_t>(total);
        }
    }
}

// 0, or the error that stopped the writing. Every byte is handed to the system here, unbuffered.
int writeAll(int fd, QByteArrayView bytes) {
    constexpr qsizetype mostAtOnce = qsizetype{1} << 30;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t count =
            ::write(fd, bytes.data() + done,
                    static_cast<std::size_t>(std::min(bytes.size() - done, mostAtOnce)));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (count == 0) {
            return EIO;
        }
        done += count;
    }
    return 0;
}

// The file a name leads to, links followed one by one, so that the file is replaced and the links
// stay; why it cannot be saved when a link leads nowhere or cannot be followed. A name of no file
// at all is a new file.
std::variant<QByteArray, QString> linkTarget(const QByteArray& path) {
    constexpr int mostLinks = 40;  // as the system follows them
    QByteArray name = path;
    for (int links = 0; links <= mostLinks; ++links) {
        struct stat status {};
        if (::lstat(name.constData(), &status) != 0) {
            if (links == 0) {
                return name;  // the checks of the save say what is wrong with it
            }
            if (errno == ENOENT) {
                return QStringLiteral("odkaz %1 vede na neexistující soubor").arg(shownName(path));
            }
            return czechFileError(errno);
        }
        if (!S_ISLNK(status.st_mode)) {
            return name;
        }
        QByteArray target(std::max<qsizetype>(status.st_size, 1) + 1, Qt::Uninitialized);
        const ssize_t length =
            ::readlink(name.constData(), target.data(), static_cast<std::size_t>(target.size()));
        if (length < 0) {
            return czechFileError(errno);
        }
        if (length >= target.size()) {
            return czechFileError(EAGAIN);  // the link changed while it was read
        }
        target.truncate(length);
        // A relative link is relative to its own folder, spelt as the name spells it: no
        // realpath(), which fails for a working folder longer than PATH_MAX.
        name = target.startsWith('/') ? target : name.left(name.lastIndexOf('/') + 1) + target;
    }
    return czechFileError(ELOOP);
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// A new file beside the target, that no other program has open, held from before it exists.
int createTemporary(const QByteArray& target, mode_t mode, QByteArray& name, HeldTemporary& held) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryNameFor(target);
        held.hold(name);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            return fd;
        }
        const int error = errno;
        held.release();  // another file's name, or none made
        if (error != EEXIST) {
            errno = error;
            return -1;
        }
    }
    return -1;
}

// The old file's owner and group on the new one, as far as this process may set them: the
// superuser both, the owner a group it belongs to. What it may not set stays its own.
void takeOwner(int fd, const struct stat& old) {
    // Where neither may be set the new file stays this process's own: no save fails for it.
    [[maybe_unused]] const bool taken = ::fchown(fd, old.st_uid, old.st_gid) == 0 ||
                                        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

// 0, or why the folder's entry for the renamed file could not be made lasting.
int syncFolder(const QByteArray& folder) {
    const Descriptor dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) {
        return errno;
    }
    // Some file systems cannot sync a folder at all; that is no failure of this save.
    return ::fsync(dir.get()) == 0 || errno == EINVAL ? 0 : errno;
}

struct RegularFile {
    std::unique_ptr<Descriptor> descriptor;
    struct stat status;
};

// The file open for reading, when it is a regular file: a folder, a device or a pipe is refused.
std::variant<RegularFile, QString> openRegularFile(const QByteArray& path) {
    // Not blocking: opening a pipe would otherwise wait for a writer, and a pipe is refused.
    auto file = std::make_unique<Descriptor>(
        ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file->get() < 0) {
        return czechFileError(errno);
    }
    struct stat status {};
    if (::fstat(file->get(), &status) != 0) {
        return czechFileError(errno);
    }
    if (S_ISDIR(status.st_mode)) {
        return czechFileError(EISDIR);
    }
    if (!S_ISREG(status.st_mode)) {
        return notARegularFile();  // a device or a pipe could be endless
    }
    return RegularFile{std::move(file), status};
}

// A copy of the old file under the first free name keptName gives, written as a save writes it:
// into a temporary first, so that no part of a copy ever has the name. The name, or why no copy
// could be made.
std::variant<QByteArray, QString> keepCopy(const QByteArray& target, const struct stat& old,
                                           std::int64_t limit, const KeptName& keptName) {
    const Descriptor original(::open(target.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (original.get() < 0) {
        return czechFileError(errno);
    }
    QByteArray contents;
    try {
        contents.reserve(static_cast<qsizetype>(old.st_size) + 1);
        if (auto failure =
                readPieces(original.get(), old.st_size, limit,
                           [&contents](QByteArrayView piece) { contents.append(piece); })) {
            return *failure;
        }
    } catch (const std::bad_alloc&) {
        return czechFileError(ENOMEM);
    }
    const QByteArray first = keptName(target, 0);
    QByteArray temporary;
    HeldTemporary held;
    Descriptor copy(createTemporary(first, old.st_mode & 0777, temporary, held));
    if (copy.get() < 0) {
        return czechFileError(errno);
    }
    const auto failed = [&temporary](int error) {
        ::unlink(temporary.constData());
        return czechFileError(error);
    };
    takeOwner(copy.get(), old);
    if (::fchmod(copy.get(), old.st_mode & permissionBits) != 0) {
        return failed(errno);
    }
    if (const int error = writeAll(copy.get(), contents)) {
        return failed(error);
    }
    const std::array<timespec, 2> times{old.st_atim, old.st_mtim};
    ::futimens(copy.get(), times.data());  // the old time is a courtesy: no save fails for it
    if (::fsync(copy.get()) != 0) {
        return failed(errno);
    }
    if (const int error = copy.close()) {
        return failed(error);
    }
    constexpr int attempts = 1000;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const QByteArray name = attempt == 0 ? first : keptName(target, attempt);
        if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, name.constData(),
                        RENAME_NOREPLACE) == 0) {
            return name;
        }
        if (errno == EINVAL) {
            // A file system that cannot refuse to replace: the name is looked at first.
            struct stat taken {};
            if (::lstat(name.constData(), &taken) != 0 && errno == ENOENT) {
                return ::rename(temporary.constData(), name.constData()) == 0
                           ? std::variant<QByteArray, QString>(name)
                           : failed(errno);
            }
        } else if (errno != EEXIST) {
            return failed(errno);
        }
    }
    return failed(EEXIST);
}

}  // namespace

bool isRegularFile(const QByteArray& path) {
    struct stat status {};
    return ::stat(path.constData(), &status) == 0 && S_ISREG(status.st_mode);
}

void holdStandardStreams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            closedAtStart[static_cast<std::size_t>(fd)] = true;
            const int held = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
            if (held >= 0 && held != fd) {
                ::close(held);  // a lower number was free: nothing to hold
            }
        }
    }
}

std::variant<ReadFile, QString> FileStore::read(const QByteArray& path,
                                                LoadProgress* progress) const {
    QByteArray bytes;
    FileStamp stamp;
    try {
        auto read = readInPieces(
            path, [&bytes](QByteArrayView piece) { bytes.append(piece); },
            [&bytes](std::int64_t size) { bytes.reserve(size + 1); }, progress);
        if (auto* reason = std::get_if<QString>(&read)) {
            return *reason;
        }
        stamp = std::get<FileStamp>(read);
    } catch (const std::bad_alloc&) {
        return czechFileError(ENOMEM);
    }
    return ReadFile{std::move(bytes), stamp};
}

std::variant<FileStamp, QString> FileStore::readInPieces(
    const QByteArray& path, const Pieces& take, const std::function<void(std::int64_t)>& sizeKnown,
    LoadProgress* progress) const {
    if (path == "-") {
        if (closedAtStart[STDIN_FILENO]) {
            return czechFileError(EBADF);
        }
        // A file redirected in is known by its stamp, as by its name: a save onto it is a save
        // onto the input.
        struct stat status {};
        const bool redirected = ::fstat(STDIN_FILENO, &status) == 0 && S_ISREG(status.st_mode);
        if (auto failure = readPieces(STDIN_FILENO, std::nullopt, sizeLimit_, take, progress)) {
            return *failure;
        }
        return redirected ? stampFrom(status) : FileStamp{};
    }
    auto file = openRegularFile(path);
    if (auto* reason = std::get_if<QString>(&file)) {
        return *reason;
    }
    const RegularFile& opened = std::get<RegularFile>(file);
    if (opened.status.st_size > sizeLimit_) {
        return tooLarge(opened.status.st_size, sizeLimit_);
    }
    if (sizeKnown) {
        sizeKnown(opened.status.st_size);
    }
    if (auto failure = readPieces(opened.descriptor->get(), opened.status.st_size, sizeLimit_, take,
                                  progress)) {
        return *failure;
    }
    return stampFrom(opened.status);
}

std::variant<ReadFile, QString> FileStore::readStart(const QByteArray& path,
                                                     std::int64_t most) const {
    auto file = openRegularFile(path);
    if (auto* reason = std::get_if<QString>(&file)) {
        return *reason;
    }
    const RegularFile& opened = std::get<RegularFile>(file);
    try {
        QByteArray bytes(
            static_cast<qsizetype>(std::min<std::int64_t>(most, opened.status.st_size)),
            Qt::Uninitialized);
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t count = ::read(opened.descriptor->get(), bytes.data() + done,
                                         static_cast<std::size_t>(bytes.size() - done));
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count < 0) {
                return czechFileError(errno);
            }
            if (count == 0) {
                break;  // cut short meanwhile
            }
            done += count;
        }
        bytes.resize(done);
        return ReadFile{std::move(bytes), stampFrom(opened.status)};
    } catch (const std::bad_alloc&) {
        return czechFileError(ENOMEM);
    }
}

std::variant<FileStamp, QString> FileStore::save(const QByteArray& path,
                                                 QByteArrayView bytes) const {
    auto saved = replace(path, bytes, nullptr);
    if (auto* reason = std::get_if<QString>(&saved)) {
        return *reason;
    }
    return std::get<KeptSave>(saved).stamp;
}

std::variant<KeptSave, QString> FileStore::saveKeepingOld(const QByteArray& path,
                                                          QByteArrayView bytes,
                                                          const KeptName& keptName) const {
    return replace(path, bytes, &keptName);
}

std::variant<KeptSave, QString> FileStore::replace(const QByteArray& path, QByteArrayView bytes,
                                                   const KeptName* keptName) const {
    if (path == "-") {
        if (closedAtStart[STDOUT_FILENO]) {
            return czechFileError(EBADF);
        }
        if (const int error = writeAll(STDOUT_FILENO, bytes)) {
            return czechFileError(error);
        }
        return KeptSave{};
    }
    const auto followed = linkTarget(path);
    if (const auto* reason = std::get_if<QString>(&followed)) {
        return *reason;
    }
    const QByteArray& target = std::get<QByteArray>(followed);
    struct stat existing {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (!exists && errno != ENOENT) {
        return czechFileError(errno);
    }
    if (exists) {
        if (S_ISDIR(existing.st_mode)) {
            return czechFileError(EISDIR);
        }
        if (!S_ISREG(existing.st_mode)) {
            return notARegularFile();
        }
        // The permission bits, not access() alone: the superuser could write it, but its owner
        // said no.
        if ((existing.st_mode & anyWrite) == 0) {
            return QStringLiteral("soubor je jen pro čtení");
        }
        if (::access(target.constData(), W_OK) != 0) {
            return czechFileError(errno);
        }
    }
    const QByteArray folder = folderOf(target);
    struct stat folderStatus {};
    if (::stat(folder.constData(), &folderStatus) != 0) {
        return czechFileError(errno);
    }
    if (!S_ISDIR(folderStatus.st_mode)) {
        return czechFileError(ENOTDIR);
    }
    if ((folderStatus.st_mode & anyWrite) == 0) {
        return QStringLiteral("složka je jen pro čtení");
    }
    removeStaleTemporaries(folder);

    const mode_t mode = exists ? existing.st_mode & permissionBits : 0666;
    QByteArray temporary;
    HeldTemporary held;
    Descriptor file(createTemporary(target, mode & 0777, temporary, held));
    if (file.get() < 0) {
        return czechFileError(errno);
    }
    KeptSave saved;
    const auto failed = [&temporary, &saved](const QString& reason) {
        ::unlink(temporary.constData());
        if (!saved.keptAs.isEmpty()) {
            ::unlink(saved.keptAs.constData());  // the old file is still there
        }
        return reason;
    };
    const auto failedWith = [&failed](int error) { return failed(czechFileError(error)); };
    if (exists) {
        takeOwner(file.get(), existing);
        // The creation mask may have taken bits the old file had, and a new owner takes the
        // set-user and set-group bits.
        if (::fchmod(file.get(), mode) != 0) {
            return failedWith(errno);
        }
    }
    if (const int error = writeAll(file.get(), bytes)) {
        return failedWith(error);
    }
    if (::fsync(file.get()) != 0) {
        return failedWith(errno);
    }
    struct stat written {};
    if (::fstat(file.get(), &written) != 0) {
        return failedWith(errno);
    }
    if (const int error = file.close()) {
        return failedWith(error);
    }
    if (exists && keptName != nullptr) {
        auto kept = keepCopy(target, existing, sizeLimit_, *keptName);
        if (const auto* reason = std::get_if<QString>(&kept)) {
            return failed(*reason);
        }
        saved.keptAs = std::get<QByteArray>(kept);
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        return failedWith(errno);
    }
    saved.stamp = stampFrom(written);
    // The new file has its name; a failure from here on leaves the new bytes, not the old.
    if (const int error = syncFolder(folder)) {
        return czechFileError(error);
    }
    return saved;
}

std::optional<FileStamp> FileStore::stampOf(const QByteArray& path) {
    struct stat status {};
    if (::stat(path.constData(), &status) != 0) {
        return std::nullopt;
    }
    return stampFrom(status);
}

}  // namespace macularium::io
