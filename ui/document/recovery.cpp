/*
 * Keeps copies of unsaved observations in a private folder, so that they outlive a program that
 * ends abruptly. RecoveryCopy listens to a document and, an interval after a change, writes the
 * data and beside it a short text naming the user's file and its stamp; both go once the data is
 * no longer modified. RecoveryFolder names the copies after a random id of the run and holds a
 * lock of that id. A later run lists the copies of each id whose lock it can take.
 */
#include "ui/document/recovery.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <new>
#include <variant>

#include "core/data_file.hpp"
#include "io/file_name.hpp"
#include "ui/document/observation_document.hpp"

namespace macularium::ui {

namespace {

constexpr QByteArrayView signatureLine = "Macularium recovery copy 1";
// Each key ends in its space, so cutting off the key's length leaves the bare value.
constexpr QByteArrayView writtenKey = "written ";
constexpr QByteArrayView stampKey = "stamp ";
constexpr QByteArrayView nameKey = "name ";
const QString lockSuffix = QStringLiteral(".lock");
const QString damagedFolder = QStringLiteral("damaged");

// A whole decimal number, or nothing.
template <typename Number>
std::optional<Number> numberOf(const QByteArray& text) {
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    // Negative numbers must go before the casts: -1 would become 18446744073709551615, which fits
    // an unsigned 64-bit Number. After that, comparing as unsigned is right for signed and
    // unsigned types alike.
    if (!ok || value < 0 ||
        static_cast<qulonglong>(value) >
            static_cast<qulonglong>(std::numeric_limits<Number>::max())) {
        return std::nullopt;
    }
    return static_cast<Number>(value);
}

std::optional<io::FileStamp> stampOf(const QByteArray& text) {
    // The order is that of recoveryMetadata: "2049 77 512 861000000 0" is device 2049, inode 77,
    // size 512, then seconds and nanoseconds. split keeps empty fields, so a doubled space gives
    // six and the stamp is refused.
    const QList<QByteArray> fields = text.split(' ');
    if (fields.size() != 5) {
        return std::nullopt;
    }
    const auto device = numberOf<dev_t>(fields[0]);
    const auto inode = numberOf<ino_t>(fields[1]);
    const auto size = numberOf<std::int64_t>(fields[2]);
    const auto seconds = numberOf<std::int64_t>(fields[3]);
    const auto nanoseconds = numberOf<long>(fields[4]);
    if (!device || !inode || !size || !seconds || !nanoseconds) {
        return std::nullopt;
    }
    return io::FileStamp{*device, *inode, *size, *seconds, *nanoseconds};
}

// The program a copy's or lock's name belongs to: what stands before the first '-' or '.'.
QString programOf(const QString& fileName) {
    // "ab12-3.zor", "ab12-3.meta" and "ab12.lock" all give "ab12". The ids are plain hexadecimal
    // digits, so neither separator can occur inside one. A name that begins with a separator gives
    // an empty string, which leftBehind skips.
    qsizetype end = 0;
    while (end < fileName.size() && fileName[end] != u'-' && fileName[end] != u'.') {
        ++end;
    }
    return fileName.first(end);
}

}  // namespace

QByteArray recoveryMetadata(const RecoveryCopyInfo& info) {
    // The lines come in a fixed order, signature, time, stamp if there is one, name, and
    // parseRecoveryMetadata accepts no other.
    QByteArray bytes = signatureLine.toByteArray() + '\n';
    bytes +=
        writtenKey.toByteArray() + info.written.toUTC().toString(Qt::ISODate).toLatin1() + '\n';
    if (info.stamp) {
        const io::FileStamp& stamp = *info.stamp;
        bytes += stampKey.toByteArray() +
                 QByteArray::number(static_cast<qulonglong>(stamp.device)) + ' ' +
                 QByteArray::number(static_cast<qulonglong>(stamp.inode)) + ' ' +
                 QByteArray::number(stamp.size) + ' ' + QByteArray::number(stamp.modifiedSeconds) +
                 ' ' + QByteArray::number(stamp.modifiedNanoseconds) + '\n';
    }
    // Every byte of the name kept, whatever it is: a newline too.
    bytes += nameKey.toByteArray() + info.fileName.toPercentEncoding("/") + '\n';
    return bytes;
}

std::optional<RecoveryCopyInfo> parseRecoveryMetadata(QByteArrayView bytes) {
    // A text cut off before its last newline is refused. The newline is then chopped, or split
    // would add an empty last line.
    if (!bytes.endsWith('\n')) {
        return std::nullopt;
    }
    QList<QByteArray> lines = bytes.chopped(1).toByteArray().split('\n');
    // The size is tested first, so that the three lines taken or looked at below exist. takeFirst
    // also removes the signature while comparing it.
    if (lines.size() < 3 || lines.takeFirst() != signatureLine) {
        return std::nullopt;
    }
    RecoveryCopyInfo info;
    const QByteArray written = lines.takeFirst();
    if (!written.startsWith(writtenKey)) {
        return std::nullopt;
    }
    info.written =
        QDateTime::fromString(QString::fromLatin1(written.mid(writtenKey.size())), Qt::ISODate);
    if (!info.written.isValid()) {
        return std::nullopt;
    }
    if (lines.front().startsWith(stampKey)) {
        info.stamp = stampOf(lines.takeFirst().mid(stampKey.size()));
        if (!info.stamp) {
            return std::nullopt;
        }
    }
    // Just the name may be left, so an unknown or repeated line refuses the whole text. With a
    // stamp but no name the list is empty here, and the size test keeps front() from being
    // reached.
    if (lines.size() != 1 || !lines.front().startsWith(nameKey)) {
        return std::nullopt;
    }
    info.fileName = QByteArray::fromPercentEncoding(lines.front().mid(nameKey.size()));
    return info;
}

QString defaultRecoveryFolder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // An unset or empty variable counts as not absolute too, and falls back to the home folder.
    if (!QDir::isAbsolutePath(state)) {
        state = QDir::homePath() + QStringLiteral("/.local/state");
    }
    return QDir::cleanPath(state + QStringLiteral("/macularium/recovery"));
}

