// One observation with any values at all, drawn into a client area of any size from 1 x 1 to the
// command-line tool's 10000 x 10000 with any group selected: no crash, no undefined behaviour
// (a real far out of range must not overflow a coordinate), every coordinate within its limit.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz/any_observation.hpp"
#include "fuzz/drawing_bounds.hpp"
#include "ui/drawing/drawing_renderer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace macularium;
    constexpr int maxSide = 10000;
    FuzzedDataProvider input(data, size);
    const int width = input.ConsumeIntegralInRange(1, maxSide);
    const int height = input.ConsumeIntegralInRange(1, maxSide);
    const auto selected = input.ConsumeIntegralInRange<std::size_t>(0, Observation::maxGroups + 1);
    const Observation obs = fuzz::anyObservation(input);

    fuzz::BoundsCanvas canvas(std::max(width, height));
    ui::renderDrawing(canvas, ui::DrawingLayout::forClientSize(width, height), obs, selected,
                      height);
    ui::drawingCaption(obs);
    return 0;
}
