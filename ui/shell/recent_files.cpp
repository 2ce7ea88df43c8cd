/*
 * Keeps a short list of file paths and mirrors it in a menu. Each change edits the list first and
 * then rebuilds the menu items from it. Adding and removing also emit the new list, while setPaths
 * stays silent, so loading a stored list does not report it as a change.
 */
#include "ui/shell/recent_files.hpp"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace macularium::ui {

RecentFiles::RecentFiles(const QStringList& paths) {
    // Oldest first, so that the first of the list ends on top.
    for (qsizetype i = paths.size(); i-- > 0;) {
        add(paths[i]);
    }
}

// An earlier entry is removed before the path goes in front, so reopening the third file moves it
// to the top and the count stays the same.
void RecentFiles::add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    paths_.removeAll(absolute);
    paths_.prepend(absolute);
    if (paths_.size() > maxCount) {
        paths_.resize(maxCount);
    }
}

void RecentFiles::remove(const QString& path) {
    paths_.removeAll(QFileInfo(path).absoluteFilePath());
}

RecentFilesMenu::RecentFilesMenu(QMenu& menu, QAction* before, QObject* parent)
    : QObject(parent), menu_(menu), before_(before) {}

void RecentFilesMenu::setPaths(const QStringList& paths) {
    files_ = RecentFiles(paths);
    rebuild();
}

void RecentFilesMenu::add(const QString& path) {
    files_.add(path);
    rebuild();
    emit changed(files_.paths());
}

void RecentFilesMenu::remove(const QString& path) {
    files_.remove(path);
    rebuild();
    emit changed(files_.paths());
}

void RecentFilesMenu::rebuild() {
    // Later: the item chosen may be the one whose signal is running.
    for (QAction* item : items_) {
        menu_.removeAction(item);
        item->deleteLater();
    }
    items_.clear();
    if (files_.paths().isEmpty()) {
        return;
    }
    auto* separator = new QAction(&menu_);
    separator->setSeparator(true);
    menu_.insertAction(before_, separator);
    items_ << separator;
    // Each item goes directly before the same action, hence after the previous one, which keeps
    // the order.
    for (qsizetype i = 0; i < files_.paths().size(); ++i) {
        const QString path = files_.paths()[i];
        QString shown = QDir::toNativeSeparators(path);
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));  // not a mnemonic
        // The path is filled in last, so a "%1" within it stays as it is.
        auto* item = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown), &menu_);
        connect(item, &QAction::triggered, this, [this, path] { emit chosen(path); });
        menu_.insertAction(before_, item);
        items_ << item;
    }
}

}  // namespace macularium::ui
