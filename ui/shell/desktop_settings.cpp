#include "ui/shell/desktop_settings.hpp"

namespace macularium::ui {

namespace {

const QString lastFolderKey = QStringLiteral("files/lastFolder");
const QString recentFilesKey = QStringLiteral("files/recent");
const QString geometryKey = QStringLiteral("frame/geometry");

}  // namespace

// Under a lower-case folder, as Linux programs keep theirs.
DesktopSettings::DesktopSettings()
    : settings_(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("macularium"),
                QStringLiteral("macularium")) {}

QString DesktopSettings::lastFolder() const {
    return settings_.value(lastFolderKey).toString();
}

void DesktopSettings::setLastFolder(const QString& folder) {
    settings_.setValue(lastFolderKey, folder);
}

QByteArray DesktopSettings::frameGeometry() const {
    return settings_.value(geometryKey).toByteArray();
}

void DesktopSettings::setFrameGeometry(const QByteArray& geometry) {
    settings_.setValue(geometryKey, geometry);
}

QStringList DesktopSettings::recentFiles() const {
    return settings_.value(recentFilesKey).toStringList();
}

void DesktopSettings::setRecentFiles(const QStringList& paths) {
    settings_.setValue(recentFilesKey, paths);
}

}  // namespace macularium::ui
