#pragma once

// An observation with any values at all, taken from a fuzzer's bytes: every six-byte real and
// every orientation as raw bits, so that NaN, infinities and values far out of range come up as
// often as ordinary ones.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/observation.hpp"

namespace macularium::fuzz {

inline Real48 anyReal(FuzzedDataProvider& input) {
    Real48::Bytes bytes{};
    for (auto& byte : bytes) {
        byte = input.ConsumeIntegral<std::uint8_t>();
    }
    return Real48::fromBytes(bytes);
}

inline double anyDouble(FuzzedDataProvider& input) {
    const auto bits = input.ConsumeIntegral<std::uint64_t>();
    double value = 0;
    static_assert(sizeof value == sizeof bits);
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline Observation anyObservation(FuzzedDataProvider& input) {
    Observation obs;
    obs.ephemNow = {anyDouble(input), anyDouble(input), anyDouble(input)};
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
    return obs;
}

}  // namespace macularium::fuzz
