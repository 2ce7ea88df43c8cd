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
#include <unistd.h>

#include <csignal>
#include <cstddef>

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
