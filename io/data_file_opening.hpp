#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

#include "astro/load.hpp"
#include "io/file_store.hpp"

namespace macularium::io {

// A data file read through the store and computed, as the program and the tool open one.
struct OpenedDataFile {
    DataFileContents contents;  // what could be read; damage says where reading stopped
    FileStamp stamp;            // the file as it was read
};

// The file's observations, or why the file could not be read (in Czech, without the name). A file
// too large for the memory left is refused with that reason instead of ending the program. With
// progress every stage (reading, parsing, computing) counts there and stops soon after a cancel;
// what it then returns is to be thrown away.
std::variant<OpenedDataFile, QString> openDataFile(
    const FileStore& files, const QByteArray& path, const Clock& clock,
    OrientationSource source = OrientationSource::Recompute, LoadProgress* progress = nullptr);

}  // namespace macularium::io
