#pragma once

#include "core/observation.hpp"

namespace macularium {

// L0, B0 and P copied from a yearbook for 0 h UT of the date and of the following day replace the
// computed ones; the orientation at the observing instant is interpolated linearly from them and
// every group is reduced again. L0 is interpolated the short way round where the two days straddle
// 0/360 degrees. The Julian date and the rotation number stay as they are.
void interpolateYearbook(Observation& obs, const SolarOrientation& dayStart,
                         const SolarOrientation& nextDay);

}  // namespace macularium
