#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace macularium::io {

// A program's settings in an INI file of its own, as QSettings keeps them. A file that is no
// regular file (a pipe, a device, a folder) is neither read nor written: QSettings would wait for
// ever on a pipe and write over a device. Then the values last only while the object does.
class SettingsFile {
 public:
    // The file at the path.
    explicit SettingsFile(const QByteArray& path);
    // A program's file where QSettings keeps it for the user, which is at the path.
    SettingsFile(const QByteArray& path, const QString& organization, const QString& application);

    // Whether the file is left alone, being no regular file.
    bool ignored() const { return !settings_; }

    QVariant value(const QString& key) const;
    void setValue(const QString& key, const QVariant& value);

 private:
    std::optional<QSettings> settings_;
    QVariantMap kept_;  // the values while the file is left alone
};

}  // namespace macularium::io
