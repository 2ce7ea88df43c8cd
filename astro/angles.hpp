#pragma once

#include <numbers>

namespace macularium {

// Degrees and radians. The two forms give different last bits; each caller keeps the one its
// stored or compared values were made with.
inline constexpr double degreesPerRadian = 180.0 / std::numbers::pi;
inline constexpr double radiansPerDegree = std::numbers::pi / 180.0;

constexpr double radiansFromDegrees(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}
constexpr double degreesFromRadians(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

// Arc sine by bisection, to |e - sin x| <= 1e-6; the stored values of the groups depend on its
// exact steps. e is clamped to [-1, 1]; a NaN gives NaN.
double bisectionArcsine(double e);

}  // namespace macularium
