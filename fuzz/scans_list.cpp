// Any bytes as the scans' list beside a data file (NAME.zor.scans), read as the document reads it
// when it opens the file: no crash, and what was read, written as the document writes it, read
// again and written again, gives the same bytes.

#include <cstddef>
#include <cstdint>

#include "fuzz/memory_file.hpp"
#include "io/file_store.hpp"
#include "ui/document/scan_sidecar.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace macularium;
    const auto read = io::FileStore{}.read(fuzz::memoryFileOf(data, size));
    const auto* file = std::get_if<io::ReadFile>(&read);
    if (file == nullptr) {
        fuzz::require("a regular file in memory could not be read");
        return 0;
    }
    const QByteArray written = ui::sidecarBytes(ui::readSidecar(file->bytes));
    if (ui::sidecarBytes(ui::readSidecar(written)) != written) {
        fuzz::require("the list written, read again and written again differs");
    }
    return 0;
}
