// Any bytes as the program's settings file (~/.config/macularium/macularium.conf), read through
// the settings file of io/ with the keys and types the program reads: no crash, no undefined
// behaviour, and the same values when the file is read again.

#include <QStringList>

#include <cstddef>
#include <cstdint>

#include "fuzz/memory_file.hpp"
#include "io/settings_file.hpp"

namespace {

struct Remembered {
    QString lastFolder;
    QStringList recentFiles;
    QByteArray geometry;

    friend bool operator==(const Remembered&, const Remembered&) = default;
};

Remembered readBack(const QByteArray& path) {
    const macularium::io::SettingsFile settings(path);
    if (settings.ignored()) {
        macularium::fuzz::require("a regular file in memory was left alone");
    }
    return {settings.value(QStringLiteral("files/lastFolder")).toString(),
            settings.value(QStringLiteral("files/recent")).toStringList(),
            settings.value(QStringLiteral("frame/geometry")).toByteArray()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray path = macularium::fuzz::memoryFileOf(data, size);
    if (!(readBack(path) == readBack(path))) {
        macularium::fuzz::require("the settings read twice differ");
    }
    return 0;
}
