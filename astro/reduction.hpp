#pragma once

#include <cstddef>

#include "core/observation.hpp"
#include "core/observation_list.hpp"

namespace macularium {

// Heliographic rho, b and l of group index (1-based) from its drawing position and the
// observation's orientation at the observing instant. Each result is stored as a six-byte real and
// later steps use the stored value.
void reduceGroup(Observation& obs, std::size_t index);
void reduceAll(Observation& obs);

// The group edits of the observation list followed by the reduction of the group concerned.
GroupEdit storeGroup(ObservationList& list, ObservationList::Position obs, std::size_t index,
                     const GroupInput& input);
GroupEdit appendGroup(ObservationList& list, ObservationList::Position obs,
                      const GroupInput& input);

}  // namespace macularium