std::chrono::milliseconds recoveryIntervalFromEnvironment() {
    bool ok = false;
    const int shortened = qEnvironmentVariableIntValue("MACULARIUM_RECOVERY_INTERVAL_MS", &ok);
    if (!ok || shortened <= 0) {
        return recoveryInterval;
    }
    // The variable can only shorten the interval; a longer value has no effect.
    return std::min(recoveryInterval, std::chrono::milliseconds(shortened));
}

RecoveryFolder::RecoveryFolder(const QString& path, std::chrono::milliseconds interval)
    : path_(QDir::cleanPath(path)),
      interval_(interval),
      program_(QUuid::createUuid().toString(QUuid::Id128)) {
    if (!QDir().mkpath(path_)) {
        failure_ = QStringLiteral("složku nelze vytvořit");
        return;
    }
    // The copies hold the user's observations: no one else reads them.
    QFile::setPermissions(path_,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The lock has to be held as long as this run has copies: a run that can take it treats them
    // as left behind.
    lock_ = std::make_unique<QLockFile>(QDir(path_).filePath(program_ + lockSuffix));
    if (!lock_->tryLock(0)) {
        lock_.reset();
        failure_ = QStringLiteral("zámek ve složce nelze vytvořit");
    }
}

RecoveryFolder::~RecoveryFolder() = default;

RecoveryCopyFiles RecoveryFolder::newCopy() {
    // The count rises with each call, so documents open in the same run get different names.
    return {QDir(path_).filePath(QStringLiteral("%1-%2").arg(program_).arg(++copies_))};
}

std::vector<LeftProgram> RecoveryFolder::leftBehind() const {
    const QDir folder(path_);
    QMap<QString, QStringList> bases;  // by program
    for (const QString& name : folder.entryList(
             {QStringLiteral("*.zor"), QStringLiteral("*.meta"), QStringLiteral("*") + lockSuffix},
             QDir::Files | QDir::Hidden, QDir::Name)) {
        const QString program = programOf(name);
        if (program.isEmpty() || program == program_) {
            continue;
        }
        // A lock file without copies still makes an entry here. Its lock is taken below and let go
        // at the end of that round, which removes the leftover file.
        QStringList& programBases = bases[program];
        if (!name.endsWith(lockSuffix)) {
            // Only the last extension is cut, so the data and the metadata of a copy share one
            // base and are listed once. Either file alone is enough to list it.
            const QString base = folder.filePath(QFileInfo(name).completeBaseName());
            if (!programBases.contains(base)) {
                programBases << base;
            }
        }
    }
    std::vector<LeftProgram> left;
    for (auto program = bases.cbegin(); program != bases.cend(); ++program) {
        auto lock = std::make_unique<QLockFile>(folder.filePath(program.key() + lockSuffix));
        // Only a program that no longer runs leaves its lock to another; however old the lock.
        lock->setStaleLockTime(0);
        // A lock that cannot be had at once means, as a rule, a program still running, whose
        // copies are its own.
        if (!lock->tryLock(0)) {
            continue;
        }
        // The lock moves along with the copies, so no other run can claim them while the caller
        // holds the result.
        LeftProgram leftProgram{std::move(lock), {}};
        for (const QString& base : program.value()) {
            leftProgram.copies.push_back({base});
        }
        if (!leftProgram.copies.empty()) {
            left.push_back(std::move(leftProgram));
        }
    }
    return left;
}

QString RecoveryFolder::setAside(const RecoveryCopyFiles& copy) const {
    const QDir folder(path_);
    // leftBehind looks only at files directly in the recovery folder, so a copy moved to this
    // subfolder is not listed again.
    folder.mkpath(damagedFolder);
    const QDir damaged(folder.filePath(damagedFolder));
    for (const QString& file : {copy.data(), copy.metadata()}) {
        if (QFileInfo::exists(file)) {
            QFile::rename(file, damaged.filePath(QFileInfo(file).fileName()));
        }
    }
    return damaged.path();
}

RecoveryCopy::RecoveryCopy(RecoveryFolder& folder, const io::FileStore& files,
                           ObservationDocument& document, QObject* parent)
    : QObject(parent), store_(files), document_(document), files_(folder.newCopy()) {
    timer_.setSingleShot(true);
    timer_.setInterval(folder.interval());
    connect(&timer_, &QTimer::timeout, this, &RecoveryCopy::writeNow);
    connect(&document_, &ObservationDocument::changed, this, &RecoveryCopy::documentChanged);
    // The document may have been modified before the connection was made, as new data is from the
    // start, so its state is looked at once by hand.
    documentChanged();
}

RecoveryCopy::~RecoveryCopy() {
    // A program that crashes never gets here, which is how its files remain for the next run.
    if (!kept_) {
        remove();
    }
}

// Every change while the document is modified is written by the next copy: at the latest one
// interval from now, and never sooner than one interval after the last.
void RecoveryCopy::documentChanged() {
    if (!document_.dataModified()) {
        timer_.stop();
        remove();
    } else if (!timer_.isActive()) {
        // A running timer is not restarted, or steady editing would put the copy off forever. With
        // an interval of 60 s, edits at 0, 20 and 50 s are all in the copy written at 60 s.
        timer_.start();
    }
}

bool RecoveryCopy::writeNow() {
    // Called before the timer ran out, this would otherwise be followed by a second write of the
    // same data.
    timer_.stop();
    if (!document_.dataModified() || document_.observations().empty()) {
        return true;
    }
    RecoveryCopyInfo info{{}, std::nullopt, QDateTime::currentDateTimeUtc()};
    // Data read from standard input has no file to return to.
    if (const auto& known = document_.knownFile(); known && known->stamp != io::FileStamp{}) {
        info.fileName = known->path;
        info.stamp = known->stamp;
    }
    std::variant<io::FileStamp, QString> saved;
    try {
        const std::vector<std::uint8_t> bytes = writeDataFile(document_.observations());
        saved = store_.save(io::nameBytes(files_.data()),
                            QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
        if (std::holds_alternative<io::FileStamp>(saved)) {
            // Set before the metadata is written, so that remove() deletes the data file even when
            // the metadata fails. The second save reuses the variable, and its failure is reported
            // like the first one's.
            written_ = true;
            saved = store_.save(io::nameBytes(files_.metadata()), recoveryMetadata(info));
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory becomes a reason text like a failed save, and takes the same path
        // to the retry.
        saved = io::czechFileError(ENOMEM);
    }
    if (const auto* reason = std::get_if<QString>(&saved)) {
        // The window still holds every edit; the copy is tried again an interval later.
        qWarning("Záložní kopii %s nelze uložit: %s", qUtf8Printable(files_.data()),
                 qUtf8Printable(*reason));
        timer_.start();
        return false;
    }
    return true;
}

void RecoveryCopy::remove() {
    if (written_) {
        // The reverse of the order of writing: if the program ends between the two steps, the data
        // file is the one that stays.
        QFile::remove(files_.metadata());
        QFile::remove(files_.data());
        written_ = false;
    }
}

}  // namespace macularium::ui
