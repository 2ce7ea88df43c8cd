#include "astro/reduction.hpp"

#include <cmath>
#include <numbers>

#include "astro/ephemeris.hpp"

namespace macularium {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

// Every value the reduction produces is finite and far inside the six-byte range.
Real48 stored(double value) {
    return Real48::fromDouble(value).value_or(Real48{});
}

}  // namespace

void reduceGroup(Observation& obs, std::size_t index) {
    if (!obs.hasGroup(index)) {
        return;
    }
    SpotGroup& group = obs.group(index);
    const double b0 = obs.ephemNow.b0;
    const double p = obs.ephemNow.p;
    const double theta = group.q.toDouble();

    group.rho = stored(bisectionArcsine(group.vz.toDouble()));
    const double rho = group.rho.toDouble();
    group.b = stored(bisectionArcsine(std::sin(b0) * std::cos(rho) +
                                      std::cos(b0) * std::sin(rho) * std::cos(p - theta)));
    const double b = group.b.toDouble();

    double x = bisectionArcsine(std::sin(rho) * std::sin(p - theta) / std::cos(b));
    // The arc sine gives the principal branch only; a group beyond 90 degrees from the central
    // meridian (on the hemisphere tipped towards us) lies on the other branch.
    if (std::cos(rho) * std::cos(b0) - std::sin(rho) * std::sin(b0) * std::cos(p - theta) < 0.0) {
        x = x >= 0.0 ? std::numbers::pi - x : -std::numbers::pi - x;
    }
    // l is stored at every assignment and read back, like every other result.
    const auto storeL = [&group](double value) {
        group.l = stored(value);
        return group.l.toDouble();
    };
    double l = storeL(x + obs.ephemNow.l0);
    group.b = stored(b * 180.0 / std::numbers::pi);
    if (l < 0.0) {
        l = storeL(l + twoPi);
    }
    if (l > twoPi) {
        l = storeL(l - twoPi * std::trunc(l / twoPi));
    }
    storeL(l * 180.0 / std::numbers::pi);
}

void reduceAll(Observation& obs) {
    for (std::size_t i = 1; i <= obs.groupCount(); ++i) {
        reduceGroup(obs, i);
    }
}

GroupEdit storeGroup(ObservationList& list, ObservationList::Position obs, std::size_t index,
                     const GroupInput& input) {
    const GroupEdit edit = list.setGroup(obs, index, input);
    if (edit == GroupEdit::Done) {
        reduceGroup(*obs, index);
    }
    return edit;
}

GroupEdit appendGroup(ObservationList& list, ObservationList::Position obs,
                      const GroupInput& input) {
    const GroupEdit edit = list.addGroup(obs, input);
    if (edit == GroupEdit::Done) {
        reduceGroup(*obs, obs->groupCount());
    }
    return edit;
}

}  // namespace macularium
