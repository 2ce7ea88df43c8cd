#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

class QSaveFile;

namespace macularium::ui {

// Whole files read and saved for the windows, with the reason of a failure in Czech.
class FileStore {
 public:
    virtual ~FileStore() = default;

    // The file's bytes, or why it cannot be read.
    std::variant<QByteArray, QString> read(const QString& path) const;

    // Replaces the file in one step: after a failure the old file is as it was. Nothing, or why
    // the file could not be saved.
    std::optional<QString> save(const QString& path, const QByteArray& bytes) const;

 protected:
    // Writes the bytes into the temporary file that becomes the file when it is committed;
    // false, with errno telling why, when they could not all be written.
    virtual bool writeContents(QSaveFile& file, const QByteArray& bytes) const;
};

// The system's reason for a failed file operation, in Czech.
QString czechFileError(int errorNumber);

}  // namespace macularium::ui
