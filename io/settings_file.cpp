/*
 * Decides once, on construction, where the values live: in a QSettings object, or in a map in
 * memory when the path names something other than a regular file. Later reads and writes follow
 * that choice.
 */
#include "io/settings_file.hpp"

#include "io/file_name.hpp"
#include "io/file_store.hpp"

namespace macularium::io {

namespace {

// Nothing yet, or a regular file.
bool mayBeOpened(const QByteArray& path) {
    return !FileStore::stampOf(path) || isRegularFile(path);
}

}  // namespace

SettingsFile::SettingsFile(const QByteArray& path) {
    if (mayBeOpened(path)) {
        settings_.emplace(argumentText(path), QSettings::NativeFormat);
    }
}

SettingsFile::SettingsFile(const QByteArray& path, const QString& organization,
                           const QString& application) {
    // Only the check uses the path; QSettings finds its file from the two names, so both must lead
    // to the same file.
    if (mayBeOpened(path)) {
        settings_.emplace(QSettings::NativeFormat, QSettings::UserScope, organization, application);
    }
}

QVariant SettingsFile::value(const QString& key) const {
    return settings_ ? settings_->value(key) : kept_.value(key);
}

void SettingsFile::setValue(const QString& key, const QVariant& value) {
    if (settings_) {
        settings_->setValue(key, value);
    } else {
        kept_.insert(key, value);
    }
}

}  // namespace macularium::io
