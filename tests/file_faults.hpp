#pragma once

// Real failures of the file system for the tests of saving: a file size limit, a disk that is
// really full, and what a failed save may leave behind. No fake store: the code under test meets
// the system's own errors.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace macularium::test {

// Lowers this process's file size limit while it lives, with SIGXFSZ ignored: a write beyond the
// limit then fails with EFBIG, as on a system whose limit is that low (`ulimit -f`).
class FileSizeLimit {
 public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = old_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// A tmpfs of the given size on a folder of its own, mounted while it lives: a small disk that
// really fills up. Only the superuser can mount one; mounted() says whether it is there.
class SmallDisk {
 public:
    explicit SmallDisk(std::size_t bytes) {
        if (geteuid() == 0) {
            const QByteArray options = "size=" + QByteArray::number(qulonglong(bytes));
            mounted_ = mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", 0,
                             options.constData()) == 0;
        }
    }
    ~SmallDisk() {
        if (mounted_) {
            umount(QFile::encodeName(folder_.path()).constData());
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString filePath(const QString& name) const { return folder_.filePath(name); }

    // Takes every block that is left, so that the next write finds no room.
    void fill() const {
        QFile filler(filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            return;
        }
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        // The last partial block.
        while (filler.write("x", 1) == 1) {
        }
    }

    // The names in the disk's folder apart from the filler, hidden ones too.
    QStringList entries() const {
        QStringList names =
            QDir(folder_.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("filler"));
        return names;
    }

 private:
    QTemporaryDir folder_;
    bool mounted_ = false;
};

// File sizes each with a file size limit below it: below, at and beyond the 16 KiB that Qt's
// buffered saving kept before writing.
struct SizeLimitCase {
    std::size_t fileSize;
    rlim_t limit;
};
inline constexpr SizeLimitCase sizeLimitCases[] = {
    {205, 100}, {8 * 1024, 4096}, {16 * 1024, 12 * 1024}, {100 * 1024, 64 * 1024}};

// Removes, when it goes, the files of the given names: names that are not UTF-8, which a
// QTemporaryDir decodes when it empties its folder and then cannot remove, so that folder and the
// files would stay behind.
class RemovedAtEnd {
 public:
    explicit RemovedAtEnd(std::vector<QByteArray> names) : names_(std::move(names)) {}
    RemovedAtEnd(const RemovedAtEnd&) = delete;
    RemovedAtEnd& operator=(const RemovedAtEnd&) = delete;
    ~RemovedAtEnd() {
        for (const QByteArray& name : names_) {
            unlink(name.constData());
        }
    }

 private:
    std::vector<QByteArray> names_;
};

inline void writeFile(const QString& path, const QByteArray& bytes);

// A target that saving refuses and must leave as it was (type, bytes, mode, nothing beside it).
struct RefusedTarget {
    const char* what;
    std::function<QString(const QString& folder)> make;  // makes it in the folder: its name
    QString reason;
    bool needsSuperuser = false;  // only the superuser makes device nodes
};

// Each refused target, named with the given extension; a file among them holds oldBytes.
inline std::vector<RefusedTarget> refusedTargets(const QString& extension,
                                                 const QByteArray& oldBytes) {
    const auto bytes = [](const QString& name) { return QFile::encodeName(name); };
    return {
        {"a pipe",
         [=](const QString& f) {
             const QString name = f + QStringLiteral("/roura") + extension;
             mkfifo(bytes(name).constData(), 0644);
             return name;
         },
         QStringLiteral("není to obyčejný soubor")},
        {"a device node",
         [=](const QString& f) {
             const QString name = f + QStringLiteral("/null") + extension;
             mknod(bytes(name).constData(), S_IFCHR | 0666, makedev(1, 3));
             return name;
         },
         QStringLiteral("není to obyčejný soubor"), true},
        {"a folder",
         [=](const QString& f) {
             QDir(f).mkdir(QStringLiteral("slozka") + extension);
             return f + QStringLiteral("/slozka") + extension;
         },
         QStringLiteral("je to složka, ne soubor")},
        {"a file without any write permission",
         [=](const QString& f) {
             const QString name = f + QStringLiteral("/jen_cteni") + extension;
             writeFile(name, oldBytes);
             chmod(bytes(name).constData(), 0444);
             return name;
         },
         QStringLiteral("soubor je jen pro čtení")},
        {"a file in a folder without any write permission",
         [=](const QString& f) {
             QDir(f).mkdir(QStringLiteral("zamcena"));
             const QString name = f + QStringLiteral("/zamcena/data") + extension;
             writeFile(name, oldBytes);
             chmod(bytes(f + QStringLiteral("/zamcena")).constData(), 0555);
             return name;
         },
         QStringLiteral("složka je jen pro čtení")},
        {"a file where a folder should be",
         [=](const QString& f) {
             writeFile(f + QStringLiteral("/soubor"), oldBytes);
             return f + QStringLiteral("/soubor/data") + extension;
         },
         QStringLiteral("část cesty není složka")},
    };
}

// The names in a folder, hidden ones too: a temporary file a failed save left behind shows here.
inline QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// The bytes of a regular file; nothing for anything else (a pipe would wait for a writer).
inline QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                      : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
}

}  // namespace macularium::test
