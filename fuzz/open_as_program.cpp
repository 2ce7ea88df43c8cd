// Any bytes opened as the program opens a file named on its command line or in the open dialog:
// through the file store (a regular file in memory), read, computed, and every observation drawn
// as its window shows it, with each of its groups selected in turn and with none. No crash, no
// undefined behaviour, every coordinate within its limit.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "fuzz/drawing_bounds.hpp"
#include "io/data_file_opening.hpp"
#include "ui/drawing/drawing_renderer.hpp"

namespace {

using namespace macularium;

// The client area of a new drawing window.
constexpr int clientSide = 480;

// One file in memory for every input, rewritten each time; named through /proc like any path.
int memoryFile() {
    static const int fd = memfd_create("open_as_program", 0);
    if (fd < 0) {
        fuzz::require("no file in memory");
    }
    return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int fd = memoryFile();
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) {
        fuzz::require("the input could not be written to the file in memory");
    }
    const QByteArray path = QByteArray("/proc/self/fd/") + QByteArray::number(fd);
    const io::FileStore files;
    const auto opened = io::openDataFile(files, path, fuzz::fixedClock());
    if (std::holds_alternative<QString>(opened)) {
        fuzz::require("a regular file in memory could not be opened");
    }
    const ui::DrawingLayout layout = ui::DrawingLayout::forClientSize(clientSide, clientSide);
    for (const Observation& obs : std::get<io::OpenedDataFile>(opened).contents.list) {
        for (std::size_t selected = 0; selected <= obs.groupCount(); ++selected) {
            fuzz::BoundsCanvas canvas(clientSide);
            ui::renderDrawing(canvas, layout, obs, selected, clientSide);
        }
        ui::drawingCaption(obs);
    }
    return 0;
}
