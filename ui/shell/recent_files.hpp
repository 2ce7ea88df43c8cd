#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;

namespace macularium::ui {

// The data files opened or saved last, newest first, each once.
class RecentFiles {
 public:
    static constexpr qsizetype maxCount = 4;

    explicit RecentFiles(const QStringList& paths = {});

    // Puts the file first; the oldest beyond the four drops out.
    void add(const QString& path);
    void remove(const QString& path);
    const QStringList& paths() const { return paths_; }

 private:
    QStringList paths_;
};

// The recent files as numbered items of a menu, after their own separator, just before a given
// action of it.
class RecentFilesMenu final : public QObject {
    Q_OBJECT

 public:
    RecentFilesMenu(QMenu& menu, QAction* before, QObject* parent = nullptr);

    void setPaths(const QStringList& paths);
    void add(const QString& path);
    void remove(const QString& path);
    const QStringList& paths() const { return files_.paths(); }
    const QList<QAction*>& items() const { return items_; }

 signals:
    void chosen(const QString& path);
    void changed(const QStringList& paths);

 private:
    void rebuild();

    QMenu& menu_;
    QAction* before_;
    RecentFiles files_;
    QList<QAction*> items_;  // the separator first, when there is any file
};

}  // namespace macularium::ui
