/*
 * Reads a whole file through the store, computes its observations and pairs them with the stamp of
 * that same read; a failed read passes its reason on.
 */
#include "io/data_file_opening.hpp"

#include <cerrno>
#include <new>

namespace macularium::io {

std::variant<OpenedDataFile, QString> openDataFile(const FileStore& files, const QByteArray& path,
                                                   const Clock& clock, OrientationSource source,
                                                   LoadProgress* progress) {
    auto read = files.read(path, progress);
    if (auto* reason = std::get_if<QString>(&read)) {
        return *reason;
    }
    ReadFile& file = std::get<ReadFile>(read);
    // The store's read catches its own allocation failures; this covers the parsing, during which
    // the raw bytes stay in memory.
    try {
        const std::span bytes(reinterpret_cast<const std::uint8_t*>(file.bytes.constData()),
                              static_cast<std::size_t>(file.bytes.size()));
        return OpenedDataFile{readObservations(bytes, clock, source, progress), file.stamp};
    } catch (const std::bad_alloc&) {
        return czechFileError(ENOMEM);
    }
}

}  // namespace macularium::io
