#include "astro/angles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace macularium {

double bisectionArcsine(double e) {
    if (std::isnan(e)) {
        return e;
    }
    e = std::clamp(e, -1.0, 1.0);
    double low = e > 0.0 ? 0.0 : -std::numbers::pi / 2.0;
    double high = e > 0.0 ? std::numbers::pi / 2.0 : 0.0;
    for (;;) {
        const double x = (low + high) / 2.0;
        const double s = std::sin(x);
        // The interval stops shrinking after some 60 halvings; x is then as close as it gets.
        if (std::fabs(e - s) <= 1e-6 || x == low || x == high) {
            return x;
        }
        if (s > e) {
            high = x;
        } else {
            low = x;
        }
    }
}

}  // namespace macularium
