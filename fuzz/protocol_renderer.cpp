// One observation with any values at all, printed as its protocol when a page takes its radius:
// the heliographic grid of any orientation, the groups at any position. No crash, no undefined
// behaviour, every coordinate within its limit.

#include <cstddef>
#include <cstdint>

#include "fuzz/any_observation.hpp"
#include "fuzz/drawing_bounds.hpp"
#include "ui/drawing/protocol_renderer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace macularium;
    // A3's printable width at 1200 dpi, and a font of about 10 points.
    constexpr int pageWidth = 13000;
    FuzzedDataProvider input(data, size);
    const Observation obs = fuzz::anyObservation(input);
    const double radiusCm = obs.radius.toDouble();
    ui::protocolRadiusMessage(radiusCm);
    if (ui::protocolPageLayout(radiusCm)) {
        fuzz::BoundsCanvas page(2 * pageWidth);
        ui::renderProtocol(page, ui::ProtocolLayout::forPage(pageWidth, 1200.0, radiusCm, 200, 150),
                           obs);
    }
    return 0;
}
