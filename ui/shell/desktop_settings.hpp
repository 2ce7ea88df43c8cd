#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "io/settings_file.hpp"

namespace macularium::ui {

// What the program remembers between runs for its user, in the user's settings file
// (~/.config/macularium/macularium.conf). No data file is touched. A settings file that is no
// regular file (a pipe, a device, a folder) is neither read nor written, said so in one line on
// the standard error: the program then remembers only while it runs.
class DesktopSettings {
 public:
    DesktopSettings();

    // The folder the open and save dialogs start in.
    QString lastFolder() const;
    void setLastFolder(const QString& folder);

    // The main window's size and position, as QWidget::saveGeometry() gives them.
    QByteArray frameGeometry() const;
    void setFrameGeometry(const QByteArray& geometry);

    // Newest first.
    QStringList recentFiles() const;
    void setRecentFiles(const QStringList& paths);

 private:
    io::SettingsFile settings_;
};

}  // namespace macularium::ui
