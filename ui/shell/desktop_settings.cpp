/*
 * Keeps the last folder, the recent files and the frame's geometry under fixed keys of one
 * settings file. The getters and setters pass straight through to that file object, so no second
 * copy of the values is held here.
 */
#include "ui/shell/desktop_settings.hpp"

#include <QStandardPaths>

#include <cstdio>

#include "io/file_name.hpp"

namespace macularium::ui {

namespace {

// These keys are the format of the user's file: a renamed key would lose what was stored under the
// old one.
const QString lastFolderKey = QStringLiteral("files/lastFolder");
const QString recentFilesKey = QStringLiteral("files/recent");
const QString geometryKey = QStringLiteral("frame/geometry");

// Where QSettings keeps the user's file of a program on Linux.
QByteArray settingsFile() {
    // GenericConfigLocation does not contain the program's name, so the folder is spelled out
    // here.
    return io::nameBytes(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/macularium/macularium.conf"));
}

}  // namespace

// Under a lower-case folder, as Linux programs keep theirs.
DesktopSettings::DesktopSettings()
    : settings_(settingsFile(), QStringLiteral("macularium"), QStringLiteral("macularium")) {
    // The constructor is the one place that reports an ignored file; the getters and setters say
    // nothing about it.
    if (settings_.ignored()) {
        const QByteArray line = QStringLiteral(
                                    "macularium: soubor nastavení %1 není obyčejný "
                                    "soubor; nastavení se nenačte ani neuloží\n")
                                    .arg(io::shownName(settingsFile()))
                                    .toUtf8();
        // Written as UTF-8 bytes, whatever the locale's encoding is.
        std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    }
}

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
