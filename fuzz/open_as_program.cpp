// Any bytes opened as the program opens a file named on its command line or in the open dialog:
// through the file store (a regular file in memory), read, computed, and every observation drawn
// as its window shows it, with each of its groups selected in turn and with none. No crash, no
// undefined behaviour, every coordinate within its limit.

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "fuzz/drawing_bounds.hpp"
#include "fuzz/memory_file.hpp"
#include "io/data_file_opening.hpp"
#include "render/drawing_renderer.hpp"

namespace {

using namespace macularium;

// The client area of a new drawing window.
constexpr int clientSide = 480;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray path = fuzz::memoryFileOf(data, size);
    const io::FileStore files;
    const auto opened = io::openDataFile(files, path, fuzz::fixedClock());
    if (std::holds_alternative<QString>(opened)) {
        fuzz::require("a regular file in memory could not be opened");
    }
    const render::DrawingLayout layout =
        render::DrawingLayout::forClientSize(clientSide, clientSide);
    for (const Observation& obs : std::get<io::OpenedDataFile>(opened).contents.list) {
        for (std::size_t selected = 0; selected <= obs.groupCount(); ++selected) {
            fuzz::BoundsCanvas canvas(clientSide);
            render::renderDrawing(canvas, layout, obs, selected, clientSide);
        }
        render::drawingCaption(obs);
    }
    return 0;
}
