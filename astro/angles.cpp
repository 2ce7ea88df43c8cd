#include "astro/angles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace macularium {

namespace {

// A lower bound of |sin x - sin a*| for x in [-pi/2, pi/2], where a* is the exact arc sine and
// a = std::asin of the same value, off a* by at most an ulp or so. It rests on
// sin x - sin a* = 2 cos((x + a*) / 2) sin((x - a*) / 2), with cos m >= max(1 - m^2/2, 1 - 2m/pi)
// on [0, pi/2] and sin h >= h - h^3/6.
double sineGapBelow(double x, double a) {
    constexpr double asinError = 1e-15;
    const double h = std::max(0.0, (std::fabs(x - a) - asinError) / 2.0);
    const double m = (std::fabs(x) + std::fabs(a) + asinError) / 2.0;
    const double cosM = std::max(1.0 - m * m / 2.0, 1.0 - m / (std::numbers::pi / 2.0));
    return 2.0 * cosM * h * (1.0 - h * h / 6.0);
}

// A distance d from a such that every x of [-pi/2, pi/2] with |x - a| > d has |sin x - e| above
// the gap. |sin x - sin a*| grows with |x - a*| on either side of a*, so the bound at one point
// of each side, a shade nearer than d, holds for everything beyond it.
double distanceBeyondGap(double e, double a, double gap) {
    const double slope = std::sqrt(std::max(0.0, 1.0 - e * e));  // cos a, a first guess only
    double d = std::min(2.0 * gap / slope, 2.0 * std::sqrt(gap));
    const auto holdsOn = [&](double side) {
        const double x = a + side * d * (1.0 - 1e-9);
        return std::fabs(x) > std::numbers::pi / 2.0 || sineGapBelow(x, a) > gap;
    };
    while (!holdsOn(1.0) || !holdsOn(-1.0)) {
        d *= 2.0;
    }
    return d;
}

}  // namespace

double bisectionArcsine(double e) {
    if (std::isnan(e)) {
        return e;
    }
    e = std::clamp(e, -1.0, 1.0);
    constexpr double tolerance = 1e-6;
    // The slack covers the rounding of sin (an ulp) and of the bound itself, some 1e-21 here.
    constexpr double surelyAbove = tolerance + 1e-12;
    const double a = std::asin(e);
    const double far = distanceBeyondGap(e, a, surelyAbove);
    double low = e > 0.0 ? 0.0 : -std::numbers::pi / 2.0;
    double high = e > 0.0 ? std::numbers::pi / 2.0 : 0.0;
    for (;;) {
        const double x = (low + high) / 2.0;
        // The interval stops shrinking after some 60 halvings; x is then as close as it gets.
        if (x == low || x == high) {
            return x;
        }
        // The same halvings as evaluating sin at every step: sin is skipped only where the
        // stopping test cannot hold yet, and then sin x > e exactly when x > a.
        bool above = x > a;
        if (std::fabs(x - a) <= far) {
            const double s = std::sin(x);
            if (std::fabs(e - s) <= tolerance) {
                return x;
            }
            above = s > e;
        }
        // Selects, not a branch: the direction is as good as random.
        high = above ? x : high;
        low = above ? low : x;
    }
}

}  // namespace macularium
