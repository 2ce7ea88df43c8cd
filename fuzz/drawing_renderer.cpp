// One observation with any values at all, drawn into a client area of any size from 1 x 1 to the
// command-line tool's 10000 x 10000 with any group selected: no crash, no undefined behaviour
// (a real far out of range must not overflow a coordinate), every coordinate within its limit.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/drawing_bounds.hpp"
#include "ui/drawing/drawing_renderer.hpp"

namespace {

using namespace macularium;

Real48 anyReal(FuzzedDataProvider& input) {
    Real48::Bytes bytes{};
    for (auto& byte : bytes) {
        byte = input.ConsumeIntegral<std::uint8_t>();
    }
    return Real48::fromBytes(bytes);
}

double anyDouble(FuzzedDataProvider& input) {
    // Raw bits: NaN, infinities and subnormals come up as often as ordinary values.
    const auto bits = input.ConsumeIntegral<std::uint64_t>();
    double value = 0;
    static_assert(sizeof value == sizeof bits);
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

SolarOrientation anyOrientation(FuzzedDataProvider& input) {
    return {anyDouble(input), anyDouble(input), anyDouble(input)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int maxSide = 10000;
    FuzzedDataProvider input(data, size);
    const int width = input.ConsumeIntegralInRange(1, maxSide);
    const int height = input.ConsumeIntegralInRange(1, maxSide);
    const auto selected = input.ConsumeIntegralInRange<std::size_t>(0, Observation::maxGroups + 1);

    Observation obs;
    obs.ephemNow = anyOrientation(input);
    obs.julianDate = anyDouble(input);
    obs.rotation = input.ConsumeIntegral<std::int16_t>();
    obs.radius = anyReal(input);
    const auto groups = input.ConsumeIntegralInRange<std::size_t>(0, Observation::maxGroups);
    for (std::size_t i = 0; i < groups; ++i) {
        SpotGroup group;
        group.number = input.ConsumeIntegral<std::uint16_t>();
        group.q = anyReal(input);
        group.vz = anyReal(input);
        group.b = anyReal(input);
        group.l = anyReal(input);
        obs.groups.push_back(group);
    }
    const std::vector<std::uint8_t> name =
        input.ConsumeBytes<std::uint8_t>(ObserverName::maxLength);
    obs.observer = ObserverName::truncatedFromCp1250(name);

    fuzz::BoundsCanvas canvas(std::max(width, height));
    ui::renderDrawing(canvas, ui::DrawingLayout::forClientSize(width, height), obs, selected,
                      height);
    ui::drawingCaption(obs);
    return 0;
}
