/*
 * Reads whole files into memory and replaces whole files in one step, with a Czech reason as the
 * result when either fails. Both ways first turn away whatever exists at the path but is not a
 * regular file, then clear errno and translate what the failed Qt call left in it. Saving goes
 * through QSaveFile, so the bytes reach a temporary file that takes the target's place only at
 * commit.
 */
#include "ui/drawing/file_store.hpp"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace macularium::ui {

QString czechFileError(int errorNumber) {
    switch (errorNumber) {
        // The callers clear errno first, so zero means that the operation failed without a system
        // error.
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
        case EROFS:
            return QStringLiteral("disk je jen pro čtení");
        case ENAMETOOLONG:
            return QStringLiteral("jméno souboru je příliš dlouhé");
        case EIO:
            return QStringLiteral("chyba čtení nebo zápisu na zařízení");
        case EMFILE:
        case ENFILE:
            return QStringLiteral("je otevřeno příliš mnoho souborů");
        default:
            return QStringLiteral("systémová chyba číslo %1").arg(errorNumber);
    }
}

namespace {

// A device, a pipe or a socket is neither read as data nor replaced by a saved file.
std::optional<QString> notARegularFile(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) {
        return czechFileError(EISDIR);
    }
    // A path where nothing exists passes, so save can create a new file and read gets ENOENT from
    // open.
    if (info.exists() && !info.isFile()) {
        return QStringLiteral("není to obyčejný soubor");
    }
    return std::nullopt;
}

}  // namespace

std::variant<QByteArray, QString> FileStore::read(const QString& path) const {
    if (auto refused = notARegularFile(path)) {
        return *refused;
    }
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        return czechFileError(errno);
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return czechFileError(errno);
    }
    return bytes;
}

std::optional<QString> FileStore::save(const QString& path, const QByteArray& bytes) const {
    if (auto refused = notARegularFile(path)) {
        return refused;
    }
    // The permission bits, not access(): the superuser could write it, but its owner said no.
    constexpr auto anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    const QFileInfo existing(path);
    // Mode 0444 is refused here, while 0464 goes on because one write bit is enough.
    if (existing.exists() && (existing.permissions() & anyWrite) == 0) {
        return QStringLiteral("soubor je jen pro čtení");
    }
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        return czechFileError(errno);
    }
    if (!writeContents(file, bytes)) {
        // Taken before cancelWriting, since a later call may overwrite errno.
        const int error = errno;
        file.cancelWriting();
        return czechFileError(error);
    }
    if (!file.commit()) {
        return czechFileError(errno);
    }
    return std::nullopt;
}

bool FileStore::writeContents(QSaveFile& file, const QByteArray& bytes) const {
    // A failed write gives -1 and a short one a smaller count, so neither equals the size; an
    // empty array gives 0 == 0 and succeeds.
    return file.write(bytes) == bytes.size();
}

}  // namespace macularium::ui
