#include "ui/shell/desktop_settings.hpp"

#include <QStandardPaths>

#include <cstdio>

#include "io/file_name.hpp"
#include "io/file_store.hpp"

namespace macularium::ui {

namespace {

const QString lastFolderKey = QStringLiteral("files/lastFolder");
const QString recentFilesKey = QStringLiteral("files/recent");
const QString geometryKey = QStringLiteral("frame/geometry");

// Where QSettings keeps the user's file of a program on Linux.
QString settingsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/macularium/macularium.conf");
}

}  // namespace

// Under a lower-case folder, as Linux programs keep theirs. QSettings would wait for ever on a
// pipe, and write over a device.
DesktopSettings::DesktopSettings() {
    const QByteArray file = io::nameBytes(settingsFile());
    if (io::FileStore::stampOf(file) && !io::isRegularFile(file)) {
        const QByteArray line = QStringLiteral(
                                    "macularium: soubor nastavení %1 není obyčejný "
                                    "soubor; nastavení se nenačte ani neuloží\n")
                                    .arg(io::shownName(file))
                                    .toUtf8();
        std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
        return;
    }
    settings_.emplace(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("macularium"),
                      QStringLiteral("macularium"));
}

QVariant DesktopSettings::value(const QString& key) const {
    return settings_ ? settings_->value(key) : ignored_.value(key);
}

void DesktopSettings::setValue(const QString& key, const QVariant& value) {
    if (settings_) {
        settings_->setValue(key, value);
    } else {
        ignored_.insert(key, value);
    }
}

QString DesktopSettings::lastFolder() const {
    return value(lastFolderKey).toString();
}

void DesktopSettings::setLastFolder(const QString& folder) {
    setValue(lastFolderKey, folder);
}

QByteArray DesktopSettings::frameGeometry() const {
    return value(geometryKey).toByteArray();
}

void DesktopSettings::setFrameGeometry(const QByteArray& geometry) {
    setValue(geometryKey, geometry);
}

QStringList DesktopSettings::recentFiles() const {
    return value(recentFilesKey).toStringList();
}

void DesktopSettings::setRecentFiles(const QStringList& paths) {
    setValue(recentFilesKey, paths);
}

}  // namespace macularium::ui
