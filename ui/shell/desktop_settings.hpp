#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

namespace macularium::ui {

// What the program remembers between runs for its user, in the user's settings file
// (~/.config/macularium/macularium.conf). No data file is touched.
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
    QSettings settings_;
};

}  // namespace macularium::ui
